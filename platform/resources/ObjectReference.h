#pragma once
// A reference written in an asset file: "path/to/object#Component", relative to the file's root.
// "" is the root object itself, "#Comp" a component of the root, a path without '#' an object.

#include <string>
#include <string_view>

namespace Platform {

class SceneObject;
class Component;

struct ObjectReference {
    std::string path;       // names separated by '/'; empty for the root
    std::string component;  // the component's registered type name; empty for the object itself
    // True when the reference names a component rather than an object.
    bool NamesComponent() const { return !component.empty(); }
    // The reference as it was written, for messages.
    std::string Text() const { return component.empty() ? path : path + "#" + component; }

    // Reads a reference; false with error filled in when the text is not one.
    static bool Parse(std::string_view text, ObjectReference& out, std::string& error);
};

// What a reference names once resolved; both null while a file is only being checked.
struct ReferenceTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

// Resolves references against one file's objects: its template structure while the file is
// checked, the built objects while a copy is made.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Finds what the reference names; false with error filled in when it names nothing.
    virtual bool Resolve(const ObjectReference& reference, ReferenceTarget& out, std::string& error) const = 0;
};

}  // namespace Platform
