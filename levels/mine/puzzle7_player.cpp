/*
 * Makes this object a child of the wagon, so that it moves along with it, and starts the wagon's
 * animation.
 */
#include "levels/mine/puzzle7_player.h"

namespace lumivar {

void Puzzle7Player::Describe(TypeInfo<Puzzle7Player>& t) {
    t.Field("wagon", &Puzzle7Player::wagon);
    t.Field("puzzle7Animator", &Puzzle7Player::puzzle7Animator);
    t.Operation("MovePlayerInWagon", &Puzzle7Player::MovePlayerInWagon);
}

void Puzzle7Player::MovePlayerInWagon() {
    GetTransform().SetParent(&wagon->GetTransform(), true);
    // The position is relative to the parent, so the wagon must already be the parent here.
    GetTransform().SetLocalPosition(Vec3(0.0f));
    puzzle7Animator->SetTrigger("Wagon");
}

}  // namespace lumivar
