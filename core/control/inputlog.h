#pragma once

#include <QLoggingCategory>

// What the user types and points at: key codes, typed and pasted text, clipboard contents and
// positions on a phone's picture. Only debug and info lines are written to these categories,
// and they are off unless turned on explicitly through QT_LOGGING_RULES ("vantu.input.*=true");
// the program never turns them on itself, and no other log line may carry such data: the taps
// on a PIN pad or the keys of a password would give them away.
Q_DECLARE_LOGGING_CATEGORY(lcInputKeys) // "vantu.input.keys": key codes
Q_DECLARE_LOGGING_CATEGORY(lcInputText) // "vantu.input.text": typed and pasted text
Q_DECLARE_LOGGING_CATEGORY(lcInputPosition) // "vantu.input.position": mouse and touch positions
