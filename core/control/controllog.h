#pragma once

#include <QLoggingCategory>

// The control room: control and device messages, the controller, receiver and key maps.
// Category "vantu.core.control": debug and info lines are off unless enabled through
// QT_LOGGING_RULES (for example "vantu.core.control.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcControl)
