#include "core/adb/adblog.h"

Q_LOGGING_CATEGORY(lcAdb, "vantu.core.adb", QtWarningMsg)
