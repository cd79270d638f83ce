/*
 * Turns CSV text into a map from stage number to counts. Read runs the inherited loader, which
 * hands rows to OnLoadRowData; that stores a row or refuses it, and Find and StageIds answer from
 * the map.
 */
#include "tools/stage-check/StageTable.h"

#include <fmt/format.h>

#include "platform/core/IntegerText.h"

namespace StageCheck {

bool StageTable::Read(std::string_view text, std::string& error) {
    const Orvik::CsvLoadResult result = LoadCsv(text, ',');
    if (result.succeeded) return true;
    error = fmt::format("line {}: {}", result.line, result.reason);
    return false;
}

std::optional<StageCounts> StageTable::Find(int stageId) const {
    const auto found = _rows.find(stageId);
    if (found == _rows.end()) return std::nullopt;
    return found->second;
}

std::vector<int> StageTable::StageIds() const {
    std::vector<int> ids;
    // The map iterates in key order, so the ids come out ascending without a sort.
    for (const auto& [id, counts] : _rows) ids.push_back(id);
    return ids;
}

void StageTable::OnLoadRowData(int /*index*/, const std::vector<std::string>& valueStrs) {
    // Must come first, since cells up to index 3 are read below; extra cells are ignored.
    if (valueStrs.size() < 4) {
        RefuseRow(fmt::format("{} cells where id, name, enemyGroupCount and enemyCount are needed", valueStrs.size()));
        return;
    }
    const std::optional<int> id = Platform::ParseInteger(valueStrs[0]);
    const std::optional<int> groups = Platform::ParseInteger(valueStrs[2]);
    const std::optional<int> enemies = Platform::ParseInteger(valueStrs[3]);
    if (!id || !groups || !enemies) {
        RefuseRow(
            fmt::format("'{}', '{}' and '{}' are not all whole numbers", valueStrs[0], valueStrs[2], valueStrs[3]));
        return;
    }
    // A later row with the same id replaces the earlier one.
    _rows[*id] = StageCounts{*groups, *enemies, valueStrs[1]};
}

}  // namespace StageCheck
