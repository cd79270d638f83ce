// Arbitrary text through the CSV reader and the stage table built on it. The reader must hand
// over only trimmed cells without line breaks or splitters, number the rows without gaps and
// stop at a refused row; the stage table must answer every look-up without fault.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/helpers/SimpleCsvDataLoader.h"
#include "game/ingame/StageDataLoader.h"
#include "platform/core/Log.h"

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "csv_fuzzer: %s\n", what);
    std::abort();
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

class CheckingLoader : public Orvik::SimpleCsvDataLoader {
public:
    explicit CheckingLoader(char splitter) : _splitter(splitter) {}

    Orvik::CsvLoadResult Load(std::string_view text) { return LoadCsv(text, _splitter); }

    int rows = 0;
    bool refused = false;

protected:
    void OnLoadRowData(int index, const std::vector<std::string>& cells) override {
        if (refused) Fault("a row after the refused one");
        if (index != rows) Fault("row numbers with a gap");
        if (cells.empty()) Fault("a row without cells");
        for (const std::string& cell : cells) {
            if (cell.find(_splitter) != std::string::npos) Fault("a splitter inside a cell");
            if (cell.find('\n') != std::string::npos || cell.find('\r') != std::string::npos)
                Fault("a line break inside a cell");
            if (!cell.empty() && (IsWhiteSpace(cell.front()) || IsWhiteSpace(cell.back()))) Fault("an untrimmed cell");
        }
        ++rows;
        // Refuse some rows, so the stop is exercised too.
        if (cells.front() == "!") {
            refused = true;
            RefuseRow("refused");
        }
    }

private:
    char _splitter;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char splitter : {',', '\t', ';'}) {
        CheckingLoader loader(splitter);
        const Orvik::CsvLoadResult result = loader.Load(text);
        if (result.succeeded == loader.refused) Fault("the result disagrees with the refusal");
        if (!result.succeeded && result.line < 2) Fault("a refusal on the header line");
    }

    Project::StageDataLoader stages([&text](const std::string&) { return std::optional<std::string>(text); });
    stages.Load();
    const int count = static_cast<int>(stages.Count());
    for (int id = -2; id <= 2 * count + 2; ++id) {
        const Project::StageData* row = stages.Get(id);
        if (row && id >= 1 && id <= count && row->id != id) Fault("a look-up answered with another stage's row");
    }
    stages.Get(INT32_MIN);
    stages.Get(INT32_MAX);
    return 0;
}
