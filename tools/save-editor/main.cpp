// The save editor: shows, edits and resets a player's store file for player support.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/ArgumentParser.h"
#include "tools/save-editor/EditorCommands.h"
#include "tools/save-editor/EditorOptions.h"

int main(int argc, char** argv) {
    SaveEditor::SetProgramName(argc > 0 ? argv[0] : nullptr);
    // The storage layer's own warnings (a value that does not decrypt) go to the same stream.
    Platform::Log::SetProgramName(SaveEditor::ProgramName());
    try {
        std::string error;
        const auto options = SaveEditor::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
        // Help, the version and a bad command line end as in every other program (0 and 2, the
        // editor's ExitDone and ExitUsage).
        if (const auto exit = Platform::ArgumentParser::ExitBeforeRun(SaveEditor::ProgramName(), options, error,
                                                                      SaveEditor::UsageText, SaveEditor::VersionText))
            return *exit;
        if (!SaveEditor::LoadSettings(*options, std::cerr)) return SaveEditor::ExitUsage;
        return SaveEditor::RunCommand(*options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << SaveEditor::ProgramName() << ": " << e.what() << "\n";
        return SaveEditor::ExitStoreProblem;
    }
}
