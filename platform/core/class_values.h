#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace lumivar {

// The class-wide values of behaviour types (a singleton's instance, the light's
// waypoint index, a puzzle's "reached" flag). They belong to one Game, not to
// the process: scene loads keep them, and a new Game starts every one of them
// at its defaults, so two games (or two tests) never see each other's values.
//
// A behaviour keeps its values in a small struct and reaches them through the
// game it runs in:
//
//     struct LightValues { int lumivarLightCheckpoint = -1; };
//     int& index = GetGame().ClassValues<LightValues>().lumivarLightCheckpoint;
class ClassValueStore {
public:
    // The game's one T, made with its defaults at first use.
    template <typename T>
    T& Get() {
        auto it = values_.find(std::type_index(typeid(T)));
        if (it == values_.end())
            it = values_.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace lumivar
