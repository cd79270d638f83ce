/*
 * Evaluates each easing curve directly as a polynomial, without state. The in-out curves switch
 * formula at 0.5, where both halves give 0.5, so the motion has no jump.
 */
#include "framework/helpers/EasingUtility.h"

#include <cmath>

namespace Orvik {

namespace {

// The Back overshoot and the factors derived from it, all single precision.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackCubic = 2.70158f;             // overshoot + 1
constexpr float BackInOutOvershoot = 2.5949094f;  // overshoot * 1.525
constexpr float BackInOutCubic = 3.5949094f;      // overshoot * 1.525 + 1
// Twice BackInOutCubic, because the first half multiplies it by x and not by 2x.
constexpr float BackInOutCubicDoubled = 7.189819f;

}  // namespace

float EasingUtility::EaseInQuad(float x) { return x * x; }

float EasingUtility::EaseOutQuad(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }

float EasingUtility::EaseInOutQuad(float x) {
    if (x < 0.5f) return 2.0f * x * x;
    // Runs from 1 at the middle to 0 at the end: x = 0.75 gives a = 0.5 and a result of 0.875.
    const float a = 2.0f - 2.0f * x;
    return a * a * -0.5f + 1.0f;
}

float EasingUtility::EaseInCubic(float x) { return x * x * x; }

float EasingUtility::EaseOutCubic(float x) { return 1.0f - std::pow(1.0f - x, 3.0f); }

float EasingUtility::EaseInOutCubic(float x) {
    if (x < 0.5f) return 4.0f * x * x * x;
    const float a = 2.0f - 2.0f * x;
    return a * a * a * -0.5f + 1.0f;
}

float EasingUtility::EaseInBack(float x) { return BackCubic * x * x * x - BackOvershoot * x * x; }

float EasingUtility::EaseOutBack(float x) {
    // Runs from -1 to 0; at the start the terms are 1 - 2.70158 + 1.70158, which is 0.
    const float y = x - 1.0f;
    return 1.0f + BackCubic * y * y * y + BackOvershoot * y * y;
}

float EasingUtility::EaseInOutBack(float x) {
    if (x < 0.5f) {
        const float doubled = 2.0f * x;
        return doubled * doubled * (BackInOutCubicDoubled * x - BackInOutOvershoot) * 0.5f;
    }
    const float a = 2.0f * x - 2.0f;
    return (a * a * (BackInOutCubic * a + BackInOutOvershoot) + 2.0f) * 0.5f;
}

}  // namespace Orvik
