#pragma once

#include <QLoggingCategory>

// The session room: sessions and their manager.
// Category "vantu.core.session": debug and info lines are off unless enabled through
// QT_LOGGING_RULES (for example "vantu.core.session.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcSession)
