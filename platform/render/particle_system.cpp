/*
 * Keeps an effect's playing state as a flag and a start time, with no update per frame: IsPlaying
 * and Elapsed work out the rest from game time when asked. OnLiveChanged starts and stops the
 * effect along with its object.
 */
#include "platform/render/particle_system.h"

#include "platform/core/game.h"

namespace lumivar {

// The fields are listed by hand, so a new scene-set field must be added here or copies will take
// its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      playOnEnable(other.playOnEnable),
      looping(other.looping),
      duration(other.duration),
      color(other.color),
      material(other.material) {}

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
    t.Field("playOnEnable", &ParticleSystem::playOnEnable);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("color", &ParticleSystem::color);
    t.Field("material", &ParticleSystem::material);
    t.Operation("Play", &ParticleSystem::Play);
    t.Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    if (IsDestroyed() || !Object().ActiveInHierarchy()) {
        GetGame().Log().Write("particle system not played: " + Label() + " is inactive");
        return;
    }
    playing_ = true;
    // Playing a system that already plays moves its start to now, so Elapsed begins again from 0.
    startGameTime_ = GetGame().GetTime().GameTime();
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::IsPlaying() const {
    // The flag stays set after a one-shot has run out, so the result can become true again if
    // looping is switched on or duration is raised.
    if (!playing_) return false;
    // Read fresh: a clip or a behaviour may change `looping` or `duration` while it plays.
    return looping || Elapsed() < duration;
}

float ParticleSystem::Elapsed() const {
    if (!playing_) return 0.0f;
    // Inside a physics step game time is the step's, which may trail the frame's a little.
    const double elapsed = GetGame().GetTime().GameTime() - startGameTime_;
    // A start stamped with the frame's time can lie ahead of a step's time; the negative
    // difference then counts as 0.
    return elapsed > 0.0 ? static_cast<float>(elapsed) : 0.0f;
}

Color ParticleSystem::DisplayedColor() const {
    const Material* shared = material.Get();
    return shared != nullptr ? shared->color * color : color;
}

void ParticleSystem::OnLiveChanged(bool live) {
    if (!live) {
        // With playOnEnable off, going live again leaves the system stopped until Play is called,
        // even if it was playing before.
        playing_ = false;
    } else if (playOnEnable) {
        Play();
    }
}

}  // namespace lumivar
