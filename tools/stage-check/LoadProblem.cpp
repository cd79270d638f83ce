#include "tools/stage-check/LoadProblem.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/IntegerText.h"

namespace StageCheck {
namespace {

std::vector<std::string> PointerTokens(const std::string& pointer) {
    std::vector<std::string> tokens;
    std::size_t start = 1;
    while (start <= pointer.size()) {
        const std::size_t slash = pointer.find('/', start);
        const std::size_t end = slash == std::string::npos ? pointer.size() : slash;
        std::string token = pointer.substr(start, end - start);
        // JSON pointer escapes: ~1 is '/', ~0 is '~'.
        for (std::size_t at = token.find("~1"); at != std::string::npos; at = token.find("~1", at + 1))
            token.replace(at, 2, "/");
        for (std::size_t at = token.find("~0"); at != std::string::npos; at = token.find("~0", at + 1))
            token.replace(at, 2, "~");
        tokens.push_back(token);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return tokens;
}

// The name an object of the file goes by in the game: its "name", else its template's last part.
std::string NameOf(const nlohmann::json& object, const std::string& fallback) {
    if (!object.is_object()) return fallback;
    if (const auto name = object.find("name"); name != object.end() && name->is_string()) return *name;
    if (const auto from = object.find("template"); from != object.end() && from->is_string()) {
        const std::string path = *from;
        return path.substr(path.rfind('/') + 1);
    }
    return fallback;
}

}  // namespace

LoadProblem DescribeLoadError(const std::string& error, const std::string& fileText, const std::string& stageName) {
    LoadProblem problem{stageName, error};
    // The loader starts with the file it read; the checker's line already names it.
    std::string rest = error;
    if (const auto json = rest.find(".json: "); json != std::string::npos) rest = rest.substr(json + 7);
    problem.what = "does not load: " + rest;
    if (rest.empty() || rest[0] != '/') return problem;
    const auto colon = rest.find(": ");
    if (colon == std::string::npos) return problem;
    const std::vector<std::string> tokens = PointerTokens(rest.substr(0, colon));
    const std::string message = rest.substr(colon + 2);

    const nlohmann::json document = nlohmann::json::parse(fileText, nullptr, false);
    const nlohmann::json* object = &document;
    problem.object = NameOf(document, stageName);
    std::size_t next = 0;
    // Down the children: each "/children/N" is one object deeper.
    while (next + 1 < tokens.size() && tokens[next] == "children") {
        const std::optional<int> index = Platform::ParseInteger(tokens[next + 1]);
        if (!index || !object->is_object() || !object->contains("children")) break;
        const nlohmann::json& children = (*object)["children"];
        if (!children.is_array() || *index < 0 || static_cast<std::size_t>(*index) >= children.size()) break;
        object = &children[static_cast<std::size_t>(*index)];
        problem.object = NameOf(*object, "child " + tokens[next + 1]);
        next += 2;
    }
    // What is left names the field: "override/#Enemy/shootDelay" is shootDelay, "position/2"
    // is position[2]; the component a field belongs to goes without saying.
    std::string field;
    for (std::size_t i = next; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token == "override" || (!token.empty() && token[0] == '#')) continue;
        if (token == "components" && i + 1 < tokens.size()) {
            ++i;
            continue;
        }
        if (Platform::ParseInteger(token))
            field += "[" + token + "]";
        else
            field += (field.empty() ? "" : ".") + token;
    }
    problem.what = field.empty() ? message : field + ": " + message;
    return problem;
}

}  // namespace StageCheck
