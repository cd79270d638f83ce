#pragma once
// What a reader of an asset file carries: where it stands, the first thing found wrong, and how
// references in this file resolve.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/resources/JsonPath.h"
#include "platform/resources/ObjectReference.h"

namespace Platform {

class ReadContext {
public:
    // A context whose references resolve through resolver (null: references are refused).
    explicit ReadContext(const ReferenceResolver* resolver = nullptr, std::string startPath = {})
        : _path(std::move(startPath)), _resolver(resolver) {}

    // Where the reader stands; readers step in and out with JsonPath::Step.
    JsonPath& Path() { return _path; }
    // How references resolve here, or null where none may be written.
    const ReferenceResolver* References() const { return _resolver; }

    // Records what is wrong at the current path (only the first failure is kept); returns false
    // so readers can write `return ctx.Fail(...)`.
    bool Fail(const std::string& what);
    // True once something failed.
    bool Failed() const { return !_error.empty(); }
    // "<json path>: <what>" of the first failure; "" when nothing failed.
    const std::string& Error() const { return _error; }

    // A short description of a JSON value for messages: "a string", "the number 3", "null".
    static std::string Describe(const nlohmann::json& value);

private:
    JsonPath _path;
    const ReferenceResolver* _resolver;
    std::string _error;
};

}  // namespace Platform
