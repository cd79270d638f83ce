/*
 * Holds the setup and teardown of two scope-bound test helpers that swap process-wide platform
 * state. One points the data folder at a new directory and reloads the preferences after switching
 * in either direction. The other installs a log sink that stores lines for later queries and hands
 * the earlier sink back at the end, so nested captures must end in reverse order.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "platform/device/DataFolder.h"
#include "platform/device/Preferences.h"

namespace QuiverTest {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary data folder";
    _path = pattern;
    Platform::DataFolder::SetPath(_path);
    Platform::Preferences::Reload();
}

TempDataFolder::~TempDataFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(_path, ignored);
    Platform::DataFolder::SetPath("");
    Platform::Preferences::Reload();
}

LogCapture::LogCapture() {
    _previous = Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Platform::Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(Platform::LogLevel level, const std::string& text) const {
    for (const auto& line : _lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(Platform::LogLevel level) const {
    int count = 0;
    for (const auto& line : _lines) count += line.level == level ? 1 : 0;
    return count;
}

}  // namespace QuiverTest
