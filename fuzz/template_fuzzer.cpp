// Arbitrary bytes as a scene file and as an object-template file. Parsing must end in a document
// or in an error that says why; a template the input places is loaded from the shipped
// assets, as the game would.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/GameComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateLibrary.h"
#include "platform/resources/TemplateParser.h"

namespace {

void ExpectReason(bool parsed, const std::string& error) {
    if (!parsed && error.empty()) QuiverFuzz::Fault("template_fuzzer", "a refusal without a reason");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuiverFuzz::QuietWithShippedAssets();
    Project::RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    Platform::TemplateParser parser(Platform::ComponentRegistry::Global(),
                                    [](const std::string& path, std::string& error) {
                                        return Platform::TemplateLibrary::Instance()->Load(path, error);
                                    });
    Platform::TemplateDocument scene;
    std::string error;
    ExpectReason(parser.ParseScene(json, "fuzz.json", "Fuzz", scene, error), error);
    Platform::TemplateDocument object;
    error.clear();
    ExpectReason(parser.ParseTemplate(json, "fuzz.json", "Fuzz", object, error), error);
    return 0;
}
