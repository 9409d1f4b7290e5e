#include "platform/keyboardstate.h"

#include <QGuiApplication>

namespace {

std::optional<Qt::KeyboardModifiers> &overridden()
{
    static std::optional<Qt::KeyboardModifiers> modifiers;
    return modifiers;
}

} // namespace

Qt::KeyboardModifiers KeyboardState::heldModifiers()
{
    if (overridden()) {
        return *overridden();
    }
    // On xcb this is a round trip to the X server for the core keyboard's state.
    return QGuiApplication::queryKeyboardModifiers();
}

bool KeyboardState::isControlHeld()
{
    return heldModifiers().testFlag(Qt::ControlModifier);
}

bool KeyboardState::isShiftHeld()
{
    return heldModifiers().testFlag(Qt::ShiftModifier);
}

void KeyboardState::setOverride(std::optional<Qt::KeyboardModifiers> modifiers)
{
    overridden() = modifiers;
}
