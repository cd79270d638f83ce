// Arbitrary bytes as a PNG texture: decoding must give an RGBA image whose pixel count matches
// its size, or refuse with an error that says why.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/resources/PngFile.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuiverFuzz::QuietWithShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    const auto image = Platform::PngFile::Decode(bytes, "fuzz.png", error);
    if (!image) {
        if (error.empty()) QuiverFuzz::Fault("png_fuzzer", "a refusal without a reason");
        return 0;
    }
    if (image->width < 1 || image->height < 1 ||
        image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        QuiverFuzz::Fault("png_fuzzer", "an image whose pixels do not match its size");
    return 0;
}
