#pragma once
// Easing curves over a normalised time (0 at the start of a motion, 1 at its end).
//
// Inputs are not clamped: values outside 0..1 run through the same formula. The Back curves
// overshoot the 0..1 range inside the interval.

namespace Orvik {

class EasingUtility {
public:
    EasingUtility() = delete;

    // x squared.
    static float EaseInQuad(float x);
    // 1 - (1 - x) squared.
    static float EaseOutQuad(float x);
    // Quadratic in for the first half, quadratic out for the second (x = 0.5 is the second half).
    static float EaseInOutQuad(float x);
    // x cubed.
    static float EaseInCubic(float x);
    // 1 - (1 - x) cubed.
    static float EaseOutCubic(float x);
    // Cubic in for the first half, cubic out for the second (x = 0.5 is the second half).
    static float EaseInOutCubic(float x);
    // Pulls back below 0 near the start before rising to 1.
    static float EaseInBack(float x);
    // Overshoots above 1 near the end before settling at 1.
    static float EaseOutBack(float x);
    // Dips below 0 in the first half and overshoots 1 in the second (x = 0.5 is the second half).
    static float EaseInOutBack(float x);
};

}  // namespace Orvik
