#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// What one phone's answer to the diagnostic command says.
struct DiagnosticVerdict
{
    bool passed = false;
    QString stateText; // "通过" or "异常"
    QString mark; // "success" or "failure": the state cell's mark
    QString summary; // for the table and the task row
    QString rawResult; // the trimmed answer, cut to FaultDiagnosis::rawResultChars
};
Q_DECLARE_METATYPE(DiagnosticVerdict)

// The read-only check of a phone's ADB channel, system information, data partition and battery,
// and the plain-text report of a check. Texts are of the fault diagnostics window's context.
namespace FaultDiagnosis {

constexpr int adbTimeoutMs = 20000; // one phone's adb run
constexpr int rawResultChars = 4000;

inline const QString successMark = QStringLiteral("success");
inline const QString failureMark = QStringLiteral("failure");

// The adb arguments of the check: "shell" and one command line.
QStringList adbArguments();

// ok: adb ended normally with exit code 0; output: its standard output then, else its standard
// error. A phone passes when ok and the answer names none of "unauthorized", "offline",
// "no devices", "error:" (in any case).
DiagnosticVerdict classify(bool ok, const QString &output);

// The text colour of a state cell with the given mark in the light or the dark theme; empty
// for a cell without a mark.
QString markColour(const QString &mark, bool darkTheme);

// One row of the result table, as the report prints it.
struct ReportRow
{
    QString serial;
    QString state;
    QString summary;
    QString rawResult;
};

// "Vellora设备诊断报告", "生成时间：<yyyy-MM-dd HH:mm:ss>", then per row an empty line, "设备：",
// "状态：", "摘要：" and the raw result; lines joined by "\n" without a final one.
QString report(const QVector<ReportRow> &rows, const QDateTime &generatedAt);

} // namespace FaultDiagnosis
