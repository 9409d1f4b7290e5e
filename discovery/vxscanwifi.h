#pragma once

#include "discovery/adbconnectexecutor.h"
#include "discovery/scanplan.h"
#include "discovery/wifiendpoint.h"
#include "discovery/wifiscancontroller.h"
#include "widgets/vxdialog.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTableWidgetItem>
#include <QVector>

class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableWidget;
class TaskCenter;
class vxTable;

// A results-table cell of one endpoint: its text is the endpoint's, and rows sort by address,
// then port, numerically.
class EndpointTableItem : public QTableWidgetItem
{
public:
    explicit EndpointTableItem(const WifiEndpoint &endpoint);
    bool operator<(const QTableWidgetItem &other) const override;
};

// What the percentage of a scan is computed from.
struct ScanPercentInput
{
    int phase = 0; // the dialog's view of WifiScanPhase
    int probed = 0;
    int total = 0;
    int statusEvents = 0;
    int verifySpan = 0;
    int pendingVerification = 0;
    int lastPercent = 0;
    int barValue = 0; // the progress bar's current value
};
// The percent shown: 70 for the probe passes, 29 for the verification, 100 only at the end;
// it never goes back during a scan and a stop keeps the bar where it was.
int scanPercent(const ScanPercentInput &input);

// The tool window of the wireless scan ("扫描 OTG"): the stored scan ranges with their ticks,
// start and stop, the live phase, percentage, counters and per-range progress, the endpoints
// found with their outcomes, and one task-center task per scan. Closing only hides the window;
// the scan, owned by the dialog's controller, goes on and stays reachable through the task
// center. GUI thread.
class vxScanWifi : public vxDialog
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 700;
    static constexpr int kMinimumHeight = 540;
    static constexpr int kMaximumWidth = 960;
    static constexpr int kDefaultWidth = 840;
    static constexpr int kDefaultHeight = 640;
    static constexpr int kRowHeight = 30;
    static constexpr int kVisibleRangeRows = 5;
    static constexpr int kTaskDetailEvery = 16; // probed counts at which the metrics reach the task
    static constexpr int kEmptyStateInsetPx = 8;

    // The real dialog: the scan runs the program's adb, the task is the process-wide task
    // center's and the ranges are kept in defaultRangeFilePath().
    explicit vxScanWifi(QWidget *parent = nullptr);
    // A dialog over the given controller (taken over as a child) and task center (not owned).
    vxScanWifi(WifiScanController *controller, TaskCenter *tasks, const QString &rangeFile,
               QWidget *parent = nullptr);

    // "<data folder>/config/scanwifi_data"; empty when the settings hook gives no data folder.
    static QString defaultRangeFilePath();

    // Adds a range as the add form does after its validation passed: refused while a scan runs
    // and for a range already listed. True when a row was added.
    bool addRange(const QString &startIp, const QString &endIp, int startPort, int endPort);
    // Deletes a row as its delete button does.
    void deleteRange(int row);
    void mergeDuplicateRanges();
    void setAllTicks(bool ticked);
    void invertTicks();
    // Sends the dialog to the background as its close button and Escape do.
    void sendToBackground();

    WifiScanController *controller() const { return m_controller; }
    QString taskId() const { return m_taskId; }
    vxTable *rangeTable() const { return m_rangeTable; }
    QTableWidget *resultsTable() const { return m_results; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *counterLabel() const { return m_counter; }
    QLabel *percentLabel() const { return m_percent; }
    QLabel *phaseBadge() const { return m_badge; }
    QLabel *metricsLabel() const { return m_metrics; }
    QLabel *rangeEmptyState() const { return m_rangeEmpty; }
    QLabel *resultsEmptyState() const { return m_resultsEmpty; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *backgroundButton() const { return m_close; }
    QSplitter *splitter() const { return m_splitter; }

    // The outcome text of the results table's status column.
    static QString outcomeText(AdbConnectOutcome outcome);
    // The details as shown for an outcome.
    static QString detailsText(AdbConnectOutcome outcome, const QString &details);

Q_SIGNALS:
    void deviceDiscovered(QString serial);
    void scanActivityChanged(bool running);
    void scanFinished(bool cancelled, int onlineDeviceCount);

public Q_SLOTS:
    void on_pushButton_clicked();
    void on_pushButton_start_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildRangeTable(const QString &rangeFile);
    void connectController();
    void setupRangeRow(int row, bool ticked, const QString &status);
    void renumberRows();
    void saveRanges();
    void setStatus(const QString &text, bool error);
    // showHint false keeps the status an action has just set.
    void refreshStartAvailability(bool showHint = true);
    void refreshRangeCounter();
    void refreshEmptyStates();
    void placeEmptyState(QLabel *label, QWidget *viewport, bool visible);
    void setRangeEditingEnabled(bool enabled);
    void restoreSplitter();
    void storeSplitter();
    void toggleSelectAll();
    bool isScanning() const;
    int tickedCount() const;
    QString rangeKey(int row) const;
    void setButtonStyle(QPushButton *button, const QString &objectName, const QString &text);
    void refreshPhaseBadge();
    QString metricsText() const;

    void onPhaseChanged(WifiScanPhase phase);
    void onProgressChanged(int completed, int total);
    void onSummaryProgressChanged(const WifiScanProgress &progress);
    void onRangeProgressChanged(int rangeIndex, int completed, int total);
    void onEndpointStatusChanged(const WifiEndpoint &endpoint, AdbConnectOutcome outcome,
                                 const QString &details);
    void onPairingDeviceDiscovered(const WifiEndpoint &endpoint);
    void onScanFinished(bool cancelled, int onlineDeviceCount);
    void onTaskCancelRequested(const QString &taskId);
    int resultRow(const WifiEndpoint &endpoint);
    // The endpoint's row (made when new) shows the state and the details (also as its tip).
    void setResultCells(const WifiEndpoint &endpoint, const QString &state, const QString &details);

    bool m_splitterRestored = false;
    QHash<QString, int> m_resultRows;
    WifiScanController *m_controller = nullptr;
    QVector<int> m_scannedRows;
    QString m_taskId;
    WifiScanProgress m_progress;
    int m_phase = 0;
    int m_statusEvents = 0;
    int m_verifySpan = 0;
    int m_lastPercent = 0;
    bool m_multiPort = false;
    qint64 m_startedAtMs = 0;

    QPointer<TaskCenter> m_tasks;
    vxTable *m_rangeTable = nullptr;
    QTableWidget *m_ranges = nullptr;
    QTableWidget *m_results = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_percent = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_metrics = nullptr;
    QLabel *m_rangeEmpty = nullptr;
    QLabel *m_resultsEmpty = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_close = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_rangePanel = nullptr;
    QWidget *m_resultsPanel = nullptr;
};
