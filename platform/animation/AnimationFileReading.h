#pragma once
// Small checks shared by the clip and controller readers.

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/resources/ReadContext.h"

namespace Platform::AnimationFileReading {

// Fails on the first key of object that is not in allowed, naming the allowed ones.
bool CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed, ReadContext& ctx);
// Fails unless value is an object; what names the thing expected ("a track").
bool ExpectObject(const nlohmann::json& value, std::string_view what, ReadContext& ctx);
// Reads a number at object[key] that is at least zero.
bool ReadNonNegative(const nlohmann::json& object, std::string_view key, float& out, ReadContext& ctx);
// Reads a string at object[key] that is not empty.
bool ReadName(const nlohmann::json& object, std::string_view key, std::string& out, ReadContext& ctx);
// Fails for a missing required key.
bool Require(const nlohmann::json& object, std::string_view key, ReadContext& ctx);

}  // namespace Platform::AnimationFileReading
