#pragma once
// The stage table as the stage checker reads it: per stage number, the group and enemy counts
// of the third and fourth columns (id, name, enemyGroupCount, enemyCount).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/helpers/SimpleCsvDataLoader.h"

namespace StageCheck {

struct StageCounts {
    int groups = 0;
    int enemies = 0;
    std::string name;  // the second column
};

class StageTable : public Orvik::SimpleCsvDataLoader {
public:
    // Reads the table text; false with error filled in (the line and what is wrong) on a row
    // whose stage number or counts are not whole numbers.
    bool Read(std::string_view text, std::string& error);
    // The counts of a stage number, or none when no row has it.
    std::optional<StageCounts> Find(int stageId) const;
    // The stage numbers of the rows, lowest first.
    std::vector<int> StageIds() const;

protected:
    void OnLoadRowData(int index, const std::vector<std::string>& valueStrs) override;

private:
    std::map<int, StageCounts> _rows;
};

}  // namespace StageCheck
