/*
 * Registers the physics components with the type registry by name, so that they can be found by
 * it; the three shapes are registered with Collider as their base, after Collider itself has been
 * registered.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/reflection.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<RigidBody>("RigidBody");
    types.Register<Collider>("Collider");
    types.Register<BoxCollider, Collider>("BoxCollider");
    types.Register<CircleCollider, Collider>("CircleCollider");
    types.Register<PolygonCollider, Collider>("PolygonCollider");
    types.Register<HingeJoint>("HingeJoint");
}

}  // namespace lumivar
