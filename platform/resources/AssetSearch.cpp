#include "platform/resources/AssetSearch.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/device/FileRead.h"

#ifndef QUIVER_RELATIVE_DATA_DIR
#define QUIVER_RELATIVE_DATA_DIR "../share/quiver"
#endif

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Build folders keep their programs at most this deep (build/asan/tests/test_app).
constexpr int BuildFolderDepth = 3;

// The folder the running program's file is in, or empty where that cannot be told.
fs::path ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path folder(base);
    SDL_free(base);
    return folder;
}

// The assets a build note names, looking in the program's folder and a few above it.
std::string BuildNoteAssets(const fs::path& program) {
    fs::path folder = program;
    for (int up = 0; up <= BuildFolderDepth && !folder.empty(); ++up, folder = folder.parent_path()) {
        std::string note;
        FileReadError why;
        if (ReadWholeFile((folder / AssetSearch::BuildNoteFile).string(), FileReadLimits::Settings, note, why)) {
            const std::string line = note.substr(0, note.find('\n'));
            if (!line.empty()) return line;
        }
        if (folder == folder.root_path()) break;
    }
    return {};
}

}  // namespace

std::vector<std::string> AssetSearch::Candidates() {
    const fs::path program = ProgramFolder();
    if (program.empty()) return {};
    std::vector<std::string> candidates = {(program / "assets").lexically_normal().string(),
                                           (program / QUIVER_RELATIVE_DATA_DIR).lexically_normal().string()};
    if (std::string fromNote = BuildNoteAssets(program); !fromNote.empty()) candidates.push_back(fromNote);
    for (std::string& candidate : candidates)
        if (candidate.size() > 1 && candidate.back() == '/') candidate.pop_back();
    return candidates;
}

std::string AssetSearch::Find() {
    std::error_code ignored;
    for (const std::string& candidate : Candidates())
        if (fs::is_regular_file(fs::path(candidate) / "scenes" / "scenes.json", ignored)) return candidate;
    return {};
}

}  // namespace Platform
