#pragma once

#include <QLoggingCategory>

// The widget kit.
// Category "vantu.widgets": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.widgets.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
