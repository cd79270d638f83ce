#pragma once
// The key texts of every fuzz run and of its seed files, so the seeds decrypt under the fuzzer.
// Not the game's own: the fuzz build never needs them.

namespace QuiverFuzz {

inline constexpr const char* SecretKey = "FuzzSecret01";
inline constexpr const char* KeyBase = "FuzzKeyBase1";

}  // namespace QuiverFuzz
