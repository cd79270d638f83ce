/*
 * Splits the path by its text alone, without consulting the disk.
 */
#include "storage/FileObject.h"

namespace Talvo::Engine {

FileObject::FileObject(const std::string& fullPath) {
    const std::size_t slash = fullPath.rfind('/');
    if (slash == std::string::npos) {
        name = fullPath;
        return;
    }
    // Keeps the slash, so path followed by name rebuilds fullPath.
    path = fullPath.substr(0, slash + 1);
    name = fullPath.substr(slash + 1);
}

}  // namespace Talvo::Engine
