#include <gtest/gtest.h>

#include "camera_light/lumivar_light_follow_player.h"
#include "levels/mine/pickaxe_fall_trigger.h"
#include "levels/mine/pickaxe_look_trigger.h"
#include "levels/mine/player_climb_wagon_trigger.h"
#include "levels/mine/puzzle7_behaviour.h"
#include "levels/mine/puzzle7_lift_trigger.h"
#include "levels/mine/puzzle7_player.h"
#include "platform/physics/box_collider.h"
#include "shell/save_keys.h"
#include "tests/player/player_rig.h"
#include "tests/support/collisions.h"
#include "tests/support/parts.h"
#include "tests/support/timeline.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddGround;
using testing::AddMusicManager;
using testing::AddPart;
using testing::AddSound;
using testing::CharacterRig;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

TEST(PickaxeLook, HeadAndHandsLookWhileHeStaysAndHalfASecondAfterHeLeaves) {
    GameRig game;
    game.BeginBatch();
    PickaxeLookTrigger& look = AddPart<PickaxeLookTrigger>(game, "Pickaxe Look");
    PlayerReachObjectBehaviour& neck = AddPart<PlayerReachObjectBehaviour>(game, "Neck");
    PlayerHandReachObjectBehaviour& upper = AddPart<PlayerHandReachObjectBehaviour>(game, "Upper Arm");
    PlayerHandReachObjectBehaviour& lower = AddPart<PlayerHandReachObjectBehaviour>(game, "Lower Arm");
    for (Behaviour* part : {static_cast<Behaviour*>(&neck), static_cast<Behaviour*>(&upper), static_cast<Behaviour*>(&lower)})
        part->SetEnabled(false);  // their posing is not what this shows
    // The trigger writes canLook and offset straight into these three parts, so the flags can be
    // read even while the parts are disabled.
    look.neckReachObjectBehaviour = neck.SelfRef<PlayerReachObjectBehaviour>();
    look.upperHand = upper.SelfRef<PlayerHandReachObjectBehaviour>();
    look.lowerHand = lower.SelfRef<PlayerHandReachObjectBehaviour>();
    game.FinishBatch();
    RunFrames(game, 1);

    // A touch by anything but the player must leave the flags alone.
    look.OnTriggerStay(Touching("Boar"));
    EXPECT_FALSE(neck.canLook);
    look.OnTriggerStay(Touching("Player"));
    EXPECT_TRUE(neck.canLook && upper.canLook && lower.canLook);
    // The two arm parts get different offsets from the trigger, so swapping upperHand and
    // lowerHand would show here.
    EXPECT_EQ(upper.offset, Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(lower.offset, Vec3(0.0f, -10.0f, 0.0f));

    look.OnTriggerLeave(Touching("Player"));
    // The look ends between 0.45 s and 0.55 s after he leaves; until then all three parts keep
    // looking together.
    RunSeconds(game, 0.45);
    EXPECT_TRUE(neck.canLook && upper.canLook && lower.canLook);
    RunSeconds(game, 0.1);
    EXPECT_FALSE(neck.canLook || upper.canLook || lower.canLook);
}

// Puzzle 7 from the generator's fall to the load of Level 2.
struct Mine {
    CharacterRig character;
    // Plain pointers to parts that live in the game, so a Mine can be used only as long as its
    // GameRig exists.
    MusicManager* music;
    PlayerInteractionManager* inventory;
    AnimationController* puzzleAnimator;
    Puzzle7Behaviour* puzzle;
    PickaxeFallTrigger* fall;
    SceneObject* icon;
    Puzzle7LiftTrigger* lift;
    SceneObject* wagon;
    BoxCollider* wagonCollider;
    PlayerClimbWagonTrigger* climb;
    Puzzle7Player* seat;
    LumivarLightFollowPlayer* light;
};

Mine AddMine(GameRig& game) {
    AddGround(game);
    Mine m{};
    m.character = AddCharacter(game);
    m.music = &AddMusicManager(game);
    // Everything that refers to something else is built in one batch, so the references are in
    // place before any hook of these parts runs.
    game.BeginBatch();
    m.inventory = &AddPart<PlayerInteractionManager>(game, "Inventory");
    SceneObject& puzzle = game.CreateObject("Puzzle 7");
    m.puzzleAnimator = &puzzle.AddComponent<AnimationController>();
    // The animator starts disabled so that the fall trigger can be seen to enable it.
    m.puzzleAnimator->SetEnabled(false);
    m.puzzle = &puzzle.AddComponent<Puzzle7Behaviour>();
    m.light = &AddPart<LumivarLightFollowPlayer>(game, "Lumivar Light");
    m.light->SetEnabled(false);
    m.puzzle->lumivar = m.light->SelfRef<LumivarLightFollowPlayer>();
    // Each pair couples a pointer to a sound field with the name of its source. Only the first
    // entry spells out std::pair; the element type is deduced from it and the bare braces convert
    // to that type, so the first entry has to stay explicit.
    for (auto [field, name] : {std::pair{&Puzzle7Behaviour::lamp1, "lamp 1"}, {&Puzzle7Behaviour::lamp2, "lamp 2"},
                               {&Puzzle7Behaviour::lamp3, "lamp 3"}, {&Puzzle7Behaviour::break1, "break 1"},
                               {&Puzzle7Behaviour::break2, "break 2"}, {&Puzzle7Behaviour::break3, "break 3"}})
        m.puzzle->*field = AddSound(game, name).SelfRef<AudioSource>();

    m.fall = &AddPart<PickaxeFallTrigger>(game, "Pickaxe Fall");
    m.icon = &game.CreateObject("Generator Icon");
    // Hidden until the generator has fallen into reach.
    m.icon->SetActive(false);
    m.fall->puzzle7Animator = m.puzzleAnimator->SelfRef<AnimationController>();
    m.fall->generatorInteractionIcon = m.icon->SelfRef();
    m.fall->fall1 = AddSound(game, "fall 1").SelfRef<AudioSource>();
    m.fall->fall2 = AddSound(game, "fall 2").SelfRef<AudioSource>();
    m.fall->fall3 = AddSound(game, "fall 3").SelfRef<AudioSource>();

    m.lift = &AddPart<Puzzle7LiftTrigger>(game, "Lift Trigger");
    m.lift->puzzle7Animator = m.puzzleAnimator->SelfRef<AnimationController>();
    m.lift->playerInteraction = m.inventory->SelfRef<PlayerInteractionManager>();
    m.lift->elevatorSound = AddSound(game, "elevator").SelfRef<AudioSource>();

    m.wagon = &game.CreateObject("Mine Wagon");
    m.wagon->GetTransform().SetPosition(Vec3(20.0f, 1.0f, 0.0f));
    m.wagonCollider = &m.wagon->AddComponent<BoxCollider>();
    m.climb = &m.wagon->AddComponent<PlayerClimbWagonTrigger>();
    m.climb->wagonSound = AddSound(game, "wagon").SelfRef<AudioSource>();
    m.climb->playerWagonTouch = AddSound(game, "wagon touch").SelfRef<AudioSource>();
    m.climb->wagon1 = AddSound(game, "wagon 1").SelfRef<AudioSource>();
    m.climb->wagon2 = AddSound(game, "wagon 2").SelfRef<AudioSource>();

    // The seat sits on the character's own object, because that object is the one it later makes a
    // child of the wagon.
    m.seat = &m.character.character->AddComponent<Puzzle7Player>();
    m.seat->wagon = m.wagon->SelfRef();
    m.seat->puzzle7Animator = m.puzzleAnimator->SelfRef<AnimationController>();
    game.FinishBatch();
    // Lets the start-up frames pass before a test acts or measures time.
    RunSeconds(game, 0.5);
    return m;
}

// Touching alone carries no link to the rig's character. The climb trigger acts on the animator,
// controller and body of whoever touched it, so the collision has to refer to the real object.
Collision TouchingCharacter(const CharacterRig& character) {
    Collision c = Touching("Player");
    c.object = character.character->SelfRef();
    return c;
}

TEST(Puzzle7, TheGeneratorFallsIntoReachAndStartsOnceInstalled) {
    GameRig game;
    Mine m = AddMine(game);
    m.fall->OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(m.puzzleAnimator->Enabled()) << "only the generator's fall";

    m.fall->OnTriggerEnter(Touching("MineGenerator"));
    EXPECT_TRUE(m.puzzleAnimator->Enabled());
    EXPECT_TRUE(m.icon->ActiveSelf());
    EXPECT_TRUE(m.fall->fall3->IsPlaying());
    // Of the fall sounds, fall3 starts with the entry itself, while fall1 follows between 0.65 s
    // and 0.75 s later and fall2 is playing by then.
    RunSeconds(game, 0.65);
    EXPECT_FALSE(m.fall->fall1->IsPlaying());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(m.fall->fall1->IsPlaying() && m.fall->fall2->IsPlaying());

    m.puzzle->EnableGenerator();
    EXPECT_TRUE(m.puzzleAnimator->IsTriggerSet("Generator"));
    EXPECT_TRUE(m.puzzle->lamp1->IsPlaying() && m.puzzle->lamp2->IsPlaying() && m.puzzle->lamp3->IsPlaying());
}

TEST(Puzzle7, TheLiftStartsOnlyOnAnEntryWithTheGeneratorInstalledAndOnlyOnce) {
    GameRig game;
    Mine m = AddMine(game);
    m.puzzleAnimator->SetEnabled(true);  // as the pickaxe's fall leaves it
    m.lift->OnTriggerEnter(Touching("Player"));
    m.inventory->playerInstalledGenerator = true;
    RunSeconds(game, 1.0);
    EXPECT_FALSE(m.puzzleAnimator->IsTriggerSet("Lift")) << "the early entry is not remembered";

    m.lift->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(m.puzzleAnimator->IsTriggerSet("Lift"));
    EXPECT_TRUE(m.lift->elevatorSound->IsPlaying());
    RunSeconds(game, 2.45);
    EXPECT_TRUE(m.lift->elevatorSound->IsPlaying());
    RunSeconds(game, 0.1);
    EXPECT_FALSE(m.lift->elevatorSound->IsPlaying());

    m.puzzleAnimator->ResetTrigger("Lift");
    m.lift->OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(m.puzzleAnimator->IsTriggerSet("Lift"));
    EXPECT_EQ(m.lift->elevatorSound->StartCount(), 1u);
}

TEST(Puzzle7, TheWagonTakesHimInChangesTheMusicAndLoadsLevel2FromItsBeginning) {
    GameRig game;
    int loads = 0;
    game.RegisterScene(0, [](Game&, std::string&) { return true; });
    game.RegisterScene(1, [&loads](Game&, std::string&) {
        ++loads;
        return true;
    });
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(0, error));
    game.Prefs().SetInt(save_keys::kLevel2Checkpoint, 3);
    Mine m = AddMine(game);
    m.puzzleAnimator->SetEnabled(true);  // as the pickaxe's fall leaves it
    for (int slot = 0; slot <= kLevel2LoopSlot; ++slot) m.music->Slot(slot)->Play();
    m.music->Slot(kLevel2LoopSlot)->SetVolume(0.0f);
    m.character.body->SetVelocity(Vec2(15.0f, 0.0f));

    m.climb->OnContactBegin(Touching("Boar"));
    EXPECT_TRUE(m.wagonCollider->Enabled());

    m.climb->OnContactBegin(TouchingCharacter(m.character));
    EXPECT_TRUE(m.character.animator->IsTriggerSet("Puzzle7"));
    EXPECT_FALSE(m.character.controller->Enabled());
    EXPECT_TRUE(m.character.body->IsKinematic());
    EXPECT_EQ(m.character.body->Velocity(), Vec2(0.0f, 0.0f));
    EXPECT_FALSE(m.wagonCollider->Enabled()) << "the touch cannot happen again";
    EXPECT_TRUE(m.climb->playerWagonTouch->IsPlaying());

    const Ref<AudioSource> loop = m.music->Slot(kLevel2LoopSlot);
    testing::ExpectTimeline(game, {
        {1.0, "wagon 1", [&] { return m.climb->wagon1->IsPlaying(); }},
        {2.0, "wagon 2", [&] { return m.climb->wagon2->IsPlaying(); }},
        {3.0, "the wagon", [&] { return m.climb->wagonSound->IsPlaying(); }},
        {5.0, "the Level 2 loop", [&] { return loop->Volume() > 0.0f; }},
    });
    RunSeconds(game, 3.0);
    EXPECT_NEAR(loop->Volume(), 0.5f, 1e-4f) << "half volume 8 s after the touch";
    for (int slot = 0; slot < kLevel2LoopSlot; ++slot) EXPECT_FLOAT_EQ(m.music->Slot(slot)->Volume(), 0.0f) << slot;

    m.seat->MovePlayerInWagon();
    EXPECT_EQ(m.character.character->GetTransform().Parent(), &m.wagon->GetTransform());
    EXPECT_EQ(m.character.character->GetTransform().LocalPosition(), Vec3(0.0f));
    EXPECT_TRUE(m.puzzleAnimator->IsTriggerSet("Wagon"));

    m.light->SetEnabled(true);
    m.puzzle->StopLumivarLight();
    EXPECT_FALSE(m.light->Enabled());
    EXPECT_TRUE(m.puzzle->break1->IsPlaying() && m.puzzle->break2->IsPlaying() && m.puzzle->break3->IsPlaying());

    m.puzzle->LoadNextLevel();
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel2Checkpoint, -1), 0);
    RunFrames(game, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(game.ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace lumivar
