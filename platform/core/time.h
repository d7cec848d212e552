#pragma once

namespace lumivar {

// The game's clocks. Frame values are set by the frame loop; behaviours read.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Scaled seconds since the last frame; inside a physics step, the fixed delta.
    float DeltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // The frame's unscaled seconds exactly as the loop was given them.
    double RealDeltaTime() const { return realDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    // Scaled seconds since the game started; runs on across scene loads.
    double GameTime() const { return inPhysicsStep_ ? physicsTime_ : gameTime_; }
    // The time of the last physics step.
    double PhysicsTime() const { return physicsTime_; }
    // Unscaled seconds since the game started.
    double RealTime() const { return realTime_; }
    float TimeScale() const { return timeScale_; }
    unsigned long long FrameCount() const { return frame_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }

private:
    friend class Game;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double physicsTime_ = 0.0;
    double realTime_ = 0.0;
    double realDeltaTime_ = 0.0;
    float timeScale_ = 1.0f;
    unsigned long long frame_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace lumivar
