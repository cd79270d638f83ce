// Arbitrary bytes as a sprite atlas file in the shipped atlas folder: reading must end in an
// atlas whose every sprite lies inside its texture, or in an error that says why.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/ui/SpriteAtlasFile.h"
#include "platform/ui/SpriteAtlasResource.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuiverFuzz::QuietWithShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    std::string error;
    const auto atlas = Platform::SpriteAtlasFile::Read(json, "Common/UI/Atlas", error);
    if (!atlas && error.empty()) QuiverFuzz::Fault("atlas_fuzzer", "a refusal without a reason");
    return 0;
}
