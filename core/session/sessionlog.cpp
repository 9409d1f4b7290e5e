#include "core/session/sessionlog.h"

Q_LOGGING_CATEGORY(lcSession, "vantu.core.session", QtWarningMsg)
