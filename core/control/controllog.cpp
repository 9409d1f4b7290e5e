#include "core/control/controllog.h"

Q_LOGGING_CATEGORY(lcControl, "vantu.core.control", QtWarningMsg)
