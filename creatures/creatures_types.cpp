#include "creatures/creatures_types.h"

#include "creatures/hell_plant_manager.h"
#include "creatures/miner_behaviour.h"

namespace lumivar {

void RegisterCreaturesTypes(TypeRegistry& types) {
    types.Register<MinerBehaviour>("MinerBehaviour");
    types.Register<HellPlantManager>("HellPlantManager");
    types.Register<HellPlant>("HellPlant");
}

}  // namespace lumivar
