#pragma once
// The fixed tuning of a match: timings, time scales, camera orbits and the stage count.
// Local seconds run on the in-game scene's local clock (slowed while the player acts); plain
// seconds run on the engine's game clock, which the game never slows.

#include "platform/core/Math.h"

namespace Project {

class IngameRule {
public:
    IngameRule() = delete;

    // Number of stage templates; stage numbers fold onto 1..STAGE_ID_MAX.
    static constexpr int STAGE_ID_MAX = 8;
    // Height above a character's origin that counts as its centre (arrow start and aim points).
    static constexpr float CHARACTER_CENTER_HEIGHT = 1.2f;
    // Seconds, times the local time scale, before a group starts its shot motions.
    static constexpr float ARROW_SHOT_DELAY = 0.1f;
    // Local seconds with an arrow of the group in flight before slow motion begins.
    static constexpr float SLOW_MOTION_START_TIME_FROM_ARROW_SHOOT = 0.6f;
    // Local seconds an enemy arrow takes to reach the player's target plane.
    static constexpr float ARROW_MOVE_DURATION_TO_PLAYER_PLANE = 1.3f;
    // Pause between groups; kept for tuning, read by nothing.
    static constexpr float GROUP_INTERVAL = 0.0f;
    // Whether the dodge control phase is played; off, AutoPlay goes straight on to DodgePlay.
    static constexpr bool DODGE_CONTROL_ENABLED = false;
    // Local time scale of the dodge window, and divisor of its displayed count.
    static constexpr float DODGE_CONTROL_TIME_SCALE = 0.05f;
    // Seconds a dodge window lasts on screen (scaled time / time scale); read by nothing.
    static constexpr float DODGE_CONTROL_VIEW_TIME = 10.0f;
    // Length of the dodge window in local seconds.
    static constexpr float DODGE_CONTROL_SCALED_TIME = 0.5f;
    // Length of the DodgePlay camera swing in local seconds; 0 gives no swing.
    static constexpr float DODGE_PLAY_TIME = 0.0f;
    // Radius of every orbiting camera, in scene units.
    static constexpr float DODGE_PLAY_ROTATION_CAMERA_R = 3.0f;
    // Start angle in degrees of the DodgePlay swing and of the failure swing.
    static constexpr float DODGE_PLAY_ROTATION_CAMERA_ROTATION_START = -90.0f;
    // Degrees per local second of the DodgePlay swing.
    static constexpr float DODGE_PLAY_ROTATION_CAMERA_ROTATION_VELOCITY = 40.0f;
    // Offset from the orbit centre to the centre of every orbiting camera's circle.
    static inline const Platform::Vec3 DODGE_PLAY_ROTATION_CAMERA_POSITION_OFFSET{0.0f, 2.0f, 0.0f};
    // Offset from the orbit centre to the point every orbiting camera looks at.
    static inline const Platform::Vec3 DODGE_PLAY_ROTATION_CAMERA_LOOKAT_OFFSET{0.0f, 1.2f, 0.0f};
    // Local time scale of the catch window, and divisor of its displayed count.
    static constexpr float CATCH_CONTROL_TIME_SCALE = 0.3f;
    // Seconds a catch window lasts on screen (scaled time / time scale); no behaviour depends on it.
    static constexpr float CATCH_CONTROL_VIEW_TIME = 2.0f;
    // Length of the catch window in local seconds.
    static constexpr float CATCH_CONTROL_SCALED_TIME = 0.6f;
    // Catch camera orbit radius; kept for tuning, read by nothing.
    static constexpr float CATCH_CONTROL_ROTATION_CAMERA_R = 1.0f;
    // Catch camera orbit start angle; kept for tuning, read by nothing.
    static constexpr float CATCH_CONTROL_ROTATION_CAMERA_ROTATION_START = -90.0f;
    // Catch camera orbit speed; kept for tuning, read by nothing.
    static constexpr float CATCH_CONTROL_ROTATION_CAMERA_ROTATION_VELOCITY = 0.0f;
    // Catch camera circle offset; kept for tuning, read by nothing.
    static inline const Platform::Vec3 CATCH_CONTROL_ROTATION_CAMERA_POSITION_OFFSET{0.0f, 1.5f, 0.0f};
    // Catch camera look-at offset; kept for tuning, read by nothing.
    static inline const Platform::Vec3 CATCH_CONTROL_ROTATION_CAMERA_LOOKAT_OFFSET{0.0f, 1.5f, 0.0f};
    // Length of the catch play step; read by nothing (the pause after a catch is 0.5 s).
    static constexpr float CATCH_PLAY_TIME = 1.0f;
    // Seconds a counter arrow takes to reach its enemy, and the wait before the group falls.
    static constexpr float COUNTER_ARROW_MOVE_DURATION_TO_ENEMY = 0.5f;
    // Seconds from the last group's fall to the win motion.
    static constexpr float ALL_BEAT_TO_WIN_MOTION_TIME = 1.0f;
    // Length of the win motion; read by nothing.
    static constexpr float WIN_MOTION_TIME = 2.0f;
    // Local seconds of each segment of the win orbit.
    static constexpr float WIN_ROTATION_CAMERA_ROTATION_TIME = 4.0f;
    // Degrees per local second of the win orbit.
    static constexpr float WIN_ROTATION_CAMERA_ROTATION_VELOCITY = 40.0f;
    // Degrees per local second of the failure swing and the failure orbit.
    static constexpr float DODGE_FAILED_ROTATION_CAMERA_ROTATION_VELOCITY = 40.0f;

    // The stage template number (1..STAGE_ID_MAX) for a stage number, which grows without limit:
    // 1..8 map to themselves, 9..16 to 1..8 again, and so on.
    static int CalcStageMeshId(int stageId);
    // The highest stage number: the largest int, so that a stored number always fits.
    static constexpr int STAGE_NUMBER_MAX = 2147483647;
    // The stage number after a clear: one more, stopping at STAGE_NUMBER_MAX, where the player
    // plays that stage's template again (the stage reached never goes back or wraps below 1).
    static int NextStageId(int stageId);
};

}  // namespace Project
