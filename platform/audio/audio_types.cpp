/*
 * Enters both audio components in the given registry, tying each class to its name in scene files.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflection.h"

namespace lumivar {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioSource>("AudioSource");
    types.Register<AudioListener>("AudioListener");
}

}  // namespace lumivar
