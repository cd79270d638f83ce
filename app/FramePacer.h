#pragma once
// FramePacer: decides, at each turn of the window's loop, whether a frame runs and how long the
// game is told it lasted. While the app is paused (minimised, in the background) no frame runs
// and the game's clock stands still; the loop waits for events instead of spinning.
//
//   FramePacer pacer;
//   while (window.PumpEvents(world)) {
//       const FramePacer::Turn turn = pacer.Next(SecondsNow(), window.IsPaused());
//       if (!turn.runFrame) { window.WaitForEvents(); continue; }
//       renderer.SetEnabled(turn.draw);
//       world.Frame(turn.deltaTime);
//       if (turn.draw) window.Present();
//   }

namespace QuiverApp {

class FramePacer {
public:
    // The frame a display shows 60 times a second: the first frame's delta, and the first one
    // after a pause, instead of the time spent away.
    static constexpr float NormalFrame = 1.0f / 60.0f;

    struct Turn {
        bool runFrame = false;  // false: run nothing, wait for events
        float deltaTime = 0;    // the frame's real time
        bool draw = false;      // false for the frame that only delivers the pause
    };

    // now is a steady clock in seconds; paused is the window's state after this turn's events.
    // The first paused turn runs one undrawn frame of zero time, so the pause event reaches the
    // game (a save on pause happens) without time passing; later paused turns run nothing. The
    // first turn after a pause runs a NormalFrame.
    Turn Next(double now, bool paused);

private:
    enum class State { Starting, Running, PauseDelivered };
    State _state = State::Starting;
    double _last = 0;
};

}  // namespace QuiverApp
