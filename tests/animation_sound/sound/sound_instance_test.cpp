/*
 * Tests the life of a pooled SoundInstance: a play takes it from the pool and places it relative
 * to its listener, it may fade or follow its owner, and it goes back when it is stopped, ends, or
 * loses its owner or listener. Tests run 0.01 s frames with Frames(), then read the instance's
 * state or the rendered `mix`, which they clear to restart its time at 0. A returned object is not
 * freed, so its pointer stays usable, but a later play may take over the same object. SoundSource
 * and animation frame sounds are tested as users of that pool.
 */
#include "animation_sound/sound/sound_instance.h"

#include <gmock/gmock.h>

#include "animation_sound/animation/frame_sound_player.h"
#include "animation_sound/animation/sprite_animation_audio.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/sound/sound_source.h"
#include "engine/platform/log.h"
#include "engine/platform/tween.h"
#include "engine/render/camera.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "presentation/camera/camera_group.h"
#include "tests/animation_sound/animation/animation_player_fixture.h"
#include "tests/animation_sound/sound/sound_fixture.h"

namespace kestrune::testing {
namespace {

using engine::EaseInOutCubic;

class SoundInstanceTest : public SoundFixture {
 protected:
  // Plays `def` as it is: despite the name, looping is up to the definition, and some tests pass
  // one-shots. The audio root is the owner, so no owner rule ends the sound early.
  SoundInstance& PlayLoop(std::shared_ptr<SoundDefinition> def, glm::vec3 at = glm::vec3(0)) {
    SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, at, 1, 0);
    EXPECT_NE(s, nullptr);
    return *s;
  }
};

// Animation frame sounds are heard through the pool once an audio root exists; a name that is no
// sound definition is logged once and skipped.
TEST_F(SoundInstanceTest, FrameSoundsPlayThroughThePool) {
  // A play takes one object out of the pool, so the pool size tells whether a sound started: one
  // less after the known name, unchanged after the unknown one.
  const int pooled = PoolCount();
  FrameSounds::player().Play("sounds/step.json", *managerObject, glm::vec3(1, 0, 0), 1);
  EXPECT_EQ(PoolCount(), pooled - 1);
  engine::LogCapture log;
  FrameSounds::player().Play("sounds/none.json", *managerObject, glm::vec3(0), 1);
  FrameSounds::player().Play("sounds/none.json", *managerObject, glm::vec3(0), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(PoolCount(), pooled - 1);
}

// A frame sound of an animation is heard at the animated object, left of the listener on the
// left, for its whole length, even when the object is deactivated while it plays.
TEST_F(SoundInstanceTest, FrameSoundsAreHeardAtTheAnimatedObject) {
  engine::LogCapture log;
  auto def = Def(0.5f);
  def->spatialBlend = 1;
  // Puts the definition in the resource cache under a made-up path, so the animation frame can
  // name it without a file.
  engine::Resources::Cache(typeid(SoundDefinition), "test/frame.json", def);
  Make("FrameTick").AddComponent<FrameTickManager>();
  auto& kid = Make("Kid");
  kid.transform().SetPosition({-100, 0, 0});
  kid.AddComponent<SpriteAnimationAudio>();
  auto& player = kid.AddComponent<SpriteAnimationPlayer>();
  Frames(1);
  // Drops the first frame's audio, so times in `mix` count from the clap.
  mix.clear();
  SpriteAnimationPlayerUtils::ClearAndPlay(player, AnimationBuilder::Make("clap", {{{0, 0}, {}, {"test/frame.json"}}}));
  Frames(10);
  SoundInstance* heard = nullptr;
  auto& instances = DataUtils::GetAllActiveObjectsOfType<SoundInstance>();
  for (int i = 0; i < instances.Count(); ++i)
    if (instances[i]->isAlive() && instances[i]->definition == def) heard = instances[i];
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->owner.get(), &kid);
  EXPECT_EQ(heard->transform().position(), glm::vec3(-100, 0, 0));
  kid.SetActive(false);
  // 10 + 30 frames make 0.4 s, the end of the measured range, and the clip lasts 0.5 s, so the kid
  // is inactive for the last 0.3 s measured while the sound still runs.
  Frames(30);
  const float left = Rms(0, 0.02, 0.4), right = Rms(1, 0.02, 0.4);
  EXPECT_GT(left, 0.1f);
  EXPECT_GT(left, 1.5f * right);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SoundInstanceTest, StopWithoutFadeReturnsToThePoolWithinTheCall) {
  auto def = Def(2, true);
  SoundInstance& s = PlayLoop(def);
  int destroyed = 0;
  s.onDestroyed = [&] { ++destroyed; };
  const int pooled = PoolCount();
  s.StopAndDestroy();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(s.isAlive());
  EXPECT_EQ(PoolCount(), pooled + 1);
  EXPECT_FALSE(s.audioSource->isPlaying());
  s.StopAndDestroy();  // twice, or when not alive: nothing
  EXPECT_EQ(destroyed, 1);
}

TEST_F(SoundInstanceTest, FadeOutFollowsTheCurveOnRealTimeWhileTheGameIsPaused) {
  auto def = Def(5, true);
  def->fadeOutTime = 1;
  SoundInstance& s = PlayLoop(def);
  int destroyed = 0;
  s.onDestroyed = [&] { ++destroyed; };
  Frames(20);
  const float full = Level(0.05, 0.2);
  ASSERT_GT(full, 0.2f);
  engine::Clock::SetTimeScale(0);
  // Cleared as the fade begins, so a time in `mix` equals the time since the fade started.
  mix.clear();
  s.StopAndDestroy();
  EXPECT_TRUE(s.isDestroying);
  EXPECT_FALSE(s.FadeToNormalized(1, 0.1f));  // a fade-out can't be interrupted
  Frames(50);
  // The volume after t seconds is 1 - ease(t): check it halfway, in the mix too.
  EXPECT_NEAR(s.audioSource->volume, 1 - EaseInOutCubic(0.5f), 0.02f);
  // Dividing by the full level cancels the tone's own loudness. The cubic ease is 4t^3 in its
  // first half, so at 0.4 s it is 0.256 and the level should be 0.744 of full.
  for (double t : {0.2, 0.3, 0.4}) EXPECT_NEAR(Level(t, t + 0.01) / full, 1 - EaseInOutCubic(static_cast<float>(t)), 0.05f) << t;
  EXPECT_TRUE(s.isAlive());
  // 50 + 52 frames reach 1.02 s, just past the one-second fade, and leave the last frame, 1.01 to
  // 1.02 s, for the silence check.
  Frames(52);
  EXPECT_FALSE(s.isAlive());
  EXPECT_EQ(destroyed, 1);
  EXPECT_LT(Level(1.01, 1.02), 0.001f);
}

TEST_F(SoundInstanceTest, LaterFadeReplacesTheFadeInFromTheVolumeReached) {
  auto def = Def(5, true);
  def->fadeInTime = 1;
  SoundInstance& s = PlayLoop(def);
  Frames(50);
  const float reached = s.normalizedVolume();
  EXPECT_NEAR(reached, EaseInOutCubic(0.5f), 0.03f);
  s.FadeToNormalized(0, 1);
  Frames(1);
  // One frame in, the volume must sit just below the value reached: a fade starting over from 1
  // would fail the first check and a jump to 0 the second.
  EXPECT_LT(s.normalizedVolume(), reached);
  EXPECT_GT(s.normalizedVolume(), reached - 0.05f);
  Frames(100);
  // 1.01 s after the second fade began, both fades would be over; an old fade-in still running
  // would have pulled the volume up to 1.
  EXPECT_EQ(s.normalizedVolume(), 0);
}

TEST_F(SoundInstanceTest, PoolReturnCancelsTheObjectsTweensSoTheNextPlayKeepsItsVolume) {
  auto fading = Def(5, true);
  fading->fadeInTime = 1;
  fading->fadeOutTime = 1;
  SoundInstance& first = PlayLoop(fading);
  Frames(10);
  first.StopAndDestroy();  // fade-out running
  SoundInstanceUtils::Destroy(first);  // and back to the pool before it ends
  EXPECT_EQ(engine::Tweens::runningCount(), 0);

  auto plain = Def(5, true);
  SoundInstance* second = SoundInstanceUtils::Play(plain, managerObject, glm::vec3(0), 0.8f, 0);
  ASSERT_EQ(second, &first);  // the same pooled object, a new play
  // 1.2 s is longer than either one-second fade, so a tween left over from the first play would
  // have changed the volume or ended the sound by now.
  Frames(120);
  EXPECT_TRUE(second->isAlive());
  EXPECT_NEAR(second->normalizedVolume(), 0.8f, 1e-6f);
}

TEST_F(SoundInstanceTest, OwnerRulesStopOrphansAndKeepDetachedSounds) {
  auto def = Def(5, true);
  auto& owner = Make("Owner");
  SoundInstance* orphan = SoundInstanceUtils::Play(def, &owner, 1, 0);
  SoundInstance* kept = SoundInstanceUtils::Play(def, &owner, 1, 0);
  kept->destroyWhenOwnerInactiveOrDestroyed = false;
  owner.SetActive(false);
  Frames(1);
  EXPECT_FALSE(orphan->isAlive());
  EXPECT_TRUE(kept->isAlive());
  engine::DestroyImmediate(owner);
  Frames(1);
  EXPECT_TRUE(kept->isAlive());  // stays where it was
}

TEST_F(SoundInstanceTest, OneShotIsStoppedByTheFirstLateUpdateAfterItsEnd) {
  auto def = Def(0.05f);
  SoundInstance& s = PlayLoop(def);
  // The 0.05 s clip spans five frames: after three it is still playing, after eight it is over and
  // cleaned up.
  Frames(3);
  EXPECT_TRUE(s.isAlive());
  Frames(5);
  EXPECT_FALSE(s.isAlive());
}

TEST_F(SoundInstanceTest, FollowingSoundMovesWithItsOwner) {
  auto def = Def(5, true);
  auto& owner = Make("Owner");
  owner.transform().SetPosition({10, 0, 0});
  SoundInstance* s = SoundInstanceUtils::Play(def, &owner, glm::vec3(12, 1, 0), 1, 0, 0, true, nullptr);
  ASSERT_NE(s, nullptr);
  // Following stores the offset from the owner, (12, 1, 0) - (10, 0, 0) = (2, 1, 0), and a frame
  // adds it to the owner's new position to give (22, 1, 0).
  EXPECT_EQ(s->localPosition, glm::vec3(2, 1, 0));
  owner.transform().SetPosition({20, 0, 0});
  Frames(1);
  EXPECT_EQ(s->transform().position(), glm::vec3(22, 1, 0));
}

// A seek moves the play within its clip: one sought near the end of a one-shot ends soon after.
TEST_F(SoundInstanceTest, SeekMovesThePlayWithinItsClip) {
  auto def = Def(2);
  SoundInstance& s = PlayLoop(def);
  struct Case {
    float asked, at;
  };
  // NaN needs its own row: ordered comparisons with it are false, so a plain clamp would let it
  // through to the play position.
  for (const Case c : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{std::nanf(""), 0}}) {
    SoundInstanceUtils::Seek(s, c.asked);
    EXPECT_NEAR(s.audioSource->time(), c.at, 1e-4f);
  }
  SoundInstanceUtils::Seek(s, 1.95f);
  Frames(3);
  EXPECT_TRUE(s.isAlive());
  Frames(5);
  EXPECT_FALSE(s.isAlive());
}

