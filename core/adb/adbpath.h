#pragma once

#include <QString>
#include <functional>

namespace lmc {

// The one place that decides which adb program the whole program runs. Every adb user (the
// process layer, the device tracker, the batch tools) calls adbProgram(), so that two different
// adb versions never restart each other's server.
//
// Order: the path configured in the settings (when not empty), otherwise "adb" in the
// application's folder when that file exists, otherwise "adb" as found on PATH. When PATH has
// none either, the bare name "adb" is returned and starting it fails as a missing program.
QString adbProgram();

// The same decision for a configured path given by the caller (the settings object itself).
QString adbProgramFor(const QString &configuredPath);

// The resolution itself, with its inputs passed in so it can be checked without touching the
// application folder or PATH. findOnPath returns an empty string when nothing is found.
QString resolveAdbProgram(const QString &configuredPath, const QString &applicationDir,
                          const std::function<QString(const QString &)> &findOnPath);

} // namespace lmc
