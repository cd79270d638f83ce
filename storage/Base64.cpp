#include "storage/Base64.h"

#include <openssl/evp.h>

#include <limits>
#include <stdexcept>

namespace Talvo::Engine::Base64 {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // OpenSSL's block encoder has an int interface; values and store files are far smaller.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3))
        throw std::length_error("Base64: input of " + std::to_string(bytes.size()) + " bytes is too long");
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // The encoder writes a terminating NUL after the text, hence the extra byte.
    text.resize(text.size() + 1);
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    // OpenSSL's block decoder skips spaces and accepts "=" inside the text, so the form is
    // checked here first: alphabet only, then at most two "=" at the very end.
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            if (i + 2 < text.size()) return std::nullopt;
            ++padding;
        } else if (padding > 0 || !IsAlphabet(c)) {
            return std::nullopt;
        }
    }
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    if (bytes.empty()) return bytes;
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != bytes.size()) return std::nullopt;
    // The decoder counts the padding positions as zero bytes.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Talvo::Engine::Base64
