/*
 * Checks on JSON values that report failures through the ReadContext and hand its result back, so
 * a reader can chain them and stop at the first problem.
 */
#include "platform/animation/AnimationFileReading.h"

#include <nlohmann/json.hpp>

#include "platform/resources/FieldCodecs.h"

namespace Platform::AnimationFileReading {

// Keys are visited in name order, not file order, so that decides which unknown key is reported.
// With "time" and "value" allowed, a key "tme" gives: unknown key 'tme' (allowed: time, value).
bool CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed, ReadContext& ctx) {
    for (const auto& item : object.items()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || item.key() == name;
        if (known) continue;
        std::string names;
        for (std::string_view name : allowed) {
            if (!names.empty()) names += ", ";
            names += name;
        }
        return ctx.Fail("unknown key '" + item.key() + "' (allowed: " + names + ")");
    }
    return true;
}

bool ExpectObject(const nlohmann::json& value, std::string_view what, ReadContext& ctx) {
    if (value.is_object()) return true;
    return ctx.Fail("expected " + std::string(what) + " (an object), got " + ReadContext::Describe(value));
}

bool Require(const nlohmann::json& object, std::string_view key, ReadContext& ctx) {
    if (object.contains(key)) return true;
    return ctx.Fail("'" + std::string(key) + "' is missing");
}

bool ReadNonNegative(const nlohmann::json& object, std::string_view key, float& out, ReadContext& ctx) {
    if (!Require(object, key, ctx)) return false;
    // Entered only after Require, so a missing key is reported at the object and a bad value at
    // the key itself. Require also makes the find calls below sure to succeed.
    JsonPath::Step step(ctx.Path(), key);
    if (!FieldReaders::ReadFloat(*object.find(key), out, ctx)) return false;
    // out already holds the negative number here, so callers must not use it after a failure.
    if (out < 0) return ctx.Fail("must not be negative, got " + ReadContext::Describe(*object.find(key)));
    return true;
}

bool ReadName(const nlohmann::json& object, std::string_view key, std::string& out, ReadContext& ctx) {
    if (!Require(object, key, ctx)) return false;
    JsonPath::Step step(ctx.Path(), key);
    if (!FieldReaders::ReadString(*object.find(key), out, ctx)) return false;
    if (out.empty()) return ctx.Fail("must not be empty");
    return true;
}

}  // namespace Platform::AnimationFileReading
