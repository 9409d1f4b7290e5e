#pragma once

#include <QLoggingCategory>

// The roster: device discovery, the device list and table, groups.
// Category "vantu.roster": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.roster.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcRoster)
