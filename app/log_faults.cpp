#include "app/log_faults.h"

namespace lumivar {

bool IsFaultLine(std::string_view message) {
    static constexpr std::string_view kChatter[] = {
        "Yeah Baby!", "ragdoll '", "RightButtonPressed", "LeftButtonPressed",
        "audio source not played: object 'MusicManager/Slot 8' AudioSource is disabled or inactive"};
    for (const std::string_view known : kChatter)
        if (message.find(known) != std::string_view::npos) return false;
    const bool bareNumber = !message.empty() && message.find_first_not_of("-0123456789.e") == std::string_view::npos;
    return !bareNumber;
}

}  // namespace lumivar
