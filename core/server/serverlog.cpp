#include "core/server/serverlog.h"

Q_LOGGING_CATEGORY(lcServer, "vantu.core.server", QtWarningMsg)
