#pragma once

#include <QLoggingCategory>

// The adb room: adb processes, the worker, the native ADB client and the file handler.
// Category "vantu.core.adb": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.core.adb.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcAdb)
