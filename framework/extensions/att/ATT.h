#pragma once
// A static class with no members, kept as a named slot.

namespace Orvik::Extensions::ATT {

// No members; never instantiated.
class ATT {
public:
    ATT() = delete;
};

}  // namespace Orvik::Extensions::ATT
