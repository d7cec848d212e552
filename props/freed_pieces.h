#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// What the rolling stone and the barricade do to each piece of an obstacle
// that falls apart: its body falls (dynamic), and its collider no longer
// meets the character's two colliders, so the pieces pass through him and
// still land on everything else. Returns the piece's collider.
Collider& FreePiece(RigidBody& piece, Collider& playerCollider, Collider& playerBodyCollider);

}  // namespace lumivar
