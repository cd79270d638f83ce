#pragma once
// The stage table: reads the stage resource once and answers look-ups by stage number, wrapping
// numbers past the end of the table back onto its rows.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/helpers/SimpleCsvDataLoader.h"
#include "game/ingame/StageData.h"

namespace Project {

class StageDataLoader : public Orvik::SimpleCsvDataLoader {
public:
    // Resource path of the stage table.
    static constexpr const char* STAGE_DATA_PATH = "Common/Data/StageData/StageData";

    // Returns the whole text of a resource, or none when it is missing.
    using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;

    // An empty table that reads through the engine's resource loader.
    StageDataLoader();
    // An empty table that reads through the given text loader (tests feed text this way).
    explicit StageDataLoader(TextLoader textLoader);

    // Appends the rows of the stage table resource. False, with an error naming the resource
    // (and the line of a malformed row), when the resource is missing or a row's first cell is
    // not a decimal integer; the rows before the bad one stay. Rows are never cleared, so a
    // second call appends them again.
    bool Load();

    // The row for a stage number; numbers past the row count wrap onto 1..count. Null when no
    // row has the number, the table is empty, or the number is 0 or less.
    const StageData* Get(int id) const;

    // Number of rows read.
    std::size_t Count() const { return _dataList.size(); }

protected:
    // Appends a row whose id is the first cell and name the second; refuses the row when the
    // first is not an integer.
    void OnLoadRowData(int index, const std::vector<std::string>& valueStrs) override;

private:
    TextLoader _textLoader;
    std::vector<StageData> _dataList;
};

}  // namespace Project
