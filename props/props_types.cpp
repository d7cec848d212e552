#include "props/props_types.h"

#include "platform/core/reflection.h"
#include "props/grass.h"
#include "props/grass_collider.h"
#include "props/poly_wobbler.h"
#include "props/rope_bridge.h"
#include "props/rope_controller.h"

namespace lumivar {

void RegisterPropsTypes(TypeRegistry& types) {
    types.Register<RopeController>("RopeController");
    types.Register<Grass>("Grass");
    types.Register<GrassCollider>("GrassCollider");
    types.Register<PolyWobbler>("PolyWobbler");
    types.Register<RopeBridge>("RopeBridge");
}

}  // namespace lumivar
