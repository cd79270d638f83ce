#pragma once
// Shared test fixtures: a private data folder per test, a captured engine log and a file size
// limit that stands in for a full disk.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace QuiverTest {

// Names the cases of a value-parameterised suite by their name field, so CTest lists
// "Suite.Test/Mono16" rather than an index:
//     INSTANTIATE_TEST_SUITE_P(Layouts, WavReaderTest, ::testing::Values(...), QuiverTest::CaseName());
// Give the case struct a PrintTo that writes the name too, so a failure says which case it was.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// Points the data folder at a fresh temporary folder for the test's lifetime and removes it after.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    // The folder's path, without a trailing slash.
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// Collects every log line while alive, so a test can assert on warnings and errors.
class LogCapture {
public:
    struct Line {
        Platform::LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Every captured line in order.
    const std::vector<Line>& Lines() const { return _lines; }
    // True when some line of that level contains the text.
    bool Contains(Platform::LogLevel level, const std::string& text) const;
    // Number of lines of that level.
    int Count(Platform::LogLevel level) const;
    // Forgets what was captured so far.
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Platform::Log::Sink _previous;
};

// Limits the size of any file this process writes for the object's lifetime, so writing past
// it fails with EFBIG as a full disk would, even for root. Ignores SIGXFSZ meanwhile, which would
// otherwise end the process.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_previous);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = SIG_DFL;
};

}  // namespace QuiverTest
