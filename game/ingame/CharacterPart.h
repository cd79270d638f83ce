#pragma once
// The body parts of a character that carry an on-screen touch marker.

#include <cstdint>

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