TEST_F(SoundInstanceTest, VirtualListenerMapsOntoTheRealOne) {
  manager->listenerTransforms.clear();
  // Setting id 2 in an empty list grows it to three slots and leaves 0 and 1 empty. Reading an
  // empty or out-of-range id gives null, while writing a negative or huge id throws instead of
  // growing the list.
  SoundInstanceUtils::SetListenerTransform(*manager, 2, managerObject);
  ASSERT_EQ(manager->listenerTransforms.size(), 3u);
  EXPECT_EQ(SoundInstanceUtils::GetListenerTransform(*manager, 0), nullptr);
  EXPECT_EQ(SoundInstanceUtils::GetListenerTransform(*manager, 1), nullptr);
  EXPECT_EQ(SoundInstanceUtils::GetListenerTransform(*manager, -1), nullptr);
  EXPECT_EQ(SoundInstanceUtils::GetListenerTransform(*manager, 3), nullptr);
  EXPECT_THROW(SoundInstanceUtils::SetListenerTransform(*manager, -1, managerObject), std::out_of_range);
  EXPECT_THROW(SoundInstanceUtils::SetListenerTransform(*manager, 1 << 30, managerObject), std::out_of_range);

  managerObject->transform().SetPosition({0, 0, -10});
  auto& camera = Make("Camera");
  camera.transform().SetPosition({100, 0, -10});
  camera.transform().SetRotationZ(90);
  SoundInstanceUtils::SetListenerTransform(*manager, 1, &camera);
  auto def = Def(5, true);
  def->listenerId = 1;
  // 5 units along the camera's own x (world +y, as it is turned by 90 degrees).
  SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, glm::vec3(100, 5, 0), 1, 0);
  ASSERT_NE(s, nullptr);
  // From the camera at (100, 0, -10) the sound lies at (0, 5, 10); undoing the 90 degree turn
  // makes that (5, 0, 10), and adding the real listener's (0, 0, -10) gives (5, 0, 0).
  const glm::vec3 p = s->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4f);
  EXPECT_NEAR(p.y, 0, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
}

