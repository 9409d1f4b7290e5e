#include "discovery/discoverylog.h"

Q_LOGGING_CATEGORY(lcDiscovery, "vantu.discovery", QtWarningMsg)
