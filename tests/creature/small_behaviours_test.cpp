// The small scene behaviours: the frame-rate read-out, the end-of-level orbit, the wings'
// shared voice, the drinking ripple and the orbit camera's angle clamp.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "creature/ChangeMat.hpp"
#include "creature/FPSCount.hpp"
#include "creature/MouseOrbitImproved.hpp"
#include "creature/OffsetChanger.hpp"
#include "creature/RotateCam.hpp"
#include "creature/WingsSound.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/ui/Text.hpp"

namespace wr {
namespace {

// Checks several small components one at a time, stepping the engine by hand with chosen frame
// lengths so that timings come out as exact numbers. The tests share only the engine, and each
// builds the objects it needs. Some components run in scaled time and others must react at once to
// a call or to being hidden, so the tests either count frames or check straight after the call.
class SmallBehaviours : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(SmallBehaviours, TheFrameRateShowsWholeFramesAndStandsStillWhilePaused) {
  FPSCount* counter = GameObject::Create("FPS")->AddComponent<FPSCount>();
  counter->FPS = GameObject::Create("Text")->AddComponent<Text>();
  // The rate is cut down, not rounded: 59.9 frames a second shows as 59.
  for (int i = 0; i < 4; ++i) engine.Frame(1.0 / 59.9);
  EXPECT_EQ(counter->avgFrameRate, 59);
  EXPECT_EQ(counter->FPS->text(), "59 FPS");

  Time::SetTimeScale(0);
  // Frames of 0.125 seconds give 8 a second. The number is still measured while time is stopped,
  // but the text keeps its last value.
  for (int i = 0; i < 4; ++i) engine.Frame(0.125);
  EXPECT_EQ(counter->avgFrameRate, 8);
  EXPECT_EQ(counter->FPS->text(), "59 FPS");
}

// The centre is taken from the target once, at Start, so moving the target afterwards must not
// move the orbit.
TEST_F(SmallBehaviours, TheOrbitTurnsTwoHundredDegreesASecondAroundItsFixedCentreButNotWhilePaused) {
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition({10, 0, 0});
  GameObject* cam = GameObject::Create("Orbit");
  cam->transform().SetPosition({10, 5, -10});
  auto* orbit = cam->AddComponent<RotateCam>();
  orbit->target = target;
  engine.Frame(0.0);  // Start fixes the centre
  target->transform().SetPosition({50, 0, 50});
  const glm::vec3 before = cam->transform().position();

  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(cam->transform().position(), before);

  Time::SetTimeScale(1);
  for (int i = 0; i < 27; ++i) engine.Frame(1.0 / 60);  // 0.45 s: 90 degrees
  const glm::vec3 after = cam->transform().position();
  // The camera starts 10 behind the centre on z. A turn of 200 * 0.45 = 90 degrees moves that
  // offset to -10 on x, so the camera ends at (0, 5, 0) with its height unchanged.
  EXPECT_NEAR(after.x, 10 - 10, 1e-3f);
  EXPECT_NEAR(after.y, 5, 1e-4f);
  EXPECT_NEAR(after.z, 0, 1e-3f);
  EXPECT_EQ(orbit->point, glm::vec3(10, 0, 0));
}

// Both sounds share one source. PayFootSound puts its clip there and PayWingSound plays whatever
// the source holds without putting the wing clip back.
TEST_F(SmallBehaviours, AWingBeatAfterAFootstepReplaysTheFootstep) {
  GameObject* dragon = GameObject::Create("Dragon");
  auto* source = dragon->AddComponent<AudioSource>();
  auto wing = AudioClip::FromSamples("wing", 8000, 1, std::vector<float>(800, 0.0f));
  auto foot = AudioClip::FromSamples("foot", 8000, 1, std::vector<float>(800, 0.0f));
  source->clip = wing;
  auto* wings = dragon->AddComponent<WingsSound>();
  wings->WingsSource = source;
  wings->FootClip = foot;
  wings->PayWingSound();
  EXPECT_EQ(source->clip, wing);
  wings->PayFootSound();
  wings->PayWingSound();
  EXPECT_EQ(source->clip, foot);
}

TEST_F(SmallBehaviours, HidingTheCreatureMidDrinkHidesTheRippleAtOnce) {
  GameObject* dragon = GameObject::Create("Dragon");
  auto* source = dragon->AddComponent<AudioSource>();
  // The ripple is a child of the dragon, so hiding the dragon would hide it from view anyway. The
  // checks read activeSelf, which changes only if the ripple itself is switched off.
  GameObject* ripple = GameObject::Create("Ripple", dragon);
  ripple->SetActive(false);
  auto* wings = dragon->AddComponent<WingsSound>();
  wings->WingsSource = source;
  wings->WaterRipple = ripple;
  engine.Frame(0.02);
  wings->PlayWaterParticle();
  EXPECT_TRUE(ripple->activeSelf());
  for (int i = 0; i < 60; ++i) engine.Frame(0.02);  // 1.2 s: the drinking sound has begun
  EXPECT_FLOAT_EQ(source->volume, 0.2f);
  dragon->SetActive(false);
  EXPECT_FALSE(ripple->activeSelf());
  dragon->SetActive(true);
  // Three more seconds after the dragon is shown again would reveal a sequence that had merely
  // been suspended.
  for (int i = 0; i < 150; ++i) engine.Frame(0.02);
  EXPECT_FALSE(ripple->activeSelf());
  EXPECT_FLOAT_EQ(source->volume, 0.2f);  // the sequence ended with the object
}

TEST_F(SmallBehaviours, TheBannerScrollsHalfAWidthASecondAndTheWingsGetTheirSkinASecondAfterShowing) {
  GameObject* banner = GameObject::Create("Banner");
  auto* surface = banner->AddComponent<MeshRenderer>();
  banner->AddComponent<OffsetChanger>();
  GameObject* dragon = GameObject::Create("Dragon");
  // Kept inactive while the skin and material are assigned, so both are in place when the object
  // is first shown and the one-second wait begins.
  dragon->SetActive(false);
  auto* skin = dragon->AddComponent<SkinnedMeshRenderer>();
  auto* swap = dragon->AddComponent<ChangeMat>();
  swap->_wingSkin = skin;
  swap->_newMat = MakeMaterial("wings");
  dragon->SetActive(true);
  for (int i = 0; i < 45; ++i) engine.Frame(0.02);  // 0.9 s
  EXPECT_NE(skin->sharedMaterial(), swap->_newMat);
  const float early = surface->material().mainTextureOffset.x;
  for (int i = 0; i < 50; ++i) engine.Frame(0.02);  // 1 s more
  EXPECT_EQ(skin->sharedMaterial(), swap->_newMat);
  EXPECT_NEAR(surface->material().mainTextureOffset.x - early, -0.5f, 1e-3f);
  // Scrolling alone covers only about 0.45 in the first 0.9 seconds, so an offset below -1 means
  // the banner does not start from zero.
  EXPECT_LT(early, -1.0f);
}

TEST_F(SmallBehaviours, OrbitAnglesComeBackWithinOneTurnAndThenClamp) {
  struct Case {
    float in, out;
  };
  // Whole turns come off before the limits apply: -370 becomes -10 and 370 becomes 10, both inside
  // -20 to 80. Clamping first would give -20 and 80 instead.
  for (const Case c : {Case{-370, -10}, Case{370, 10}, Case{100, 80}, Case{-30, -20}, Case{45, 45}})
    EXPECT_FLOAT_EQ(MouseOrbitImproved::ClampAngle(c.in, -20, 80), c.out) << c.in;
}

}  // namespace
}  // namespace wr
