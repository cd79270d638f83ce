/*
 * Tells what a node's object will contain, without building it. The finders go through
 * BuiltChildren and BuiltComponents, so a path can lead on into placed templates.
 */
#include "platform/resources/ObjectTemplate.h"

#include "platform/resources/ComponentType.h"

namespace Platform {

const std::vector<TemplateNode>& TemplateNode::BuiltChildren() const {
    // Recursive because the placed template's root may itself place a template; the node's own
    // children are ignored whenever placed is set.
    return placed ? placed->Root().BuiltChildren() : children;
}

const std::vector<ComponentEntry>& TemplateNode::BuiltComponents() const {
    return placed ? placed->Root().BuiltComponents() : components;
}

const TemplateNode* TemplateNode::FindChild(std::string_view childName) const {
    for (const TemplateNode& child : BuiltChildren())
        if (child.name == childName) return &child;
    return nullptr;
}

const TemplateNode* TemplateNode::FindPath(std::string_view path) const {
    const TemplateNode* current = this;
    std::size_t start = 0;
    // An empty path skips the loop and gives this node. For "a/b" the names are cut at 0 and 2,
    // and a missing child ends the walk with null.
    while (current && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        current = current->FindChild(path.substr(start, end - start));
        start = end + 1;
    }
    return current;
}

bool TemplateNode::HasComponent(std::string_view typeName) const {
    for (const ComponentEntry& component : BuiltComponents())
        if (component.type && component.type->Name() == typeName) return true;
    return false;
}

}  // namespace Platform
