#pragma once

#include <QByteArray>
#include <QString>

// Encryption of small secrets at rest (account tokens), under a key that only this user can
// read. The key is 32 random bytes in "<folder>/credential.key" (file 0600, folder 0700), made
// on first use. A key file that is a symbolic link, belongs to another user, can be read or
// written by group or others, or is not 32 bytes long is moved aside as
// "credential.key.corrupt-<yyyyMMdd-hhmmss>" with a warning and a new key is made; values
// protected under the old key then read as failures, so the user signs in again.
//
// Protected values are AES-256-GCM with a random 12-byte nonce per call and the description as
// associated data, stored as "lkey1:" + Base64(nonce || ciphertext || tag).
//
// Two processes that start together get one key: a new key is written to a temporary file and
// linked into place, so the second one reads the first one's key.
class CredentialVault
{
public:
    enum class Failure {
        None,
        KeyUnavailable, // the key can neither be read nor made
        CryptoFailed, // the cipher library refused
        NotProtectedForm, // the text does not begin with "lkey1:"
        Malformed, // not Base64, or too short for nonce and tag
        AuthenticationFailed, // another key, another description, or altered bytes
    };

    struct Result
    {
        bool ok = false;
        QString text; // the protected form, or the plain value
        Failure failure = Failure::None;
        QString error; // a short English text for the log when not ok
    };

    static constexpr int keyBytes = 32;
    static constexpr int nonceBytes = 12;
    static constexpr int tagBytes = 16;
    static inline const QString prefix = QStringLiteral("lkey1:");
    static inline const QString defaultDescription = QStringLiteral("Vantu local credential");

    // folder: where the key lives (the data folder's "vault"). Nothing is touched until the
    // first protect or unprotect.
    explicit CredentialVault(const QString &folder);

    QString folder() const { return m_folder; }
    QString keyPath() const;

    Result protect(const QString &value, const QString &description = defaultDescription);
    Result unprotect(const QString &stored, const QString &description = defaultDescription);

    // True for a text in the protected form (its prefix, ignoring case).
    static bool isProtectedForm(const QString &stored);

private:
    enum class KeyState { Ready, Missing, Unusable, Exists, Error };

    bool ensureKey(QString *error);
    KeyState readKey(QString *error);
    KeyState makeKey(QString *error);
    void moveKeyAside(const QString &reason);

    QString m_folder;
    QByteArray m_key;
};
