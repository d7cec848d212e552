/*
 * Sets the character's animator back to normal speed and hides the title object in the same call,
 * triggered through a registered operation.
 */
#include "shell/canvas_trigger.h"

namespace lumivar {

void CanvasTrigger::Describe(TypeInfo<CanvasTrigger>& t) {
    t.Field("playerAnimator", &CanvasTrigger::playerAnimator);
    t.Field("chapter1Text", &CanvasTrigger::chapter1Text);
    t.Operation("ResumeAnimation", &CanvasTrigger::ResumeAnimation);
}

void CanvasTrigger::ResumeAnimation() {
    playerAnimator->speed = 1.0f;
    chapter1Text->SetActive(false);
}

}  // namespace lumivar
