#pragma once
// What the save editor does to a store file. Each command reports on out and err and returns
// the exit status; none throws.

#include <ostream>
#include <string>

#include "tools/save-editor/EditorOptions.h"

namespace SaveEditor {

// Exit statuses.
constexpr int ExitDone = 0;
constexpr int ExitStoreProblem = 1;
constexpr int ExitUsage = 2;

// Puts the crypt settings the options name in force; false, with the reason on err, when they
// cannot be read.
bool LoadSettings(const Options& options, std::ostream& err);
// Runs the options' command on their store file.
int RunCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace SaveEditor
