#pragma once

namespace lmc {

// The Android key codes, key actions and meta-state bits that the control messages carry.
namespace android {

constexpr int ACTION_DOWN = 0;
constexpr int ACTION_UP = 1;

constexpr int KEYCODE_HOME = 3;
constexpr int KEYCODE_BACK = 4;
constexpr int KEYCODE_0 = 7;
constexpr int KEYCODE_POUND = 18;
constexpr int KEYCODE_STAR = 17;
constexpr int KEYCODE_DPAD_UP = 19;
constexpr int KEYCODE_DPAD_DOWN = 20;
constexpr int KEYCODE_DPAD_LEFT = 21;
constexpr int KEYCODE_DPAD_RIGHT = 22;
constexpr int KEYCODE_VOLUME_UP = 24;
constexpr int KEYCODE_VOLUME_DOWN = 25;
constexpr int KEYCODE_POWER = 26;
constexpr int KEYCODE_A = 29;
constexpr int KEYCODE_V = 50;
constexpr int KEYCODE_COMMA = 55;
constexpr int KEYCODE_PERIOD = 56;
constexpr int KEYCODE_TAB = 61;
constexpr int KEYCODE_SPACE = 62;
constexpr int KEYCODE_ENTER = 66;
constexpr int KEYCODE_DEL = 67;
constexpr int KEYCODE_GRAVE = 68;
constexpr int KEYCODE_MINUS = 69;
constexpr int KEYCODE_EQUALS = 70;
constexpr int KEYCODE_LEFT_BRACKET = 71;
constexpr int KEYCODE_RIGHT_BRACKET = 72;
constexpr int KEYCODE_BACKSLASH = 73;
constexpr int KEYCODE_SEMICOLON = 74;
constexpr int KEYCODE_APOSTROPHE = 75;
constexpr int KEYCODE_SLASH = 76;
constexpr int KEYCODE_AT = 77;
constexpr int KEYCODE_PLUS = 81;
constexpr int KEYCODE_MENU = 82;
constexpr int KEYCODE_PAGE_UP = 92;
constexpr int KEYCODE_PAGE_DOWN = 93;
constexpr int KEYCODE_ESCAPE = 111;
constexpr int KEYCODE_FORWARD_DEL = 112;
constexpr int KEYCODE_MOVE_HOME = 122;
constexpr int KEYCODE_MOVE_END = 123;
constexpr int KEYCODE_NUMPAD_ENTER = 160;
constexpr int KEYCODE_NUMPAD_LEFT_PAREN = 162;
constexpr int KEYCODE_NUMPAD_RIGHT_PAREN = 163;
constexpr int KEYCODE_APP_SWITCH = 187;
constexpr int KEYCODE_CUT = 277;
constexpr int KEYCODE_COPY = 278;

constexpr int META_SHIFT_ON = 0x1;
constexpr int META_ALT_ON = 0x2;
constexpr int META_CTRL_ON = 0x1000;
constexpr int META_META_ON = 0x10000;

// Mouse buttons of a touch or scroll message; the same bits as Qt's first five buttons.
constexpr int BUTTON_PRIMARY = 1 << 0;
constexpr int BUTTON_SECONDARY = 1 << 1;
constexpr int BUTTON_TERTIARY = 1 << 2;
constexpr int BUTTON_BACK = 1 << 3;
constexpr int BUTTON_FORWARD = 1 << 4;
constexpr int BUTTON_MASK =
    BUTTON_PRIMARY | BUTTON_SECONDARY | BUTTON_TERTIARY | BUTTON_BACK | BUTTON_FORWARD;

} // namespace android
} // namespace lmc
