// Taps become clicks through the dispatcher's input module: down and up over the same button,
// across frames, with fingers or the mouse; what does not click.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace Platform;
using namespace UiTest;

namespace {

using Action = PointerEvent::Action;

// Screen 540 x 960 at scale 0.5. OK sits at the centre, 100 x 100 pixels; Other 200 pixels up.
constexpr Vec2 OnOk{270, 480};
// OK covers x from 220 to 320 and y from 430 to 530, so this point is one pixel inside its corner.
constexpr Vec2 OnOkEdge{319, 529};
// The offset of 400 canvas units is 200 pixels at scale 0.5, which puts the centre of Other at 480
// + 200 = 680. It covers y from 630 to 730 and so does not touch OK.
constexpr Vec2 OnOther{270, 680};
constexpr Vec2 OffEverything{20, 20};

// Sets up two buttons on one canvas, each counting into its own member, so a test notices a
// missing click as well as one that reaches the wrong button.
struct ButtonTapTest : UiWorld {
    // The elements are made in the constructor and not in SetUp, so UiWorld has to be ready for
    // them once its own constructor is done.
    ButtonTapTest() {
        canvas = MakeCanvas("Canvas");
        ok = MakeButton("OK", Box({200, 200}), okClicks);
        other = MakeButton("Other", Box({200, 200}, {0, 400}), otherClicks);
    }
    // Puts the button on the same object as an image, which is what the pointer hits.
    Button* MakeButton(const std::string& name, const Placement& at, int& clicks) {
        Image* image = MakeImage(name, canvas->GetSceneObject(), at);
        auto* button = image->GetSceneObject().AddComponent<Button>();
        // The lambda refers to the counter that was passed in, not to the parameter, which is gone
        // after the return. The counter must therefore outlive the button's last click, as the
        // fixture's members do.
        button->AddListener([&clicks] { ++clicks; });
        return button;
    }

