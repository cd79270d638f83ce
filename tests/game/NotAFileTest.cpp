// Every reader of the game's files, given a FIFO or a link to a device where a file should be:
// each refuses it at once with a line naming the file, and the game goes on without it. Before,
// a FIFO hung start-up and a link to /dev/zero read until memory ran out.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "game/FeelSettings.h"
#include "game/ingame/PhysicsLayerSettings.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/device/Preferences.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/resources/AssetFile.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/Resources.h"
#include "storage/CryptSettings.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A reader run on a path: false and the message when it refused the file.
using Reader = std::function<bool(const std::string& path, std::string& message)>;

struct NamedReader {
    const char* name;
    Reader read;
};

const NamedReader Readers[] = {
    {"crypt settings", [](const std::string& path,
                          std::string& message) { return Talvo::Engine::CryptSettings::LoadFromFile(path, message); }},
    {"physics layer settings",
     [](const std::string& path, std::string& message) {
         Project::PhysicsLayerSettings settings;
         return Project::PhysicsLayerSettings::LoadFromFile(path, settings, message);
     }},
    {"an asset's text",
     [](const std::string& path, std::string& message) {
         std::string text;
         return Platform::AssetFile::ReadText(path, text, message);
     }},
    {"a PNG image",
     [](const std::string& path, std::string& message) { return Platform::PngFile::Read(path, message).has_value(); }},
    {"the UI font",
     [](const std::string& path, std::string& message) {
         Platform::GlyphAtlas atlas;
         return atlas.Build(path, message);
     }},
    {"a sound clip",
     [](const std::string& path, std::string& message) {
         Platform::AudioClipLoader loader;
         return loader.Load(path, message) != nullptr;
     }},
};

// Runs the reader on its own thread; a reader that blocks on the FIFO fails the test and is let
// go by opening the FIFO for writing.
bool ReadWithin(const Reader& read, const std::string& path, std::string& message) {
    auto reading = std::async(std::launch::async, [&] { return read(path, message); });
    if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading " << path << " blocked";
        std::ofstream unblock(path);
    }
    return reading.get();
}

TEST(NotAFileTest, EveryReaderRefusesAFifoAndADeviceAtOnceNamingWhatItIs) {
    QuiverTest::TempDataFolder folder;
    const std::string fifo = folder.Path() + "/fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = folder.Path() + "/zero.json";
    fs::create_symlink("/dev/zero", zero);
    for (const NamedReader& reader : Readers) {
        for (const auto& [path, kind] : {std::pair{fifo, "a FIFO"}, std::pair{zero, "a device"}}) {
            SCOPED_TRACE(std::string(reader.name) + " from " + kind);
            std::string message;
            EXPECT_FALSE(ReadWithin(reader.read, path, message));
            EXPECT_NE(message.find(std::string("it is ") + kind + ", not a regular file"), std::string::npos)
                << message;
        }
    }
}

TEST(NotAFileTest, PreferencesAtAFifoOrADeviceAreReportedAndTheGameStartsWithNone) {
    for (const char* kind : {"FIFO", "device"}) {
        SCOPED_TRACE(kind);
        QuiverTest::TempDataFolder data;
        const std::string path = data.Path() + "/preferences.json";
        if (std::string(kind) == "FIFO")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/zero", path);
        QuiverTest::LogCapture log;
        Platform::Preferences::Reload();
        auto reading = std::async(std::launch::async, [] { return Platform::Preferences::HasKey("uuid"); });
        if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            ADD_FAILURE() << "reading the preferences blocked";
            std::ofstream unblock(path);
        }
        EXPECT_FALSE(reading.get());
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "preferences file '" + path + "' cannot be read: it is a"))
            << (log.Lines().empty() ? "" : log.Lines().front().text);
        // The next write replaces what stood there with a real file.
        Platform::Preferences::SetString("uuid", "fresh");
        Platform::Preferences::Reload();
        EXPECT_EQ(Platform::Preferences::GetString("uuid"), "fresh");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        Platform::Preferences::Reload();
    }
}

// The switches for the match's additions sit among the assets: a FIFO there neither hangs the
// start nor turns a switch off; the line names the file.
TEST(NotAFileTest, FeelSettingsAtAFifoAreReportedAndEverySwitchStaysOn) {
    QuiverTest::TempDataFolder folder;
    fs::create_directories(folder.Path() + "/config");
    ASSERT_EQ(::mkfifo((folder.Path() + "/config/feel.json").c_str(), 0600), 0);
    const std::string kept = Platform::Resources::AssetRoot();
    Platform::Resources::SetAssetRoot(folder.Path());
    QuiverTest::LogCapture log;
    auto reading = std::async(std::launch::async, [] {
        Project::FeelSettings::Reload();
        return Project::FeelSettings::Current();
    });
    const bool finished = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!finished) std::ofstream unblock(folder.Path() + "/config/feel.json");
    const Project::FeelSettings read = reading.get();
    Platform::Resources::SetAssetRoot(kept);
    Project::FeelSettings::Reload();
    EXPECT_TRUE(finished) << "reading the feel settings blocked";
    EXPECT_TRUE(read.sounds && read.music && read.vibration && read.teachingHint);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "config/feel.json: it is a FIFO, not a regular file"));
}

}  // namespace
