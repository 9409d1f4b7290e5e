#pragma once

#include <QLoggingCategory>

// The wall of cards.
// Category "vantu.wall": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.wall.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcWall)
