// Nothing of the in-game screens is cut off or overflows its box: on each screen a player sees,
// at each window size, every element drawn lies inside the window and every label's lines fit
// their rectangle at the label's size in the game's font.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/ingame/ScreenView.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/ingame/IngameCanvasRig.h"

namespace IngameViewTest {
namespace {

using Project::CharacterPart;

struct CanvasFitTest : IngameCanvasRig {
    GlyphAtlas font;

    CanvasFitTest() {
        std::string error;
        EXPECT_TRUE(font.Build(GlyphAtlas::DefaultFontFile(), error)) << error;
    }

    // Every problem with what the canvas draws now, one line each.
    std::vector<std::string> Problems() {
        std::vector<std::string> problems;
        Canvas* canvas = view->GetCanvas();
        canvas->UpdateLayout();
        std::vector<Graphic*> graphics;
        canvas->GetGraphicsInDrawOrder(graphics);
        const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
        for (const Graphic* graphic : graphics) {
            const RectTransform* rect = graphic->GetRectTransform();
            if (!rect || graphic->Color().a <= 0) continue;
            const std::string& name = graphic->GetSceneObject().Name();
            for (const Vec3& corner : rect->WorldCorners())
                if (corner.x < -0.5f || corner.y < -0.5f || corner.x > width + 0.5f || corner.y > height + 0.5f) {
                    problems.push_back(name + " reaches out of the screen to (" + std::to_string(corner.x) + ", " +
                                       std::to_string(corner.y) + ")");
                    break;
                }
            const auto* text = dynamic_cast<const Text*>(graphic);
            if (!text) continue;
            std::istringstream lines(text->GetText());
            std::string line;
            int count = 0;
            const float fontSize = static_cast<float>(text->FontSize());
            while (std::getline(lines, line)) {
                ++count;
                const float lineWidth = TextLayout::LineWidth(font, line, fontSize);
                if (lineWidth > rect->Rect().size.x)
                    problems.push_back(name + ": '" + line + "' is " + std::to_string(lineWidth) +
                                       " wide in a box of " + std::to_string(rect->Rect().size.x));
            }
            if (count * fontSize > rect->Rect().size.y)
                problems.push_back(name + ": " + std::to_string(count) + " lines of " +
                                   std::to_string(text->FontSize()) + " in a box " +
                                   std::to_string(rect->Rect().size.y) + " high");
        }
        return problems;
    }
};

TEST_F(CanvasFitTest, EveryScreenFitsEveryPhoneSize) {
    ASSERT_NE(view, nullptr);
    Load();
    // The longest stage line the table can give, so the check covers every stage.
    root->Find("IngameCanvas/HomeView/StageBand/StageName")
        ->GetComponent<Text>()
        ->SetText("Stage 888 \xC2\xB7 Fortress Gate");
    root->Find("IngameCanvas/ClearResultView/Banner")->GetComponent<Text>()->SetText("Stage 888 cleared");
    struct Layout {
        const char* name;
        std::function<void()> show;
    };
    const Layout layouts[] = {
        {"home", [&] { view->SetHomeLayout({}); }},
        {"catch",
         [&] {
             view->SetPlayingLayout();
             view->ShowTimeCounter(10, true);
             view->ShowCatchMarker();
             Frame();
             view->ShowHand(UiScreenOf(*Marker(CharacterPart::RightCatch)));
         }},
        {"clear", [&] { view->SetClearResultLayout({}); }},
        {"lose", [&] { view->SetLoseResultLayout({}); }},
    };
    struct Size {
        int width, height;
    };
    // Three sizes of the reference shape, and a taller phone of 19.5 : 9.
    const Size sizes[] = {{360, 640}, {540, 960}, {1080, 1920}, {1080, 2340}};
    for (const Size& size : sizes) {
        Screen::SetSize(size.width, size.height);
        // A fresh match: code never hides the result screens, the scene is reloaded instead.
        view->GetClearResultView()->GetSceneObject().SetActive(false);
        view->GetLoseResultView()->GetSceneObject().SetActive(false);
        Load();
        for (const Layout& layout : layouts) {
            layout.show();
            Frame();
            for (const std::string& problem : Problems())
                ADD_FAILURE() << layout.name << " at " << size.width << " x " << size.height << ": " << problem;
        }
    }
}

}  // namespace
}  // namespace IngameViewTest
