#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

// On the chapter-title canvas: once the title has been shown, the
// character's frozen pose plays on (PlayerManager.PauseAnimation froze it).
class CanvasTrigger : public Behaviour {
public:
    Ref<AnimationController> playerAnimator;  // scene-set; the character's
    Ref<SceneObject> chapter1Text;            // scene-set; the chapter title

    static void Describe(TypeInfo<CanvasTrigger>& t);

    void ResumeAnimation();  // animation event at the end of the title
};

}  // namespace lumivar
