#pragma once

#include <QLoggingCategory>

// The backend client and updates.
// Category "vantu.backend": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.backend.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcBackend)
