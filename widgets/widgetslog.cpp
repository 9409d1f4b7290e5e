#include "widgets/widgetslog.h"

Q_LOGGING_CATEGORY(lcWidgets, "vantu.widgets", QtWarningMsg)
