#include "views/inputlog.h"

Q_LOGGING_CATEGORY(lcInputPosition, "vantu.input.position", QtWarningMsg)
