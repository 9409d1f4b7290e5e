#pragma once

#include "batch/faultdiagnosticrunner.h"
#include "widgets/vxdialog.h"

#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class TaskCenter;
struct DiagnosticVerdict;

// The fault diagnostics window: checks the ticked phones through a FaultDiagnosticRunner and
// shows one row per phone of the latest start, with the state coloured by theme, a summary
// line and the plain-text report for the clipboard. Created once, hidden; closing hides it.
class FaultDiagnosticDialog : public vxDialog
{
    Q_OBJECT

public:
    using TickedSerials = std::function<QStringList()>;

    static constexpr int defaultWidthPx = 760;
    static constexpr int defaultHeightPx = 520;

    // The adb run defaults to the program's adb worker.
    FaultDiagnosticDialog(TaskCenter *center, TickedSerials tickedSerials,
                          QWidget *parent = nullptr,
                          FaultDiagnosticRunner::AdbRun adbRun = FaultDiagnosticRunner::AdbRun());

    FaultDiagnosticRunner *runner() const { return m_runner; }
    QTableWidget *table() const { return m_table; }
    QLabel *summaryLabel() const { return m_summary; }
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *copyButton() const { return m_copyButton; }

    // The report of the table as it stands (see FaultDiagnosis::report).
    QString reportText() const;

public slots:
    // Window title, scope text and the start button's state from the ticked phones.
    void refreshScope();
    void onStartClicked();
    void copyReport();
    void applyResultColours();

private:
    void showResult(const QString &serial, const DiagnosticVerdict &verdict);
    void updateButtons();

    const TickedSerials m_tickedSerials;
    FaultDiagnosticRunner *m_runner = nullptr;
    QLabel *m_scope = nullptr;
    QLabel *m_summary = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_copyButton = nullptr;
};
