#pragma once
// Splits a file path at its last "/" into the directory part and the file name.

#include <optional>
#include <string>

namespace Talvo::Engine {

class FileObject {
public:
    // Splits path: "/data/files/a.dat" gives "/data/files/" and "a.dat"; "dir/" gives "dir/" and
    // an empty name; "a.dat" gives no directory part and "a.dat".
    explicit FileObject(const std::string& path);

    // The directory part, ending in "/"; none when the path holds no "/".
    const std::optional<std::string>& Path() const { return path; }
    // The last piece of the path; empty when the path ends in "/".
    const std::string& Name() const { return name; }

private:
    std::optional<std::string> path;
    std::string name;
};

}  // namespace Talvo::Engine
