#include "platform/credentialvault.h"

#include "platform/damagedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kKeyFileName[] = "credential.key";
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kKeyMode = 0600;
constexpr int kMakeAttempts = 3;

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

CredentialVault::Result failed(CredentialVault::Failure failure, const QString &error)
{
    CredentialVault::Result result;
    result.failure = failure;
    result.error = error;
    return result;
}

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Runs a read or write step (given the bytes done so far) until count bytes are through; false on
// an error or an early end.
template<typename Step> bool transferExactly(int count, Step step)
{
    int done = 0;
    while (done < count) {
        const ssize_t moved = step(done);
        if (moved < 0 && errno == EINTR) {
            continue;
        }
        if (moved <= 0) {
            return false;
        }
        done += int(moved);
    }
    return true;
}

bool readExactly(int fd, char *data, int count)
{
    return transferExactly(count,
                           [&](int done) { return ::read(fd, data + done, size_t(count - done)); });
}

bool writeExactly(int fd, const char *data, int count)
{
    return transferExactly(
        count, [&](int done) { return ::write(fd, data + done, size_t(count - done)); });
}

} // namespace

CredentialVault::CredentialVault(const QString &folder)
    : m_folder(folder)
{ }

QString CredentialVault::keyPath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(kKeyFileName));
}

bool CredentialVault::isProtectedForm(const QString &stored)
{
    return stored.startsWith(prefix, Qt::CaseInsensitive);
}

bool CredentialVault::ensureKey(QString *error)
{
    if (m_key.size() == keyBytes) {
        return true;
    }
    if (m_folder.isEmpty()) {
        *error = QStringLiteral("no folder for the credential key");
        return false;
    }
    const QByteArray folder = QFile::encodeName(m_folder);
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot make %1").arg(m_folder);
        return false;
    }
    struct stat info = {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid()) {
        *error = QStringLiteral("%1 is not a folder of this user").arg(m_folder);
        return false;
    }
    if ((info.st_mode & 0777) != kFolderMode && ::chmod(folder.constData(), kFolderMode) != 0) {
        *error = QStringLiteral("cannot restrict %1: %2").arg(m_folder, errnoText());
        return false;
    }
    for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
        switch (readKey(error)) {
        case KeyState::Ready:
            return true;
        case KeyState::Unusable:
            moveKeyAside(*error);
            break;
        case KeyState::Missing:
            switch (makeKey(error)) {
            case KeyState::Ready:
                return true;
            case KeyState::Exists:
                break; // another process linked its key first: read that one
            default:
                return false;
            }
            break;
        default:
            return false;
        }
    }
    *error = QStringLiteral("no usable credential key after %1 attempts").arg(kMakeAttempts);
    return false;
}

CredentialVault::KeyState CredentialVault::readKey(QString *error)
{
    const QByteArray path = QFile::encodeName(keyPath());
    struct stat linkInfo = {};
    if (::lstat(path.constData(), &linkInfo) != 0) {
        const bool missing = errno == ENOENT;
        *error = QStringLiteral("cannot read the credential key: %1").arg(errnoText());
        return missing ? KeyState::Missing : KeyState::Error;
    }
    if (S_ISLNK(linkInfo.st_mode)) {
        *error = QStringLiteral("the credential key is a symbolic link");
        return KeyState::Unusable;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int openErrno = errno;
        *error = QStringLiteral("cannot open the credential key: %1").arg(errnoText());
        return openErrno == ELOOP ? KeyState::Unusable
            : openErrno == ENOENT ? KeyState::Missing
                                  : KeyState::Error;
    }
    struct stat info = {};
    QByteArray key(keyBytes, '\0');
    QString problem;
    if (::fstat(fd, &info) != 0) {
        problem = QStringLiteral("cannot inspect the credential key");
    } else if (!S_ISREG(info.st_mode)) {
        problem = QStringLiteral("the credential key is not a regular file");
    } else if (info.st_uid != ::geteuid()) {
        problem = QStringLiteral("the credential key belongs to another user");
    } else if ((info.st_mode & 077) != 0) {
        problem = QStringLiteral("the credential key can be read or written by others (mode %1)")
                      .arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'));
    } else if (info.st_size != keyBytes || !readExactly(fd, key.data(), keyBytes)) {
        problem = QStringLiteral("the credential key is not %1 bytes long").arg(keyBytes);
    }
    ::close(fd);
    if (!problem.isEmpty()) {
        *error = problem;
        return KeyState::Unusable;
    }
    m_key = key;
    return KeyState::Ready;
}