// The first game camera is listener 0 and sounds are heard where they lie from it, whether the
// audio root was set up before the camera (and has a listener of its own) or after it (and
// hears through the camera's); the root stands well left of the camera.
TEST_F(SoundInstanceTest, SoundsAreHeardFromTheFirstGameCamera) {
  const auto makeRoot = [&] {
    managerObject = &Make("Audio");
    managerObject->transform().SetPosition({-20, 0, -10});
    manager = &managerObject->AddComponent<AudioSystemManager>();
  };
  for (const bool rootFirst : {true, false}) {
    SCOPED_TRACE(rootFirst ? "root set up first" : "camera set up first");
    // Restarts the whole game by hand so each order begins fresh; the framework's own SetUp and
    // TearDown enclose the loop, which keeps the calls paired.
    TearDown();
    SetUp();
    engine::DestroyImmediate(*managerObject);  // the fixture's root, set up at the origin
    if (rootFirst) makeRoot();
    auto& cameras = Make("Cameras");
    auto& group = cameras.AddComponent<CameraGroup>();
    group.groupViewport = &cameras.AddComponent<CameraViewport>();
    auto& cameraObject = engine::GameObject::Create("GameCamera", cameras);
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& cameraManager = cameraObject.AddComponent<GameCameraManager>();
    cameraManager.cam = &camera;
    cameraObject.AddComponent<CameraViewport>().cameras = {&camera};
    cameraObject.AddComponent<GameCameraAudio>().audioListenerTransform = &cameraObject;
    auto& cameraListener = cameraObject.AddComponent<engine::AudioListener>();
    group.cameraManagers = {&cameraManager};
    CameraGroupUtils::UpdateCameraGroup(group);
    if (!rootFirst) makeRoot();
    Frames(1);
    EXPECT_EQ(SoundInstanceUtils::GetListenerTransform(*manager, 0), &cameraObject);
    if (!rootFirst) {
      EXPECT_EQ(manager->realListener.get(), &cameraListener);
      EXPECT_EQ(managerObject->GetComponent<engine::AudioListener>(), nullptr);
    }

    auto def = Def(5, true);
    def->spatialBlend = 1;
    mix.clear();
    // Left of the camera, right of the audio root.
    SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, glm::vec3(-5, 0, 0), 1, 0);
    ASSERT_NE(s, nullptr);
    Frames(10);
    const float left = Rms(0, 0.02, 0.1), right = Rms(1, 0.02, 0.1);
    EXPECT_GT(left, 0.05f);
    // The sound is 5 units left of the camera but 15 right of the root at -20, so hearing it from
    // the root would make the right channel louder.
    EXPECT_GT(left, 1.5f * right);
  }
}

