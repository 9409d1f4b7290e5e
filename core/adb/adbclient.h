#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QFile;
class QTcpSocket;

namespace lmc {

// One ADB host request: the payload's UTF-8 length as four lower-case hex digits, then the
// payload. Empty when the payload is empty or too long for the four digits.
QByteArray adbHostRequest(const QString &payload);

// Talks to the local ADB server over TCP (smart-socket requests, the sync service) without
// starting the adb program: pushes a file to a phone and installs an APK. Every call blocks the
// calling thread until it is done, so the client is used on worker threads only. One client
// holds at most one connection and must not be used from two threads at once; independent
// clients may run in parallel.
class AdbClient : public QObject
{
    Q_OBJECT

public:
    // Answers true when the running job should stop now. May be empty.
    using CancelCheck = std::function<bool()>;

    static constexpr int defaultPort = 5037;
    static constexpr int maxRequestBytes = 1024;
    static constexpr int maxDataBytes = 65536;
    static constexpr int connectTimeoutMs = 500;
    static constexpr int writeTimeoutMs = 30000;
    // How long a phone may take to commit a pushed file before its reply to DONE.
    static constexpr int doneReplyTimeoutMs = 30000;
    // Bounds on what a server may make us hold.
    static constexpr int maxCommandReplyBytes = 1 << 20;
    static constexpr qint64 maxBufferedWriteBytes = 4 * maxDataBytes;

    // serial: the phone; empty means any single device.
    explicit AdbClient(const QString &serial, int port = defaultPort, QObject *parent = nullptr);
    ~AdbClient() override;

    // Sends localFile to remotePath on the phone with the given file mode (0644 is 420) in
    // blocks of at most 64 KiB, one "push" status map per block. True when the phone accepted
    // the whole file; otherwise false with lastError set where a reason is known.
    bool pushFile(const QString &localFile, const QString &remotePath, int mode,
                  const CancelCheck &cancelled = {});

    // Pushes the APK to a temporary folder on the phone, runs "pm install" with pmOptions and
    // removes the pushed file again. True when pm reports "Success".
    bool installApk(const QString &apkFile, const QString &pmOptions,
                    const CancelCheck &cancelled = {});

    // The adb program's tunnel commands, spoken to the ADB server directly (no child process):
    // "forward LOCAL REMOTE", "forward --remove LOCAL", "reverse REMOTE LOCAL" and
    // "reverse --remove REMOTE", as an argument list without "-s". True when the ADB server
    // (forward) or the phone (reverse) confirmed it; otherwise false with lastError set where a
    // reason is known. Any other argument list is refused.
    bool runTunnelCommand(const QStringList &arguments);
    // Whether runTunnelCommand speaks this argument list.
    static bool isTunnelCommand(const QStringList &arguments);

    QString serial() const { return serialNumber; }
    int port() const { return serverPort; }
    // The text of the last failure that has one; never cleared.
    QString lastError() const { return lastErrorText; }
    // The writable folder found on the phone, empty until an install looked for it.
    QString tempDir() const { return tempFolder; }

    // "42.5%": sent / total with one decimal place, clamped to 0..100; "0.0%" for an empty file.
    static QString progressText(qint64 sentBytes, qint64 totalBytes);

Q_SIGNALS:
    void newStatus(const QVariantMap &m);

private:
    bool connectService(const QString &request);
    bool switchTransport();
    QByteArray adbCommand(const QString &request, int timeoutMs);
    bool findTempDir();
    // A request answered by two status words: the ADB server's for the request, then the
    // outcome's. The connection is closed afterwards.
    bool statusRequest(const QString &request);
    bool writeAll(const char *data, int length);
    bool writeAll(const QByteArray &data) { return writeAll(data.constData(), data.size()); }
    bool sendRequest(const QString &request);
    void sendQuit();
    void closeConnection();
    bool sendFile(QFile &file, const QString &remotePath, int mode, const CancelCheck &cancelled);
    void removeRemoteFile(const QString &remotePath);
    void emitInstallStatus(const QString &statusKey);

    QString serialNumber;
    QString lastErrorText;
    QString tempFolder;
    int serverPort = defaultPort;
    QTcpSocket *socket = nullptr;
};

} // namespace lmc
