#include "batch/batchlog.h"

Q_LOGGING_CATEGORY(lcBatch, "vantu.batch", QtWarningMsg)