    Canvas* canvas = nullptr;
    Button* ok = nullptr;
    Button* other = nullptr;
    int okClicks = 0;
    int otherClicks = 0;
};

struct TapCase {
    const char* name;
    // The outer list holds frames and the inner one the events queued for that frame; {} is a
    // frame without input.
    std::vector<std::vector<PointerEvent>> frames;
    int okClicks;
};

// The id tells fingers apart, so a press and its release need the same one.
PointerEvent F(Action action, Vec2 at, int id = 0) { return {PointerEvent::Device::Finger, action, id, at}; }
PointerEvent M(Action action, Vec2 at) { return {PointerEvent::Device::Mouse, action, 0, at}; }

// The button under the press and the button under the release decide; the way between them does
// not. Sliding off and coming back still clicks, while a press that began elsewhere gives nothing
// even if it ends on the button.
TEST_F(ButtonTapTest, PressAndReleaseOverTheSameButtonClicksOnce) {
    const TapCase cases[] = {
        {"tap over two frames", {{F(Action::Down, OnOk)}, {F(Action::Up, OnOk)}}, 1},
        {"down and up queued in one frame", {{F(Action::Down, OnOk), F(Action::Up, OnOk)}}, 1},
        {"held for frames, wobbling inside",
         {{F(Action::Down, OnOk)}, {}, {F(Action::Move, OnOkEdge)}, {}, {F(Action::Up, OnOkEdge)}},
         1},
        {"slides off and is released off",
         {{F(Action::Down, OnOk)}, {F(Action::Move, OffEverything)}, {F(Action::Up, OffEverything)}},
         0},
        {"slides off and comes back",
         {{F(Action::Down, OnOk)}, {F(Action::Move, OffEverything)}, {F(Action::Move, OnOk)}, {F(Action::Up, OnOk)}},
         1},
        {"down elsewhere, up on it",
         {{F(Action::Down, OffEverything)}, {F(Action::Move, OnOk)}, {F(Action::Up, OnOk)}},
         0},
        {"released on another button",
         {{F(Action::Down, OnOk)}, {F(Action::Move, OnOther)}, {F(Action::Up, OnOther)}},
         0},
        {"cancelled touch", {{F(Action::Down, OnOk)}, {F(Action::Cancel, OnOk)}}, 0},
        {"two taps",
         {{F(Action::Down, OnOk)}, {F(Action::Up, OnOk)}, {F(Action::Down, OnOk)}, {F(Action::Up, OnOk)}},
         2},
        {"second finger taps while the first holds elsewhere",
         {{F(Action::Down, OffEverything, 1)},
          {F(Action::Down, OnOk, 2)},
          {F(Action::Up, OnOk, 2)},
          {F(Action::Up, OffEverything, 1)}},
         1},
    };
    for (const TapCase& c : cases) {
        // Only the counters start anew. The buttons and the input state carry over, so every case
        // has to finish with each finger released or cancelled.
        okClicks = otherClicks = 0;
        for (const auto& events : c.frames) Step(events);
        // Three frames without input leave time for a late or doubled click to show up before the
        // counts are compared.
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_EQ(okClicks, c.okClicks) << c.name;
        EXPECT_EQ(otherClicks, 0) << c.name;
    }
}

TEST_F(ButtonTapTest, TheMouseClicksOnAHostWithoutATouchScreen) {
    Step({M(Action::Down, OnOk)});
    Step();
    EXPECT_EQ(okClicks, 0) << "no click before the release";
    Step({M(Action::Up, OnOk)});
    Step();
    EXPECT_EQ(okClicks, 1);
    Step({M(Action::Down, OnOk)});
    // The move and the release arrive in one frame, and the release point off the button counts,
    // so the number of clicks stays at 1.
    Step({M(Action::Move, OffEverything), M(Action::Up, OffEverything)});
    EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTapTest, TheFrontMostHitDecidesWhichButtonIsPressed) {
    // A label inside the button passes the tap on to it.
    RectTransform* label = MakeElement("Label", ok->GetSceneObject(), Box({50, 50}));
    // The label is 50 units wide, or 25 pixels around the button's centre, so the tap at OnOk
    // falls on it.
    label->GetSceneObject().AddComponent<Text>()->SetText("OK");
    Step({F(Action::Down, OnOk)});
    Step({F(Action::Up, OnOk)});
    EXPECT_EQ(okClicks, 1);

    // A picture drawn over the button takes the tap; one that is no ray-cast target does not.
    Image* cover = MakeImage("Cover", canvas->GetSceneObject(), Box({200, 200}));
    // The cover has the place and size of OK and was created after it under the same canvas, so it
    // is in front at this point.
    Step({F(Action::Down, OnOk)});
    Step({F(Action::Up, OnOk)});
    // Still the one click from the label step; the covered tap added nothing.
    EXPECT_EQ(okClicks, 1);
    cover->SetRaycastTarget(false);
    Step({F(Action::Down, OnOk)});
    Step({F(Action::Up, OnOk)});
    EXPECT_EQ(okClicks, 2);
}

// Each blocked state is undone before the next one is tried, so every check depends on a single
// cause.
TEST_F(ButtonTapTest, NoClickWhenNotInteractableDisabledOrInactive) {
    const auto tap = [this] {
        Step({F(Action::Down, OnOk)});
        Step({F(Action::Up, OnOk)});
    };
    ok->SetInteractable(false);
    tap();
    EXPECT_EQ(okClicks, 0);
    ok->SetInteractable(true);
    ok->SetEnabled(false);
    tap();
    EXPECT_EQ(okClicks, 0);
    ok->SetEnabled(true);
    // Deactivated between press and release.
    Step({F(Action::Down, OnOk)});
    ok->GetSceneObject().SetActive(false);
    Step({F(Action::Up, OnOk)});
    // Active again before the count is read and before the next tap. The interrupted press must
    // have been dropped for good, as the last tap has to bring the count to 1 and not 2.
    ok->GetSceneObject().SetActive(true);
    EXPECT_EQ(okClicks, 0);
    tap();
    EXPECT_EQ(okClicks, 1);
}

// Adds a second event system with its own input module. If both modules handled the tap, the count
// would be 2.
TEST_F(ButtonTapTest, OnlyTheCurrentDispatchersModuleDeliversClicks) {
    SceneObject* second = SceneObject::Create("SecondEventSystem");
    second->AddComponent<EventSystem>();
    second->AddComponent<StandaloneInputModule>();
    Step({F(Action::Down, OnOk)});
    Step({F(Action::Up, OnOk)});
    EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTapTest, AListenerThatReArmsTheButtonRunsOnceAndTheNewOneWaits) {
    // As a result screen does: remove every code listener and add the new callback.
    int rearmedClicks = 0;
    ok->RemoveAllListeners();
    // The callback removes itself while it is running and then still uses its captures to add the
    // next one, so the button has to keep it alive until it returns.
    ok->AddListener([this, &rearmedClicks] {
        ++okClicks;
        ok->RemoveAllListeners();
        ok->AddListener([&rearmedClicks] { ++rearmedClicks; });
    });
    Step({F(Action::Down, OnOk)});
    Step({F(Action::Up, OnOk)});
    EXPECT_EQ(okClicks, 1);
    // The new listener was added during the click and must not join it; the next tap runs it,
    // while the removed one stays at 1.
    EXPECT_EQ(rearmedClicks, 0);
    Step({F(Action::Down, OnOk)});
    Step({F(Action::Up, OnOk)});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(rearmedClicks, 1);
}

}  // namespace
