/*
 * Ends the free ride when an object tagged "Wagon" enters: the body is halted, its animator gets
 * "Fall", the camera is retargeted and three colliders go off.
 */
#include "props/wagon_slope_trigger.h"

#include "camera_light/camera_follow.h"

namespace lumivar {

void WagonSlopeTrigger::Describe(TypeInfo<WagonSlopeTrigger>& t) {
    t.Field("wagonRB2D", &WagonSlopeTrigger::wagonRB2D);
    t.Field("wagonAnimator", &WagonSlopeTrigger::wagonAnimator);
    t.Field("player", &WagonSlopeTrigger::player);
    t.Field("cameraFollow", &WagonSlopeTrigger::cameraFollow);
    t.Field("wagon", &WagonSlopeTrigger::wagon);
    t.Field("wheel1", &WagonSlopeTrigger::wheel1);
    t.Field("wheel2", &WagonSlopeTrigger::wheel2);
}

void WagonSlopeTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Wagon")) return;

    // Velocity is cleared first because a kinematic body goes on moving at the velocity it has,
    // which would add drift to the fall animation.
    wagonRB2D->SetVelocity(Vec2(0.0f));
    wagonRB2D->SetGravityScale(0.0f);
    wagonRB2D->SetBodyType(BodyType::Kinematic);
    wagonAnimator->SetTrigger("Fall");

    cameraFollow->target = player;
    cameraFollow->player = player;

    wagon->SetEnabled(false);
    wheel1->SetEnabled(false);
    wheel2->SetEnabled(false);
}

}  // namespace lumivar
