#pragma once
// The loaded object templates by resource path: each file is parsed once and shared. Guards
// against templates that place themselves, directly or through others.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/resources/ObjectTemplate.h"

namespace Platform {

class TemplateLibrary {
public:
    // The library Resources uses; made on first use and kept for the run, so never null.
    static TemplateLibrary* Instance();

    // The template at path, parsed on first use. Missing: null with error empty. Refused path or
    // malformed file: null with error filled in (nothing is cached, so a fixed file loads later).
    std::shared_ptr<const ObjectTemplate> Load(const std::string& path, std::string& error);
    // Forgets every loaded template (copies already made are not affected).
    void Clear() { _loaded.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> _loaded;
    std::vector<std::string> _loading;  // the chain of templates being parsed right now
};

}  // namespace Platform
