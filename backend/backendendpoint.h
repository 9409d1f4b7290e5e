#pragma once

#include <QString>
#include <QUrl>

// Where the backend is and how this build names itself to it.
namespace backendendpoint {

// "linux" and the build's architecture ("x64" for x86_64, "arm64" for aarch64), used in every
// query and body that names the platform.
struct PlatformStrings
{
    QString platform;
    QString architecture;
};
PlatformStrings clientPlatform();

// The API root: the environment value when it is set and not empty, else the built-in default;
// trimmed and every trailing "/" removed; when that leaves nothing, the built-in default as it is.
QString resolveBaseUrl(const QString &environmentValue, const QString &builtInDefault);

// The built-in default base URL (the build setting VANTU_API_DEFAULT_BASE_URL, empty by default).
QString builtInBaseUrl();

// resolveBaseUrl over the environment variable VANTU_API_BASE_URL and builtInBaseUrl().
QString baseUrlFromEnvironment();

// The base URL followed by the path, with a "/" put in front of a path that lacks one.
QUrl requestUrl(const QString &baseUrl, const QString &path);

// Plain http may only reach this machine: true for https, and for http naming 127.0.0.0/8, ::1
// or "localhost".
bool isAllowedScheme(const QUrl &url);
bool isLoopbackHost(const QString &host);

} // namespace backendendpoint
