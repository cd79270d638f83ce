/*
 * Gives the animator tests a world with one scene, an asset root in a temporary folder and a
 * three-object arm to animate.
 */
#include "tests/platform/animation/AnimatorTestSupport.h"

#include <filesystem>
#include <fstream>

#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"

using namespace Platform;

namespace AnimationTest {

AnimatorFixture::AnimatorFixture() {
    world.CreateScene("Test");
    Resources::SetAssetRoot(folder.Path());
}

// The asset root is static and outlives the fixture, so it is reset here, before the folder member
// is destroyed.
AnimatorFixture::~AnimatorFixture() { Resources::SetAssetRoot(""); }

std::string AnimatorFixture::FileOf(const std::string& path) const {
    return folder.Path() + "/resources/" + path + ".json";
}

void AnimatorFixture::WriteResource(const std::string& path, const std::string& text) {
    const std::filesystem::path file = FileOf(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A failed ASSERT returns from this function alone; the calling test carries on.
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

Animator* AnimatorFixture::MakeArm(const std::string& controller) {
    arm = SceneObject::Create("Arm");
    shoulder = SceneObject::Create("Shoulder", arm);
    elbow = SceneObject::Create("Elbow", shoulder);
    recorder = arm->AddComponent<EventRecorder>();
    Animator* animator = arm->AddComponent<Animator>();
    // Set last, when the bones and the recorder are already in place.
    animator->SetController(controller);
    return animator;
}

}  // namespace AnimationTest
