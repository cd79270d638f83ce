// Button listeners: those written in asset files (target component + UI action) and those code
// adds; RemoveAllListeners keeps the file's; bad listener entries fail the load clearly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiActions.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace Platform;
using namespace UiTest;

namespace {

// Records every action it runs, with its object's name.
class ClickRecorder : public Component {
public:
    // Static because Instantiate creates the recorders from the asset file and the tests hold no
    // pointer to them; every recorder and the tests' own lambdas append here, so one list shows
    // the order across both kinds of listener.
    static inline std::vector<std::string> calls;
    // The names given here are what an entry's "method" must spell exactly. A name alone is not
    // enough: the entry's target component must also have that action, as the Unrelated case below
    // shows.
    static void Describe(ComponentType<ClickRecorder>&) {
        UiActions::Register("OnClickNext", &ClickRecorder::OnClickNext);
        UiActions::Register("OnClickBack", &ClickRecorder::OnClickBack);
    }
    void OnClickNext() { calls.push_back(GetSceneObject().Name() + ":next"); }
    void OnClickBack() { calls.push_back(GetSceneObject().Name() + ":back"); }
};

// Inherits the recorder's actions.
class DerivedRecorder : public ClickRecorder {};

// Has no UI actions.
class Unrelated : public Component {};

struct ButtonListenerTest : UiWorld {
    // Types must be registered before a test calls Instantiate, since the template names them as
    // text.
    void SetUp() override {
        RegisterEngineComponents();
        // This string serves twice: as a component's "type" in the template and as the part after
        // '#' in a listener's target.
        ComponentRegistry::Global().Register<ClickRecorder>("ClickRecorder");
        ComponentRegistry::Global().Register<DerivedRecorder>("DerivedRecorder");
        ComponentRegistry::Global().Register<Unrelated>("Unrelated");
        // The list is static and outlives a test, so calls left by the previous one would
        // otherwise show up in this one.
        ClickRecorder::calls.clear();
    }
    // A screen whose Next button carries these onClick entries.
    static std::string ScreenWith(const std::string& onClick) {
        // The order of children and components matters: Next is child 3 and its Button is
        // component 2, which gives the "/children/3/components/2/onClick" expected in the error
        // cases. The onClick text is pasted in unquoted, so a case can also pass something that is
        // not an array.
        return R"({ "name": "Screen", "components": [ { "type": "Canvas" } ],
          "children": [
            { "name": "Home", "components": [ { "type": "ClickRecorder" } ] },
            { "name": "Fancy", "components": [ { "type": "DerivedRecorder" } ] },
            { "name": "Plain", "components": [ { "type": "Unrelated" } ] },
            { "name": "Next", "components": [
                { "type": "RectTransform", "sizeDelta": [200, 200] },
                { "type": "Image" },
                { "type": "Button", "onClick": )" +
               onClick + R"( } ] } ] })";
    }
    // Press and release go into separate frames at the same point. The default is the middle of
    // the 540 x 960 screen, where the Next button lies.
    void Tap(Vec2 at = {270, 480}) {
        Step({Finger(PointerEvent::Action::Down, at)});
        Step({Finger(PointerEvent::Action::Up, at)});
    }

    UiAssets assets{dataFolder.Path()};
};

TEST_F(ButtonListenerTest, FileListenersRunFirstAndSurviveRemoveAllListeners) {
    assets.Template("Ui/Screen", ScreenWith(R"([ { "target": "Home#ClickRecorder", "method": "OnClickNext" },
                                                 { "target": "Fancy#DerivedRecorder", "method": "OnClickBack" } ])"));
    // Opened before the load, so the final check for no errors or warnings covers loading, the
    // ignored empty callback and the removal as well as the taps.
    QuiverTest::LogCapture log;
    SceneObject* screen = Resources::Instantiate("Ui/Screen");
    ASSERT_NE(screen, nullptr);
    Button* button = screen->Find("Next")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->FileListeners().size(), 2u);

    button->AddListener([] { ClickRecorder::calls.push_back("code:first"); });
    button->AddListener(Callback());  // no action: ignored
    button->AddListener([] { ClickRecorder::calls.push_back("code:second"); });
    // Counts listeners added by code only: two file entries and one empty callback leave it at 2,
    // not 4 or 5.
    EXPECT_EQ(button->ListenerCount(), 2u);
    Tap();
    // File listeners come first in file order, then the code's in the order they were added.
    EXPECT_EQ(ClickRecorder::calls, (std::vector<std::string>{"Home:next", "Fancy:back", "code:first", "code:second"}));

    ClickRecorder::calls.clear();
    button->RemoveAllListeners();
    EXPECT_EQ(button->ListenerCount(), 0u);
    EXPECT_EQ(button->FileListeners().size(), 2u);
    Tap();
    EXPECT_EQ(ClickRecorder::calls, (std::vector<std::string>{"Home:next", "Fancy:back"}));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(ButtonListenerTest, AListenerWhoseTargetIsGoneIsSkippedWithAWarning) {
    // Both entries use OnClickNext, the second through DerivedRecorder, which has the action only
    // by inheritance. The recorded object name tells which one ran.
    assets.Template("Ui/Screen", ScreenWith(R"([ { "target": "Home#ClickRecorder", "method": "OnClickNext" },
                                                 { "target": "Fancy#DerivedRecorder", "method": "OnClickNext" } ])"));
    SceneObject* screen = Resources::Instantiate("Ui/Screen");
    ASSERT_NE(screen, nullptr);
    SceneObject::Destroy(screen->Find("Home"));
    // A frame passes between Destroy and the click, so the click meets a target that is already
    // gone.
    Step();
    QuiverTest::LogCapture log;
    screen->Find("Next")->GetComponent<Button>()->Click();
    // The skipped entry does not stop the ones after it: listener 1 still runs.
    EXPECT_EQ(ClickRecorder::calls, std::vector<std::string>{"Fancy:next"});
    // The number in the message is the entry's zero-based place in the onClick array, so Home's
    // entry is 0.
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "button 'Next': the target of click listener 0 ('OnClickNext') is gone"));
}

TEST_F(ButtonListenerTest, BadListenerEntriesFailTheCopyNamingFileAndPlace) {
    struct Case {
        const char* name;
        const char* onClick;
        std::vector<std::string> expected;
    };
    // Each entry has a single mistake, so the expected fragments can only come from that one. The
    // misspelt key, for example, sits beside a valid target and method: an extra key is refused
    // even when nothing is lacking.
    const Case cases[] = {
        {"unknown action",
         R"([ { "target": "Home#ClickRecorder", "method": "OnClickNowhere" } ])",
         {"/children/3/components/2/onClick/0/method", "no UI action is named 'OnClickNowhere'"}},
        {"action of another type",
         R"([ { "target": "Plain#Unrelated", "method": "OnClickNext" } ])",
         {"/children/3/components/2/onClick/0/target", "'OnClickNext' is not a UI action of Unrelated"}},
        {"no target", R"([ { "method": "OnClickNext" } ])", {"/onClick/0", "has no \"target\""}},
        {"null target", R"([ { "target": null, "method": "OnClickNext" } ])", {"/onClick/0", "has no \"target\""}},
        {"no method", R"([ { "target": "Home#ClickRecorder" } ])", {"/onClick/0", "has no \"method\""}},
        {"empty method", R"([ { "target": "Home#ClickRecorder", "method": "" } ])", {"/onClick/0/method", "empty"}},
        {"misspelt key",
         R"([ { "target": "Home#ClickRecorder", "method": "OnClickNext", "methd": "x" } ])",
         {"/onClick/0/methd", "no key 'methd'"}},
        {"object instead of component",
         R"([ { "target": "Home", "method": "OnClickNext" } ])",
         {"/onClick/0/target", "names an object"}},
        {"missing object",
         R"([ { "target": "Away#ClickRecorder", "method": "OnClickNext" } ])",
         {"/onClick/0/target", "no object 'Away'"}},
        {"not an entry", R"([ "Home#ClickRecorder" ])", {"/onClick/0", "expected a click listener"}},
        {"not a list",
         R"({ "target": "Home#ClickRecorder", "method": "OnClickNext" })",
         {"/onClick", "expected an array"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Template("Ui/Bad", ScreenWith(c.onClick));
        QuiverTest::LogCapture log;
        // One bad listener entry refuses the whole copy; no screen with a partly wired button
        // comes back.
        EXPECT_EQ(Resources::Instantiate("Ui/Bad"), nullptr);
        // Must be an ASSERT, because front() below needs at least one line. Asking for exactly one
        // also catches a mistake that is reported twice.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& error = log.Lines().front().text;
        EXPECT_NE(error.find("Ui/Bad.json"), std::string::npos) << error;
        // Fragments are searched for separately, so a message may be reworded around them without
        // breaking the test.
        for (const std::string& fragment : c.expected) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

}  // namespace
