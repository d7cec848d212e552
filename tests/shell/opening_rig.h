/*
 * Builds in code the scene that the opening sequence acts on, with the checkpoint state chosen by
 * the test. The constructor first creates the two managers, outside the scene builder, then loads
 * scene 0, which runs Build and wires every reference. Objects can be looked up as soon as the
 * constructor returns, but it runs no frame itself, so a test has to step the game to set the
 * opening going. The opening and the player manager hold references to the same props, so either
 * one's changes are seen by the other.
 */
#pragma once

#include <memory>
#include <string>

#include "camera_light/camera_follow.h"
#include "camera_light/lumivar_light_follow_player.h"
#include "camera_light/lumivar_light_manager.h"
#include "creatures/raven_fly_away.h"
#include "platform/animation/animation_player.h"
#include "platform/render/camera.h"
#include "player/player_manager.h"
#include "shell/checkpoint_manager.h"
#include "shell/start_sequence.h"
#include "tests/player/player_rig.h"

namespace lumivar::testing {

// The clip has a name and a length but no curves: playing it takes time and can be asked about by
// name, yet moves nothing.
inline ClipHandle NamedClip(const std::string& name, float length = 1.0f) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// State 2 lies at x 100 and state 11 at x 550, so the x alone tells which checkpoint was used.
inline Vec3 OpeningCheckpointPosition(int state) { return Vec3(50.0f * static_cast<float>(state), 1.5f, 0.0f); }

// Scene 0 as far as the opening reaches, built in code: the two managers and
// the ten checkpoint objects, the character (without gravity) with his
// controller, darkness counter and choreography, the light and its
// waypoints, the main camera with its follow and clips, the opening's props,
// the menu's buttons, the controls and the pause menu, and the opening itself.
class OpeningRig {
public:
    // `state` is the checkpoint state the surviving manager holds when the scene is built.
    OpeningRig(GameRig& game, int state, bool skipIntro = false) : game_(game) {
        // skipIntro is captured by value because the parameter is gone by the time of a later
        // reload. The captured rig itself must outlive any load of scene 0.
        game.RegisterScene(0, [this, skipIntro](Game& g, std::string&) {
            Build(g, skipIntro);
            return true;
        });
        std::string error;
        game.BeginBatch();
        SceneObject& manager = game.CreateObject("CheckpointManager");
        manager.SetTag("CheckpointManager");
        // The state is written before the scene is loaded, so whatever reads it while the scene
        // starts finds the test's value.
        manager.AddComponent<CheckpointManager>().checkpointState = state;
        AddMusicManager(game, 0.8f);
        game.FinishBatch();
        // A failed build throws at once, so no test goes on with half a scene.
        if (!game.LoadSceneNow(0, error)) throw std::runtime_error(error);
    }

    // The search includes inactive objects because the controls, the pause menu and the landing
    // dust start hidden. An unknown name is not allowed, since the result is dereferenced.
    SceneObject& Object(const std::string& name) const { return *game_.FindIncludingInactive(name); }
    template <typename T>
    T& Get(const std::string& name) const { return *Object(name).GetComponent<T>(); }
    SceneObject& Character() const { return Object("Character"); }
    Camera& MainCam() const { return Get<Camera>("Main Camera"); }
    CheckpointManager& Checkpoints() const { return *CheckpointManager::checkpointManagerInstance(game_); }

private:
    // Without further arguments the object is active and at the root of the scene.
    SceneObject& Add(Game& g, const std::string& name, SceneObject* parent = nullptr, bool active = true) {
        SceneObject& object = g.CreateObject(name, parent);
        object.SetActive(active);
        return object;
    }

