#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Keeps the main camera at an offset from a followed transform with
// critically damped smoothing, mirroring the sideways offset while the
// followed character faces left. Runs after every frame's updates.
class CameraFollow : public Behaviour {
public:
    Ref<SceneObject> player;             // scene-set; its local scale (-1, 1, 1) mirrors the offset's x
    Ref<SceneObject> target;             // scene-set; the transform followed, usually the player's
    float smoothTime = 0.3f;             // seconds to settle on the goal
    Vec3 cameraOffset{0.0f, 5.0f, -33.0f};  // in the target's local space
    Vec3 velocity{0.0f};                 // smoothing velocity kept between frames (also while disabled)

    static void Describe(TypeInfo<CameraFollow>& t);

    void OnLateFrame() override;

    void SetFoxOffset();     // offset (40, 8, 0)
    void SetPlayerOffset();  // offset (0, 5, -33)

    // The point the camera moves toward this frame.
    Vec3 GoalPosition() const;
};

}  // namespace lumivar