TEST_F(SoundInstanceTest, MissingListenerStopsOnlyItsSoundsAndIsLoggedOnce) {
  engine::LogCapture log;
  auto& camera = Make("Camera");
  SoundInstanceUtils::SetListenerTransform(*manager, 3, &camera);
  auto onThree = Def(5, true);
  onThree->listenerId = 3;
  SoundInstance* lost1 = SoundInstanceUtils::Play(onThree, managerObject, 1, 0);
  SoundInstance* lost2 = SoundInstanceUtils::Play(onThree, managerObject, 1, 0);
  SoundInstance* placed = SoundInstanceUtils::Play(Def(5, true), managerObject, 1, 0);
  SoundInstance* ended = SoundInstanceUtils::Play(Def(0.02f), managerObject, 1, 0);
  // The listener goes after both plays were placed through it, so the loss is found while frames
  // run. Two sounds lose it, over five frames, yet one error is logged.
  SoundInstanceUtils::SetListenerTransform(*manager, 3, nullptr);
  Frames(5);
  EXPECT_FALSE(lost1->isAlive());
  EXPECT_FALSE(lost2->isAlive());
  EXPECT_TRUE(placed->isAlive());
  EXPECT_FALSE(ended->isAlive());  // clean-up went on
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No listener found with id 3"));

  // A play through a missing listener throws, and its object goes back to the pool.
  const int pooled = PoolCount();
  EXPECT_THROW(SoundInstanceUtils::Play(onThree, managerObject, 1, 0), std::runtime_error);
  EXPECT_EQ(PoolCount(), pooled);
}

