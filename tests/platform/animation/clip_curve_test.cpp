/*
 * Checks what the curves of a clip write: positions, rotations, scales, active and enabled flags,
 * and reflected component fields. The first tests play a clip on a root object whose curves reach
 * children by path, run to a chosen clip time and compare the target with the value worked out
 * from the keys. The last two use an AnimationController instead, to see which pose remains when a
 * state is left or its speed is 0. Frame lengths are picked so that each expected value follows
 * from the keys by simple arithmetic.
 */
#include "tests/platform/animation/animation_test_support.h"

#include "platform/core/math.h"

namespace lumivar::testing {
namespace {

class ClipCurveTest : public ::testing::Test {
protected:
    // A root "Boar" with "Body" and "Body/Tail" below; the player on the root.
    AnimationPlayer& MakePlayer(const std::string& clip) {
        // Paths in the clip start below the player's object: "Body/Tail" leaves out "Boar", and a
        // curve without a path moves the player's own object.
        SceneObject& root = game.CreateObject("Boar");
        SceneObject& body = game.CreateObject("Body", &root);
        tail = &game.CreateObject("Tail", &body);
        // On the tail and not on the root, so that field curves have to follow the path as well.
        fields = &tail->AddComponent<EventRecorder>();
        AnimationPlayer& player = root.AddComponent<AnimationPlayer>();
        player.AddClip(ClipFromJson(clip));
        return player;
    }

    AnimationGame game;
    // Both pointers are set by MakePlayer and do not own what they point at.
    SceneObject* tail = nullptr;
    EventRecorder* fields = nullptr;
};

TEST_F(ClipCurveTest, CurveMovesADescendantAlongItsKeys) {
    AnimationPlayer& player = MakePlayer(R"({"clip": "Wag", "length": 3.0, "curves": [
        {"path": "Body/Tail", "property": "position.x", "keys": [[0.5, 0], [1.5, 2], [2, 2], [2, -1]]}]})");
    // Away from any key value, so that an x left alone would show, while y and z reveal a write to
    // the wrong axis.
    tail->GetTransform().SetLocalPosition(Vec3(9.0f, 7.0f, 3.0f));
    player.Play();
    struct Sample {
        double at;
        float x;
    };
    // Before the first key its value holds; equal times make a jump.
    const Sample samples[] = {{0.25, 0.0f}, {1.0, 1.0f}, {1.5, 2.0f}, {1.75, 2.0f}, {2.0, -1.0f}, {2.75, -1.0f}};
    double played = 0.0;
    for (const Sample& s : samples) {
        // RunFrame takes a length and not a point in time, so the samples must be in rising order.
        game.RunFrame(s.at - played);
        played = s.at;
        EXPECT_NEAR(tail->GetTransform().LocalPosition().x, s.x, 1e-5) << "at " << s.at;
    }
    EXPECT_EQ(tail->GetTransform().LocalPosition().y, 7.0f);  // other axes untouched
}

TEST_F(ClipCurveTest, CurvesWriteReflectedFieldsAndColourChannels) {
    AnimationPlayer& player = MakePlayer(R"({"clip": "Glow", "length": 1.0, "curves": [
        {"path": "Body/Tail", "property": "EventRecorder.intensity", "keys": [[0, 0], [1, 4]]},
        {"path": "Body/Tail", "property": "EventRecorder.tint.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Body/Tail", "property": "EventRecorder.visible", "keys": [[0, true], [0.5, false]]}]})");
    player.Play();
    game.RunFrame(0.25);
    // One frame and three curves, each on a field of its own.
    EXPECT_EQ(fields->fieldWrites, 3) << "each written field tells its component";
    EXPECT_NEAR(fields->intensity, 1.0f, 1e-5);
    // A quarter of the way from 1 to 0.
    EXPECT_NEAR(fields->tint.a, 0.75f, 1e-5);
    // A channel curve changes its own channel and leaves the rest of the colour as it was.
    EXPECT_EQ(fields->tint.r, 1.0f);
    EXPECT_TRUE(fields->visible);
    game.RunFrame(0.5);
    // Clip time is now 0.75, and 0.75 * 4 = 3.
    EXPECT_NEAR(fields->intensity, 3.0f, 1e-5);
    // A bool does not blend: it holds true up to the key at 0.5 and is false from there on.
    EXPECT_FALSE(fields->visible);
}

TEST_F(ClipCurveTest, ActiveAndEnabledStepAndTransformsTurnAndScale) {
    AnimationPlayer& player = MakePlayer(R"({"clip": "Show", "length": 1.0, "curves": [
        {"path": "Body/Tail", "property": "active", "keys": [[0, 1], [0.5, 0], [0.8, 1]]},
        {"path": "Body/Tail", "property": "EventRecorder.enabled", "keys": [[0, false]]},
        {"path": "Body", "property": "rotation.z", "keys": [[0, 0], [1, 90]]},
        {"path": "Body", "property": "scale.y", "keys": [[0, 1], [1, 3]]}]})");
    // MakePlayer keeps only the tail, so the body is reached through its parent link.
    SceneObject& body = tail->GetTransform().Parent()->Object();
    player.Play();
    // At 0.25 the flags hold their first keys, while rotation and scale blend: 90 * 0.25 = 22.5
    // degrees and 1 + 2 * 0.25 = 1.5.
    game.RunFrame(0.25);
    EXPECT_TRUE(tail->ActiveSelf());
    EXPECT_FALSE(fields->Enabled());
    EXPECT_NEAR(EulerDegrees(body.GetTransform().LocalRotation()).z, 22.5f, 1e-3);
    EXPECT_NEAR(body.GetTransform().LocalScale().y, 1.5f, 1e-5);
    // Clip time 0.55, past the key that switches the tail off; the next frame reaches 0.85, past
    // the one that switches it on again.
    game.RunFrame(0.3);
    EXPECT_FALSE(tail->ActiveSelf());
    game.RunFrame(0.3);
    // The player sits on the root, so it can still write to a tail that is inactive and bring it
    // back.
    EXPECT_TRUE(tail->ActiveSelf());
}

