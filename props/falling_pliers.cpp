/*
 * Three operations, callable by name, each play one sound, and the landing also shows an effect.
 * No state is kept and no order is enforced, so the caller alone decides the timing.
 */
#include "props/falling_pliers.h"

namespace lumivar {

void FallingPliers::Describe(TypeInfo<FallingPliers>& t) {
    t.Field("pliersEffect", &FallingPliers::pliersEffect);
    t.Field("pliersFallSound", &FallingPliers::pliersFallSound);
    t.Field("hatchOpenSound", &FallingPliers::hatchOpenSound);
    t.Field("hatchCloseSound", &FallingPliers::hatchCloseSound);
    t.Operation("PliersFallOnGround", &FallingPliers::PliersFallOnGround);
    t.Operation("GirlOpenHatch", &FallingPliers::GirlOpenHatch);
    t.Operation("GirlCloseHatch", &FallingPliers::GirlCloseHatch);
}

void FallingPliers::PliersFallOnGround() {
    // This class never hides the effect again once it is shown.
    pliersEffect->SetActive(true);
    pliersFallSound->Play();
}

void FallingPliers::GirlOpenHatch() { hatchOpenSound->Play(); }

void FallingPliers::GirlCloseHatch() { hatchCloseSound->Play(); }

}  // namespace lumivar
