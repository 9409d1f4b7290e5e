// The update package download of BackendClient.

#include "backend/backendclient.h"
#include "backend/backendlog.h"
#include "backend/updaterelease.h"
#include "platform/packagesignature.h"
#include "platform/privatefolder.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <unistd.h>

namespace {

constexpr qint64 readChunkBytes = 256 * 1024;

BackendReply failedDownload(const QString &error)
{
    BackendReply reply;
    reply.error = error;
    return reply;
}

// Writes all bytes to the descriptor; false on a write error.
bool writeAll(int descriptor, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, std::size_t(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

struct BackendClient::DownloadAttempt
{
    bool transferred = false; // no network error and a 2xx status
    bool writeFailed = false;
    QByteArray sha256; // of the bytes received, lower-case hexadecimal
    QString error;
};

BackendClient::DownloadAttempt BackendClient::downloadOnce(const QUrl &url, int descriptor)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/octet-stream");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);

    DownloadAttempt attempt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto takeData = [&] {
        while (reply->isOpen() && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(readChunkBytes);
            if (chunk.isEmpty()) {
                break;
            }
            if (!attempt.writeFailed && !writeAll(descriptor, chunk)) {
                attempt.writeFailed = true;
                reply->abort();
                return;
            }
            hash.addData(chunk);
        }
    };

    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer);
    connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::readyRead, &loop, takeData);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timeout.start(downloadAttemptTimeoutMs);
    if (!reply->isFinished()) {
        loop.exec();
    }
    timeout.stop();
    takeData();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    attempt.transferred = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299
        && !attempt.writeFailed;
    if (attempt.writeFailed) {
        attempt.error = tr("Cannot write the update file");
    } else if (reply->error() != QNetworkReply::NoError) {
        attempt.error = reply->errorString();
    }
    if (attempt.error.isEmpty()) {
        attempt.error = tr("Update package download failed");
    }
    attempt.sha256 = hash.result().toHex();
    qCDebug(lcBackend).noquote() << "Update download" << url.path() << status << reply->error();
    reply->deleteLater();
    return attempt;
}

BackendReply BackendClient::downloadUpdate(const QJsonObject &release, QString *localPath)
{
    const UpdatePackageSpec spec = UpdatePackageSpec::fromRelease(release);
    switch (spec.failure) {
    case UpdatePackageSpec::Failure::None:
        break;
    case UpdatePackageSpec::Failure::NotHttps:
        return failedDownload(tr("Update URL must be an HTTPS CDN URL"));
    case UpdatePackageSpec::Failure::BadDigest:
        return failedDownload(tr("Update package has no valid SHA-256"));
    case UpdatePackageSpec::Failure::BadSignature:
        return failedDownload(tr("Update package signature verification failed"));
    }
    // Without the maker's key no package can be trusted.
    if (m_updatePublicKey.size() != packagesignature::publicKeyBytes) {
        qWarning() << "No update signing key is built in; every update is refused";
        return failedDownload(tr("Update package signature verification failed"));
    }
    if (!spec.signedSha256.isEmpty() && spec.signedSha256 != spec.sha256) {
        return failedDownload(tr("Update package signature verification failed"));
    }

    PrivateFolder folder;
    QString folderError;
    if (m_updateFolder.isEmpty() || !folder.open(m_updateFolder, &folderError)) {
        qWarning().noquote() << "Update folder refused:" << folderError;
        return failedDownload(tr("Cannot create temporary update file"));
    }

    QString lastError;
    for (int attemptNumber = 1; attemptNumber <= downloadAttempts; ++attemptNumber) {
        QString fileError;
        const int descriptor = folder.createFile(spec.fileName, &fileError);
        if (descriptor < 0) {
            qWarning().noquote() << "Update file:" << fileError;
            return failedDownload(tr("Cannot create temporary update file"));
        }
        const DownloadAttempt attempt = downloadOnce(spec.url, descriptor);
        lastError = attempt.error;
        if (attempt.transferred && attempt.sha256 == spec.sha256) {
            // Checked again as the file lies on disk, from the same descriptor.
            const MappedFile mapped(descriptor);
            const bool verified = mapped.isValid()
                && packagesignature::sha256Hex(mapped.data(), mapped.size()) == spec.sha256
                && packagesignature::verifyEd25519(m_updatePublicKey, spec.signature, mapped.data(),
                                                   mapped.size());
            ::close(descriptor);
            if (!verified) {
                folder.removeFile(spec.fileName);
                return failedDownload(tr("Update package signature verification failed"));
            }
            const QString path = folder.filePath(spec.fileName);
            if (localPath) {
                *localPath = path;
            }
            BackendReply reply;
            reply.ok = true;
            reply.httpStatus = 200;
            reply.json = release;
            reply.json.insert(QStringLiteral("local_path"), path);
            return reply;
        }
        if (attempt.transferred) {
            lastError = tr("Update package SHA-256 verification failed");
        }
        ::close(descriptor);
        folder.removeFile(spec.fileName);
        if (attemptNumber == 1) {
            QThread::msleep(firstRetryPauseMs);
        } else if (attemptNumber == 2) {
            QThread::msleep(secondRetryPauseMs);
        }
    }
    return failedDownload(lastError);
}
