#pragma once

#include "roster/castsettings.h"

class Config;

// The settings one cast start reads, as the settings files hold them now: config.ini's start-up
// options and the user's options of userdata.ini.
CastSettings castSettingsFrom(Config *config);
