/*
 * Follows a request from Vibration::Vibrate through the current VibrationService to the device,
 * replacing a different part in each group of tests. A recording service shows what is asked for,
 * the event log shows what the desktop does, and a fake Java bridge shows the calls and releases
 * of the Android service. The current service is shared state, so a test that sets one clears it
 * before that service is destroyed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/extensions/vibrations/Vibration.h"
#include "platform/core/EventLog.h"
#include "platform/device/VibrationService.h"
#include "platform/device/android/AndroidVibrationService.h"
#include "tests/support/EventLogFile.h"
#include "tests/support/TestSupport.h"

namespace {

using Orvik::Extensions::Vibrations::Vibration;
using Type = Vibration::Type;
using Platform::AndroidCallError;
using Platform::AndroidJavaBridge;

// Records what the framework asks of the platform.
class RecordingVibrationService : public Platform::VibrationService {
public:
    // The defaulted comparison lets whole request lists be compared in one EXPECT_EQ.
    struct Request {
        std::string pattern;
        std::int64_t milliseconds;  // -1 for the one-shot
        bool operator==(const Request&) const = default;
    };
    // Makes itself current for its lifetime. The destructor sets null and does not restore an
    // earlier service, so two of these must not overlap.
    RecordingVibrationService() { SetCurrent(this); }
    ~RecordingVibrationService() override { SetCurrent(nullptr); }
    void Vibrate(std::string_view pattern, std::int64_t milliseconds) override {
        // The view is copied into a string because its text need not outlive the call.
        requests.push_back({std::string(pattern), milliseconds});
    }
    void VibrateOnce(std::string_view pattern) override { requests.push_back({std::string(pattern), -1}); }
    std::vector<Request> requests;
};

TEST(VibrationTest, EachPatternAsksForItsLengthAndLongUsesTheOneShot) {
    QuiverTest::TempDataFolder folder;
    const std::pair<Type, RecordingVibrationService::Request> cases[] = {
        {Type::Short, {"Short", 50}},
        {Type::Short_Strong, {"Short_Strong", 50}},
        {Type::Medium, {"Medium", 500}},
        {Type::Long, {"Long", -1}},
        {static_cast<Type>(7), {"Type(7)", 500}},
        {static_cast<Type>(-1), {"Type(-1)", 500}},  // the length test is unsigned
    };
    // A new service for each case keeps the list to one request, so an extra call would fail the
    // comparison as well. Values outside the named types still vibrate, for 500 ms, under a name
    // made from their number.
    for (const auto& [type, expected] : cases) {
        RecordingVibrationService service;
        Vibration::Vibrate(type);
        EXPECT_EQ(service.requests, std::vector<RecordingVibrationService::Request>{expected}) << expected.pattern;
    }
}

TEST(VibrationTest, OnTheDesktopARequestGoesToTheEventLogOnly) {
    QuiverTest::TempDataFolder folder;
    const std::string path = folder.Path() + "/events.jsonl";
    ASSERT_TRUE(Platform::EventLog::Open(path));
    Vibration::Vibrate(Type::Medium);
    Vibration::Vibrate(Type::Long);
    // Closed before reading, so that both events are in the file.
    Platform::EventLog::Close();

    const std::vector<nlohmann::json> events = QuiverTest::ReadEventLog(path);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("event"), "vibrate");
    EXPECT_EQ(events[0].at("pattern"), "Medium");
    EXPECT_EQ(events[0].at("durationMs"), 500);
    EXPECT_EQ(events[0].at("route"), "vibrator");
    EXPECT_EQ(events[1].at("pattern"), "Long");
    EXPECT_EQ(events[1].at("route"), "oneShot");
}

// A Java bridge that records the calls and can fail at one of them or hand back no object.
class FakeBridge : public AndroidJavaBridge {
public:
    // The fake hands out 1, 2 and 3 for class, activity and vibrator, so the recorded calls show
    // which reference was passed on or released. 0 stands for no object.
    Ref FindClass(const std::string& className) override { return Step("FindClass " + className, 1); }
    Ref GetStaticObjectField(Ref javaClass, const std::string& field) override {
        return Step("GetStaticObjectField " + std::to_string(javaClass) + " " + field, 2);
    }
    Ref CallObjectMethod(Ref object, const std::string& method, const std::string& argument) override {
        return Step("CallObjectMethod " + std::to_string(object) + " " + method + " " + argument, 3);
    }
    void CallVoidMethod(Ref object, const std::string& method, std::int64_t argument) override {
        Step("CallVoidMethod " + std::to_string(object) + " " + method + " " + std::to_string(argument), 0);
    }
    // Bypasses Step because it is noexcept: a failure thrown here would end the program. It still
    // adds to the list, so releases count in the call numbering.
    void Release(Ref ref) noexcept override { calls.push_back("Release " + std::to_string(ref)); }
    void DeviceVibrateOnce() override { Step("DeviceVibrateOnce", 0); }

    int failAt = -1;  // the call (0-based) that throws
    int noneAt = -1;  // the call that returns no object
    std::vector<std::string> calls;

private:
    Ref Step(std::string call, Ref result) {
        // The index is taken before the call is added, so the first call is 0. A failing call is
        // recorded before it throws and is therefore in the list.
        const int index = static_cast<int>(calls.size());
        calls.push_back(std::move(call));
        if (index == failAt) throw AndroidCallError("java exception in " + calls.back());
        return index == noneAt ? 0 : result;
    }
};

TEST(VibrationTest, OnAndroidTheVibratorServiceOfTheCurrentActivityIsCalled) {
    QuiverTest::TempDataFolder folder;
    FakeBridge bridge;
    Platform::AndroidVibrationService android(bridge, "org/test/Player");
    Platform::VibrationService::SetCurrent(&android);
    Vibration::Vibrate(Type::Short);
    Vibration::Vibrate(Type::Long);
    // Cleared while the service still exists; it is a local object and would leave a dangling
    // pointer behind.
    Platform::VibrationService::SetCurrent(nullptr);

    // Short walks from class to activity to vibrator, then releases in reverse order, 3, 2, 1.
    // Long adds the single last entry, as the one-shot needs no references.
    EXPECT_EQ(bridge.calls,
              (std::vector<std::string>{"FindClass org/test/Player", "GetStaticObjectField 1 currentActivity",
                                        "CallObjectMethod 2 getSystemService vibrator", "CallVoidMethod 3 vibrate 50",
                                        "Release 3", "Release 2", "Release 1", "DeviceVibrateOnce"}));
}

TEST(VibrationTest, OnAndroidAFailedCallReachesTheCallerAfterTheReferencesAreReleased) {
    QuiverTest::TempDataFolder folder;
    struct Case {
        int failAt;
        int noneAt;
        std::vector<std::string> releases;
    };
    // Calls 0 to 3 are FindClass, GetStaticObjectField, CallObjectMethod and CallVoidMethod. With
    // failAt 2 the vibrator was not obtained, so references 2 and 1 are released and 3 is not. The
    // noneAt cases expect the same lists as a throw at that call, so a 0 must not be released.
    const Case cases[] = {
        {0, -1, {}},
        {1, -1, {"Release 1"}},
        {2, -1, {"Release 2", "Release 1"}},
        {3, -1, {"Release 3", "Release 2", "Release 1"}},
        {-1, 1, {"Release 1"}},               // no current activity
        {-1, 2, {"Release 2", "Release 1"}},  // no vibrator service
    };
    for (const Case& c : cases) {
        FakeBridge bridge;
        bridge.failAt = c.failAt;
        bridge.noneAt = c.noneAt;
        Platform::AndroidVibrationService android(bridge);
        Platform::VibrationService::SetCurrent(&android);
        // In the noneAt cases the bridge itself does not throw, so the error must come from the
        // service on seeing 0. EXPECT_THROW catches it, and the current service is still cleared
        // afterwards.
        EXPECT_THROW(Vibration::Vibrate(Type::Medium), AndroidCallError) << c.failAt << "/" << c.noneAt;
        Platform::VibrationService::SetCurrent(nullptr);
        std::vector<std::string> releases;
        // Keeps the entries that begin with Release, in order, so the reverse order is checked
        // too.
        for (const auto& call : bridge.calls)
            if (call.rfind("Release", 0) == 0) releases.push_back(call);
        EXPECT_EQ(releases, c.releases) << c.failAt << "/" << c.noneAt;
    }
}

}  // namespace
