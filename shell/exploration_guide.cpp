#include "shell/exploration_guide.h"

#include "platform/physics/collider.h"

namespace lumivar {

void ExplorationGuide::Describe(TypeInfo<ExplorationGuide>& t) {
    t.Field("requiredTriggers", &ExplorationGuide::requiredTriggers);
    t.Field("requiredTriggersUp", &ExplorationGuide::requiredTriggersUp);
    t.Field("requiredTriggersLeft", &ExplorationGuide::requiredTriggersLeft);
    t.Field("longestSetPiece", &ExplorationGuide::longestSetPiece);
    t.Field("stretchSeconds", &ExplorationGuide::stretchSeconds);
}

namespace {

bool HasTriggerCollider(const SceneObject& object) {
    std::vector<Collider*> colliders;
    object.GetComponents(colliders);
    for (const Collider* collider : colliders)
        if (collider->IsTrigger()) return true;
    return false;
}

}  // namespace

void ExplorationGuide::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    const std::pair<const char*, const std::vector<Ref<SceneObject>>*> lists[] = {
        {"requiredTriggers", &requiredTriggers},
        {"requiredTriggersUp", &requiredTriggersUp},
        {"requiredTriggersLeft", &requiredTriggersLeft}};
    for (const auto& [field, list] : lists) {
        for (const Ref<SceneObject>& trigger : *list) {
            const SceneObject* object = trigger.Get();
            if (object == nullptr) {
                errors.push_back(file + ": object '" + Object().Path() + "': field '" + field +
                                 "': names no object (a required trigger is missing)");
            } else if (!HasTriggerCollider(*object)) {
                errors.push_back(file + ": object '" + Object().Path() + "': field '" + field + "': '" +
                                 object->Path() + "' has no trigger collider to enter");
            }
        }
    }
    if (longestSetPiece <= 0.0f)
        errors.push_back(file + ": object '" + Object().Path() + "': field 'longestSetPiece': must be above 0");
    if (stretchSeconds <= 0.0f)
        errors.push_back(file + ": object '" + Object().Path() + "': field 'stretchSeconds': must be above 0");
}

}  // namespace lumivar
