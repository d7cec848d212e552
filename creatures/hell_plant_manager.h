#pragma once

#include <vector>

#include "platform/core/game.h"

namespace lumivar {

// A group of hell plants that appear, in array order, whenever the character enters.
class HellPlantManager : public Behaviour {
public:
    std::vector<Ref<SceneObject>> hellPlants;  // inactive until shown

    static void Describe(TypeInfo<HellPlantManager>& t);

    void OnTriggerEnter(const Collision& other) override;
};

// Marks a hell plant.
class HellPlant : public Behaviour {
public:
    static void Describe(TypeInfo<HellPlant>&) {}
};

}  // namespace lumivar
