// What the page offers its developer console and the browser test, beside the game itself: the
// frame count, and the store's integers (as the desktop's save-editor reads and writes them).
// From the console: Module.ccall("QuiverWebStoreGetInt", "number", ["string", "number"], ["stageId", 1]).

#include <emscripten.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "storage/SaveStore.h"
#include "storage/StorageError.h"

extern "C" {

// The number of frames played so far (0 before the first).
EMSCRIPTEN_KEEPALIVE double QuiverWebFrameCount() {
    Platform::World* world = Platform::World::CurrentOrNull();
    return world ? static_cast<double>(world->GetClock().FrameCount()) : 0.0;
}

// Sets the store's integer; with save, saves the store too (the save then reaches IndexedDB: a
// "webStorageSynced" event follows), else it waits for the next save (the game's, or the one on
// pause). 1 when done, 0 (with the reason on the log) when the save failed.
EMSCRIPTEN_KEEPALIVE int QuiverWebStoreSetInt(const char* key, int value, int save) {
    try {
        SaveStore::SetInt(key, value);
        if (save) SaveStore::Save();
        return 1;
    } catch (const Talvo::Engine::StorageError& e) {
        Platform::Log::Errorf("the store was not saved: {}", e.what());
        return 0;
    }
}

// The store's integer, or fallback when it has none or it is no number (then with the reason on
// the log).
EMSCRIPTEN_KEEPALIVE int QuiverWebStoreGetInt(const char* key, int fallback) {
    try {
        return SaveStore::GetInt(key, fallback);
    } catch (const Talvo::Engine::StorageError& e) {
        Platform::Log::Errorf("the store's '{}' cannot be read: {}", key, e.what());
        return fallback;
    }
}
}
