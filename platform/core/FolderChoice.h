#pragma once
// A folder the person running the game may choose: by a command-line flag, else by an
// environment variable, else the game's default. The data folder and the asset folder are two.
//
//     FolderChoice& Choice() {
//         static FolderChoice choice("QUIVER_ASSETS", [] { return std::string("assets"); });
//         return choice;
//     }
//     Choice().Set(options.assetDir);      // the flag; empty when none was given
//     const std::string& dir = Choice().Path();

#include <string>

namespace Platform {

class FolderChoice {
public:
    using DefaultFolder = std::string (*)();

    // variable names the environment variable read when no flag chose; defaultFolder gives the
    // folder when neither did (asked only then, so it may look at other variables).
    FolderChoice(const char* variable, DefaultFolder defaultFolder);

    // The folder in force: Set's, else the variable's (when set and not empty), else the
    // default. Worked out on the first call after construction or Set and kept until the next
    // Set; justChosen (when given) tells whether this call worked it out, so the owner can make
    // the folder ready once.
    const std::string& Path(bool* justChosen = nullptr);
    // Chooses this folder (the flag); an empty path goes back to the variable and the default.
    void Set(std::string path);

private:
    const char* _variable;
    DefaultFolder _defaultFolder;
    std::string _flag;
    std::string _chosen;  // empty until worked out
};

}  // namespace Platform
