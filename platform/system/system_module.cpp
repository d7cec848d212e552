/*
 * Ties the preference store, the display and the application to the game's frame loop and trace.
 * Construction loads the preferences and then installs observers that turn later writes, cursor
 * changes and quit requests into trace events; the end of each frame starts a save.
 */
#include "platform/system/system_module.h"

#include <charconv>
#include <stdexcept>

#include "platform/core/game.h"

namespace lumivar {

namespace {

// A float preference as the player would write it: the shortest digits that
// read back as the same float (0.1, not 0.100000001490116).
double ShortestFloat(double value) {
    char digits[32];
    // The value began as a float and was widened on its way here, so narrowing it restores that
    // exact float. Formatting the double instead would bring out the extra digits.
    const float f = static_cast<float>(value);
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, f);
    double shortest = value;
    if (error == std::errc()) std::from_chars(digits, end, shortest);
    return shortest;
}

}  // namespace

SystemModule::SystemModule(Game& game, std::filesystem::path preferencePath, const EnvironmentLookup& environment)
    : preferences_(std::move(preferencePath), game.Log()), display_(environment) {
    preferences_.Load();
    Trace& trace = game.GetTrace();
    // The observers hold the trace by reference, so it must outlive any call that can reach them.
    preferences_.SetWriteObserver([&trace](std::string_view key, double value, bool isInt) {
        if (isInt) {
            trace.Event("pref_write", {{"key", key}, {"value", static_cast<int>(value)}});
        } else {
            trace.Event("pref_write", {{"key", key}, {"value", ShortestFloat(value)}});
        }
    });
    application_.SetQuitObserver([&trace](int code) { trace.Event("quit", {{"code", code}}); });
    display_.SetCursorObserver([&trace](bool visible) { trace.Event("cursor", {{"visible", visible}}); });
}

void SystemModule::EndOfFrame(Game&) { preferences_.SaveInBackground(); }

SystemModule& System(Game& game) {
    SystemModule* system = game.FindModule<SystemModule>();
    if (system == nullptr) throw std::logic_error("the game has no SystemModule");
    return *system;
}

}  // namespace lumivar
