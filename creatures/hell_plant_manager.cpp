/*
 * Activates each listed plant when the character enters the trigger; with an empty list an entry
 * does nothing.
 */
#include "creatures/hell_plant_manager.h"

namespace lumivar {

void HellPlantManager::Describe(TypeInfo<HellPlantManager>& t) { t.Field("hellPlants", &HellPlantManager::hellPlants); }

void HellPlantManager::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    for (const Ref<SceneObject>& plant : hellPlants) plant->SetActive(true);
}

}  // namespace lumivar