TEST_F(SoundInstanceTest, PanFollowsThePositionOfTheSound) {
  managerObject->transform().SetPosition({0, 0, -100});
  struct Case {
    float x;
    int louder;
  } cases[] = {{-150, -1}, {0, 0}, {150, 1}};
  for (const Case& c : cases) {
    auto def = Def(5, true);
    def->spatialBlend = 1;
    mix.clear();
    SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, glm::vec3(c.x, 0, 0), 1, 0);
    Frames(10);
    const float left = Rms(0, 0.02, 0.1), right = Rms(1, 0.02, 0.1);
    // Ends the test on silence, before a ratio of two zero levels is taken.
    ASSERT_GT(left + right, 0.05f) << c.x;
    if (c.louder == 0) {
      EXPECT_NEAR(left / right, 1, 0.02f);
    }
    if (c.louder > 0) {
      EXPECT_GT(right, 1.5f * left) << c.x;
    }
    if (c.louder < 0) {
      EXPECT_GT(left, 1.5f * right) << c.x;
    }
    // The clip loops, so it would go on into the next case's `mix` if it were not ended here.
    SoundInstanceUtils::Destroy(*s);
  }
}

TEST_F(SoundInstanceTest, SoundSourceKeepsOneSoundAndFadesItOutWhenDisabled) {
  auto def = Def(0.03f);
  def->fadeOutTime = 0.1f;
  engine::Resources::Cache(typeid(SoundDefinition), "test/source.json", def);
  auto& object = Make("Hum");
  auto& source = object.AddComponent<SoundSource>();
  source.soundDefinition = engine::Resources::Load<SoundDefinition>("test/source.json");
  Frames(2);
  ASSERT_TRUE(source.instance);
  // Kept as a raw pointer because disabling clears `source.instance` at once, while the pooled
  // object may still be fading out.
  SoundInstance* first = source.instance.get();
  Frames(10);  // the short clip ended and was restarted
  ASSERT_TRUE(source.instance);
  source.SetEnabled(false);
  EXPECT_FALSE(source.instance);
  EXPECT_TRUE(first->isDestroying || !first->isAlive());
}

// The source's pooled object went back and another owner's play took it: the source starts a
// sound of its own and, disabled, leaves the other one playing.
TEST_F(SoundInstanceTest, SoundSourceNeverTakesAReusedObjectForItsOwn) {
  engine::Resources::Cache(typeid(SoundDefinition), "test/hum.json", Def(5, true));
  auto& source = Make("Hum").AddComponent<SoundSource>();
  source.soundDefinition = engine::Resources::Load<SoundDefinition>("test/hum.json");
  Frames(1);
  SoundInstance* own = source.instance.get();
  ASSERT_NE(own, nullptr);
  SoundInstanceUtils::Destroy(*own);
  SoundInstance& other = PlayLoop(Def(5, true));
  // The case depends on the pool handing out the same object again: the pointer alone then can't
  // tell the source whose sound it is.
  ASSERT_EQ(&other, own);
  Frames(1);
  ASSERT_TRUE(source.instance);
  EXPECT_NE(source.instance.get(), &other);
  source.SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(other.isAlive());
  EXPECT_FALSE(other.isDestroying);
}

}  // namespace
}  // namespace kestrune::testing
