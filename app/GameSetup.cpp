#include "app/GameSetup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/CommonData.h"
#include "game/GameComponents.h"
#include "game/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/device/DataFolder.h"
#include "platform/resources/AssetRoot.h"
#include "platform/resources/AssetSearch.h"
#include "platform/resources/JsonSceneSource.h"
#include "platform/resources/Resources.h"
#include "storage/CryptSettings.h"
#include "storage/SaveStore.h"

namespace QuiverApp {
namespace {

// One line for a missing asset folder, naming where it was looked for.
bool FindAssets(const Options& options, std::string& error) {
    const std::string& folder = Platform::AssetRoot::Path();
    std::error_code ignored;
    if (std::filesystem::is_directory(folder, ignored)) {
        Platform::Log::Info("assets from '" + folder + "'");
        return true;
    }
    if (!options.assetDir.empty()) {
        error = "no scene list: the asset folder '" + folder + "' given by --assets does not exist";
    } else if (const char* variable = std::getenv(Platform::AssetRoot::EnvironmentVariable); variable && *variable) {
        error = "no scene list: the asset folder '" + folder + "' given by " +
                Platform::AssetRoot::EnvironmentVariable + " does not exist";
    } else {
        std::string looked;
        for (const std::string& candidate : Platform::AssetSearch::Candidates())
            looked += (looked.empty() ? "'" : ", '") + candidate + "'";
        error = "no scene list: the game's assets are not in " + (looked.empty() ? "'" + folder + "'" : looked) +
                " (give --assets DIR)";
    }
    return false;
}

}  // namespace

bool SetUpGame(Platform::World& world, const Options& options, std::string& error) {
    Platform::Log::SetVerbose(options.verbose);
    if (options.seed) Platform::Random::Seed(*options.seed);
    if (!options.dataDir.empty()) Platform::DataFolder::SetPath(options.dataDir);
    if (!options.assetDir.empty()) Platform::AssetRoot::Set(options.assetDir);
    // The first scene lays out its UI for this size; a window corrects it once open, headless
    // runs keep it (their touches and screenshots use it).
    Platform::Screen::SetSize(options.width, options.height);

    Project::RegisterGameComponents();
    if (!FindAssets(options, error)) return false;

    auto source = std::make_unique<Platform::JsonSceneSource>();
    if (source->SceneNames().empty()) {
        error = "no scenes: the scene list '" + Platform::AssetRoot::Path() +
                "/scenes/scenes.json' is missing or empty (is --assets right?)";
        return false;
    }
    // Every save depends on these; the store is first used while the first scene is created.
    if (!Talvo::Engine::CryptSettings::LoadFromAssetFolder(Platform::Resources::AssetRoot(), error)) return false;
    const std::vector<std::string>& names = source->SceneNames();
    const std::string first = options.firstScene.empty() ? names.front() : options.firstScene;
    if (std::find(names.begin(), names.end(), first) == names.end()) {
        std::string known;
        for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
        error = "--scene: the scene list has no scene '" + first + "'; its scenes are " + known;
        return false;
    }
    // A game already running with this store would have its progress saved over by this one (or
    // this one's by it): the second game says so and does not start, before anything is shown.
    if (!SaveStore::ClaimForTheRun(error)) return false;
    world.SetSceneSource(std::move(source));
    if (!world.OpenScene(first)) {
        error = "the first scene '" + first + "' cannot be opened";
        return false;
    }
    Platform::Log::Info("opened the first scene '" + first + "'");
    if (options.stage) {
        // The first scene has made the play data and read it; the boot reads it again before it
        // asks for "Ingame", so the saved number is the one the in-game scene loads.
        Project::SceneManager* manager = Project::SceneManager::Instance();
        if (!manager || !manager->CommonData()) {
            error = "--stage: the first scene '" + first + "' made no play data to set the stage in";
            return false;
        }
        manager->CommonData()->SetStageId(*options.stage);
        manager->CommonData()->SavePlayData();
    }
    return true;
}

}  // namespace QuiverApp
