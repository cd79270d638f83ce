#include "game/ingame/StageDataLoader.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace Project {

namespace {

// A decimal integer with an optional sign and nothing else (the cell is already trimmed).
std::optional<int> ParseStageNumber(const std::string& cell) {
    std::size_t digitsStart = (!cell.empty() && (cell[0] == '+' || cell[0] == '-')) ? 1 : 0;
    if (digitsStart == cell.size()) return std::nullopt;
    for (std::size_t i = digitsStart; i < cell.size(); ++i)
        if (cell[i] < '0' || cell[i] > '9') return std::nullopt;
    // from_chars takes a minus sign but not a plus sign.
    const char* first = cell.data() + (cell[0] == '+' ? 1 : 0);
    const char* last = cell.data() + cell.size();
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

StageDataLoader::StageDataLoader() : StageDataLoader(&Platform::Resources::LoadText) {}

StageDataLoader::StageDataLoader(TextLoader textLoader) : _textLoader(std::move(textLoader)) {}

bool StageDataLoader::Load() {
    const std::optional<std::string> text = _textLoader ? _textLoader(STAGE_DATA_PATH) : std::nullopt;
    if (!text) {
        Platform::Log::Errorf("stage table '{}' is missing; no stages were read", STAGE_DATA_PATH);
        return false;
    }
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
    static const std::string NoCell;
    const std::string& firstCell = valueStrs.empty() ? NoCell : valueStrs.front();
    const std::optional<int> id = ParseStageNumber(firstCell);
    if (!id) {
        RefuseRow(firstCell.empty() ? std::string("the first cell (stage number) is empty")
                                    : fmt::format("the first cell '{}' is not a stage number", firstCell));
        return;
    }
    _dataList.push_back(StageData{*id, valueStrs.size() > 1 ? valueStrs[1] : std::string()});
}

const StageData* StageDataLoader::Get(int id) const {
    const auto count = static_cast<std::int64_t>(_dataList.size());
    // 64-bit so that the lowest int does not overflow when one is taken away.
    std::int64_t wanted = id;
    if (count != 0 && wanted - 1 >= count) wanted = (wanted - 1) % count + 1;
    for (const StageData& row : _dataList)
        if (row.id == wanted) return &row;
    return nullptr;
}

}  // namespace Project
