/*
 * Checks how a character's parts turn toward things: the PointPartAlong helper, the hand that
 * eases toward an object and back, and the neck, arm and head that look at a target. In the
 * behaviour tests AnimatedPose first resets the part to no turn every frame and the behaviour then
 * turns it, so a turn that is still measured was made again in that frame. The tests set public
 * fields or send an operation by name, run frames, and read the resulting angle through Degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.h"
#include "player/look_at_behaviours.h"
#include "player/point_part.h"
#include "player/reach_for_object_behaviour.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::kFrame;
using testing::RunFrames;
using testing::RunSeconds;
using testing::TestGame;

// Stands in for the animation: poses its part with no turn every frame,
// before the late hooks that turn it.
class AnimatedPose : public Behaviour {
public:
    void OnFrame() override { GetTransform().SetLocalRotation(kIdentityRotation); }
};

// Reads the turn in the xy plane from where the part's own x axis ends up. AngleDegrees takes y
// before x, so an axis of (0, 1) reads as 90 and the unturned (1, 0) as 0.
float Degrees(const Transform& part) {
    const Vec3 right = part.Right();
    return AngleDegrees(right.y, right.x);
}

struct HandRig {
    SceneObject* hand;
    ReachForObjectBehaviour* reach;
};

// A hand at the origin posed along +x by its animation, and a torch straight above it.
HandRig MakeHand(Game& game) {
    SceneObject& torch = game.CreateObject("Torch");
    torch.GetTransform().SetPosition(Vec3(0.0f, 10.0f, 0.0f));
    SceneObject& hand = game.CreateObject("Hand");
    game.BeginBatch();
    hand.AddComponent<AnimatedPose>();
    ReachForObjectBehaviour& reach = hand.AddComponent<ReachForObjectBehaviour>();
    // Set before the batch finishes, so the component has its object by the time the first frame
    // runs.
    reach.objectToReach = torch.SelfRef();
    game.FinishBatch();
    return {&hand, &reach};
}

TEST(PointPartAlong, TurnsInThePlaneAndLeavesAZeroDirectionAlone) {
    TestGame game;
    Transform& part = game.CreateObject("Part").GetTransform();
    PointPartAlong(part, Vec3(-3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(part.Right().x, -1.0f, 1e-6f);
    EXPECT_NEAR(part.Up().y, -1.0f, 1e-6f);  // a half turn about z; a mirror would keep up
    EXPECT_NEAR(part.TransformDirection(Vec3(0, 0, 1)).z, 1.0f, 1e-6f);

    // The part still has the half turn from above, so a call that reset it to no turn would show.
    // (0, 0, 4) has a length but no share in the xy plane, so it must count as no direction, just
    // like the zero vector.
    const Quat before = part.Rotation();
    PointPartAlong(part, Vec3(0.0f, 0.0f, 4.0f));
    PointPartAlong(part, Vec3(0.0f));
    EXPECT_EQ(part.Rotation(), before);
}

TEST(ReachForObjectBehaviour, EasesTowardTheObjectAtFourPerSecond) {
    TestGame game;
    HandRig rig = MakeHand(game);
    RunFrames(game, 1);
    rig.reach->startReaching = true;
    RunFrames(game, 1);

    const float f = 4.0f * static_cast<float>(kFrame);
    // The direction moves a fraction f of the way from (1, 0) to the torch at (0, 10), giving (1 -
    // f, 10f). With f = 0.1 that would be (0.9, 1), about 48 degrees: the torch's distance makes
    // the first step a large one.
    EXPECT_NEAR(Degrees(rig.hand->GetTransform()), AngleDegrees(10.0f * f, 1.0f - f), 1e-3f);
    // currentPos holds the unit direction the hand now points in, not a point part of the way to
    // the torch.
    EXPECT_NEAR(glm::length(rig.reach->currentPos - rig.hand->GetTransform().Right()), 0.0f, 1e-6f);

    RunSeconds(game, 2.0);
    EXPECT_NEAR(Degrees(rig.hand->GetTransform()), 90.0f, 0.01f);
}

TEST(ReachForObjectBehaviour, ALongFramePointsStraightAtTheObject) {
    TestGame game;
    HandRig rig = MakeHand(game);
    RunFrames(game, 1);
    rig.reach->startReaching = true;
    // A frame of 0.25 s at four per second gives a fraction of exactly 1, so the hand lands on the
    // torch in a single step.
    RunFrames(game, 1, 0.25);
    EXPECT_NEAR(Degrees(rig.hand->GetTransform()), 90.0f, 1e-4f);
}

TEST(ReachForObjectBehaviour, ReturnsToTheAnimatedPoseOverHalfASecond) {
    TestGame game;
    HandRig rig = MakeHand(game);
    RunFrames(game, 1);
    rig.reach->startReaching = true;
    RunSeconds(game, 2.0);

    rig.reach->startReaching = false;
    game.SendOperation(*rig.hand, "ReturnHandToOriginalPos", {});
    EXPECT_TRUE(rig.reach->startReturn);
    RunFrames(game, 1);
    // The way back runs at six per second from about (0, 1) to the pose's (1, 0), giving (f, 1 -
    // f); with f = 0.1 that is about 84 degrees. The tolerance is wider here because the reach had
    // only come close to 90.
    const float f = 6.0f * static_cast<float>(kFrame);
    EXPECT_NEAR(Degrees(rig.hand->GetTransform()), AngleDegrees(1.0f - f, f), 0.05f);

    RunSeconds(game, 0.4);
    const float partWay = Degrees(rig.hand->GetTransform());
    EXPECT_GT(partWay, 0.5f);
    EXPECT_LT(partWay, 10.0f);

    // Together with the steps above this passes 0.6 s, beyond the half second after which the
    // return switches itself off.
    RunSeconds(game, 0.2);
    EXPECT_FALSE(rig.reach->startReturn);
    EXPECT_NEAR(Degrees(rig.hand->GetTransform()), 0.0f, 1e-4f);  // the animation alone again
}

// With startReaching cleared and no return requested, nothing turns the hand after AnimatedPose
// has reset it, so a single frame is enough to lose the whole turn.
TEST(ReachForObjectBehaviour, AReachEndedWithoutReturnSnapsBackNextFrame) {
    TestGame game;
    HandRig rig = MakeHand(game);
    RunFrames(game, 1);
    rig.reach->startReaching = true;
    RunSeconds(game, 1.0);
    rig.reach->startReaching = false;
    RunFrames(game, 1);
    EXPECT_NEAR(Degrees(rig.hand->GetTransform()), 0.0f, 1e-4f);
}

TEST(LookingParts, TurnByFacingAndPermission) {
    struct Case {
        const char* what;
        float facing;
        bool canLook;
        float neck;  // degrees each part points at; 0 is its animated pose
        float arm;
        float head;
    };
    // The target is 10 units right of and 10 above the parts, at the origin.
    const Case cases[] = {
        {"facing right", 1.0f, true, AngleDegrees(10.0f, 5.0f), 45.0f, 45.0f},
        {"facing left", -1.0f, true, AngleDegrees(-5.0f, 5.0f), 0.0f, 45.0f},
        {"not allowed", 1.0f, false, 0.0f, 0.0f, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        SceneObject& player = game.CreateObject("Player");
        // Facing is the sign of the player's x scale. The parts are not children of the player, so
        // the mirroring does not reach their own axes and Degrees needs no correction.
        player.GetTransform().SetLocalScale(Vec3(c.facing, 1.0f, 1.0f));
        SceneObject& target = game.CreateObject("Pickaxe");
        target.GetTransform().SetPosition(Vec3(10.0f, 10.0f, 0.0f));
        SceneObject& neck = game.CreateObject("Neck");
        SceneObject& arm = game.CreateObject("Arm");
        SceneObject& head = game.CreateObject("Head");
        game.BeginBatch();
        for (SceneObject* part : {&neck, &arm, &head}) part->AddComponent<AnimatedPose>();
        PlayerReachObjectBehaviour& neckLook = neck.AddComponent<PlayerReachObjectBehaviour>();
        neckLook.player = player.SelfRef();
        neckLook.target = target.SelfRef();
        neckLook.canLook = c.canLook;
        PlayerHandReachObjectBehaviour& armLook = arm.AddComponent<PlayerHandReachObjectBehaviour>();
        armLook.player = player.SelfRef();
        armLook.target = target.SelfRef();
        armLook.canLook = c.canLook;
        PlayerHeadLookAt& headLook = head.AddComponent<PlayerHeadLookAt>();
        headLook.target = target.SelfRef();
        game.FinishBatch();

        // One frame is enough because these parts point at once, without the easing of the
        // reaching hand.
        RunFrames(game, 1);
        EXPECT_NEAR(Degrees(neck.GetTransform()), c.neck, 1e-3f);
        EXPECT_NEAR(Degrees(arm.GetTransform()), c.arm, 1e-3f);
        EXPECT_NEAR(Degrees(head.GetTransform()), c.head, 1e-3f);
    }
}

TEST(PlayerHandReachObjectBehaviour, SetOffsetTakesAVectorFromAClipOrButton) {
    TestGame game;
    SceneObject& arm = game.CreateObject("Arm");
    PlayerHandReachObjectBehaviour& look = arm.AddComponent<PlayerHandReachObjectBehaviour>();
    // Goes by operation name with a vector as its argument; all three components, the negative one
    // included, must arrive unchanged in offset.
    EXPECT_EQ(game.SendOperation(arm, "SetOffset", Vec3(5.0f, -10.0f, 0.0f)), 1);
    EXPECT_EQ(look.offset, Vec3(5.0f, -10.0f, 0.0f));
}

}  // namespace
}  // namespace lumivar
