#include "roster/rosterlog.h"

Q_LOGGING_CATEGORY(lcRoster, "vantu.roster", QtWarningMsg)
