// Whole frames compared with committed golden images (tests/data/golden): small scenes built
// in code that cover the lit primitives and their ground shadows, lines and particles, and the
// UI canvas. Regenerate the images only on purpose: scripts/update-golden.sh.

#include <filesystem>
#include <memory>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/GlRenderFixture.h"

namespace GlRenderTest {
namespace {

const Rgba Sky{0.55f, 0.74f, 0.88f, 1};
const Rgba Sand{0.86f, 0.80f, 0.66f, 1};

// The three tests share this stage, so a changed number in MakeStage alters all three golden
// images.
class GoldenImageTest : public RenderFixture {
protected:
    // A sandy floor whose top is the ground plane, and the camera above and behind it.
    void MakeStage() {
        // The box is centred at y = -0.25 and is 0.5 high, which puts its top at y = 0. Anything
        // centred at half its own height therefore rests on it.
        MakeMesh("Floor", MeshRenderer::Primitive::Box, {0, -0.25f, 4}, {14, 0.5f, 16}, Sand);
        MakeCamera({0, 3.4f, -4.5f}, {0, 0.6f, 3})->SetBackgroundColor(Sky);
    }

    // With both anchors on one point the element does not stretch with its parent, so the size
    // delta is its full size. The pivot uses the same fractions, so position is the offset between
    // matching points: anchor {0.5, 1} with position {0, 0} puts the element's top centre on the
    // parent's top centre.
    static RectTransform* MakeElement(const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 size,
                                      Vec2 position) {
        SceneObject* object = SceneObject::Create(name, &parent);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetPivot(anchor);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
};

TEST_F(GoldenImageTest, PrimitivesLitWithGroundShadows) {
    MakeStage();
    using P = MeshRenderer::Primitive;
    // The upright solids are centred at half their height so that they touch the floor: 0.5 for a
    // height of 1, 0.9 for the capsule's 1.8, 0.6 for a height of 1.2.
    MakeMesh("Box", P::Box, {-1.6f, 0.5f, 1.5f}, {1, 1, 1}, {0.90f, 0.35f, 0.30f, 1});
    MakeMesh("Sphere", P::Sphere, {0, 0.5f, 1.5f}, {1, 1, 1}, {0.30f, 0.62f, 0.90f, 1});
    MakeMesh("Capsule", P::Capsule, {1.6f, 0.9f, 1.5f}, {0.7f, 1.8f, 0.7f}, {0.95f, 0.78f, 0.25f, 1});
    MakeMesh("Cylinder", P::Cylinder, {-1.6f, 0.6f, 4.5f}, {0.9f, 1.2f, 0.9f}, {0.45f, 0.80f, 0.45f, 1});
    MakeMesh("Cone", P::Cone, {0, 0.6f, 4.5f}, {1, 1.2f, 1}, {0.70f, 0.45f, 0.85f, 1});
    MeshRenderer* tilted = MakeMesh("Tilted", P::Box, {1.6f, 0.9f, 4.5f}, {0.6f, 1.2f, 0.6f}, {0.95f, 0.95f, 0.95f, 1});
    // Turning the box on two axes brings in faces that line up with no world axis, which the
    // upright box cannot test.
    tilted->GetTransform().SetEulerAngles({0, 35, 25});
    // A plane just above the floor: drawn, never casting a shadow.
    MakeMesh("Mat", P::Plane, {0, 0.01f, -0.6f}, {3, 1, 0.8f}, {0.25f, 0.30f, 0.40f, 1});

    const RgbaImage frame = RenderFrame();
    // The eight meshes are the floor, the six solids and the mat. Only the solids are expected to
    // cast a shadow, hence six below.
    EXPECT_EQ(_renderer->LastFrameStats().meshes, 8);
    EXPECT_EQ(_renderer->LastFrameStats().shadows, 6);
    EXPECT_TRUE(MatchesGolden(frame, "primitives"));
}

TEST_F(GoldenImageTest, LinesAndParticlesAtAFixedTime) {
    // The particles scatter at random, so the fixed seed is what makes the frame repeatable.
    // Another seed, or another random draw before the sparks, would change the picture.
    Random::Seed(7);
    MakeStage();
    SceneObject* holder = SceneObject::Create("Aim");
    LineRenderer* line = holder->AddComponent<LineRenderer>();
    line->SetPositions({{-2.0f, 0.4f, 1.0f}, {-0.5f, 1.4f, 3.0f}, {1.5f, 1.0f, 5.5f}});
    line->SetWidth(0.12f);
    line->SetStartColor({1.0f, 0.25f, 0.2f, 1});
    // The end colour is partly transparent, so the line has to fade in alpha as well as in hue.
    line->SetEndColor({1.0f, 0.9f, 0.2f, 0.3f});

    SceneObject* emitter = SceneObject::Create("Sparks");
    emitter->GetTransform().SetPosition({0.8f, 0.8f, 2.0f});
    emitter->GetTransform().SetEulerAngles({-60, 0, 0});
    ParticleSystem* sparks = emitter->AddComponent<ParticleSystem>();
    sparks->SetEmissionShape(ParticleSystem::Shape::Cone);
    sparks->SetConeAngle(30);
    sparks->SetRate(40);
    sparks->SetStartSpeed(2.0f);
    sparks->SetStartSize(0.25f);
    sparks->SetLifetime(1.0f);
    sparks->SetEndSizeScale(0.3f);
    sparks->SetGravityModifier(0.3f);
    sparks->SetStartColor({1.0f, 0.6f, 0.2f, 0.9f});
    sparks->SetLifeColors({1, 1, 1, 1}, {1, 0.3f, 0.1f, 0});
    sparks->SetSimulationSpace(ParticleSystem::SimulationSpace::World);

    // Half a second of sparks, in even steps.
    for (int i = 0; i < 15; ++i) _world->Frame(1.0f / 30.0f);
    // Fifteen steps of 1/30 s make 0.5 s, and at 40 a second that is about 20 sparks, none of them
    // past its 1 s lifetime. The loose bound stops the test before it compares a frame with hardly
    // any sparks.
    ASSERT_GT(sparks->ParticleCount(), 10u);
    const RgbaImage frame = RenderFrame();
    EXPECT_EQ(_renderer->LastFrameStats().linePoints, 3);
    // RenderFrame advances the world by 0 s, so the count read after drawing is still the count
    // that was drawn.
    EXPECT_EQ(_renderer->LastFrameStats().particles, static_cast<int>(sparks->ParticleCount()));
    EXPECT_TRUE(MatchesGolden(frame, "lines-particles"));
}

TEST_F(GoldenImageTest, UiCanvasOverTheScene) {
    MakeStage();
    MakeMesh("Box", MeshRenderer::Primitive::Box, {0, 0.5f, 2}, {1, 1, 1}, {0.9f, 0.35f, 0.3f, 1});

    // A 4 x 4 checker sprite in an asset folder of the test's own.
    const std::string assets = _data.Path() + "/assets";
    // The folder has to exist before the PNG is written, and its layout has to agree with the
    // sprite path "Test/Checker" used further down.
    std::filesystem::create_directories(assets + "/resources/Test");
    RgbaImage checker;
    checker.Resize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = checker.At(x, y);
            // Neighbours differ in the parity of x + y: (0, 0) is light, (1, 0) dark and (1, 1)
            // light again.
            const bool light = (x + y) % 2 == 0;
            p[0] = light ? 250 : 40;
            p[1] = light ? 250 : 90;
            p[2] = light ? 250 : 160;
            p[3] = 255;
        }
    std::string error;
    // A failed write ends the test here, before the asset root has been changed.
    ASSERT_TRUE(PngFile::Write(assets + "/resources/Test/Checker.png", checker, error)) << error;
    Resources::SetAssetRoot(assets);

    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    SceneObject& root = canvas->GetSceneObject();
    // A header bar across the top, a translucent panel, a sprite, and texts of each alignment.
    RectTransform* bar = MakeElement("Bar", root, {0.5f, 1}, {1080, 220}, {0, 0});
    bar->GetSceneObject().AddComponent<Image>()->SetColor({0.12f, 0.14f, 0.2f, 0.85f});
    Text* title = MakeElement("Title", bar->GetSceneObject(), {0.5f, 0.5f}, {1000, 200}, {0, 0})
                      ->GetSceneObject()
                      .AddComponent<Text>();
    title->SetText("STAGE 3");
    title->SetFontSize(110);
    title->SetAlignment(Text::Alignment::MiddleCenter);
    title->SetColor({1, 0.85f, 0.3f, 1});

