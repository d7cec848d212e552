/*
 * Registers the render component classes with the type registry, each under a string equal to its
 * class name.
 */
#include "platform/render/render_types.h"

#include "platform/core/reflection.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/point_light_2d.h"
#include "platform/render/post_processing_volume.h"
#include "platform/render/shadow_caster_2d.h"
#include "platform/render/sprite_renderer.h"

namespace lumivar {

void RegisterRenderTypes(TypeRegistry& types) {
    // Scene files refer to these strings, so a class can be renamed in C++ while its string stays;
    // changing the string would stop existing scenes from matching.
    types.Register<Camera>("Camera");
    types.Register<Material>("Material");
    types.Register<SpriteRenderer>("SpriteRenderer");
    types.Register<PointLight2D>("PointLight2D");
    types.Register<ParticleSystem>("ParticleSystem");
    types.Register<LineRenderer>("LineRenderer");
    types.Register<PostProcessingVolume>("PostProcessingVolume");
    types.Register<ShadowCaster2D>("ShadowCaster2D");
}

}  // namespace lumivar
