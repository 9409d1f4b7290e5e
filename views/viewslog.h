#pragma once

#include <QLoggingCategory>

// The device views: renderer, device window and cards.
// Category "vantu.views": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.views.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcViews)
