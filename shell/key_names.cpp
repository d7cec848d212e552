#include "shell/key_names.h"

#include <array>

namespace lumivar {
namespace {

using Words = std::array<const char*, kInterfaceLanguageCount>;

// English, Russian, Portuguese, German, Italian, French, Spanish,
// Simplified and Traditional Chinese.
constexpr Words kSpace = {"Space", "Пробел", "Espaço", "Leertaste", "Spazio", "Espace", "Espacio", "空格键", "空白鍵"};
constexpr Words kEnter = {"Enter", "Ввод", "Enter", "Eingabe", "Invio", "Entrée", "Intro", "回车键", "Enter 鍵"};
constexpr Words kBackspace = {"Backspace", "Backspace", "Backspace", "Rücktaste", "Backspace",
                              "Retour arrière", "Retroceso", "退格键", "退格鍵"};
constexpr Words kShift = {"Shift", "Shift", "Shift", "Umschalt", "Maiusc", "Maj", "Mayús", "Shift", "Shift"};
constexpr Words kCtrl = {"Ctrl", "Ctrl", "Ctrl", "Strg", "Ctrl", "Ctrl", "Ctrl", "Ctrl", "Ctrl"};
constexpr Words kDelete = {"Delete", "Delete", "Delete", "Entf", "Canc", "Suppr", "Supr", "Delete", "Delete"};
constexpr Words kInsert = {"Insert", "Insert", "Insert", "Einfg", "Ins", "Inser", "Insert", "Insert", "Insert"};
constexpr Words kHome = {"Home", "Home", "Home", "Pos1", "Home", "Début", "Inicio", "Home", "Home"};
constexpr Words kEnd = {"End", "End", "End", "Ende", "Fine", "Fin", "Fin", "End", "End"};
constexpr Words kPageUp = {"Page Up", "Page Up", "Page Up", "Bild ↑", "Pag ↑", "Page préc.", "Re Pág", "Page Up", "Page Up"};
constexpr Words kPageDown = {"Page Down", "Page Down", "Page Down", "Bild ↓", "Pag ↓", "Page suiv.", "Av Pág", "Page Down",
                             "Page Down"};
constexpr Words kDpad = {"D-pad", "Крестовина", "Direcional", "Steuerkreuz", "Croce", "Croix", "Cruceta", "十字键", "十字鍵"};
constexpr Words kStick = {"Left stick", "Левый стик", "Analógico esquerdo", "Linker Stick", "Levetta sinistra",
                          "Joystick gauche", "Palanca izquierda", "左摇杆", "左搖桿"};

// The sign on the key, or nullptr for those named in words.
const char* Sign(Key key) {
    switch (key) {
        case Key::LeftArrow: return "←";
        case Key::RightArrow: return "→";
        case Key::UpArrow: return "↑";
        case Key::DownArrow: return "↓";
        case Key::Escape: return "Esc";
        case Key::Tab: return "Tab";
        case Key::LeftAlt: return "Alt";
        case Key::RightAlt: return "AltGr";
        case Key::Minus: return "-";
        case Key::Equals: return "=";
        case Key::LeftBracket: return "[";
        case Key::RightBracket: return "]";
        case Key::Semicolon: return ";";
        case Key::Quote: return "'";
        case Key::Comma: return ",";
        case Key::Period: return ".";
        case Key::Slash: return "/";
        case Key::Backslash: return "\\";
        case Key::Backquote: return "`";
        case Key::PadSouth: return "A";
        case Key::PadEast: return "B";
        case Key::PadWest: return "X";
        case Key::PadNorth: return "Y";
        case Key::PadBack: return "Back";
        case Key::PadGuide: return "Guide";
        case Key::PadStart: return "Start";
        case Key::PadLeftStick: return "LS";
        case Key::PadRightStick: return "RS";
        case Key::PadLeftShoulder: return "LB";
        case Key::PadRightShoulder: return "RB";
        case Key::PadLeftTrigger: return "LT";
        case Key::PadRightTrigger: return "RT";
        default: return nullptr;
    }
}

const char* Arrow(Key key) {
    switch (key) {
        case Key::PadUp:
        case Key::StickUp: return "↑";
        case Key::PadDown:
        case Key::StickDown: return "↓";
        case Key::PadLeft:
        case Key::StickLeft: return "←";
        default: return "→";
    }
}

}  // namespace

std::string KeyDisplayName(Key key, InterfaceLanguage language) {
    const int l = language >= 0 && language < kInterfaceLanguageCount ? language : kEnglish;
    if (const char* sign = Sign(key)) return sign;
    switch (key) {
        case Key::Return: return kEnter[l];
        case Key::Space: return kSpace[l];
        case Key::Backspace: return kBackspace[l];
        case Key::LeftShift: return kShift[l];
        case Key::RightShift: return std::string(kShift[l]) + " R";
        case Key::LeftCtrl: return kCtrl[l];
        case Key::RightCtrl: return std::string(kCtrl[l]) + " R";
        case Key::Delete: return kDelete[l];
        case Key::Insert: return kInsert[l];
        case Key::Home: return kHome[l];
        case Key::End: return kEnd[l];
        case Key::PageUp: return kPageUp[l];
        case Key::PageDown: return kPageDown[l];
        case Key::PadUp:
        case Key::PadDown:
        case Key::PadLeft:
        case Key::PadRight: return std::string(kDpad[l]) + " " + Arrow(key);
        case Key::StickUp:
        case Key::StickDown:
        case Key::StickLeft:
        case Key::StickRight: return std::string(kStick[l]) + " " + Arrow(key);
        default: break;
    }
    if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(static_cast<int>(key) - static_cast<int>(Key::F1) + 1);
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return std::string(1, static_cast<char>('0' + static_cast<int>(key) - static_cast<int>(Key::Digit0)));
    return std::string(KeyName(key));  // the letters: "A", "J"
}

std::string BoundKeysText(const ActionBindings& bindings, Action action, Device device, InterfaceLanguage language) {
    std::string text;
    for (const Key key : bindings.KeysOf(action, device)) {
        if (!text.empty()) text += " / ";
        text += KeyDisplayName(key, language);
    }
    return text.empty() ? "-" : text;
}

}  // namespace lumivar
