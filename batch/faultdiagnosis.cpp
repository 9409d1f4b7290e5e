#include "batch/faultdiagnosis.h"

#include <QCoreApplication>

namespace FaultDiagnosis {

namespace {

const char *const translationContext = "FaultDiagnosticDialog";

const QString diagnosticCommand = QStringLiteral(
    "echo [SYSTEM]; getprop ro.product.model; getprop ro.build.version.release; echo [STORAGE]; "
    "df /data; echo [BATTERY]; dumpsys battery");

// Words in an answer that mean the ADB channel did not reach a working phone.
const QStringList failureMarkers = {QStringLiteral("unauthorized"), QStringLiteral("offline"),
                                    QStringLiteral("no devices"), QStringLiteral("error:")};

QString text(const char *source)
{
    return QCoreApplication::translate(translationContext, source);
}

} // namespace

QStringList adbArguments()
{
    return {QStringLiteral("shell"), diagnosticCommand};
}

DiagnosticVerdict classify(bool ok, const QString &output)
{
    const QString answer = output.trimmed();
    const QString probe = answer.toLower();
    DiagnosticVerdict verdict;
    verdict.passed = ok;
    for (const QString &marker : failureMarkers) {
        if (probe.contains(marker)) {
            verdict.passed = false;
        }
    }
    if (verdict.passed) {
        verdict.stateText = text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "通过"));
        verdict.mark = successMark;
        verdict.summary = text(
            QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "ADB、系统信息、存储与电池信息均可读取"));
    } else {
        verdict.stateText = text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "异常"));
        verdict.mark = failureMark;
        verdict.summary = text(
            QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "ADB 通道异常，请检查授权、连接与驱动"));
    }
    verdict.rawResult = answer.left(rawResultChars);
    return verdict;
}

QString markColour(const QString &mark, bool darkTheme)
{
    if (mark == successMark) {
        return darkTheme ? QStringLiteral("#75CCA6") : QStringLiteral("#126B48");
    }
    if (mark == failureMark) {
        return darkTheme ? QStringLiteral("#F18A90") : QStringLiteral("#A82B33");
    }
    return QString();
}

QString report(const QVector<ReportRow> &rows, const QDateTime &generatedAt)
{
    QStringList lines;
    lines << text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "Vellora设备诊断报告"));
    lines << text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "生成时间：%1"))
                 .arg(generatedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    for (const ReportRow &row : rows) {
        lines << QString();
        lines << text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "设备：%1")).arg(row.serial);
        lines << text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "状态：%1")).arg(row.state);
        lines << text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "摘要：%1")).arg(row.summary);
        lines << row.rawResult;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace FaultDiagnosis
