#pragma once
// The body parts of a character that carry an on-screen touch marker.

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace Project {

// Six dodge parts of the character's own body, then the two first-person hands used to catch.
enum class CharacterPart : std::int32_t {
    Head = 0,
    Body = 1,
    LeftHand = 2,
    RightHand = 3,
    LeftFoot = 4,
    RightFoot = 5,
    LeftCatch = 6,
    RightCatch = 7,
};

}  // namespace Project

// The parts' names, for asset files and the event log.
template <>
struct Platform::EnumNames<Project::CharacterPart> {
    using Part = Project::CharacterPart;
    static constexpr std::pair<Part, std::string_view> entries[] = {
        {Part::Head, "Head"},           {Part::Body, "Body"},
        {Part::LeftHand, "LeftHand"},   {Part::RightHand, "RightHand"},
        {Part::LeftFoot, "LeftFoot"},   {Part::RightFoot, "RightFoot"},
        {Part::LeftCatch, "LeftCatch"}, {Part::RightCatch, "RightCatch"}};
};
