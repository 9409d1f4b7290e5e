#include "views/viewslog.h"

Q_LOGGING_CATEGORY(lcViews, "vantu.views", QtWarningMsg)
