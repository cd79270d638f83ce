/*
 * Keeps one program-wide set of switches, filled on first use from a JSON file and then served
 * from memory. Current, SetCurrent and Reload work on the same optional value, while LoadFromText
 * only parses into the object it is given and never touches the kept one. Read and parse problems
 * end in the log rather than at the caller of Current, who then gets the defaults.
 */
#include "game/FeelSettings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/FileRead.h"
#include "platform/resources/Resources.h"

namespace Project {
namespace {

std::optional<FeelSettings>& Kept() {
    static std::optional<FeelSettings> kept;
    return kept;
}

FeelSettings ReadShipped() {
    std::string path = Platform::Resources::AssetRoot();
    // Adds a separator only where one is needed: the roots "assets" and "assets/" both give
    // assets/config/feel.json, and an empty root leaves the path relative.
    if (!path.empty() && path.back() != '/') path += '/';
    path += FeelSettings::AssetFile;
    FeelSettings settings;
    // Read like every other settings file: a FIFO or device here must not hang the start.
    std::string text;
    Platform::FileReadError readError;
    if (!Platform::ReadWholeFile(path, Platform::FileReadLimits::Settings, text, readError)) {
        if (readError.fault == Platform::FileReadFault::Missing) return settings;  // no file: every addition on
        Platform::Log::Error("feel settings " + path + ": " + readError.why + "; every switch stays on");
        return settings;
    }
    std::string error;
    // A failed load leaves settings at its defaults, so the same return serves both outcomes.
    if (!FeelSettings::LoadFromText(text, path, settings, error))
        Platform::Log::Error(error + "; every switch stays on");
    return settings;
}

}  // namespace

const FeelSettings& FeelSettings::Current() {
    // Reads the file only while nothing is kept; an earlier SetCurrent or Reload makes this a
    // plain lookup. Later replacements assign into the same object, so a reference already handed
    // out shows the new values.
    if (!Kept()) Kept() = ReadShipped();
    return *Kept();
}

void FeelSettings::SetCurrent(const FeelSettings& settings) { Kept() = settings; }

void FeelSettings::Reload() { Kept() = ReadShipped(); }

bool FeelSettings::LoadFromText(const std::string& text, const std::string& path, FeelSettings& out,
                                std::string& error) {
    const auto fail = [&](const std::string& what) {
        error = "feel settings " + path + ": " + what;
        return false;
    };
    // The last argument turns parse exceptions off; broken text comes back as a discarded value
    // instead.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("must be an object of switches");
    // Starting from out keeps its value for each key the text omits, and working on a copy keeps a
    // failure from leaving half a result. With {"music": false, "sond": true}, music is cleared in
    // the copy, then "sond" fails and out still has its old music value.
    FeelSettings read = out;
    const std::pair<const char*, bool FeelSettings::*> keys[] = {{"teachingHint", &FeelSettings::teachingHint},
                                                                 {"sounds", &FeelSettings::sounds},
                                                                 {"music", &FeelSettings::music},
                                                                 {"catchBurst", &FeelSettings::catchBurst},
                                                                 {"vibration", &FeelSettings::vibration},
                                                                 {"settingsButtons", &FeelSettings::settingsButtons},
                                                                 {"handBesideFinger", &FeelSettings::handBesideFinger}};
    for (const auto& [key, value] : root.items()) {
        bool known = false;
        for (const auto& [name, field] : keys) {
            if (key != name) continue;
            if (!value.is_boolean())
                return fail(fmt::format("\"{}\" must be true or false, not {}", key, value.dump()));
            read.*field = value.get<bool>();
            known = true;
        }
        if (!known) return fail(fmt::format("\"{}\" is not a switch this game knows", key));
    }
    out = read;
    return true;
}

}  // namespace Project
