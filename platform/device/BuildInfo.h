#pragma once
// What build this program is: the project's version and the source commit it was built from.
// Defined in a source file the build writes (cmake/WriteBuildInfo.cmake) whenever the commit
// changes, so `--version` always names the commit actually built.

namespace Platform {

// The project's version, "0.1.0".
const char* BuildVersion();
// The source commit, abbreviated, with "-modified" when the tree had uncommitted changes; empty
// when the build did not come from a git checkout.
const char* BuildCommit();

}  // namespace Platform
