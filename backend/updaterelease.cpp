#include "backend/updaterelease.h"

#include "platform/packagesignature.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QLatin1String ed25519Prefix("ed25519:");
const QLatin1String sha256Prefix("sha256:");
const QLatin1String fallbackSuffix(".download");

bool isDigest(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(text).hasMatch();
}

// The signature bytes and the optional signed digest, or false.
bool parseSignature(const QString &text, QByteArray *signature, QByteArray *signedSha256)
{
    const QString parts = text.trimmed();
    const int separator = parts.indexOf(QLatin1Char(';'));
    const QString first = (separator < 0 ? parts : parts.left(separator)).trimmed();
    if (!first.startsWith(ed25519Prefix, Qt::CaseInsensitive)) {
        return false;
    }
    const QByteArray base64 = first.mid(ed25519Prefix.size()).trimmed().toLatin1();
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != packagesignature::signatureBytes) {
        return false;
    }
    *signature = decoded.decoded;
    signedSha256->clear();
    if (separator >= 0) {
        const QString second = parts.mid(separator + 1).trimmed();
        if (!second.startsWith(sha256Prefix, Qt::CaseInsensitive)) {
            return false;
        }
        const QString digest = second.mid(sha256Prefix.size()).trimmed().toLower();
        if (!isDigest(digest)) {
            return false;
        }
        *signedSha256 = digest.toLatin1();
    }
    return true;
}

} // namespace

UpdatePackageSpec UpdatePackageSpec::fromRelease(const QJsonObject &release)
{
    UpdatePackageSpec spec;
    spec.version = release.value(QStringLiteral("version")).toString();
    spec.url =
        QUrl(release.value(QStringLiteral("package_url")).toString().trimmed(), QUrl::StrictMode);
    if (!spec.url.isValid()
        || spec.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || spec.url.host().isEmpty()) {
        spec.failure = Failure::NotHttps;
        return spec;
    }
    const QString digest =
        release.value(QStringLiteral("package_sha256")).toString().trimmed().toLower();
    if (!isDigest(digest)) {
        spec.failure = Failure::BadDigest;
        return spec;
    }
    spec.sha256 = digest.toLatin1();
    if (!parseSignature(release.value(QStringLiteral("package_signature")).toString(),
                        &spec.signature, &spec.signedSha256)) {
        spec.failure = Failure::BadSignature;
        return spec;
    }
    spec.fileName = packageFileName(spec.version, spec.url);
    return spec;
}

QString UpdatePackageSpec::packageFileName(const QString &version, const QUrl &url)
{
    QString safeVersion = version;
    safeVersion.replace(QLatin1Char('/'), QLatin1Char('_'));
    safeVersion.replace(QLatin1Char('\\'), QLatin1Char('_'));
    safeVersion.replace(QChar(0), QLatin1Char('_'));
    const QString segment = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
    const QString suffix = QFileInfo(segment).suffix();
    QString extension = suffix.isEmpty() ? QString(fallbackSuffix) : QLatin1Char('.') + suffix;
    extension.replace(QChar(0), QLatin1Char('_'));
    return QStringLiteral("Vantu-") + safeVersion + extension;
}

bool UpdatePackageSpec::isExecutablePackage(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.compare(QLatin1String("AppImage"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("run"), Qt::CaseInsensitive) == 0;
}