CredentialVault::KeyState CredentialVault::makeKey(QString *error)
{
    QByteArray key(keyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), keyBytes) != 1) {
        *error = QStringLiteral("no random bytes for the credential key");
        return KeyState::Error;
    }
    QByteArray random(8, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(random.data()), random.size());
    const QByteArray temporary = QFile::encodeName(
        keyPath()
        + QStringLiteral(".tmp-%1-%2").arg(::getpid()).arg(QString::fromLatin1(random.toHex())));
    const int fd = ::open(temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kKeyMode);
    if (fd < 0) {
        *error = QStringLiteral("cannot write the credential key: %1").arg(errnoText());
        return KeyState::Error;
    }
    const bool written = ::fchmod(fd, kKeyMode) == 0 && writeExactly(fd, key.constData(), keyBytes)
        && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        *error = QStringLiteral("cannot write the credential key: %1").arg(errnoText());
        ::unlink(temporary.constData());
        return KeyState::Error;
    }
    const int linked = ::link(temporary.constData(), QFile::encodeName(keyPath()).constData());
    const int linkErrno = errno;
    ::unlink(temporary.constData());
    if (linked != 0) {
        errno = linkErrno;
        *error = QStringLiteral("cannot place the credential key: %1").arg(errnoText());
        return linkErrno == EEXIST ? KeyState::Exists : KeyState::Error;
    }
    m_key = key;
    return KeyState::Ready;
}

void CredentialVault::moveKeyAside(const QString &reason)
{
    const DamagedFile::Result aside = DamagedFile::moveAside(keyPath());
    if (!aside.moved) {
        qWarning() << "Credential key unusable and cannot be moved aside:" << reason;
        return;
    }
    qWarning() << "Credential key unusable," << reason << "- moved aside as" << aside.asidePath
               << "; a new key is made and stored sign-ins must be repeated";
}

CredentialVault::Result CredentialVault::protect(const QString &value, const QString &description)
{
    QString error;
    if (!ensureKey(&error)) {
        return failed(Failure::KeyUnavailable, error);
    }
    const QByteArray plain = value.toUtf8();
    const QByteArray associated = description.toUtf8();
    QByteArray nonce(nonceBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), nonceBytes) != 1) {
        return failed(Failure::CryptoFailed, QStringLiteral("no random bytes for the nonce"));
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(tagBytes, '\0');
    int length = 0;
    int finalLength = 0;
    const auto *keyData = reinterpret_cast<const unsigned char *>(m_key.constData());
    const auto *nonceData = reinterpret_cast<const unsigned char *>(nonce.constData());
    auto *cipherData = reinterpret_cast<unsigned char *>(cipher.data());
    const bool ok = context
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) == 1
        && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, keyData, nonceData) == 1
        && EVP_EncryptUpdate(context.get(), nullptr, &length,
                             reinterpret_cast<const unsigned char *>(associated.constData()),
                             associated.size())
            == 1
        && EVP_EncryptUpdate(context.get(), cipherData, &length,
                             reinterpret_cast<const unsigned char *>(plain.constData()),
                             plain.size())
            == 1
        && EVP_EncryptFinal_ex(context.get(), cipherData + length, &finalLength) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, tag.data()) == 1;
    if (!ok) {
        return failed(Failure::CryptoFailed, QStringLiteral("AES-256-GCM encryption failed"));
    }
    Result result;
    result.ok = true;
    result.text = prefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
    return result;
}

CredentialVault::Result CredentialVault::unprotect(const QString &stored,
                                                   const QString &description)
{
    if (!isProtectedForm(stored)) {
        return failed(Failure::NotProtectedForm, QStringLiteral("not a protected value"));
    }
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < nonceBytes + tagBytes) {
        return failed(Failure::Malformed, QStringLiteral("the protected value is malformed"));
    }
    QString error;
    if (!ensureKey(&error)) {
        return failed(Failure::KeyUnavailable, error);
    }
    const QByteArray &bytes = decoded.decoded;
    const QByteArray nonce = bytes.left(nonceBytes);
    const QByteArray cipher = bytes.mid(nonceBytes, bytes.size() - nonceBytes - tagBytes);
    QByteArray tag = bytes.right(tagBytes);
    const QByteArray associated = description.toUtf8();
    CipherContext context(EVP_CIPHER_CTX_new());
    QByteArray plain(cipher.size(), '\0');
    int length = 0;
    int finalLength = 0;
    auto *plainData = reinterpret_cast<unsigned char *>(plain.data());
    const bool set = context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) == 1
        && EVP_DecryptInit_ex(context.get(), nullptr, nullptr,
                              reinterpret_cast<const unsigned char *>(m_key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData()))
            == 1
        && EVP_DecryptUpdate(context.get(), nullptr, &length,
                             reinterpret_cast<const unsigned char *>(associated.constData()),
                             associated.size())
            == 1
        && EVP_DecryptUpdate(context.get(), plainData, &length,
                             reinterpret_cast<const unsigned char *>(cipher.constData()),
                             cipher.size())
            == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) == 1;
    if (!set) {
        return failed(Failure::CryptoFailed, QStringLiteral("AES-256-GCM decryption failed"));
    }
    if (EVP_DecryptFinal_ex(context.get(), plainData + length, &finalLength) != 1) {
        return failed(Failure::AuthenticationFailed,
                      QStringLiteral("the protected value does not open with this key"));
    }
    Result result;
    result.ok = true;
    result.text = QString::fromUtf8(plain.left(length + finalLength));
    return result;
}
