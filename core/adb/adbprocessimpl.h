#pragma once

#include "core/adb/adbprocess.h"
#include "core/adb/childprocess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QTextDecoder;

namespace lmc {

// One adb child process. The adb program (see adbProgram()) is started directly with its
// argument list; no shell is involved on the PC. Standard output and standard error are kept
// byte-exact across reads; every read is also relayed as a status map
// {"type": "status" or "error", "content": the chunk as text, trimmed}. adb is spawned, not
// forked (see ChildProcess), so a run does not stop the other threads.
class AdbProcessImpl : public ChildProcess
{
    Q_OBJECT

public:
    explicit AdbProcessImpl(QObject *parent = nullptr);
    ~AdbProcessImpl() override;

    // A quiet process does not report ADB_FINISHED or ADB_EXEC_FAILED.
    void setQuiet(bool quiet) { this->quiet = quiet; }
    bool isQuiet() const { return quiet; }

    // Starts adb with "-s" serial (when the serial is not empty) and then args.
    void execute(const QString &serial, const QStringList &args);

    // The whole output of the current run, decoded as UTF-8 and trimmed as a whole.
    QString standardOutputText() const;
    QString standardErrorText() const;

    static QStringList adbArguments(const QString &serial, const QStringList &args);

Q_SIGNALS:
    void adbProcessImplResult(lmc::AdbProcess::ADB_EXEC_RESULT processResult);
    void statusChange(const QVariantMap &map);

private:
    void onReadyReadOutput();
    void onReadyReadError();
    void onError(QProcess::ProcessError error);
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);

    bool quiet = false;
    QByteArray outputBytes;
    QByteArray errorBytes;
    // Stateful decoders, so a character split between two reads still decodes in its chunk.
    std::unique_ptr<QTextDecoder> outputDecoder;
    std::unique_ptr<QTextDecoder> errorDecoder;
};

} // namespace lmc
