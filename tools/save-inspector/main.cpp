// The save inspector: shows, edits and resets a player's store file for player support.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tools/save-inspector/InspectorCommands.h"
#include "tools/save-inspector/InspectorOptions.h"

int main(int argc, char** argv) {
    // The storage layer's own warnings (a value that does not decrypt) go to the same stream.
    Platform::Log::SetSink([](Platform::LogLevel level, std::string_view text) {
        if (level == Platform::LogLevel::Info) return;
        std::cerr << "save-inspector: " << (level == Platform::LogLevel::Error ? "error: " : "warning: ") << text << "\n";
    });
    try {
        std::string error;
        const auto options = SaveInspector::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
        if (!options) {
            std::cerr << "save-inspector: " << error << "\n\n" << SaveInspector::UsageText();
            return SaveInspector::ExitUsage;
        }
        if (options->help) {
            std::cout << SaveInspector::UsageText();
            return SaveInspector::ExitDone;
        }
        if (!SaveInspector::LoadSettings(*options, std::cerr)) return SaveInspector::ExitUsage;
        return SaveInspector::RunCommand(*options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "save-inspector: " << e.what() << "\n";
        return SaveInspector::ExitStoreProblem;
    }
}
