#pragma once
// The save editor run as its user would: a settings file with the test keys and a store file
// path in a saves folder of the test's own.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/storage/SaveStoreTestSupport.h"
#include "tests/support/ProgramRun.h"

namespace ToolsTest {

// The test keys written to crypt.json, an empty saves folder and the store path in it, for
// tests that run the tool on a file the game's own code wrote.
class SaveEditorFixture : public StorageTest::SaveStoreFixture {
protected:
    SaveEditorFixture() {
        settings = folder.Path() + "/crypt.json";
        std::ofstream(settings) << "{\"secretKey\": \"" << StorageTest::TestSecretKey << "\", \"keyBase\": \""
                                << StorageTest::TestKeyBase << "\"}";
        store = folder.Path() + "/saves/BaseSystemSaveStore.dat";
        std::filesystem::create_directories(folder.Path() + "/saves");
    }

    // Runs the tool with the test settings, then the arguments.
    QuiverTest::ProgramRun Run(const std::string& arguments) const {
        return RunRaw("--settings " + settings + " " + arguments);
    }
    // Runs the tool with just the arguments.
    QuiverTest::ProgramRun RunRaw(const std::string& arguments) const {
        return QuiverTest::RunProgram(std::string(QUIVER_SAVE_EDITOR) + " " + arguments, folder.Path());
    }

    std::string settings;
    std::string store;
};

}  // namespace ToolsTest
