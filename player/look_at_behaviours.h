#pragma once

#include "platform/core/game.h"

namespace lumivar {

// The parts of the skeleton that look at something after the animation has
// posed them: the neck and the arm parts while `canLook` allows it (the
// pickaxe trigger switches them), the head always. Each points its part at
// the target's position minus its own, plus `offset`.

// The neck; facing left it looks with the offset (-5, -15, 0), facing right
// with (-5, 0, 0).
class PlayerReachObjectBehaviour : public Behaviour {
public:
    Ref<SceneObject> player;  // scene-set; the character, read for his facing (local scale x exactly 1 or -1)
    Ref<SceneObject> target;  // scene-set
    Vec3 offset{0.0f};        // scene-set; replaced by the facing's offset every frame while looking
    bool canLook = false;     // scene-set; set by the pickaxe trigger

    static void Describe(TypeInfo<PlayerReachObjectBehaviour>& t);
    void OnLateFrame() override;
};

// An arm part; it turns only while the character faces right, facing left
// the arm keeps its animated pose.
class PlayerHandReachObjectBehaviour : public Behaviour {
public:
    Ref<SceneObject> player;  // scene-set; the character, read for his facing
    Ref<SceneObject> target;  // scene-set
    Vec3 offset{0.0f};        // scene-set; written by the pickaxe trigger
    bool canLook = false;     // scene-set; set by the pickaxe trigger

    static void Describe(TypeInfo<PlayerHandReachObjectBehaviour>& t);
    void OnLateFrame() override;

    void SetOffset(float x, float y, float z) { offset = Vec3(x, y, z); }
};

// The head: looks at its target every frame, whatever the facing.
class PlayerHeadLookAt : public Behaviour {
public:
    Ref<SceneObject> target;  // scene-set
    Vec3 offset{0.0f};        // scene-set

    static void Describe(TypeInfo<PlayerHeadLookAt>& t);
    void OnLateFrame() override;
};

}  // namespace lumivar
