#pragma once

#include <cstddef>

namespace lumivar {

// What a content file may ask of the game. Each limit is far above what the
// shipped game uses (its largest file is under 30 KB, its largest scene a
// few thousand objects) and far below what would hurt: a file past one is
// refused with file:line and the limit's name, never half-loaded, and
// nothing is allocated or recursed on for it first.
namespace content_limits {

// Bytes of one file read as content, a script or a store.
inline constexpr size_t kMaxFileBytes = 4u << 20;
// Bytes of every file a scene reads, each prefab counted once an instance.
inline constexpr size_t kMaxSceneBytes = 32u << 20;
// Objects of one scene once its prefabs are built.
inline constexpr size_t kMaxSceneObjects = 50000;
// Parents above an object within one file (prefab nesting is bounded below).
inline constexpr int kMaxObjectDepth = 256;
// Prefab instances inside each other (a scene instancing a prefab is 1).
inline constexpr int kMaxPrefabDepth = 16;
// The largest magnitude of any number a scene gives as a float: positions,
// scales, sizes, speeds (the shipped game's largest is under 500).
inline constexpr float kMaxWorldCoordinate = 1e5f;

}  // namespace content_limits

}  // namespace lumivar
