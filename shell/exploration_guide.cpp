#include "shell/exploration_guide.h"


namespace lumivar {

void ExplorationGuide::Describe(TypeInfo<ExplorationGuide>& t) {
    t.Field("requiredTriggers", &ExplorationGuide::requiredTriggers);
    t.Field("requiredTriggersUp", &ExplorationGuide::requiredTriggersUp);
    t.Field("requiredTriggersLeft", &ExplorationGuide::requiredTriggersLeft);
    t.Field("longestSetPiece", &ExplorationGuide::longestSetPiece);
    t.Field("stretchSeconds", &ExplorationGuide::stretchSeconds);
}

void ExplorationGuide::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    if (longestSetPiece <= 0.0f)
        errors.push_back(file + ": object '" + Object().Path() + "': field 'longestSetPiece': must be above 0");
    if (stretchSeconds <= 0.0f)
        errors.push_back(file + ": object '" + Object().Path() + "': field 'stretchSeconds': must be above 0");
}

}  // namespace lumivar
