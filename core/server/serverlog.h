#pragma once

#include <QLoggingCategory>

// The server room: starting the device-side server, its sockets and launch line.
// Category "vantu.core.server": debug and info lines are off unless enabled through
// QT_LOGGING_RULES (for example "vantu.core.server.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcServer)
