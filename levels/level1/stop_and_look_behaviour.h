#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class CameraFollow;
class PlayerController;

// A title moment: at a marked spot rubble starts to fall, dust bursts up,
// the character stops and looks up, the camera follows only slowly, and the
// logo and then the release date appear. Control is never given back: the
// moment ends the stretch it stands in. No once-guard: another entry
// repeats it over the already shown objects.
class StopAndLookBehaviour : public Behaviour {
public:
    static constexpr float kSlowSmoothTime = 2.0f;

    Ref<PlayerController> playerController;   // scene-set; disabled, its flags left as they are
    Ref<AnimationController> playerAnimator;  // scene-set; "Look Up", "Speed"
    Ref<CameraFollow> cameraFollow;           // scene-set; slowed
    std::vector<Ref<RigidBody>> rubble;       // scene-set; not simulated until the moment
    Ref<SceneObject> impactParticle;          // scene-set; dust, inactive until the moment
    Ref<SceneObject> logoText;                // scene-set; inactive until shown, 3 s after the entry
    Ref<SceneObject> releaseDateText;         // scene-set; inactive until shown, 2 s after the logo

    static void Describe(TypeInfo<StopAndLookBehaviour>& t);

    void OnTriggerEnter(const Collision& other) override;

    Sequence EnableLogoText();
};

}  // namespace lumivar
