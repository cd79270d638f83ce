#pragma once
// The eight body parts that can carry a touch marker.

#include <cstdint>

namespace Project {

// Head to RightFoot are the dodge parts of the character's body; LeftCatch and RightCatch are
// the two first-person hands of the catch.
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
