// UI components read from asset files: every registered field lands where it should, and
// values a reader cannot refuse by type (sizes, ranges) are reported when the copy starts.

#include <gtest/gtest.h>

#include "platform/EngineComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace Platform;
using namespace UiTest;

namespace {

// Only the engine's own components are registered, as the templates here use no others. Both tests
// write a template, instantiate it and read the values back through the getters, so they cover the
// registered fields together with the checks made when the copy starts.
struct UiFieldsTest : UiWorld {
    void SetUp() override { RegisterEngineComponents(); }
    UiAssets assets{dataFolder.Path()};
};

TEST_F(UiFieldsTest, EveryFieldIsReadFromTheFile) {
    // The reference resolution equals the 540 x 960 screen, so the scale is 1 and the rectangles
    // expected below are in the same units as the file. Most values are chosen to differ from a
    // plain default, so a field that was not read shows up.
    assets.Template("Ui/Hud", R"({ "name": "Hud", "layer": 5,
      "components": [ { "type": "Canvas", "referenceResolution": [540, 960], "matchWidthOrHeight": 1,
                        "sortingOrder": 7 } ],
      "children": [
        { "name": "Counter", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "sizeDelta": [-20, 80], "anchoredPosition": [0, -10] },
            { "type": "Text", "text": "Catch it!", "fontSize": 64, "alignment": "MiddleCenter",
              "color": "#ffcc00", "raycastTarget": false } ] },
        { "name": "Fader", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Image", "color": [0, 0, 0, 0], "enabled": false, "raycastTarget": true,
              "sprite": "hand", "atlas": "Common/Ui/Atlas" } ] },
        { "name": "Go", "components": [ { "type": "RectTransform" }, { "type": "Image" },
            { "type": "Button", "interactable": false } ] } ] })");
    SceneObject* hud = Resources::Instantiate("Ui/Hud");
    ASSERT_NE(hud, nullptr);

    Canvas* canvas = hud->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->ReferenceResolution(), Vec2(540, 960));
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(canvas->SortingOrder(), 7);
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
    // The template lists no RectTransform for the canvas, so the one found here was added by the
    // canvas.
    ASSERT_NE(canvas->GetRectTransform(), nullptr) << "a canvas adds its own rectangle";

    RectTransform* counterRect = hud->Find("Counter")->GetComponent<RectTransform>();
    EXPECT_EQ(counterRect->AnchorMin(), Vec2(0, 1));
    EXPECT_EQ(counterRect->AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(counterRect->Pivot(), Vec2(0.5f, 1));
    EXPECT_EQ(counterRect->SizeDelta(), Vec2(-20, 80));
    EXPECT_EQ(counterRect->AnchoredPosition(), Vec2(0, -10));
    // Stretched across the top: width 540 - 20 = 520 around the middle gives x from 10 to 530. The
    // pivot is the top edge, 10 below the screen's 960, so y runs from 950 down to 950 - 80 = 870.
    ExpectScreenRect(*counterRect, {10, 870}, {530, 950}, "counter");
    Text* text = hud->Find("Counter")->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "Catch it!");
    EXPECT_EQ(text->FontSize(), 64);
    EXPECT_EQ(text->GetAlignment(), Text::Alignment::MiddleCenter);
    EXPECT_EQ(text->Color().r, 1.0f);
    // The hex form gives a byte for each channel: cc is 204, and 204 / 255 = 0.8, which is not
    // exact in a float, hence the tolerance. The ff and 00 channels come out exactly.
    EXPECT_NEAR(text->Color().g, 0.8f, 1e-6f);
    EXPECT_EQ(text->Color().b, 0.0f);
    EXPECT_FALSE(text->RaycastTarget());

    Image* fader = hud->Find("Fader")->GetComponent<Image>();
    EXPECT_FALSE(fader->Enabled());
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(fader->Color(), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(fader->SpriteName(), "hand");
    EXPECT_EQ(fader->AtlasPath(), "Common/Ui/Atlas");
    EXPECT_EQ(fader->GetSprite(), nullptr) << "resolved by the renderer, not on load";
    // Layout does not depend on the image being enabled: the disabled fader still fills its
    // parent.
    ExpectScreenRect(*fader->GetRectTransform(), {0, 0}, {540, 960}, "fader");

    EXPECT_FALSE(hud->Find("Go")->GetComponent<Button>()->Interactable());
}

// These values have the right JSON type, so reading succeeds and the copy is made; the range
// checks then report and replace them. That differs from a bad listener entry, which makes
// Instantiate return null.
TEST_F(UiFieldsTest, OutOfRangeValuesAreReportedWithTheObjectAndReplaced) {
    assets.Template("Ui/Odd", R"({ "name": "Odd",
      "components": [ { "type": "Canvas", "referenceResolution": [0, 1920], "matchWidthOrHeight": 2,
                        "sortingOrder": 99999 } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text", "fontSize": 0 } ] } ] })");
    // Must be open before Instantiate, because the reports are made while the copy starts.
    QuiverTest::LogCapture log;
    SceneObject* odd = Resources::Instantiate("Ui/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "canvas 'Odd': referenceResolution [0, 1920] must be positive"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "canvas 'Odd': matchWidthOrHeight 2 must be within 0..1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "canvas 'Odd': sortingOrder 99999 must be within -1023..1023"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "text 'Label': fontSize 0 must be at least 1"));
    Canvas* canvas = odd->GetComponent<Canvas>();
    // A bad resolution falls back to the default reference instead of being clamped, as a zero
    // width has no sensible nearest value.
    EXPECT_EQ(canvas->ReferenceResolution(), Vec2(1080, 1920));
    // The two ranged fields are clamped to the nearest limit: 2 becomes 1, and 99999 becomes the
    // sorting limit of 1023.
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(canvas->SortingOrder(), Canvas::SortingOrderLimit);
    EXPECT_EQ(odd->Find("Label")->GetComponent<Text>()->FontSize(), Text::DefaultFontSize);
}

}  // namespace
