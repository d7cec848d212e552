#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/clip_format.h"
#include "platform/animation/controller_definition.h"
#include "platform/core/engine_module.h"
#include "platform/core/handle.h"

namespace lumivar {

class Game;
class AnimationController;
class AnimationPlayer;

// The animation phase of the frame (phase 5) and the game's parsed clip and
// controller files. Every live AnimationController and AnimationPlayer is
// advanced by the scaled frame delta, in the order they went live (the
// controllers first); one that goes live during the phase starts next frame.
// Files are read once per game, by path relative to a content root (the
// components pass the game's ContentRoot()); a file
// with faults is remembered with them and not read again (a missing one is
// looked for again at the next request).
class AnimationSystem : public EngineModule {
public:
    void Animate(Game& game, float dt) override;

    // `context` ("scene.json:4: object 'Fox': field 'controller'") prefixes the
    // faults of the reference itself (a refused path, a missing file); faults
    // inside a file read "file:line: ...". Each fault is added to `errors`
    // once, however many components ask for the same broken file.
    std::shared_ptr<const ClipFile> LoadClipFile(const std::string& contentRoot, std::string_view path, const std::string& context,
                                                 std::vector<std::string>& errors);
    // "clips/x.json" (a file of one clip) or "clips/x.json#Name".
    ClipHandle LoadClip(const std::string& contentRoot, std::string_view reference, const std::string& context,
                        std::vector<std::string>& errors);
    // A controller file with its states' clip files resolved.
    std::shared_ptr<const ControllerDefinition> LoadController(const std::string& contentRoot, std::string_view path,
                                                               const std::string& context,
                                                               std::vector<std::string>& errors);

    size_t LiveControllerCount() const;
    size_t LivePlayerCount() const;

    // Plumbing for the components (OnLiveChanged).
    void Register(AnimationController& controller);
    void Unregister(AnimationController& controller);
    void Register(AnimationPlayer& player);
    void Unregister(AnimationPlayer& player);

private:
    template <typename T>
    struct Cached {
        std::shared_ptr<const T> value;  // empty when the file has faults
        std::vector<std::string> faults;
    };

    // `read`: the file was there (its faults belong to it and are remembered).
    bool ReadJson(const std::string& contentRoot, std::string_view path, const std::string& context, std::string& full,
                  JsonValue& root, bool& read, std::vector<std::string>& faults) const;
    template <typename T>
    static void Add(std::vector<Ref<T>>& list, T& component);
    template <typename T>
    void Remove(std::vector<Ref<T>>& list, T& component);
    template <typename T>
    static void Compact(std::vector<Ref<T>>& list);

    std::unordered_map<std::string, Cached<ClipFile>> clipFiles_;  // by content root and normalized path
    std::unordered_map<std::string, Cached<ControllerDefinition>> controllerFiles_;
    std::vector<Ref<AnimationController>> controllers_;  // live; each knows its index here
    std::vector<Ref<AnimationPlayer>> players_;
    bool holes_ = false;      // an entry was emptied; compacted after the phase
    bool animating_ = false;  // inside Animate: entries must keep their places
};

}  // namespace lumivar
