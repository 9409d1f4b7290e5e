#include "backend/storedcredential.h"

#include "platform/credentialvault.h"

#include <QDebug>

namespace storedcredential {

namespace {
const QString dpapiPrefix = QStringLiteral("dpapi:");
const QString plainPrefix = QStringLiteral("plain:");
} // namespace

QString protect(CredentialVault &vault, const QString &value)
{
    const CredentialVault::Result result = vault.protect(value);
    if (!result.ok) {
        qWarning() << "Failed to protect a credential, storing it empty:" << result.error;
        return QString();
    }
    return result.text;
}

QString unprotect(CredentialVault &vault, const QString &stored, bool *wasProtected)
{
    *wasProtected = false;
    if (CredentialVault::isProtectedForm(stored)) {
        const CredentialVault::Result result = vault.unprotect(stored);
        if (!result.ok) {
            qWarning() << "Failed to open a stored credential:" << result.error;
            return QString();
        }
        *wasProtected = true;
        return result.text;
    }
    if (stored.startsWith(dpapiPrefix, Qt::CaseInsensitive)) {
        return QString();
    }
    if (stored.startsWith(plainPrefix, Qt::CaseInsensitive)) {
        return QString::fromUtf8(QByteArray::fromBase64(stored.mid(plainPrefix.size()).toLatin1()));
    }
    return stored;
}

} // namespace storedcredential
