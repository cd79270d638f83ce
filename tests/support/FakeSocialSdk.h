#pragma once
// A social-network SDK for tests: records the calls, and initialises only when the test says so.

#include <string>
#include <utility>
#include <vector>

#include "platform/device/SocialSdk.h"

namespace QuiverTest {

class FakeSocialSdk : public Platform::SocialSdk {
public:
    // Becomes the SDK in force for its lifetime.
    FakeSocialSdk() { SetCurrent(this); }
    ~FakeSocialSdk() override { SetCurrent(nullptr); }
    FakeSocialSdk(const FakeSocialSdk&) = delete;
    FakeSocialSdk& operator=(const FakeSocialSdk&) = delete;

    bool IsInitialized() override {
        calls.push_back("IsInitialized");
        return initialized;
    }
    void Init(InitCallback onInitComplete) override {
        calls.push_back("Init");
        pending.push_back(std::move(onInitComplete));
    }
    void ActivateApp() override { calls.push_back("ActivateApp"); }

    // Completes every initialisation started so far, as the SDK would some time later.
    void CompleteInit() {
        initialized = true;
        auto callbacks = std::move(pending);
        pending.clear();
        for (auto& callback : callbacks)
            if (callback) callback();
    }

    // Every call in order: "IsInitialized", "Init", "ActivateApp".
    std::vector<std::string> calls;
    // Initialisations started and not completed yet.
    std::vector<InitCallback> pending;
    // What IsInitialized answers.
    bool initialized = false;
};

}  // namespace QuiverTest
