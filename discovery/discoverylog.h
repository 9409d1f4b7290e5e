#pragma once

#include <QLoggingCategory>

// The wireless scan.
// Category "vantu.discovery": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.discovery.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcDiscovery)
