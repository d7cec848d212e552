/*
 * Both behaviours remove the whole object they sit on, one on request and the other on a timer
 * started at creation.
 */
#include "props/self_removal.h"

namespace lumivar {

void DestroyObject::Describe(TypeInfo<DestroyObject>& t) {
    t.Operation("SelfDestruct", &DestroyObject::SelfDestruct);
}

void DestroyObject::SelfDestruct() { GetGame().Destroy(Object()); }

void DestroyParticleSystem::Describe(TypeInfo<DestroyParticleSystem>&) {}

void DestroyParticleSystem::OnCreate() { GetGame().Destroy(Object(), kLifetimeSeconds); }

}  // namespace lumivar