    // Anchored and pivoted at the bottom centre, the panel starts 140 units above the bottom edge
    // and reaches up to 700.
    RectTransform* panel = MakeElement("Panel", root, {0.5f, 0}, {900, 560}, {0, 140});
    panel->GetSceneObject().AddComponent<Image>()->SetColor({1, 1, 1, 0.6f});
    // All three texts get the same 860 x 520 box, 20 units inside the panel on each side, so
    // alignment alone keeps them apart. The line break in the last one covers text of several
    // lines.
    const std::pair<Text::Alignment, const char*> corners[] = {{Text::Alignment::UpperLeft, "upper left"},
                                                               {Text::Alignment::MiddleRight, "middle right"},
                                                               {Text::Alignment::LowerCenter, "lower centre\n2 lines"}};
    for (const auto& [alignment, words] : corners) {
        Text* text = MakeElement(words, panel->GetSceneObject(), {0.5f, 0.5f}, {860, 520}, {0, 0})
                         ->GetSceneObject()
                         .AddComponent<Text>();
        text->SetText(words);
        text->SetFontSize(64);
        text->SetAlignment(alignment);
        text->SetColor({0.1f, 0.1f, 0.15f, 1});
    }
    // Anchor and pivot are the middle of the left edge, so the sprite begins 60 units in from the
    // left and its centre sits 200 above the canvas's middle.
    Image* sprite =
        MakeElement("Sprite", root, {0, 0.5f}, {240, 240}, {60, 200})->GetSceneObject().AddComponent<Image>();
    sprite->SetSprite(std::make_shared<const Sprite>(Sprite{"checker", "Test/Checker", {0, 0}, {4, 4}}));

    const RgbaImage frame = RenderFrame();
    // The asset root is static state that outlives this test, so it is changed back once the frame
    // is taken, ahead of the checks.
    Resources::SetAssetRoot("");
    EXPECT_EQ(_renderer->LastFrameStats().cameras, 1);
    // The three images, at one quad each, would not reach this bound, so some text must have been
    // drawn too.
    EXPECT_GT(_renderer->LastFrameStats().uiQuads, 4);
    EXPECT_TRUE(MatchesGolden(frame, "ui"));
}

}  // namespace
}  // namespace GlRenderTest
