#pragma once

namespace lumivar {

class TypeRegistry;

// RigidBody, Collider (the base: "@id:Collider" finds any of the three),
// BoxCollider, CircleCollider, PolygonCollider and HingeJoint.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace lumivar
