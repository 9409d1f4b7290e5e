#pragma once

// Registers the program's resource bundle (":/i18n", ":/qss", ":/font", ":/image", ":/res2" and
// the default command presets ":/adbCmd.db").
// Safe to call more than once and from any thread; every user of a resource calls it first, which
// also keeps the bundle in programs that link it from a static library.
void initVantuResources();
