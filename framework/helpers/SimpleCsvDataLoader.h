#pragma once
// A small reader of comma-separated tables: the first line is a header and is dropped, every
// further non-empty line is split into trimmed cells and handed to an overridable row handler.
// There is no quoting or escaping: a splitter character always separates cells.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvik {

// How reading a table ended: every row taken, or stopped at a row the handler refused.
struct CsvLoadResult {
    // True when no row was refused.
    bool succeeded = true;
    // 1-based line of the text that held the refused row; 0 when none was refused.
    int line = 0;
    // The handler's explanation of the refusal.
    std::string reason;
};

class SimpleCsvDataLoader {
public:
    virtual ~SimpleCsvDataLoader() = default;

protected:
    SimpleCsvDataLoader() = default;

    // Splits the whole text at line feeds, drops the first line, and calls OnLoadRowData once per
    // non-empty line with a counter that skips empty lines. Carriage returns are removed, so CRLF
    // text reads like LF text. Stops after the first row the handler refuses.
    CsvLoadResult LoadCsv(std::string_view textData, char columnSplitter);

    // Hook for the header's cells; LoadCsv drops the header without calling it.
    virtual void OnLoadRowName(const std::vector<std::string>& nameStrs);
    // Hook for one data row: its 0-based number among the data rows and its trimmed cells.
    virtual void OnLoadRowData(int index, const std::vector<std::string>& valueStrs);

    // Called from OnLoadRowData: the row is malformed, and LoadCsv stops after the handler returns.
    void RefuseRow(std::string reason);

private:
    std::optional<std::string> _refusal;
};

}  // namespace Orvik
