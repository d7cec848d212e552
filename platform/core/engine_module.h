#pragma once

namespace lumivar {

class Game;

// A part of the engine that plugs into named phases of the frame loop
// (physics, animation, audio, input, rendering, the preference store).
// Modules are owned by the game and called in the order they were added.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    virtual void LatchInput(Game&) {}               // phase 1
    virtual void Simulate(Game&, float /*dt*/) {}   // phase 2, once per physics step
    virtual void DeliverPhysicsEvents(Game&) {}     // phase 2, after each simulation
    virtual void Animate(Game&, float /*dt*/) {}    // phase 5
    virtual void Present(Game&) {}                  // phase 7: audio, rendering
    virtual void EndOfFrame(Game&) {}               // phase 8, before a scene load
    virtual void SceneUnloading(Game&) {}           // the scene's objects are about to go
    virtual void SceneLoaded(Game&) {}
};

}  // namespace lumivar
