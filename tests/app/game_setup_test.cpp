/*
 * Checks what CreateGame builds from a GameSetup: which scenes it registers for a content folder,
 * and which modules and component types the game has. One test uses a temporary folder with tiny
 * scenes, the other the content the game ships with. Both start from QuietSetup, so the machine's
 * environment variables play no part.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/script_player.h"
#include "platform/ui/ui_system.h"
#include "platform/content/content_rules.h"
#include "platform/system/system_module.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using testing_app::TempFolder;
using testing_app::WriteText;

// Answers every environment lookup with "not set" and leaves all other settings at their defaults,
// the content root among them.
GameSetup QuietSetup() {
    GameSetup setup;
    setup.environment = [](std::string_view) { return std::nullopt; };
    return setup;
}

// The gap at 1 is deliberate: scene 2 must be found even though scene 1 is absent, so registration
// may not stop at the first missing number.
TEST(GameSetup, RegistersTheScenesWhoseFilesExist) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "scenes");
    WriteText(folder / "scenes/0.json", R"({"objects": []})");
    WriteText(folder / "scenes/2.json", R"({"objects": []})");
    GameSetup setup = QuietSetup();
    setup.contentRoot = folder.Path().string();

    const std::unique_ptr<Game> game = CreateGame(setup);
    EXPECT_EQ(game->ContentRoot(), setup.contentRoot);
    EXPECT_TRUE(game->HasScene(0));
    EXPECT_FALSE(game->HasScene(1));
    EXPECT_TRUE(game->HasScene(2));
    EXPECT_FALSE(game->HasScene(3));
    std::string error;
    // Loading goes further than HasScene: the registered file must also be found and parsed.
    EXPECT_TRUE(game->LoadSceneNow(2, error)) << error;
}

TEST(GameSetup, ShippedStartSceneLoadsWithEveryLayerWired) {
    const std::unique_ptr<Game> game = CreateGame(QuietSetup());
    EXPECT_NE(game->FindModule<SystemModule>(), nullptr);
    EXPECT_NE(game->FindModule<AudioSystem>(), nullptr);
    EXPECT_NE(game->FindModule<ContentRules>(), nullptr);
    EXPECT_NE(game->FindModule<InputSystem>(), nullptr);
    EXPECT_NE(game->FindModule<UiSystem>(), nullptr);
    EXPECT_NE(game->FindModule<PhysicsWorld>(), nullptr);
    EXPECT_NE(game->FindModule<AnimationSystem>(), nullptr);
    // No input script is set here, and FindModule answers a missing module with null.
    EXPECT_EQ(game->FindModule<ScriptPlayer>(), nullptr);  // only with a script
    // These are the names scene files use for their components, looked up as text.
    for (const char* type : {"AudioSource", "AudioListener", "Camera", "SpriteRenderer", "Button", "Slider", "Canvas",
                             "BoxCollider", "RigidBody", "AnimationController", "AnimationPlayer", "MusicManager",
                             "CheckpointManager", "PlayerController", "CameraFollow"})
        EXPECT_NE(game->Types().Find(type), nullptr) << type;

    std::string error;
    // Asserted, since the camera and listener checks need a loaded scene.
    ASSERT_TRUE(game->LoadSceneNow(0, error)) << error;
    EXPECT_NE(game->FindWithTag("MainCamera"), nullptr);
    EXPECT_EQ(game->FindModule<AudioSystem>()->LiveListenerCount(), 1);
}

}  // namespace
}  // namespace lumivar
