#include "wall/walllog.h"

Q_LOGGING_CATEGORY(lcWall, "vantu.wall", QtWarningMsg)
