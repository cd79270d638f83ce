#pragma once
// One row of the stage table.

#include <string>

namespace Project {

class StageData {
public:
    // The stage number, from the row's first cell.
    int id = 0;
    // The stage's name for the home screen, from the row's second cell; empty when the row has
    // none.
    std::string name;
};

}  // namespace Project
