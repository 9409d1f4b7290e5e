#pragma once

#include "platform/keyboardstate.h"

// Makes KeyboardState report the given keys as held while it lives.
class ModifierOverride
{
public:
    explicit ModifierOverride(Qt::KeyboardModifiers held) { KeyboardState::setOverride(held); }
    ~ModifierOverride() { KeyboardState::setOverride(std::nullopt); }
    void set(Qt::KeyboardModifiers held) { KeyboardState::setOverride(held); }

    ModifierOverride(const ModifierOverride &) = delete;
    ModifierOverride &operator=(const ModifierOverride &) = delete;
};