TEST_F(ClipCurveTest, RotationCurveKeepsTheOtherAxes) {
    AnimationPlayer& player = MakePlayer(R"({"clip": "Turn", "length": 1.0, "curves": [
        {"path": "Body", "property": "rotation.z", "keys": [[0, 30]]}]})");
    Transform& body = *tail->GetTransform().Parent();
    body.SetLocalRotation(QuatFromEulerDegrees(Vec3(0.0f, 180.0f, 0.0f)));  // a model facing the other way
    player.Play();
    game.RunFrame(0.1);
    const Vec3 euler = EulerDegrees(body.LocalRotation());
    // The half turn about y must survive a curve that names only z; writing z alone into a fresh
    // rotation would turn the model round.
    EXPECT_NEAR(euler.y, 180.0f, 1e-3);
    EXPECT_NEAR(euler.z, 30.0f, 1e-3);
}

TEST_F(ClipCurveTest, DestroyedTargetIsSkipped) {
    AnimationPlayer& player = MakePlayer(R"({"clip": "Wag", "length": 1.0, "loop": true, "curves": [
        {"path": "Body/Tail", "property": "position.x", "keys": [[0, 0], [1, 1]]},
        {"path": "Body", "property": "position.y", "keys": [[0, 0], [1, 1]]}]})");
    player.Play();
    // Lets the player write to the tail before it is destroyed, so the later frames meet a target
    // that has gone and not one that was never found.
    RunFrames(game, 2);
    game.DestroyImmediate(*tail);
    RunFrames(game, 30);
    // The curve after the lost one must go on: 32 frames are a little over 0.5 s, and y rises by 1
    // a second.
    EXPECT_GT(player.Object().GetTransform().Child(0).LocalPosition().y, 0.4f);
}

TEST_F(ClipCurveTest, StateLeftMidFrameShowsWhereItGotTo) {
    SceneObject& lava = game.CreateObject("Lava");
    AnimationController& controller = lava.AddComponent<AnimationController>();
    controller.SetDefinition(ControllerFromJson(R"({"controller": "Lava",
      "clips": [{"clip": "Rise", "length": 1.0, "curves": [{"property": "position.x", "keys": [[0, 0], [1, 10]]}]},
                {"clip": "Bubble", "length": 1.0, "loop": true,
                 "curves": [{"property": "position.y", "keys": [[0, 0], [1, 1]]}]}],
      "states": [{"name": "Rise", "clip": "Rise"}, {"name": "Bubble", "clip": "Bubble"}],
      "transitions": [{"from": "Rise", "to": "Bubble", "exitTime": 1.0}]})"));
    // Leaves x at 5, so the 10 expected below can only come from the frame that leaves the state.
    game.RunFrame(0.5);
    // The first half of this frame finishes Rise and the second half plays Bubble. Bubble has no
    // curve on x, so without a last write from Rise the object would stay at 5.
    game.RunFrame(1.0);  // crosses the exit at 1.0 and plays 0.5 of Bubble
    EXPECT_TRUE(controller.IsInState("Bubble"));
    EXPECT_NEAR(lava.GetTransform().LocalPosition().x, 10.0f, 1e-5);
    EXPECT_NEAR(lava.GetTransform().LocalPosition().y, 0.5f, 1e-5);
}

TEST_F(ClipCurveTest, FrozenControllerKeepsWritingItsPose) {
    SceneObject& character = game.CreateObject("Character");
    AnimationController& controller = character.AddComponent<AnimationController>();
    controller.SetDefinition(ControllerFromJson(R"({"controller": "C",
      "clips": [{"clip": "Fall", "length": 2.0, "curves": [{"property": "position.y", "keys": [[0, 0], [2, -4]]}]}],
      "states": [{"name": "Fall", "clip": "Fall"}]})"));
    game.RunFrame(1.0);
    controller.speed = 0.0f;
    character.GetTransform().SetLocalPosition(Vec3(0.0f, 5.0f, 0.0f));
    game.RunFrame(1.0);
    // One second into the fall y is -2, halfway to -4. With speed 0 the time stands still, but the
    // pose is written again and replaces the 5 set above.
    EXPECT_NEAR(character.GetTransform().LocalPosition().y, -2.0f, 1e-5);

    controller.SetEnabled(false);  // disabled it leaves the object alone
    character.GetTransform().SetLocalPosition(Vec3(0.0f, 5.0f, 0.0f));
    game.RunFrame(1.0);
    EXPECT_EQ(character.GetTransform().LocalPosition().y, 5.0f);
}

}  // namespace
}  // namespace lumivar::testing
