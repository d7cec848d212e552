#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/debug_log.h"
#include "platform/core/handle.h"

namespace lumivar {

// Code that subscribes to a widget's event (the scene's bindings are the
// other kind). Each listener belongs to a component and falls silent once
// that component is destroyed, so a stored callback never outlives the
// object it captured. Subscriptions are made at run time and are not part of
// a widget's copy.
template <typename... Args>
class UiListeners {
public:
    UiListeners() = default;
    UiListeners(const UiListeners&) {}
    UiListeners& operator=(const UiListeners&) = delete;

    void Add(const Component& owner, std::function<void(Args...)> call) {
        listeners_.push_back({owner.SelfRef(), std::move(call)});
    }
    void RemoveAll(const Component& owner) {
        const Ref<Component> ref = owner.SelfRef();
        std::erase_if(listeners_, [&](const Listener& l) { return l.owner == ref; });
    }

    // A listener that follows a missing reference stops alone, as hooks do.
    void Invoke(DebugLog& log, Args... args) const {
        // Index loop over copies: a listener may subscribe more listeners.
        for (size_t i = 0; i < listeners_.size(); ++i) {
            const Listener listener = listeners_[i];
            if (!listener.owner) continue;
            try {
                listener.call(args...);
            } catch (const MissingReference& e) {
                const Component* owner = listener.owner.Get();
                log.Write("MissingReference in a UI listener of " +
                          (owner != nullptr ? owner->Label() : std::string("a destroyed component")) + ": " +
                          e.what());
            }
        }
    }

private:
    struct Listener {
        Ref<Component> owner;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners_;
};

}  // namespace lumivar
