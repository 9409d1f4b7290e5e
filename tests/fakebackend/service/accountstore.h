#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

// The stand-in's accounts and tokens, kept in its state folder so that they survive a restart:
// "accounts.json" (e-mail to salted PBKDF2 password hash, verification state and pending code)
// and "tokens.json" (SHA-256 of each token to its kind and owner). No password and no token is
// stored as it is.
class AccountStore
{
public:
    enum class TokenKind { None, Member, Client };

    struct TokenInfo
    {
        TokenKind kind = TokenKind::None;
        QString email;
        QString installationId; // client tokens
        QString machineName; // client tokens
    };

    // Reads the folder's files; false with an error text when a file is unreadable.
    bool open(const QString &stateDir, QString *error);

    // Sign-up: a new (or still unverified) account with this password; returns the code to
    // verify it. An empty code means a verified account of that e-mail exists.
    QString beginSignUp(const QString &email, const QString &password);
    // true when the code is that of the e-mail's pending sign-up; the account becomes verified.
    bool verify(const QString &email, const QString &code);
    enum class LoginResult { Ok, WrongPassword, NotVerified };
    LoginResult checkLogin(const QString &email, const QString &password) const;

    // A new token of the kind for the e-mail ("fbm-<uuid>" or "fbc-<uuid>"), stored by digest.
    QString issueToken(TokenKind kind, const QString &email, const QString &installationId = {},
                       const QString &machineName = {});
    TokenInfo lookup(const QString &token) const;

    static TokenKind kindOfToken(const QString &token);

private:
    bool save(const QString &fileName, const QJsonObject &content);
    static QString digest(const QString &token);
    static QString passwordHash(const QString &password, const QByteArray &salt);

    QString m_dir;
    QJsonObject m_accounts;
    QJsonObject m_tokens;
};
