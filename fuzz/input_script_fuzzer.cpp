// Arbitrary bytes as a headless run's input script: parsing must give events in frame order
// within the stated limits, or one error line "file:line: what".

#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzSupport.h"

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
    // Queue every frame that has events, as a run would.
    Platform::Input input;
    script->QueueFrame(script->LastFrame(), input);
    input.BeginFrame();
    return 0;
}
