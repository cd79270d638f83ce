#pragma once
// One row of the stage table.

namespace Project {

class StageData {
public:
    // The stage number, from the row's first cell.
    int id = 0;
};

}  // namespace Project
