#include "backend/backendendpoint.h"

#include <QHostAddress>

namespace backendendpoint {

PlatformStrings clientPlatform()
{
#if defined(Q_PROCESSOR_X86_64)
    return {QStringLiteral("linux"), QStringLiteral("x64")};
#elif defined(Q_PROCESSOR_ARM_64)
    return {QStringLiteral("linux"), QStringLiteral("arm64")};
#else
#error "no backend architecture name for this processor"
#endif
}

QString resolveBaseUrl(const QString &environmentValue, const QString &builtInDefault)
{
    QString url = environmentValue.isEmpty() ? builtInDefault : environmentValue;
    url = url.trimmed();
    while (url.endsWith(QLatin1Char('/'))) {
        url.chop(1);
    }
    return url.isEmpty() ? builtInDefault : url;
}

QString builtInBaseUrl()
{
    return QStringLiteral(VANTU_API_DEFAULT_BASE_URL);
}

QString baseUrlFromEnvironment()
{
    return resolveBaseUrl(qEnvironmentVariable("VANTU_API_BASE_URL"), builtInBaseUrl());
}

QUrl requestUrl(const QString &baseUrl, const QString &path)
{
    const QString separator = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return QUrl(baseUrl + separator + path, QUrl::StrictMode);
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isAllowedScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

} // namespace backendendpoint
