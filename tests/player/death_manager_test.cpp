/*
 * Kills a rigged character through DeathManager and checks what the death leaves behind: an active
 * ragdoll with the right scale, place, limb pose and push, a hidden character, and one trace event
 * and one menu trigger per life. Every test builds the rig, runs a frame, and only then calls a
 * death method. The ragdoll is looked up by name among the active objects, and its
 * RagdollPoseManager is read for the pose and the force. Table cases build a fresh GameRig each,
 * so no death carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/player/death_rig.h"

namespace lumivar {
namespace {

using testing::AddDeathRig;
using testing::DeathRig;
using testing::GameRig;
using testing::Ragdolls;
using testing::RunFrames;
using testing::RunSeconds;

TEST(DeathManager, TheRagdollFacesTheWayTheCharacterFaced) {
    struct Case {
        Vec3 characterScale;
        Vec3 templateScale;
        Vec3 ragdollScale;
    };
    // In the first row the character's scale replaces the template's as a whole: the 1.2 is lost
    // on y too, and x becomes -1, not -1.2. In the other rows the template's scale stays.
    const Case cases[] = {
        {{-1, 1, 1}, {1.2f, 1.2f, 1}, {-1, 1, 1}},
        {{1, 1, 1}, {1.2f, 1.2f, 1}, {1.2f, 1.2f, 1}},
        {{-1.5f, 1, 1}, {1.2f, 1.2f, 1}, {1.2f, 1.2f, 1}},  // only exactly -1 counts as facing left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characterScale.x);
        GameRig game;
        DeathRig rig = AddDeathRig(game, c.templateScale);
        rig.character.character->GetTransform().SetLocalScale(c.characterScale);
        RunFrames(game, 1);

        rig.deathManager->OnDeath();

        const std::vector<SceneObject*> ragdolls = Ragdolls(game);
        // The count must stop the test when it is wrong, since the lines below index the first
        // element.
        ASSERT_EQ(ragdolls.size(), 1u);
        EXPECT_EQ(ragdolls[0]->GetTransform().LocalScale(), c.ragdollScale);
        EXPECT_EQ(ragdolls[0]->GetTransform().Position(), Vec3(3.0f, 1.5f, 0.0f));
    }
}

TEST(DeathManager, HidesTheCharacterAndFiresTheTransition) {
    GameRig game;
    DeathRig rig = AddDeathRig(game);
    RunFrames(game, 1);
    // The lambda object is gone at the end of this statement while its coroutine lives on, so it
    // must capture nothing; what the body needs has to come in as a parameter. The ten-second wait
    // cannot run out here, so only the death can end the sequence.
    rig.character.controller->StartSequence("Waiting", [](Behaviour&) -> Sequence {
        co_await WaitSeconds{10.0};
    }(*rig.character.controller));

    rig.deathManager->OnDeath();

    // No frame runs between the death and these checks, so all four effects have to happen inside
    // OnDeath itself.
    EXPECT_FALSE(rig.character.character->ActiveSelf());
    EXPECT_FALSE(rig.character.controller->IsSequenceRunning("Waiting"));
    EXPECT_TRUE(rig.menuAnimator->IsTriggerSet("Transition"));
    EXPECT_NE(game.TraceText().find("\"event\":\"death\""), std::string::npos);
}

int Occurrences(const std::string& text, const std::string& fragment) {
    int count = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

TEST(DeathManager, OneDeathPerLifeWhicheverHazardCallsFirst) {
    struct Case {
        const char* name;
        void (DeathManager::*first)();
        void (DeathManager::*second)();
        const char* ragdoll;  // the one that lies there
    };
    const Case cases[] = {
        {"two hazards at once", &DeathManager::OnDeath, &DeathManager::OnDeath, "PlayerRagdoll"},
        {"the arrow first", &DeathManager::OnDeathByArrow, &DeathManager::OnDeath, "PlayerRagdollWithArrow"},
        {"the arrow second", &DeathManager::OnDeath, &DeathManager::OnDeathByArrow, "PlayerRagdoll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRig game;
        DeathRig rig = AddDeathRig(game);
        RunFrames(game, 1);

        (rig.deathManager->*c.first)();
        // The second hazard strikes two frames later, so the guard has to outlast the frame of the
        // first death.
        RunFrames(game, 2);
        (rig.deathManager->*c.second)();
        RunFrames(game, 1);

        // Both kinds are added up, so a second body fails the test even if it comes from the other
        // template.
        EXPECT_EQ(Ragdolls(game, "PlayerRagdoll").size() + Ragdolls(game, "PlayerRagdollWithArrow").size(), 1u);
        EXPECT_EQ(Ragdolls(game, c.ragdoll).size(), 1u);
        const std::string trace = game.TraceText();
        EXPECT_EQ(Occurrences(trace, "\"event\":\"death\""), 1);
        EXPECT_EQ(Occurrences(trace, "\"parameter\":\"Transition\""), 1) << trace;
    }
}

TEST(DeathManager, TheRagdollTakesThePoseOfEveryLimb) {
    GameRig game;
    DeathRig rig = AddDeathRig(game);
    // The turn makes local and world rotation differ: limb 0 stands at -40 degrees locally but at
    // -25 in the world, and the world rotation is the one compared.
    rig.character.character->GetTransform().SetLocalRotation(QuatFromZDegrees(15.0f));
    RunFrames(game, 1);

    rig.deathManager->OnDeath();

    RagdollPoseManager& pose = *Ragdolls(game)[0]->GetComponent<RagdollPoseManager>();
    for (int part = 0; part < RagdollPoseManager::kPartCount; ++part) {
        SCOPED_TRACE(part);
        const Transform& limb = pose.ragdollParts[static_cast<size_t>(part)]->GetTransform();
        const Quat expected = rig.deathManager->playerParts[static_cast<size_t>(part)]->GetTransform().Rotation();
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped; 1 means equal.
        EXPECT_NEAR(std::abs(glm::dot(limb.Rotation(), expected)), 1.0f, 1e-5f);
        // Positions are the template's, from the spawn point.
        EXPECT_NEAR(limb.LocalPosition().y, 0.1f * static_cast<float>(part), 1e-5f);
    }
}

TEST(DeathManager, TheBodyIsPushedWithTheCharactersVelocityForAFifthOfASecond) {
    struct Case {
        Vec2 velocity;
    };
    // For {20, 5} each step adds (2, 0.5), which ten steps bring to (20, 5). The zero row shows
    // that a body at rest gets no push.
    const Case cases[] = {{{0.0f, 0.0f}}, {{20.0f, 5.0f}}, {{-8.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.x);
        GameRig game;
        DeathRig rig = AddDeathRig(game);
        RunFrames(game, 1);
        rig.character.body->SetVelocity(c.velocity);

        rig.deathManager->OnDeath();
        RagdollPoseManager& pose = *Ragdolls(game)[0]->GetComponent<RagdollPoseManager>();
        EXPECT_EQ(pose.force, c.velocity);
        ASSERT_TRUE(pose.bodyRB2D);
        EXPECT_EQ(pose.bodyRB2D->Object().Name(), "Limb 0");

        // Ten steps of a tenth of the velocity each on a 1 kg body: the
        // character's velocity, and no more after the push is over.
        RunSeconds(game, 0.5);
        EXPECT_NEAR(pose.bodyRB2D->Velocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(pose.bodyRB2D->Velocity().y, c.velocity.y, 1e-3f);
        EXPECT_LE(pose.timeToPush, 1e-5f);
    }
}

TEST(DeathManager, WithoutTheFirstLimbTheTemplatePoseStaysUnpushed) {
    GameRig game;
    DeathRig rig = AddDeathRig(game);
    RunFrames(game, 1);
    rig.character.body->SetVelocity(Vec2(20.0f, 0.0f));
    // Only the first reference is emptied; the other eleven limbs still have a pose that could be
    // copied.
    rig.deathManager->playerParts[0] = Ref<SceneObject>();

    rig.deathManager->OnDeath();
    RunSeconds(game, 0.5);

    RagdollPoseManager& pose = *Ragdolls(game)[0]->GetComponent<RagdollPoseManager>();
    EXPECT_EQ(pose.force, Vec2(0.0f));
    EXPECT_NEAR(pose.bodyRB2D->Velocity().x, 0.0f, 1e-5f);
    // Limb 3 of the character stands at 10 * 3 - 40 = -10 degrees, so an unturned limb here proves
    // that its pose was not copied either.
    const Quat limb = pose.ragdollParts[3]->GetTransform().Rotation();
    EXPECT_NEAR(std::abs(glm::dot(limb, kIdentityRotation)), 1.0f, 1e-5f);
    EXPECT_FALSE(rig.character.character->ActiveSelf()) << "he dies all the same";
}

}  // namespace
}  // namespace lumivar
