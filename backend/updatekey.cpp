#include "backend/updatekey.h"

#include "platform/packagesignature.h"

#include <QStandardPaths>

namespace updatekey {

QByteArray decodePublicKey(const QString &base64)
{
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != packagesignature::publicKeyBytes) {
        return QByteArray();
    }
    return decoded.decoded;
}

namespace {
QByteArray programKey;
} // namespace

void installBuiltInPublicKey(const QString &base64)
{
    programKey = decodePublicKey(base64);
}

QByteArray builtInPublicKey()
{
    return programKey;
}

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/updates");
}

} // namespace updatekey
