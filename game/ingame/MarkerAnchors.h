#pragma once
// The transforms the eight target markers are bound to: for each body part, the transform a drag
// moves and the point the marker is drawn over.

#include <array>

#include "game/ingame/CharacterPart.h"

namespace Platform {
class Transform;
}

namespace Project {

struct MarkerAnchors {
    static constexpr int PartCount = 8;

    struct Anchor {
        Platform::Transform* part = nullptr;    // moved by a drag of the part's marker
        Platform::Transform* marker = nullptr;  // the marker sits over this point on screen
    };
    // Indexed by CharacterPart (Head 0 ... RightCatch 7).
    std::array<Anchor, PartCount> anchors{};

    Anchor& operator[](CharacterPart part) { return anchors[static_cast<int>(part)]; }
    const Anchor& operator[](CharacterPart part) const { return anchors[static_cast<int>(part)]; }
};

}  // namespace Project
