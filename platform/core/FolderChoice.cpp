/*
 * Resolves the folder lazily: Path fills the cache in _chosen, and Set empties it to force a new
 * choice.
 */
#include "platform/core/FolderChoice.h"

#include <cstdlib>
#include <utility>

namespace Platform {

FolderChoice::FolderChoice(const char* variable, DefaultFolder defaultFolder)
    : _variable(variable), _defaultFolder(defaultFolder) {}

const std::string& FolderChoice::Path(bool* justChosen) {
    // A default that returns an empty string leaves this true, so the next call asks for it again.
    const bool choosing = _chosen.empty();
    if (choosing) {
        if (!_flag.empty())
            _chosen = _flag;
        else if (const char* value = std::getenv(_variable); value && *value)
            _chosen = value;
        else
            _chosen = _defaultFolder();
    }
    if (justChosen) *justChosen = choosing;
    return _chosen;
}

void FolderChoice::Set(std::string path) {
    _flag = std::move(path);
    _chosen.clear();
}

}  // namespace Platform
