// Arbitrary bytes as a headless run's input script: parsing must give events in frame order
// within the stated limits, or one error line "file:line: what". A script that parses is then
// played into the input state frame by frame as a run would, through every frame that has
// events and then quiet frames: the fingers' states stay consistent (one touch per finger), and
// once the quiet frames have let every waiting event through, nothing is left changing (a lost
// release, downs and ups of one finger in any order, a flood: none keeps a finger or the queue
// busy for ever).

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "fuzz/FuzzSupport.h"
#include "platform/input/Input.h"

namespace {

void CheckFingers(const Platform::Input& input) {
    std::set<int> fingers;
    for (int i = 0; i < input.TouchCount(); ++i)
        if (!fingers.insert(input.GetTouch(i).fingerId).second)
            QuiverFuzz::Fault("input_script_fuzzer", "one finger reported as two touches");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuiverFuzz::QuietWithShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QuiverFuzz::Fault;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = QuiverApp::InputScript::Parse(text, "fuzz.jsonl", error);
    if (!script) {
        if (error.rfind("fuzz.jsonl:", 0) != 0) Fault("input_script_fuzzer", "an error without file:line");
        if (error.find('\n') != std::string::npos) Fault("input_script_fuzzer", "an error of more than one line");
        return 0;
    }
    if (script->LastFrame() > QuiverApp::InputScript::MaxFrame) Fault("input_script_fuzzer", "a frame past the limit");

    // Played as a run plays it: the first 64 frames one by one, then the rest at once (a script
    // may reach frame 100,000,000; the events of those frames come in one frame, in order).
    Platform::Input input;
    for (std::uint64_t frame = 0;;) {
        script->QueueFrame(frame, input);
        input.BeginFrame();
        CheckFingers(input);
        if (frame >= script->LastFrame()) break;
        frame = frame < 64 ? frame + 1 : script->LastFrame();
    }
    // Every waiting event goes through within two frames of reaching the front (a press of a
    // held finger first cancels it), and at most MaxWaitingEvents wait.
    for (std::size_t quiet = 0; quiet < 2 * Platform::Input::MaxWaitingEvents + 4; ++quiet) {
        input.BeginFrame();
        CheckFingers(input);
    }
    for (int i = 0; i < input.TouchCount(); ++i)
        if (input.GetTouch(i).phase != Platform::TouchPhase::Stationary)
            Fault("input_script_fuzzer", "a finger still changing after the waiting events should have gone through");
    if (input.MouseButtonPressedThisFrame() || input.MouseButtonReleasedThisFrame())
        Fault("input_script_fuzzer", "the mouse still changing after the waiting events should have gone through");
    // A tap now, by finger 0 and by each finger still down, is seen at once: no finger is left
    // dead by what came before (a press waiting behind a release that never came).
    std::vector<int> fingers{0};
    for (int i = 0; i < input.TouchCount(); ++i) fingers.push_back(input.GetTouch(i).fingerId);
    for (const int finger : fingers) {
        const auto event = [finger](Platform::PointerEvent::Action action) {
            return Platform::PointerEvent{Platform::PointerEvent::Device::Finger, action, finger, {1, 1}};
        };
        const auto phaseOf = [&]() -> std::optional<Platform::TouchPhase> {
            for (int i = 0; i < input.TouchCount(); ++i)
                if (input.GetTouch(i).fingerId == finger) return input.GetTouch(i).phase;
            return std::nullopt;
        };
        input.Queue(event(Platform::PointerEvent::Action::Down));
        bool began = false;
        // Two frames at most: a finger still down is first cancelled.
        for (int frame = 0; frame < 2 && !began; ++frame) {
            input.BeginFrame();
            began = phaseOf() == Platform::TouchPhase::Began;
        }
        if (!began) Fault("input_script_fuzzer", "a press after the quiet frames was not seen");
        input.Queue(event(Platform::PointerEvent::Action::Up));
        input.BeginFrame();
        if (phaseOf() != Platform::TouchPhase::Ended) Fault("input_script_fuzzer", "its release was not seen");
        input.BeginFrame();
        if (phaseOf()) Fault("input_script_fuzzer", "a released finger still reported");
    }
    return 0;
}
