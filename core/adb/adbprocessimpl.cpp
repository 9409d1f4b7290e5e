#include "core/adb/adbprocessimpl.h"

#include "core/adb/adblog.h"
#include "core/adb/adbpath.h"

#include <QMetaEnum>
#include <QTextCodec>
#include <QTextDecoder>
#include <QtDebug>

namespace lmc {

namespace {

QTextDecoder *newUtf8Decoder()
{
    return QTextCodec::codecForName("UTF-8")->makeDecoder();
}

} // namespace

AdbProcessImpl::AdbProcessImpl(QObject *parent)
    : ChildProcess(parent)
    , outputDecoder(newUtf8Decoder())
    , errorDecoder(newUtf8Decoder())
{
    connect(this, &ChildProcess::started, this,
            [this] { Q_EMIT adbProcessImplResult(AdbProcess::ADB_STARTED); });
    connect(this, &ChildProcess::readyReadStandardOutput, this, &AdbProcessImpl::onReadyReadOutput);
    connect(this, &ChildProcess::readyReadStandardError, this, &AdbProcessImpl::onReadyReadError);
    connect(this, &ChildProcess::errorOccurred, this, &AdbProcessImpl::onError);
    connect(this, &ChildProcess::finished, this, &AdbProcessImpl::onFinished);
}

AdbProcessImpl::~AdbProcessImpl()
{
    if (state() != QProcess::NotRunning) {
        // Nobody listens any more; a result emitted from inside the destructor would reach
        // owners that are being destroyed themselves.
        blockSignals(true);
        close();
    }
}

QStringList AdbProcessImpl::adbArguments(const QString &serial, const QStringList &args)
{
    QStringList all;
    if (!serial.isEmpty())
        all << QStringLiteral("-s") << serial;
    all << args;
    return all;
}

void AdbProcessImpl::execute(const QString &serial, const QStringList &args)
{
    outputBytes.clear();
    errorBytes.clear();
    outputDecoder.reset(newUtf8Decoder());
    errorDecoder.reset(newUtf8Decoder());
    start(adbProgram(), adbArguments(serial, args));
}

QString AdbProcessImpl::standardOutputText() const
{
    return QString::fromUtf8(outputBytes).trimmed();
}

QString AdbProcessImpl::standardErrorText() const
{
    return QString::fromUtf8(errorBytes).trimmed();
}

void AdbProcessImpl::onReadyReadOutput()
{
    const QByteArray chunk = readAllStandardOutput();
    outputBytes += chunk;
    const QString text = outputDecoder->toUnicode(chunk).trimmed();
    Q_EMIT statusChange(
        {{QStringLiteral("type"), QStringLiteral("status")}, {QStringLiteral("content"), text}});
}

void AdbProcessImpl::onReadyReadError()
{
    const QByteArray chunk = readAllStandardError();
    errorBytes += chunk;
    const QString text = errorDecoder->toUnicode(chunk).trimmed();
    Q_EMIT statusChange(
        {{QStringLiteral("type"), QStringLiteral("error")}, {QStringLiteral("content"), text}});
    qWarning().noquote() << QStringLiteral("AdbProcessImpl::error:%1").arg(text);
}

void AdbProcessImpl::onError(QProcess::ProcessError error)
{
    if (error == QProcess::FailedToStart) {
        // Without a command interpreter in between, nobody else explains a missing adb: the
        // reason goes where adb's own complaints would go.
        if (!errorBytes.isEmpty() && !errorBytes.endsWith('\n'))
            errorBytes += '\n';
        errorBytes += QStringLiteral("cannot start %1: %2").arg(program(), errorString()).toUtf8();
        Q_EMIT adbProcessImplResult(AdbProcess::ADB_MISSING);
        return;
    }
    // Whatever adb wrote to standard error and nobody has read yet belongs to this run's result.
    const QByteArray unread = readAllStandardError();
    errorBytes += unread;
    Q_EMIT adbProcessImplResult(AdbProcess::ADB_START_FAILED);
    qCritical().noquote()
        << QStringLiteral("qprocess start error:%1 %2").arg(program(), arguments().join(' '));
    qCDebug(lcAdb) << QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(error)
                   << QString::fromUtf8(unread).trimmed() << standardErrorText();
}

void AdbProcessImpl::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (quiet)
        return;
    if (exitStatus == QProcess::CrashExit || exitCode != 0)
        Q_EMIT adbProcessImplResult(AdbProcess::ADB_EXEC_FAILED);
    else
        Q_EMIT adbProcessImplResult(AdbProcess::ADB_FINISHED);
}

} // namespace lmc
