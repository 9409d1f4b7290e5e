#pragma once

#include <QLoggingCategory>

// The application shell: start-up, configuration, the main window.
// Category "vantu.app": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.app.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
