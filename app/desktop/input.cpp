#include "app/desktop/input.h"

#include "platform/input/input_system.h"

namespace lumivar {

std::optional<Key> KeyFromSdl(SDL_Keycode key) {
    // Letters and digits run in order in both enumerations, apart from the
    // three letters the game named first.
    if (key >= SDLK_a && key <= SDLK_z) {
        switch (key) {
            case SDLK_a: return Key::A;
            case SDLK_d: return Key::D;
            case SDLK_w: return Key::W;
            default: break;
        }
        static constexpr Key kOtherLetters[] = {Key::B, Key::C, Key::E, Key::F, Key::G, Key::H, Key::I, Key::J,
                                                Key::K, Key::L, Key::M, Key::N, Key::O, Key::P, Key::Q, Key::R,
                                                Key::S, Key::T, Key::U, Key::V, Key::X, Key::Y, Key::Z};
        int index = key - SDLK_a;                     // 0 for a
        index -= (key > SDLK_a) + (key > SDLK_d) + (key > SDLK_w);  // skip the named three
        return kOtherLetters[index];
    }
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_BACKQUOTE: return Key::Backquote;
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
