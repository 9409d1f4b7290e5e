#include "core/stream/streamlog.h"

Q_LOGGING_CATEGORY(lcStream, "vantu.core.stream", QtWarningMsg)
