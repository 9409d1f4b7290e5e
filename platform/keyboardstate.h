#pragma once

#include <Qt>

#include <optional>

// The modifier keys held on the keyboard now, whatever the events said so far (a key pressed
// while another window had the focus counts too). On X11 the X server is asked; on platforms
// that cannot tell (offscreen) the answer is the state of the last input event. Tests replace
// the answer with an override. GUI thread only.
class KeyboardState
{
public:
    static Qt::KeyboardModifiers heldModifiers();
    // Whether Control, respectively Shift, is held now.
    static bool isControlHeld();
    static bool isShiftHeld();

    // Makes heldModifiers() answer the given keys until the override is cleared (std::nullopt).
    static void setOverride(std::optional<Qt::KeyboardModifiers> modifiers);
};
