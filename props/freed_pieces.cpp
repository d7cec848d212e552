/*
 * Makes one obstacle piece dynamic and excludes its collider from contact with the character's
 * two; the piece's object must carry a collider.
 */
#include "props/freed_pieces.h"

#include "shell/required_component.h"

namespace lumivar {

Collider& FreePiece(RigidBody& piece, Collider& playerCollider, Collider& playerBodyCollider) {
    piece.SetBodyType(BodyType::Dynamic);
    Collider& collider = RequiredComponent<Collider>(piece.Object());
    collider.IgnoreCollision(playerCollider);
    collider.IgnoreCollision(playerBodyCollider);
    return collider;
}

}  // namespace lumivar
