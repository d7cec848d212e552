/*
 * Translates window events into calls on the input model and passes whatever it does not recognise
 * to the gamepad feeder. Mouse and finger positions are converted to screen points before they
 * reach the model, so callers must supply the current surface size with each event. Keys without a
 * game name are still reported, by their SDL code.
 */
#include "app/desktop/input.h"

#include "platform/input/input_system.h"

namespace lumivar {

// Keycodes follow the keyboard layout, so the letters here are the keys that type them, wherever
// they sit. Both Enter keys give the same Key.
std::optional<Key> KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_w: return Key::W;
        default: return std::nullopt;
    }
}

void DesktopInputFeeder::Handle(const SDL_Event& event, Vec2 screenSize) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) return;  // the model knows a held key is held
            const bool down = event.type == SDL_KEYDOWN;
            if (const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym)) {
                down ? input_.PressKey(*key) : input_.ReleaseKey(*key);
            } else {
                // The same keycode goes with the press and the release, which lets the two be
                // paired without a Key value.
                down ? input_.PressUnnamedKey(event.key.keysym.sym) : input_.ReleaseUnnamedKey(event.key.keysym.sym);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as a pointer. Others are dropped for both press and
            // release, so neither half arrives alone.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input_.PointerDown(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y), screenSize));
            else
                input_.PointerUp(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y), screenSize));
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input_.PointerMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), screenSize));
            return;
        case SDL_FINGERDOWN:
            // A finger at 0.5 across a surface 1280 wide lands at x 640 before the conversion to
            // screen points. Its id stays with it through motion and release.
            input_.PointerDown(FromFinger(event.tfinger.x, event.tfinger.y, screenSize), FingerPointer(event.tfinger.fingerId));
            return;
        case SDL_FINGERMOTION:
            input_.PointerMove(FromFinger(event.tfinger.x, event.tfinger.y, screenSize), FingerPointer(event.tfinger.fingerId));
            return;
        case SDL_FINGERUP:
            input_.PointerUp(FromFinger(event.tfinger.x, event.tfinger.y, screenSize), FingerPointer(event.tfinger.fingerId));
            return;
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never reach us.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Both calls are needed: the first empties the model, the second the gamepads' own
                // records. Without the second, a button still marked as held would have its next
                // press ignored as a repeat.
                input_.ReleaseAll();
                gamepads_.Forget();
            }
            return;
        default:
            gamepads_.Handle(event);
            return;
    }
}

}  // namespace lumivar
