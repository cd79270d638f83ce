/*
 * Walks the text line by line, cleans and splits each data line, and passes its cells to the row
 * handler. The handler reports a bad row through RefuseRow, which stores a reason that the loop
 * checks right after the handler returns.
 */
#include "framework/helpers/SimpleCsvDataLoader.h"

#include <utility>

namespace Orvik {

namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// Text of nothing but white space gives an empty view, which is how blank lines come to be
// skipped.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(WhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string WithoutCarriageReturns(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r') result.push_back(c);
    return result;
}

// Yields one cell more than there are splitters, so "a,,b," gives "a", "", "b" and "".
void SplitCells(std::string_view line, char splitter, std::vector<std::string>& cells) {
    cells.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(splitter, start);
        const std::string_view cell =
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        cells.emplace_back(Trim(cell));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

CsvLoadResult SimpleCsvDataLoader::LoadCsv(std::string_view textData, char columnSplitter) {
    std::vector<std::string> cells;
    int index = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = textData.find('\n', start);
        const std::string_view rawLine =
            textData.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNumber;
        if (lineNumber > 1) {
            const std::string line = WithoutCarriageReturns(Trim(rawLine));
            if (!line.empty()) {
                SplitCells(line, columnSplitter, cells);
                // Drops a reason left from outside this row, so only a refusal made during the
                // call below counts.
                _refusal.reset();
                OnLoadRowData(index, cells);
                if (_refusal) {
                    CsvLoadResult refused{false, lineNumber, std::move(*_refusal)};
                    // Moving the string out leaves the optional still engaged, so it is cleared
                    // separately.
                    _refusal.reset();
                    return refused;
                }
                ++index;
            }
        }
        // Tested after the line is handled, so a last line without a line feed is still read.
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
}

void SimpleCsvDataLoader::OnLoadRowName(const std::vector<std::string>& /*nameStrs*/) {}

void SimpleCsvDataLoader::OnLoadRowData(int /*index*/, const std::vector<std::string>& /*valueStrs*/) {}

void SimpleCsvDataLoader::RefuseRow(std::string reason) { _refusal = std::move(reason); }

}  // namespace Orvik
