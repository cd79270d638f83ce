/*
 * Turns one JSON value at a time into a field value, checking its kind and range and reporting a
 * mismatch through ReadContext::Fail, whose result is returned as the reader's own. The vector,
 * rotation and array colour readers get their numbers through ReadFloat, with a path step for the
 * element's index held while it is read, so a failure is reported at that element. References are
 * parsed and matched to the kind of field here, then handed to the resolver the context carries.
 */
#include "platform/resources/FieldCodecs.h"

#include <climits>
#include <cmath>

namespace Platform::FieldReaders {
namespace {

// The array must hold exactly count elements, and out needs room for as many. A bad element stops
// the loop with the earlier ones already written, so callers pass a local array and build their
// result only on success.
bool ReadNumbers(const nlohmann::json& value, std::size_t count, float* out, const char* shape, ReadContext& ctx) {
    if (!value.is_array() || value.size() != count)
        return ctx.Fail(std::string("expected ") + shape + ", got " + ReadContext::Describe(value));
    for (std::size_t i = 0; i < count; ++i) {
        JsonPath::Step step(ctx.Path(), i);
        if (!ReadFloat(value[i], out[i], ctx)) return false;
    }
    return true;
}

// Gives 0 to 15, or -1 for any other character: 'b' is 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ReadBool(const nlohmann::json& value, bool& out, ReadContext& ctx) {
    if (!value.is_boolean()) return ctx.Fail("expected true or false, got " + ReadContext::Describe(value));
    out = value.get<bool>();
    return true;
}

bool ReadInt(const nlohmann::json& value, int& out, ReadContext& ctx) {
    // This test has to come before is_number_integer, which is also true for unsigned numbers:
    // read as int64, 18446744073709551615 would wrap to -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) return ctx.Fail(std::to_string(number) + " is too large");
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) return ctx.Fail(std::to_string(number) + " is out of range");
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined. 2.0 equals its floor and passes; 2.5 has floor 2 and fails.
        if (!std::isfinite(number) || number != std::floor(number) || number < INT_MIN || number > INT_MAX)
            return ctx.Fail("expected a whole number, got " + ReadContext::Describe(value));
        out = static_cast<int>(number);
        return true;
    }
    return ctx.Fail("expected a whole number, got " + ReadContext::Describe(value));
}

bool ReadFloat(const nlohmann::json& value, float& out, ReadContext& ctx) {
    if (!value.is_number()) return ctx.Fail("expected a number, got " + ReadContext::Describe(value));
    const double number = value.get<double>();
    // The limit lies just under the largest float, about 3.4e38, so the narrowing below cannot
    // overflow.
    if (!std::isfinite(number) || std::abs(number) > 3.0e38) return ctx.Fail("the number is too large");
    out = static_cast<float>(number);
    return true;
}

bool ReadString(const nlohmann::json& value, std::string& out, ReadContext& ctx) {
    if (!value.is_string()) return ctx.Fail("expected a string, got " + ReadContext::Describe(value));
    out = value.get<std::string>();
    return true;
}

bool ReadVec2(const nlohmann::json& value, Vec2& out, ReadContext& ctx) {
    float n[2];
    if (!ReadNumbers(value, 2, n, "[x, y]", ctx)) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool ReadVec3(const nlohmann::json& value, Vec3& out, ReadContext& ctx) {
    float n[3];
    if (!ReadNumbers(value, 3, n, "[x, y, z]", ctx)) return false;
    out = Vec3(n[0], n[1], n[2]);
    return true;
}

bool ReadRotation(const nlohmann::json& value, Quat& out, ReadContext& ctx) {
    float n[3];
    if (!ReadNumbers(value, 3, n, "Euler angles [x, y, z] in degrees", ctx)) return false;
    out = EulerToQuat(Vec3(n[0], n[1], n[2]));
    return true;
}

bool ReadColour(const nlohmann::json& value, Rgba& out, ReadContext& ctx) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Only these two lengths leave whole digit pairs after the '#', so the loop below never
        // reads past the text.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return ctx.Fail("'" + text + "' is not a colour: write \"#rrggbb\" or \"#rrggbbaa\"");
        float channels[4] = {0, 0, 0, 1};
        // Pair i starts at character 1 + 2i. "#ff8000" has size 7, so i runs from 0 to 2 and alpha
        // keeps its 1; its green pair "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int high = HexDigit(text[1 + i * 2]);
            const int low = HexDigit(text[2 + i * 2]);
            if (high < 0 || low < 0) return ctx.Fail("'" + text + "' has a character that is not a hex digit");
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = Rgba{channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        return ctx.Fail("expected a colour (\"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a]), got " +
                        ReadContext::Describe(value));
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        JsonPath::Step step(ctx.Path(), i);
        if (!ReadFloat(value[i], channels[i], ctx)) return false;
        // Array channels are fractions, not bytes, so [255, 0, 0] fails at its first element.
        if (channels[i] < 0 || channels[i] > 1) return ctx.Fail("a colour channel must be from 0 to 1");
    }
    out = Rgba{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadReference(const nlohmann::json& value, bool wantsComponent, ReferenceTarget& out, ReadContext& ctx) {
    // Cleared first, so that null succeeds with an empty target and no earlier one survives a
    // failure.
    out = {};
    if (value.is_null()) return true;
    if (!value.is_string())
        return ctx.Fail("expected a reference such as \"path/to/object#Component\", got " +
                        ReadContext::Describe(value));
    ObjectReference reference;
    std::string error;
    if (!ObjectReference::Parse(value.get_ref<const std::string&>(), reference, error)) return ctx.Fail(error);
    // A mismatch of kind is caught before resolving, so the message can suggest the form to write:
    // a path "door" in a component field is answered with 'door#Type'.
    if (wantsComponent && !reference.NamesComponent())
        return ctx.Fail("'" + reference.Text() + "' names an object; this field holds a component: write '" +
                        reference.path + "#Type'");
    if (!wantsComponent && reference.NamesComponent())
        return ctx.Fail("'" + reference.Text() + "' names a component; this field holds an object: write '" +
                        reference.path + "'");
    // A context without a resolver refuses every reference that gets this far, while null has
    // already been accepted above.
    if (!ctx.References()) return ctx.Fail("references cannot be written here");
    if (!ctx.References()->Resolve(reference, out, error)) return ctx.Fail(error);
    return true;
}

}  // namespace Platform::FieldReaders
