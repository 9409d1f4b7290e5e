#pragma once

#include <QString>

// The application version as the program names itself to the backend: at most three parts, so
// "1.2.3.4" becomes "1.2.3" while "1.2" stays "1.2".
QString shortenedVersion(const QString &version);

// Sets the application's version to the shortened form of the given one (the build's project
// version) and returns it; every later QCoreApplication::applicationVersion() sees that form.
QString applyApplicationVersion(const QString &buildVersion);
