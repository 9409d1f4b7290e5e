#include "core/control/inputlog.h"

Q_LOGGING_CATEGORY(lcInputKeys, "vantu.input.keys", QtWarningMsg)
Q_LOGGING_CATEGORY(lcInputText, "vantu.input.text", QtWarningMsg)
Q_LOGGING_CATEGORY(lcInputPosition, "vantu.input.position", QtWarningMsg)