    void Build(Game& g, bool skipIntro) {
        // These are state numbers, not checkpoint numbers: the ten locations run from 2 to 11.
        for (int state = 2; state <= 11; ++state)
            Add(g, CheckpointManager::LocationName(state)).GetTransform().SetPosition(OpeningCheckpointPosition(state));

        CharacterRig character = AddCharacter(g, Vec3(0.0f, 60.0f, 0.0f));
        // Without gravity he stays at height 60 until the opening or a test moves him, so
        // positions do not depend on how many frames have passed.
        character.body->SetGravityScale(0.0f);
        SceneObject& player = *character.character;
        LumivarLightManager& counter = player.AddComponent<LumivarLightManager>();

        SceneObject& light = Add(g, "LumivarLight");
        light.GetTransform().SetPosition(Vec3(5.0f, 5.0f, 0.0f));
        light.AddComponent<AnimationController>();
        LumivarLightFollowPlayer& follow = light.AddComponent<LumivarLightFollowPlayer>();
        follow.target = player.SelfRef();
        follow.childLight = Add(g, "Glow", &light).SelfRef();
        follow.childRay = Add(g, "Ray", &light).SelfRef();
        // The waypoints are named from 1 while the array counts from 0: LL_1 at x 1000 goes into
        // entry 0. All three lie far beyond the last checkpoint's 550, so the light's target
        // cannot be mistaken.
        for (int point = 0; point < 3; ++point) {
            SceneObject& waypoint = Add(g, "LL_" + std::to_string(point + 1));
            waypoint.GetTransform().SetPosition(Vec3(1000.0f * static_cast<float>(point + 1), 10.0f, 0.0f));
            follow.lumivarLightPoints[static_cast<size_t>(point)] = waypoint.SelfRef();
        }
        // Material, sprite and point light all sit on the light object, though it is the
        // character's counter that refers to them.
        counter.lumivarLightParticlesMaterial = light.AddComponent<Material>().SelfRef<Material>();
        counter.lumivarLightSprite = light.AddComponent<SpriteRenderer>().SelfRef<SpriteRenderer>();
        counter.pointLight = light.AddComponent<PointLight2D>().SelfRef<PointLight2D>();

        SceneObject& camera = Add(g, "Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition(Vec3(0.0f, 65.0f, -33.0f));
        // Set explicitly, so that a test has a known starting value to compare a changed view
        // with.
        camera.AddComponent<Camera>().fieldOfView = 60.0f;
        CameraFollow& cameraFollow = camera.AddComponent<CameraFollow>();
        cameraFollow.player = player.SelfRef();
        cameraFollow.target = player.SelfRef();
        AnimationPlayer& cameraClips = camera.AddComponent<AnimationPlayer>();
        cameraClips.AddClip(NamedClip("IncreaseFOV"));
        // At 50 seconds this clip is far longer than the others, so it is still playing while the
        // short ones come to their end.
        cameraClips.AddClip(NamedClip("CameraDescend", 50.0f));

        // The object is made early because the branches, the raven and the dust need it as parent;
        // its component follows at the end, once everything it refers to exists.
        SceneObject& opening = Add(g, "StartSequence");
        SceneObject& branch1 = Add(g, "Branch1", &opening);
        SceneObject& branch2 = Add(g, "Branch2", &opening);
        // Both branches get their own player and source, so breaking one can be checked apart from
        // the other.
        for (SceneObject* branch : {&branch1, &branch2}) {
            branch->AddComponent<AnimationPlayer>().AddClip(NamedClip("Break"));
            branch->AddComponent<AudioSource>().SetClip(AudioClip("crack", 1.0));
        }
        SceneObject& raven = Add(g, "Raven", &opening);
        raven.AddComponent<AnimationPlayer>().AddClip(NamedClip("Flying"));
        raven.AddComponent<AudioSource>().SetClip(AudioClip("caw", 1.0));
        RavenFlyAway& ravenFlight = raven.AddComponent<RavenFlyAway>();
        SceneObject& dust = Add(g, "Dust", &opening);
        SceneObject& title = Add(g, "StartCanvas");
        title.AddComponent<AudioSource>().SetClip(AudioClip("title", 3.0));
        SceneObject& startButton = Add(g, "StartButton");
        SceneObject& menuButton = Add(g, "MenuButton");
        SceneObject& desktopButtons = Add(g, "StartDesktopButtons");
        // Hidden at first, like the pause menu, so that a test can tell when the opening brings it
        // up.
        SceneObject& controls = Add(g, "ControlsCanvas", nullptr, false);
        controls.AddComponent<AnimationController>();
        SceneObject& pause = Add(g, "PauseMenu", nullptr, false);
        SceneObject& ambience = Add(g, "Ambience");
        // Two sources share one object, so a lookup by type does not tell them apart;
        // musicTextures below keeps a reference to each.
        AudioSource& ambience0 = ambience.AddComponent<AudioSource>();
        AudioSource& ambience1 = ambience.AddComponent<AudioSource>();
        SceneObject& landing = Add(g, "LandingDust", nullptr, false);
        SceneObject& wind = Add(g, "Wind");
        wind.AddComponent<AudioSource>().SetClip(AudioClip("wind", 4.0));

        SceneObject& torch = Add(g, "Torch", &player);
        // The offset is local to the character, so the torch moves along with him while it remains
        // his child.
        torch.GetTransform().SetLocalPosition(Vec3(0.5f, 0.5f, 0.0f));
        // A kinematic body is not moved by gravity or contacts, which keeps the torch at its
        // offset until something moves it on purpose.
        torch.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
        torch.AddComponent<AnimationPlayer>().AddClip(NamedClip("Fly"));

        PlayerManager& manager = player.AddComponent<PlayerManager>();
        manager.startSequence = opening.SelfRef();
        manager.lumivarLight = light.SelfRef();
        manager.controlsCanvas = controls.SelfRef();
        manager.cameraFollow = cameraFollow.SelfRef<CameraFollow>();
        manager.rb2d = character.body->SelfRef<RigidBody>();
        manager.branch1 = branch1.SelfRef();
        manager.branch2 = branch2.SelfRef();
        manager.landingParticleEffect = landing.SelfRef();
        manager.torch = torch.SelfRef();
        manager.startDesktopButtons = desktopButtons.SelfRef();
        manager.ravenFlyScript = ravenFlight.SelfRef<RavenFlyAway>();
        manager.windSwoosh = wind.GetComponent<AudioSource>()->SelfRef<AudioSource>();
        // A separate clip, twice as long as the 1 second crack the branches start with, so the two
        // sounds can be told apart.
        manager.branch2BreakFinal = AudioClip("final crack", 2.0);

        // Disabled at first, so the controller cannot animate the opening before something enables
        // it.
        opening.AddComponent<AnimationController>().SetEnabled(false);
        lumivar::StartSequence& sequence = opening.AddComponent<lumivar::StartSequence>();
        // Set while the scene is still being built, so the choice is in place before the first
        // frame.
        sequence.skipIntro = skipIntro;
        sequence.branch1 = branch1.SelfRef();
        sequence.branch2 = branch2.SelfRef();
        sequence.raven = raven.SelfRef();
        sequence.startCanvas = title.SelfRef();
        sequence.startButton = startButton.SelfRef();
        sequence.menuButton = menuButton.SelfRef();
        sequence.player = player.SelfRef();
        sequence.mainCamera = camera.SelfRef();
        sequence.lumivarLight = light.SelfRef();
        sequence.dustParticles = dust.SelfRef();
        sequence.controlsCanvas = controls.SelfRef();
        sequence.pauseMenu = pause.SelfRef();
        // This is the animator that AddCharacter made, so the opening and the character's own
        // scripts work on the same one.
        sequence.playerAnimator = character.animator->SelfRef<AnimationController>();
        sequence.musicTextures = {ambience0.SelfRef<AudioSource>(), ambience1.SelfRef<AudioSource>()};
    }

    // Held by reference only: the test owns the game and must keep it alive longer than the rig.
    GameRig& game_;
};

}  // namespace lumivar::testing
