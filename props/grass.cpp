/*
 * CheckCollisions receives a body and starts a loop that samples its position every frame. The
 * loop copies the side flags, works out whether the body moved and lets AnimateGrass combine both
 * into the animator's bools. Starting and stopping both end earlier sequences first, because all
 * loops would share the same position fields.
 */
#include "props/grass.h"

#include "platform/core/math.h"
#include "props/grass_collider.h"

namespace lumivar {

namespace {
// Squared so that the loop can compare it with a dot product and needs no square root.
constexpr float kMovingSquaredDistance = kVectorEpsilon * kVectorEpsilon;  // closer counts as standing still
}

void Grass::Describe(TypeInfo<Grass>& t) {
    t.Field("leftCollider", &Grass::leftCollider);
    t.Field("rightCollider", &Grass::rightCollider);
    t.Operation("StopCheckCollisions", &Grass::StopCheckCollisions);
    t.Operation("AnimateGrass", &Grass::AnimateGrass);
}

void Grass::OnCreate() {
    if (AnimationController* own = GetComponent<AnimationController>()) animator = own->SelfRef<AnimationController>();
}

void Grass::CheckCollisions(Ref<RigidBody> rigidboddy) {
    StopAllSequences();
    StartSequence("CheckCollisionsLoop", CheckCollisionsLoop(rigidboddy));
}

void Grass::StopCheckCollisions() {
    StopAllSequences();
    // The next loop's first step then measures from the origin: a body at (3, 4, 0) gives 25 and
    // counts as moving for that step.
    lastPos = Vec3(0.0f);
    currentPos = Vec3(0.0f);
    // Clearing this is enough to turn both bools off, whatever the side flags still hold.
    collisionIsMoving = false;
    AnimateGrass();
}

void Grass::AnimateGrass() {
    animator->SetBool("right", rightSideTouched && collisionIsMoving);
    animator->SetBool("left", leftSideTouched && collisionIsMoving);
}

Sequence Grass::CheckCollisionsLoop(Ref<RigidBody> rigidboddy) {
    for (;;) {
        // A body destroyed inside the tuft reports no leave that names a
        // body, so the loop itself lets the grass come to rest.
        if (!rigidboddy) {
            StopCheckCollisions();
            // The loop must end here, since the lines below use the body that is gone.
            co_return;
        }

        leftSideTouched = leftCollider->isTriggerd;
        rightSideTouched = rightCollider->isTriggerd;
        currentPos = rigidboddy->GetTransform().Position();
        const Vec3 moved = currentPos - lastPos;
        collisionIsMoving = glm::dot(moved, moved) >= kMovingSquaredDistance;
        lastPos = currentPos;
        AnimateGrass();
        co_await NextFrame{};
    }
}

}  // namespace lumivar
