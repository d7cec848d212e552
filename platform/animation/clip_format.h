#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/json.h"

namespace lumivar {

// The clips of one clip file, in file order.
struct ClipFile {
    std::string file;
    std::vector<ClipHandle> clips;

    ClipHandle Find(std::string_view name) const;
};

// Reads one clip object (see animation_files.h for the format). Faults are
// pushed as "file:line: clip 'Name': what"; false if there was any.
bool ParseClip(const JsonValue& value, const std::string& file, AnimationClip& out, std::vector<std::string>& errors);

// A clip file: one clip object, or {"clips": [...]}. Names are unique in a file.
bool ParseClipFile(const JsonValue& root, const std::string& file, ClipFile& out, std::vector<std::string>& errors);

// Reads "position.x", "active", "Light.intensity", "SpriteRenderer.color.a"
// and the like into the curve's target fields; false with `error`.
bool ParseCurveProperty(std::string_view property, ClipCurve& curve, std::string& error);

}  // namespace lumivar
