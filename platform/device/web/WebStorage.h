#pragma once
// The persistent data folder of the web build: a folder of emscripten's IDBFS file system, kept
// in the browser's IndexedDB so saves survive a reload. Its files live in memory while the page
// runs; Mount reads them in from IndexedDB before the game starts, and every replaced file
// (AtomicFile::Write) schedules one write-back, so a save reaches IndexedDB moments after it
// is made. Web builds only (emscripten); main thread only.
//
//   Platform::WebStorage::Mount("/data", [] { StartTheGame(); });  // the game starts in the callback
//
// Each write-back ends with a "webStorageSynced" event: {"ok": true}, or {"ok": false, "error":
// text} with the same text on the log, so a failed save to the browser is never silent.

namespace Platform {

class WebStorage {
public:
    // Called once the folder's stored files are in place (also when IndexedDB is unavailable or
    // reading it failed: the game then runs with an empty folder, and the log says why).
    using ReadyCallback = void (*)();

    // Creates folder, mounts IDBFS on it and reads its files back from IndexedDB; calls ready
    // when done, from the browser's event loop. Call once, before anything reads the folder.
    static void Mount(const char* folder, ReadyCallback ready);
    // Notes that a file changed: writes the mounted folders back to IndexedDB. Writes asked for
    // while one is under way are gathered into one more write after it.
    static void ScheduleSync();
    // True between ScheduleSync and the end of the write-back it caused.
    static bool IsSyncing();
};

}  // namespace Platform
