/*
 * Keeps the web build's save folder in step with IndexedDB through emscripten's asynchronous
 * FS.syncfs. Mount reads stored files into memory and reports through QuiverWebStorageReady;
 * StartSync writes memory back and reports through QuiverWebStorageSynced. Two flags shared by
 * ScheduleSync and that last callback keep a single write-back running at a time.
 */
#include "platform/device/web/WebStorage.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/PlatformEvents.h"

namespace Platform {
namespace {

WebStorage::ReadyCallback g_ready = nullptr;
bool g_syncing = false;
bool g_syncAgain = false;

void StartSync() {
    g_syncing = true;
    // Cleared as the write starts, so a true value later means a change was noted during this
    // write.
    g_syncAgain = false;
    // populate=false: memory -> IndexedDB.
    EM_ASM({
        FS.syncfs(
            false, function(error) {
                var text = error ? String(error.message || error.code || error) : "";
                // One extra byte for the terminating zero: "full" needs 5.
                var bytes = lengthBytesUTF8(text) + 1;
                var buffer = _malloc(bytes);
                stringToUTF8(text, buffer, bytes);
                Module["_QuiverWebStorageSynced"](error ? 0 : 1, buffer);
                _free(buffer);
            });
    });
}

}  // namespace

void WebStorage::Mount(const char* folder, ReadyCallback ready) {
    // Stored before the script runs, because a failed mount calls back before Mount returns.
    g_ready = ready;
    // populate=true: IndexedDB -> memory. A browser without IndexedDB (some private modes)
    // still plays, with saves that last until the page closes.
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            try {
                FS.mkdir(folder);
            } catch (e) {
            }
            try {
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                console.error("quiver: the save folder cannot use the browser's storage (" + e +
                              "); saves last until the page closes");
                Module["_QuiverWebStorageReady"]();
                return;
            }
            FS.syncfs(
                true, function(error) {
                    if (error)
                        console.error("quiver: saves cannot be read from the browser's storage (" +
                                      (error.message || error.code || error) + "); starting without them");
                    Module["_QuiverWebStorageReady"]();
                });
        },
        folder);
}

void WebStorage::ScheduleSync() {
    if (g_syncing) {
        // Three calls during one write set the same flag, so they cost one further write, not
        // three.
        g_syncAgain = true;
        return;
    }
    StartSync();
}

bool WebStorage::IsSyncing() { return g_syncing; }

}  // namespace Platform

extern "C" {

// The browser's answers to Mount and ScheduleSync (called from the JavaScript above).
EMSCRIPTEN_KEEPALIVE void QuiverWebStorageReady() {
    if (Platform::g_ready) Platform::g_ready();
}

EMSCRIPTEN_KEEPALIVE void QuiverWebStorageSynced(int ok, const char* error) {
    if (ok) {
        Platform::PlatformEvents::WebStorageSynced(true);
    } else {
        Platform::Log::Errorf("saves did not reach the browser's storage: {}", error);
        Platform::PlatformEvents::WebStorageSynced(false, error);
    }
    // Still true while the event above goes out, so a ScheduleSync made during it only sets
    // g_syncAgain, which the next line picks up.
    Platform::g_syncing = false;
    if (Platform::g_syncAgain) Platform::StartSync();
}
}
