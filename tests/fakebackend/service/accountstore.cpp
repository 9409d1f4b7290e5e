#include "tests/fakebackend/service/accountstore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>

namespace {

constexpr int kPbkdf2Rounds = 20000;
constexpr int kHashBytes = 32;
constexpr int kSaltBytes = 16;
const char kAccountsFile[] = "accounts.json";
const char kTokensFile[] = "tokens.json";

bool readObject(const QString &path, QJsonObject *object, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object").arg(path);
        return false;
    }
    *object = document.object();
    return true;
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (char &byte : bytes) {
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    }
    return bytes;
}

} // namespace

bool AccountStore::open(const QString &stateDir, QString *error)
{
    m_dir = stateDir;
    if (!QDir().mkpath(stateDir)) {
        *error = QStringLiteral("cannot make the state folder %1").arg(stateDir);
        return false;
    }
    return readObject(QDir(stateDir).filePath(kAccountsFile), &m_accounts, error)
        && readObject(QDir(stateDir).filePath(kTokensFile), &m_tokens, error);
}

QString AccountStore::beginSignUp(const QString &email, const QString &password)
{
    const QJsonObject existing = m_accounts.value(email).toObject();
    if (existing.value("verified").toBool()) {
        return {};
    }
    const QByteArray salt = randomBytes(kSaltBytes);
    const QString code =
        QString::number(QRandomGenerator::system()->bounded(1000000)).rightJustified(6, '0');
    QJsonObject account;
    account.insert("salt", QString::fromLatin1(salt.toBase64()));
    account.insert("hash", passwordHash(password, salt));
    account.insert("verified", false);
    account.insert("code", code);
    account.insert("account_id", QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_accounts.insert(email, account);
    save(kAccountsFile, m_accounts);
    return code;
}

bool AccountStore::verify(const QString &email, const QString &code)
{
    QJsonObject account = m_accounts.value(email).toObject();
    if (account.isEmpty() || account.value("code").toString().isEmpty()
        || account.value("code").toString() != code) {
        return false;
    }
    account.insert("verified", true);
    account.remove("code");
    m_accounts.insert(email, account);
    save(kAccountsFile, m_accounts);
    return true;
}

AccountStore::LoginResult AccountStore::checkLogin(const QString &email,
                                                   const QString &password) const
{
    const QJsonObject account = m_accounts.value(email).toObject();
    if (account.isEmpty()) {
        return LoginResult::WrongPassword;
    }
    const QByteArray salt = QByteArray::fromBase64(account.value("salt").toString().toLatin1());
    if (passwordHash(password, salt) != account.value("hash").toString()) {
        return LoginResult::WrongPassword;
    }
    return account.value("verified").toBool() ? LoginResult::Ok : LoginResult::NotVerified;
}

QString AccountStore::issueToken(TokenKind kind, const QString &email,
                                 const QString &installationId, const QString &machineName)
{
    const QString token =
        QStringLiteral("%1-%2").arg(kind == TokenKind::Member ? "fbm" : "fbc",
                                    QUuid::createUuid().toString(QUuid::WithoutBraces));
    QJsonObject info;
    info.insert("kind", kind == TokenKind::Member ? "member" : "client");
    info.insert("email", email);
    if (kind == TokenKind::Client) {
        info.insert("installation_id", installationId);
        info.insert("machine_name", machineName);
    }
    m_tokens.insert(digest(token), info);
    save(kTokensFile, m_tokens);
    return token;
}

AccountStore::TokenInfo AccountStore::lookup(const QString &token) const
{
    TokenInfo result;
    const QJsonObject info = m_tokens.value(digest(token)).toObject();
    if (info.isEmpty()) {
        return result;
    }
    result.kind = info.value("kind").toString() == QLatin1String("member") ? TokenKind::Member
                                                                           : TokenKind::Client;
    result.email = info.value("email").toString();
    result.installationId = info.value("installation_id").toString();
    result.machineName = info.value("machine_name").toString();
    return result;
}

AccountStore::TokenKind AccountStore::kindOfToken(const QString &token)
{
    if (token.startsWith(QLatin1String("fbm-"))) {
        return TokenKind::Member;
    }
    if (token.startsWith(QLatin1String("fbc-"))) {
        return TokenKind::Client;
    }
    return TokenKind::None;
}

bool AccountStore::save(const QString &fileName, const QJsonObject &content)
{
    QSaveFile file(QDir(m_dir).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QJsonDocument(content).toJson(QJsonDocument::Indented));
    return file.commit();
}

QString AccountStore::digest(const QString &token)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString AccountStore::passwordHash(const QString &password, const QByteArray &salt)
{
    return QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                  password.toUtf8(), salt,
                                                                  kPbkdf2Rounds, kHashBytes)
                                   .toHex());
}
