#pragma once
// The social-network SDK as the platform offers it: the three calls the game makes. Its own
// configuration and client library live outside the program. Desktop and headless builds record
// the calls in the event log; a port supplies the real SDK through SetCurrent.

#include <functional>

namespace Platform {

class SocialSdk {
public:
    // Runs when an initialisation completes; it gets no result.
    using InitCallback = std::function<void()>;

    virtual ~SocialSdk() = default;

    // Whether the SDK reports itself initialised.
    virtual bool IsInitialized() = 0;
    // Starts the SDK's initialisation with no options; onInitComplete runs once it completes.
    virtual void Init(InitCallback onInitComplete) = 0;
    // Logs the SDK's app-activation event.
    virtual void ActivateApp() = 0;

    // The SDK in force: the one set with SetCurrent, else the event-log stand-in.
    static SocialSdk& Current();
    // Uses sdk from now on (ports, tests); null goes back to the stand-in. Not owned.
    static void SetCurrent(SocialSdk* sdk);
};

// Desktop and headless stand-in: each call becomes an event ("socialSdkIsInitialized" with its
// answer, "socialSdkInit", "socialSdkActivateApp"); an initialisation completes at once.
class EventLogSocialSdk : public SocialSdk {
public:
    // Records the query and answers whether an Init has completed.
    bool IsInitialized() override;
    // Records the call, becomes initialised and runs the callback before returning.
    void Init(InitCallback onInitComplete) override;
    // Records the call.
    void ActivateApp() override;

private:
    bool _initialized = false;
};

}  // namespace Platform
