/*
 * Splits a written reference at its first '#' into an object path and a component type, and checks
 * the form of both. Whether the named object exists is not asked here; that is the work of a
 * ReferenceResolver.
 */
#include "platform/resources/ObjectReference.h"

namespace Platform {

bool ObjectReference::Parse(std::string_view text, ObjectReference& out, std::string& error) {
    const std::size_t hash = text.find('#');
    const std::string_view path = text.substr(0, hash);
    // Filled before the checks, so out can hold parts of a rejected text after a false return.
    out.path.assign(path);
    out.component.clear();
    if (hash != std::string_view::npos) {
        out.component.assign(text.substr(hash + 1));
        if (out.component.empty()) {
            error = "'" + std::string(text) + "' has no component type after '#'";
            return false;
        }
        if (out.component.find('#') != std::string::npos || out.component.find('/') != std::string::npos) {
            error = "'" + std::string(text) + "' is not a reference: write path/to/object#Component";
            return false;
        }
    }
    if (path.empty()) return true;
    std::size_t start = 0;
    // With <= a trailing '/' gets one more round: for "a/" start becomes 2, the size, and the
    // empty last name is caught.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end == start) {
            error = "'" + std::string(text) + "' has an empty object name (a leading, doubled or trailing '/')";
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace Platform
