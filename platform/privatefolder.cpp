#include "platform/privatefolder.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t folderMode = 0700;
constexpr mode_t fileMode = 0600;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A directory of this user that group and others cannot reach.
bool isPrivateDirectory(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

PrivateFolder::~PrivateFolder()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

bool PrivateFolder::open(const QString &path, QString *error)
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    m_path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString parent = QFileInfo(m_path).path();
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("cannot make %1").arg(parent);
        return false;
    }
    const QByteArray native = QFile::encodeName(m_path);
    if (::mkdir(native.constData(), folderMode) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot make %1: %2").arg(m_path, systemError());
        return false;
    }
    struct stat seen = {};
    if (::lstat(native.constData(), &seen) != 0) {
        *error = QStringLiteral("cannot inspect %1: %2").arg(m_path, systemError());
        return false;
    }
    if (!isPrivateDirectory(seen)) {
        *error = QStringLiteral("%1 is not a private folder of this user").arg(m_path);
        return false;
    }
    const int descriptor =
        ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat held = {};
    if (descriptor < 0 || ::fstat(descriptor, &held) != 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(m_path, systemError());
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return false;
    }
    // The folder opened must be the one inspected, not one swapped in between.
    if (held.st_dev != seen.st_dev || held.st_ino != seen.st_ino || !isPrivateDirectory(held)) {
        ::close(descriptor);
        *error = QStringLiteral("%1 changed while it was opened").arg(m_path);
        return false;
    }
    m_descriptor = descriptor;
    return true;
}

QString PrivateFolder::filePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

bool PrivateFolder::isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..") && !name.contains(QChar(0));
}

int PrivateFolder::createFile(const QString &name, QString *error)
{
    if (m_descriptor < 0 || !isPlainName(name)) {
        *error = QStringLiteral("no private folder or no plain file name");
        return -1;
    }
    const QByteArray native = QFile::encodeName(name);
    if (::unlinkat(m_descriptor, native.constData(), 0) != 0 && errno != ENOENT) {
        *error = QStringLiteral("cannot remove the old %1: %2").arg(name, systemError());
        return -1;
    }
    const int descriptor = ::openat(m_descriptor, native.constData(),
                                    O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, fileMode);
    if (descriptor < 0) {
        *error = QStringLiteral("cannot create %1: %2").arg(name, systemError());
    }
    return descriptor;
}

int PrivateFolder::openFile(const QString &name, QString *error)
{
    if (m_descriptor < 0 || !isPlainName(name)) {
        *error = QStringLiteral("no private folder or no plain file name");
        return -1;
    }
    const int descriptor = ::openat(m_descriptor, QFile::encodeName(name).constData(),
                                    O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info = {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(name, systemError());
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return -1;
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(descriptor);
        *error = QStringLiteral("%1 is not a file of this user").arg(name);
        return -1;
    }
    return descriptor;
}

bool PrivateFolder::removeFile(const QString &name)
{
    return m_descriptor >= 0 && isPlainName(name)
        && ::unlinkat(m_descriptor, QFile::encodeName(name).constData(), 0) == 0;
}
