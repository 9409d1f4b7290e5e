#pragma once

#include <QLoggingCategory>

// Where a press landed on a phone's picture ("pos" lines, normalised to the picture). Off
// unless enabled through QT_LOGGING_RULES ("vantu.input.position.info=true"): the taps on a
// phone's PIN pad would give the code away.
Q_DECLARE_LOGGING_CATEGORY(lcInputPosition)
