#pragma once

#include "batch/scheduledtasklist.h"
#include "widgets/vxdialog.h"

#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The scheduled-task window: creates, lists, deletes and runs at once the entries of a
// ScheduledTaskList, and checks it every second whether shown or not, emitting executeRequested
// for each run that has come due. Created once, hidden; closing hides it.
class ScheduledTaskDialog : public vxDialog
{
    Q_OBJECT

public:
    using TickedSerials = std::function<QStringList()>;

    static constexpr int defaultWidthPx = 820;
    static constexpr int defaultHeightPx = 560;
    static constexpr int dueCheckIntervalMs = 1000;
    static constexpr int startOffsetSeconds = 300; // the time input's first value after now
    static constexpr int contentMaxHeightPx = 100;

    // filePath "" means ScheduledTaskList::defaultFilePath(); the clock defaults to the system's.
    ScheduledTaskDialog(TickedSerials tickedSerials, QWidget *parent = nullptr,
                        const QString &filePath = QString(),
                        ScheduledTaskList::Clock clock = ScheduledTaskList::Clock());

    const ScheduledTaskList &list() const { return *m_list; }
    QLineEdit *nameInput() const { return m_name; }
    QComboBox *typeChoice() const { return m_type; }
    QComboBox *repeatChoice() const { return m_repeat; }
    QDateTimeEdit *timeInput() const { return m_time; }
    QPlainTextEdit *contentInput() const { return m_content; }
    QTableWidget *table() const { return m_table; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *createButton() const { return m_createButton; }

signals:
    // A run, due or immediate: "adb", "text" or "script", its content, the stored serials and
    // the task title "定时任务：<name>".
    void executeRequested(const QString &type, const QString &payload, const QStringList &serials,
                          const QString &title);

public slots:
    void refreshScope();
    void onCreateClicked();
    void onDeleteClicked();
    void onExecuteNowClicked();
    void checkDueTasks();
    void refreshTable();

private:
    void emitRun(const ScheduledRun &run);

    const TickedSerials m_tickedSerials;
    std::unique_ptr<ScheduledTaskList> m_list;
    QLineEdit *m_name = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_repeat = nullptr;
    QDateTimeEdit *m_time = nullptr;
    QPlainTextEdit *m_content = nullptr;
    QLabel *m_scope = nullptr;
    QLabel *m_status = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_createButton = nullptr;
    QTimer m_dueTimer;
};
