/*
 * Builds the scene around the demon convoy for the Level 3 tests. MakeConvoy assembles the fox,
 * the human character, the convoy with its carrier, the weather and the canvases, and wires them
 * all into one Puzzle3SwordBehaviour. AddDemon can then add a demon that refers to pieces of that
 * rig, so it needs a finished ConvoyRig. The small helpers open and close their own batches or use
 * none, and are called before the larger batch begins. The rigs hold plain pointers to objects the
 * game owns.
 */
#pragma once

#include <memory>

#include "creatures/demon_controller.h"
#include "levels/level3_4/puzzle3_sword_behaviour.h"
#include "platform/animation/animation_clip.h"
#include "tests/creatures/fox_rig.h"

namespace lumivar::testing {

// A clip of its own length with nothing in it, for players that only need to be playing.
inline ClipHandle SilentClip(const char* name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// Adds the clip without playing it, so a later IsPlaying() shows that the tested code started it.
// It opens and finishes a batch of its own, and its callers here use it outside any other batch.
inline AnimationPlayer& AddPlayer(Game& game, const char* name, const char* clip, float length) {
    game.BeginBatch();
    SceneObject& object = game.CreateObject(name);
    AnimationPlayer& player = object.AddComponent<AnimationPlayer>();
    player.AddClip(SilentClip(clip, length));
    game.FinishBatch();
    return player;
}

// The Level 3 pieces around the demon convoy: the fox on the ground running
// right, the human character inactive, the convoy carrier 100 units on, the
// weather, both canvases, the overlay and the camera on the fox.
struct ConvoyRig {
    FoxRig fox;
    CharacterRig character;
    MusicManager* music;
    SceneObject* carrier;
    AnimationPlayer* convoy;
    AnimationPlayer* overlay;
    SceneObject* snow;
    SceneObject* fog;
    SceneObject* cameraFog;
    SceneObject* foxCanvas;
    SceneObject* playerCanvas;
    SceneObject* transition;
    CameraFollow* follow;
    Puzzle3SwordBehaviour* sword;
};

// The starting state is given explicitly, because the tests look for a change from it.
inline SceneObject& AddObject(Game& game, const char* name, bool active) {
    SceneObject& object = game.CreateObject(name);
    object.SetActive(active);
    return object;
}

// Creates everything the sword behaviour refers to first, then the camera and the behaviour in a
// last batch where the references are set. No frame is run here: a caller runs the first one
// itself and can observe what it changes.
inline ConvoyRig MakeConvoy(GameRig& game) {
    ConvoyRig rig{};
    rig.music = &AddMusicManager(game);
    AddGround(game);
    rig.fox = AddFox(game);
    rig.character = AddCharacter(game, Vec3(-20.0f, 1.5f, 0.0f));
    // He is built complete and then switched off, so his components exist for the references below
    // while he is absent until RelocatePlayer.
    rig.character.character->SetActive(false);
    rig.convoy = &AddPlayer(game, "Demon Convoy", "Demon Convoy", 20.0f);
    rig.overlay = &AddPlayer(game, "UI Panel", "Panel", 1.0f);
    // A child of the convoy's object, so it moves along when the convoy does. Its position is set
    // in world space, at x = 100.
    rig.carrier = &game.CreateObject("Carried Place", &rig.convoy->Object());
    rig.carrier->GetTransform().SetPosition(Vec3(100.0f, 4.0f, 0.0f));
    rig.snow = &AddObject(game, "Blizzard Snow", false);
    // Snow and camera fog start off but the blizzard fog starts on, so a test can tell that the
    // first frame switches the fog off.
    rig.fog = &AddObject(game, "Blizzard Fog", true);
    rig.cameraFog = &AddObject(game, "Camera Fog", false);
    rig.foxCanvas = &AddObject(game, "Fox Canvas", true);
    rig.playerCanvas = &AddObject(game, "Player Canvas", false);
    rig.transition = &AddObject(game, "Transition Canvas", false);

    game.BeginBatch();
    SceneObject& camera = game.CreateObject("Main Camera");
    rig.follow = &camera.AddComponent<CameraFollow>();
    rig.follow->player = rig.fox.fox->SelfRef();
    rig.follow->target = rig.fox.fox->SelfRef();
    rig.follow->SetFoxOffset();
    // The behaviour sits on an object of its own, so it stays active while the character is
    // inactive.
    SceneObject& holder = game.CreateObject("Puzzle 3");
    Puzzle3SwordBehaviour& sword = holder.AddComponent<Puzzle3SwordBehaviour>();
    sword.player = rig.character.character->SelfRef();
    sword.blizzardSnow = rig.snow->SelfRef();
    sword.blizzardFog = rig.fog->SelfRef();
    sword.blizzardCameraFog = rig.cameraFog->SelfRef();
    sword.foxCanvas = rig.foxCanvas->SelfRef();
    sword.playerCanvas = rig.playerCanvas->SelfRef();
    sword.playerController = rig.character.controller->SelfRef<PlayerController>();
    sword.relocatePoint = rig.carrier->SelfRef();
    sword.UIPanelAnimation = rig.overlay->SelfRef<AnimationPlayer>();
    sword.demonConvoy = rig.convoy->SelfRef<AnimationPlayer>();
    sword.playerAnimator = rig.character.animator->SelfRef<AnimationController>();
    sword.cameraFollow = rig.follow->SelfRef<CameraFollow>();
    rig.sword = &sword;
    game.FinishBatch();
    return rig;
}

struct DemonRig {
    DemonController* demon;
    RigidBody* body;
    AnimationController* animator;
    AudioSource* hit;
};

// The demon at `x`, kinematic, its trigger 2 by 2 units.
inline DemonRig AddDemon(GameRig& game, ConvoyRig& rig, float x) {
    // The demon refers to the fox, the transition canvas and the sword behaviour of the given rig,
    // so MakeConvoy must have run for the same game.
    game.BeginBatch();
    SceneObject& object = game.CreateObject("Demon");
    object.GetTransform().SetPosition(Vec3(x, 1.0f, 0.0f));
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetBodyType(BodyType::Kinematic);
    BoxCollider& reach = object.AddComponent<BoxCollider>();
    // With no offset set, the trigger covers x - 1 to x + 1 and heights 0 to 2, as the demon
    // stands at height 1.
    reach.SetSize(Vec2(2.0f, 2.0f));
    reach.SetTrigger(true);
    AnimationController& animator = object.AddComponent<AnimationController>();
    AudioSource& hit = object.AddComponent<AudioSource>();
    hit.SetClip(AudioClip("hit fox", 1.0));
    DemonController& demon = object.AddComponent<DemonController>();
    demon.foxAnimator = rig.fox.animator->SelfRef<AnimationController>();
    demon.foxController = rig.fox.controller->SelfRef<FoxController>();
    demon.transitionCanvas = rig.transition->SelfRef();
    demon.fox = rig.fox.fox->SelfRef();
    demon.puzzle3Script = rig.sword->SelfRef<Puzzle3SwordBehaviour>();
    demon.hitFoxSound = hit.SelfRef<AudioSource>();
    game.FinishBatch();
    // Positional initialisation: the order must match the fields of DemonRig.
    return {&demon, &body, &animator, &hit};
}

}  // namespace lumivar::testing
