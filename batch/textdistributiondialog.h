#pragma once

#include "batch/deviceoperationscheduler.h"
#include "widgets/vxdialog.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTextEdit;
class QueuedTarget;
class TaskCenter;

// Text distribution: types one text into every ticked phone by handing it to the phone's
// mirroring session, which sends it as the phone's clipboard and presses Ctrl+V there. Each
// send is one task of kind "text" with a row per phone, one operation per phone on the window's
// own scheduler (6 at once, 1 per phone). A phone succeeds only when its session is connected
// (control channel up); a phone without one, or whose session is still starting, fails and gets
// nothing. The texts stay in memory and never reach a log; the window's tasks are retryable and
// a retry sends the remembered text again.
//
// GUI thread only; the scheduler's threads only post each phone's step back here.
class TextDistributionDialog : public vxDialog
{
    Q_OBJECT

public:
    static constexpr int maxEditorLength = 10000; // UTF-16 code units
    static constexpr int maxConcurrent = 6;
    static constexpr int maxPerDevice = 1;
    static constexpr int defaultWidthPx = 520;
    static constexpr int defaultHeightPx = 400;
    static constexpr int operationPriority = 1;

    // tasks: the task center (the program passes TaskCenter::instance()).
    explicit TextDistributionDialog(TaskCenter *tasks, QWidget *parent = nullptr);
    ~TextDistributionDialog() override;

    // Where the ticked phones come from (GroupController's members unless set).
    void setTickedSerialsSource(std::function<QStringList()> source);

    // Line feeds + 1, or 0 for an empty text.
    static int lineCount(const QString &text);

    // Creates and starts a "text" task ("文本分发" when the title is empty); nothing at all for
    // a blank text or no serial. Not limited to the editor's length. The task id, or "".
    QString distribute(const QString &text, const QStringList &serials,
                       const QString &title = QString());
    // Sends the text to the serials as a submission of the existing task.
    void submitText(const QString &taskId, const QStringList &serials, const QString &text);
    void cancelTaskOperations(const QString &taskId);

    QTextEdit *editor() const { return m_editor; }
    QLabel *scopeLabel() const { return m_scope; }
    QLabel *counterLabel() const { return m_counter; }
    QPushButton *sendButton() const { return m_sendButton; }

public Q_SLOTS:
    // Window title, scope text and send button from the ticked phones and the text.
    void refreshScope();
    void onTextChanged();
    void onSendClicked();

private:
    QStringList tickedSerials() const;
    void pasteOnDevice(const QString &taskId, const QString &serial, const QString &text,
                       const CancelFlag &cancelled, const std::function<void()> &done);
    void onRetryRequested(const QString &taskId, const QStringList &serials);

    TaskCenter *const m_tasks;
    std::function<QStringList()> m_tickedSerials;
    QLabel *m_scope = nullptr;
    QLabel *m_counter = nullptr;
    QTextEdit *m_editor = nullptr;
    QPushButton *m_sendButton = nullptr;
    QHash<QString, QString> m_texts; // every task this window started
    QHash<QString, QStringList> m_operationIds; // of each task's latest submission
    std::shared_ptr<QueuedTarget> m_target; // the way back from the scheduler's threads
    DeviceOperationScheduler m_scheduler; // last: destroyed first
};
