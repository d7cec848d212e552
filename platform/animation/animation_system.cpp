/*
 * Advances the registered controllers and then the players once per frame, and loads clip and
 * controller files through caches. A component remembers its index in the list, so unregistering
 * needs no search; during a frame the slot is merely emptied, and the lists are closed up
 * afterwards. A file that was read is cached under its full path with its result and its faults,
 * so later callers share the same clips and get the same faults again. Loading a controller goes
 * through the clip cache for the files its states name.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/animation/animation_files.h"
#include "platform/animation/content_path.h"
#include "platform/core/game.h"
#include "platform/core/quoted.h"

namespace lumivar {

namespace {

// Must equal the components' own "not registered" value, since Add and Remove compare their slots
// with it.
constexpr size_t kNoSlot = static_cast<size_t>(-1);

// Cached faults are handed out on each load, so a list that already has them is not given them
// twice: two states naming one broken file report its faults once.
void AddFaults(std::vector<std::string>& errors, const std::vector<std::string>& faults) {
    for (const std::string& fault : faults)
        if (std::find(errors.begin(), errors.end(), fault) == errors.end()) errors.push_back(fault);
}

std::string Prefixed(const std::string& context, const std::string& what) {
    return context.empty() ? what : context + ": " + what;
}

}  // namespace

// --- the animation phase --------------------------------------------------

void AnimationSystem::Animate(Game& game, float dt) {
    // While this is set, Remove leaves holes instead of shifting entries under the loops below.
    animating_ = true;
    // The count is taken once, so a controller registered during this loop waits for the next
    // frame. Access is by index because registering may reallocate the vector.
    for (size_t i = 0, count = controllers_.size(); i < count; ++i) {
        AnimationController* controller = controllers_[i].Get();
        if (controller != nullptr && controller->IsLive()) controller->Advance(game, dt);
    }
    // This count is taken after the controllers ran, so a player they brought to life still
    // advances in this frame.
    for (size_t i = 0, count = players_.size(); i < count; ++i) {
        AnimationPlayer* player = players_[i].Get();
        if (player != nullptr && player->IsLive()) player->Advance(game, dt);
    }
    animating_ = false;
    if (holes_) {
        Compact(controllers_);
        Compact(players_);
        holes_ = false;
    }
}

size_t AnimationSystem::LiveControllerCount() const {
    return static_cast<size_t>(std::count_if(controllers_.begin(), controllers_.end(),
                                             [](const Ref<AnimationController>& c) { return c.IsAlive(); }));
}

size_t AnimationSystem::LivePlayerCount() const {
    return static_cast<size_t>(std::count_if(players_.begin(), players_.end(),
                                             [](const Ref<AnimationPlayer>& p) { return p.IsAlive(); }));
}

template <typename T>
void AnimationSystem::Add(std::vector<Ref<T>>& list, T& component) {
    // Makes registering twice harmless; a second entry would advance the component twice per
    // frame.
    if (component.animationSlot_ != kNoSlot) return;
    component.animationSlot_ = list.size();
    list.push_back(component.template SelfRef<T>());
}

template <typename T>
void AnimationSystem::Remove(std::vector<Ref<T>>& list, T& component) {
    if (component.animationSlot_ == kNoSlot) return;
    // Emptied rather than erased, so the slots of the other components stay right until Compact
    // renumbers them.
    list[component.animationSlot_] = Ref<T>();
    component.animationSlot_ = kNoSlot;
    holes_ = true;
    if (!animating_) {
        Compact(controllers_);
        Compact(players_);
        holes_ = false;
    }
}

// Closes the gaps, keeping the order, and also drops components that died without unregistering.
// The survivors must be renumbered: with the middle of three gone, the last moves from slot 2 to
// 1, and its old number would make Remove write past the end.
template <typename T>
void AnimationSystem::Compact(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r.IsAlive(); }), list.end());
    for (size_t i = 0; i < list.size(); ++i) list[i]->animationSlot_ = i;
}

void AnimationSystem::Register(AnimationController& controller) { Add(controllers_, controller); }
void AnimationSystem::Unregister(AnimationController& controller) { Remove(controllers_, controller); }
void AnimationSystem::Register(AnimationPlayer& player) { Add(players_, player); }
void AnimationSystem::Unregister(AnimationPlayer& player) { Remove(players_, player); }

// --- content files --------------------------------------------------------

bool AnimationSystem::ReadJson(const std::string& contentRoot, std::string_view path, const std::string& context,
                               std::string& full, JsonValue& root, bool& read,
                               std::vector<std::string>& faults) const {
    // Path and read faults are prefixed with the context, since they belong to whoever made the
    // reference; a JSON fault names the file itself.
    std::string error;
    if (!CheckContentPath(path, error)) {
        faults.push_back(Prefixed(context, error));
        return false;
    }
    full = JoinContentPath(contentRoot, NormalizeContentPath(path));
    std::string text;
    if (!ReadFile(full, text, error)) {
        faults.push_back(Prefixed(context, error));
        return false;
    }
    // From here on a failure lies in the file's content. The callers cache such a result, but not
    // one where this stayed false.
    read = true;
    JsonError jsonError;
    if (!ParseJson(text, root, jsonError)) {
        faults.push_back(FormatJsonError(full, jsonError));
        return false;
    }
    return true;
}

// Returns null when the file is unusable, with the reasons in errors. Callers of one path get the
// same clip handles, which lets a player tell a repeated clip from a second one of the same name.
std::shared_ptr<const ClipFile> AnimationSystem::LoadClipFile(const std::string& contentRoot, std::string_view path,
                                                              const std::string& context,
                                                              std::vector<std::string>& errors) {
    const std::string key = JoinContentPath(contentRoot, NormalizeContentPath(path));
    auto found = clipFiles_.find(key);
    if (found == clipFiles_.end()) {
        Cached<ClipFile> entry;
        std::string full;
        JsonValue root;
        bool read = false;
        if (ReadJson(contentRoot, path, context, full, root, read, entry.faults)) {
            const AnimationFileKind kind = DetectAnimationFile(root);
            auto file = std::make_shared<ClipFile>();
            if (kind != AnimationFileKind::Clip) {
                entry.faults.push_back(full + ":" + std::to_string(root.line) + ": " +
                                       (kind == AnimationFileKind::Controller ? "a controller file, not a clip file"
                                                                              : "not a clip file (no \"clip\" or \"clips\")"));
            } else if (ParseClipFile(root, full, *file, entry.faults)) {
                entry.value = std::move(file);
            }
        }
        if (!read) {  // a refused path or a missing file: the referrer's fault, said in its words
            // Nothing is cached here, so a file that appears later is found by the next call, and
            // each referrer's message carries its own context.
            AddFaults(errors, entry.faults);
            return nullptr;
        }
        found = clipFiles_.emplace(key, std::move(entry)).first;
    }
    // Runs for fresh and cached entries alike, so a broken file is reported to each caller though
    // it was parsed once.
    AddFaults(errors, found->second.faults);
    return found->second.value;
}

ClipHandle AnimationSystem::LoadClip(const std::string& contentRoot, std::string_view reference, const std::string& context,
                                     std::vector<std::string>& errors) {
    std::string_view path;
    std::string_view name;
    SplitClipReference(reference, path, name);
    const std::shared_ptr<const ClipFile> file = LoadClipFile(contentRoot, path, context, errors);
    if (!file) return nullptr;
    // A reference without a name is enough only when there is nothing to choose: "clips/x.json"
    // works for a file of one clip, while with three the message asks for "clips/x.json#Name".
    if (name.empty()) {
        if (file->clips.size() == 1) return file->clips.front();
        errors.push_back(Prefixed(context, Quoted(path) + " holds " + std::to_string(file->clips.size()) +
                                               " clips; name one as " + Quoted(std::string(path) + "#Name")));
        return nullptr;
    }
    if (ClipHandle clip = file->Find(name)) return clip;
    errors.push_back(Prefixed(context, Quoted(path) + " has no clip " + Quoted(name)));
    return nullptr;
}

// Loads a controller and fills in the clips its states name. The definition is handed out only
// when these were found, so a state without a clip in it is one that names none.
std::shared_ptr<const ControllerDefinition> AnimationSystem::LoadController(const std::string& contentRoot, std::string_view path,
                                                                            const std::string& context,
                                                                            std::vector<std::string>& errors) {
    const std::string key = JoinContentPath(contentRoot, NormalizeContentPath(path));
    auto found = controllerFiles_.find(key);
    if (found == controllerFiles_.end()) {
        Cached<ControllerDefinition> entry;
        std::string full;
        JsonValue root;
        bool read = false;
        if (ReadJson(contentRoot, path, context, full, root, read, entry.faults)) {
            auto definition = std::make_shared<ControllerDefinition>();
            if (DetectAnimationFile(root) != AnimationFileKind::Controller) {
                entry.faults.push_back(full + ":" + std::to_string(root.line) +
                                       ": not a controller file (no \"controller\")");
            } else if (ParseController(root, full, *definition, entry.faults)) {
                bool resolved = true;
                for (ControllerState& state : definition->states) {
                    // Skips states that already have their clip and those that only wait.
                    if (state.clip || state.clipSource.empty()) continue;
                    const std::string where = full + ":" + std::to_string(state.clipLine) + ": controller '" +
                                              definition->name + "': state '" + state.name + "'";
                    state.clip = LoadClip(contentRoot, state.clipSource, where, entry.faults);
                    // LoadClip has already run by this point, so states after a failed one are
                    // still tried and their faults gathered too.
                    resolved = resolved && state.clip != nullptr;
                }
                if (resolved) entry.value = std::move(definition);
            }
        }
        if (!read) {
            AddFaults(errors, entry.faults);
            return nullptr;
        }
        // Failures are kept as well, including a missing clip file: the controller itself was
        // read, so its clips are not looked for again by this system.
        found = controllerFiles_.emplace(key, std::move(entry)).first;
    }
    AddFaults(errors, found->second.faults);
    return found->second.value;
}

}  // namespace lumivar
