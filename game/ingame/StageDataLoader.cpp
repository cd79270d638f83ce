/*
 * Turns CSV text into stage rows and finds them by number. Load fetches the text and passes it to
 * the base reader, which hands rows back through OnLoadRowData; that either appends to _dataList
 * or refuses the row, which ends up as Load's failure result.
 */
#include "game/ingame/StageDataLoader.h"

#include <fmt/format.h>

#include <cstdint>
#include <utility>

#include "platform/core/IntegerText.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace Project {

StageDataLoader::StageDataLoader() : StageDataLoader(&Platform::Resources::LoadText) {}

StageDataLoader::StageDataLoader(TextLoader textLoader) : _textLoader(std::move(textLoader)) {}

bool StageDataLoader::Load() {
    const std::optional<std::string> text = _textLoader ? _textLoader(STAGE_DATA_PATH) : std::nullopt;
    if (!text) {
        Platform::Log::Errorf("stage table '{}' is missing; no stages were read", STAGE_DATA_PATH);
        return false;
    }
    // Rows from an earlier Load stay in the list, so the error message counts only those added
    // since this point.
    const std::size_t before = _dataList.size();
    const Orvik::CsvLoadResult result = LoadCsv(*text, ',');
    if (!result.succeeded) {
        Platform::Log::Errorf("stage table '{}' line {}: {}; the {} rows before it were kept", STAGE_DATA_PATH,
                              result.line, result.reason, _dataList.size() - before);
        return false;
    }
    return true;
}

void StageDataLoader::OnLoadRowData(int /*index*/, const std::vector<std::string>& valueStrs) {
    // Static, so the reference below can bind to it when a row has no cells.
    static const std::string NoCell;
    const std::string& firstCell = valueStrs.empty() ? NoCell : valueStrs.front();
    const std::optional<int> id = Platform::ParseInteger(firstCell);
    if (!id) {
        RefuseRow(firstCell.empty() ? std::string("the first cell (stage number) is empty")
                                    : fmt::format("the first cell '{}' is not a stage number", firstCell));
        return;
    }
    _dataList.push_back(StageData{*id, valueStrs.size() > 1 ? valueStrs[1] : std::string()});
}

// The pointer aims into _dataList: a later Load may reallocate the vector and leave it dangling.
const StageData* StageDataLoader::Get(int id) const {
    const auto count = static_cast<std::int64_t>(_dataList.size());
    // 64-bit so that the lowest int does not overflow when one is taken away.
    std::int64_t wanted = id;
    // With 3 rows, id 5 becomes 4 % 3 + 1 = 2, while id 3 stays 3. The result is matched against
    // row ids, not positions, and the first match wins.
    if (count != 0 && wanted - 1 >= count) wanted = (wanted - 1) % count + 1;
    for (const StageData& row : _dataList)
        if (row.id == wanted) return &row;
    return nullptr;
}

}  // namespace Project
