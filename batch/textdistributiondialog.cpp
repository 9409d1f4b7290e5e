#include "batch/textdistributiondialog.h"

#include "batch/queuedtarget.h"
#include "batch/taskcenter.h"
#include "core/session/idevicemanage.h"
#include "wall/groupcontroller.h"
#include "widgets/namedlabel.h"
#include "widgets/vxmsgbox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int dialogMargins[4] = {16, 14, 16, 14};
constexpr int dialogSpacingPx = 8;
constexpr int scopeCardMargins[4] = {12, 10, 12, 10};

QString messageBoxText(const char *source)
{
    return QCoreApplication::translate("vxMsgBox", source);
}

} // namespace

TextDistributionDialog::TextDistributionDialog(TaskCenter *tasks, QWidget *parent)
    : vxDialog(parent)
    , m_tasks(tasks)
    , m_target(std::make_shared<QueuedTarget>(this))
{
    m_scheduler.setLimits(maxConcurrent, maxPerDevice);
    setObjectName(QStringLiteral("textDistributionDialog"));
    setWindowTitle(tr("文本分发"));
    setAccessibleName(tr("文本分发窗口"));
    setupToolWindow(nullptr, QStringLiteral("textDistributionDialog"), false, defaultWidthPx,
                    defaultHeightPx);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dialogMargins[0], dialogMargins[1], dialogMargins[2],
                               dialogMargins[3]);
    layout->setSpacing(dialogSpacingPx);
    layout->addWidget(namedLabel(tr("文本分发"), "dialogTitle", this));
    auto *description =
        namedLabel(tr("将同一段文本发送到当前已选设备，适合批量录入账号、地址和备注。"),
                   "dialogDescription", this);
    description->setWordWrap(true);
    layout->addWidget(description);

    auto *scopeCard = new QFrame(this);
    scopeCard->setObjectName(QStringLiteral("scopeCard"));
    auto *scopeLayout = new QHBoxLayout(scopeCard);
    scopeLayout->setContentsMargins(scopeCardMargins[0], scopeCardMargins[1], scopeCardMargins[2],
                                    scopeCardMargins[3]);
    scopeLayout->addWidget(new QLabel(tr("作用范围"), scopeCard));
    scopeLayout->addStretch();
    m_scope = namedLabel(QString(), "scopeValue", scopeCard);
    scopeLayout->addWidget(m_scope);
    layout->addWidget(scopeCard);

    layout->addWidget(new QLabel(tr("发送内容"), this));
    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("textDistributionEditor"));
    m_editor->setAccessibleName(tr("文本分发内容"));
    m_editor->setPlaceholderText(tr("请输入要批量发送的文本，最多 10,000 个字符"));
    m_editor->setAcceptRichText(false);
    layout->addWidget(m_editor, 1);

    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(namedLabel(tr("发送方式：剪贴板粘贴（兼容中文）"), "modeHint", this));
    modeRow->addStretch();
    m_counter = namedLabel(QString(), "counterLabel", this);
    modeRow->addWidget(m_counter);
    layout->addLayout(modeRow);
    auto *notice =
        namedLabel(tr("提示：请先让各设备上的输入框获得焦点。发送成功表示指令已进入设备控制通道。"),
                   "noticeLabel", this);
    notice->setWordWrap(true);
    layout->addWidget(notice);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("secondaryButton"));
    m_sendButton = new QPushButton(tr("发送到已选设备"), this);
    m_sendButton->setObjectName(QStringLiteral("primaryButton"));
    m_sendButton->setAccessibleName(tr("发送文本到已选设备"));
    buttons->addWidget(close);
    buttons->addWidget(m_sendButton);
    layout->addLayout(buttons);
    setProperty("workbenchDialog", true);

    connect(close, &QPushButton::clicked, this, &vxDialog::onCloseRequested);
    connect(m_sendButton, &QPushButton::clicked, this, &TextDistributionDialog::onSendClicked);
    connect(m_editor, &QTextEdit::textChanged, this, &TextDistributionDialog::onTextChanged);
    connect(m_tasks, &TaskCenter::retryRequested, this, &TextDistributionDialog::onRetryRequested);
    connect(m_tasks, &TaskCenter::cancelRequested, this,
            &TextDistributionDialog::cancelTaskOperations);
    onTextChanged();
    refreshScope();
}

TextDistributionDialog::~TextDistributionDialog()
{
    // Steps posted from now on are dropped; the scheduler then waits for its bodies.
    m_target->clear();
}

void TextDistributionDialog::setTickedSerialsSource(std::function<QStringList()> source)
{
    m_tickedSerials = std::move(source);
    refreshScope();
}

QStringList TextDistributionDialog::tickedSerials() const
{
    return m_tickedSerials ? m_tickedSerials() : GroupController::instance()->memberSerials();
}

int TextDistributionDialog::lineCount(const QString &text)
{
    return text.isEmpty() ? 0 : int(text.count(QLatin1Char('\n'))) + 1;
}

void TextDistributionDialog::refreshScope()
{
    const int count = int(tickedSerials().size());
    setWindowTitle(tr("文本分发 · %n 台设备", nullptr, count));
    m_scope->setText(count <= 0 ? tr("尚未选择设备") : tr("已选 %n 台设备", nullptr, count));
    m_sendButton->setEnabled(count > 0 && !m_editor->toPlainText().trimmed().isEmpty());
}

void TextDistributionDialog::onTextChanged()
{
    QString text = m_editor->toPlainText();
    if (text.size() > maxEditorLength) {
        // Never keep half of a surrogate pair.
        const int keep =
            text.at(maxEditorLength - 1).isHighSurrogate() ? maxEditorLength - 1 : maxEditorLength;
        text.truncate(keep);
        {
            const QSignalBlocker blocker(m_editor);
            m_editor->setPlainText(text);
        }
        m_editor->moveCursor(QTextCursor::End);
    }
    m_counter->setText(tr("%1 / 10,000 字符 · %n 行", nullptr, lineCount(text)).arg(text.size()));
    refreshScope();
}

void TextDistributionDialog::onSendClicked()
{
    const QString text = m_editor->toPlainText();
    const QStringList serials = tickedSerials();
    if (serials.isEmpty()) {
        vxMsgBox::inform(this, tr("文本分发"), tr("请先在左侧选择至少一台设备。"),
                         messageBoxText(QT_TRANSLATE_NOOP("vxMsgBox", "知道了")));
        return;
    }
    if (text.trimmed().isEmpty()) {
        vxMsgBox::inform(this, tr("文本分发"), tr("请输入需要发送的文本。"),
                         messageBoxText(QT_TRANSLATE_NOOP("vxMsgBox", "知道了")));
        return;
    }
    distribute(text, serials);
    hide();
}

QString TextDistributionDialog::distribute(const QString &text, const QStringList &serials,
                                           const QString &title)
{
    if (serials.isEmpty() || text.trimmed().isEmpty()) {
        return QString();
    }
    const QString detail =
        tr("剪贴板粘贴 · %1 字符 · %n 台设备", nullptr, int(serials.size())).arg(text.size());
    const QString taskId = m_tasks->createTask(
        QStringLiteral("text"), title.isEmpty() ? tr("文本分发") : title, serials, detail);
    m_texts.insert(taskId, text);
    m_tasks->setRetryable(taskId, true);
    submitText(taskId, serials, text);
    return taskId;
}

void TextDistributionDialog::submitText(const QString &taskId, const QStringList &serials,
                                        const QString &text)
{
    m_tasks->setTaskState(taskId, TaskState::Running, tr("正在提交文本到设备控制通道"));
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
    }
    m_operationIds.remove(taskId);
    QStringList ids;
    const std::shared_ptr<QueuedTarget> target = m_target;
    for (const QString &serial : serials) {
        DeviceOperationRequest request;
        request.deviceSerial = serial;
        request.priority = operationPriority;
        request.runAsync = [this, target, taskId, serial, text](const CancelFlag &cancelled,
                                                                const std::function<void()> &done) {
            const bool posted = target->post([this, taskId, serial, text, cancelled, done] {
                pasteOnDevice(taskId, serial, text, cancelled, done);
            });
            if (!posted) {
                done();
            }
        };
        const QString id = m_scheduler.submit(request);
        if (!id.isEmpty()) {
            ids.append(id);
        }
    }
    m_operationIds.insert(taskId, ids);
}

void TextDistributionDialog::pasteOnDevice(const QString &taskId, const QString &serial,
                                           const QString &text, const CancelFlag &cancelled,
                                           const std::function<void()> &done)
{
    if (cancelled->load() || m_tasks->isCancelled(taskId)) {
        done();
        return;
    }
    const QPointer<lmc::IDevice> session = lmc::IDeviceManage::instance()->device(serial);
    if (session && session->isConnected()) {
        session->pasteText(text);
        m_tasks->updateDevice(taskId, serial, TaskState::Succeeded, 100, tr("已提交到设备控制通道"),
                              0);
    } else {
        m_tasks->updateDevice(taskId, serial, TaskState::Failed, 100,
                              tr("设备未连接或控制通道不可用"), 0);
    }
    done();
}

void TextDistributionDialog::cancelTaskOperations(const QString &taskId)
{
    const QStringList ids = m_operationIds.take(taskId);
    for (const QString &id : ids) {
        m_scheduler.cancel(id);
    }
}

void TextDistributionDialog::onRetryRequested(const QString &taskId, const QStringList &serials)
{
    const auto found = m_texts.constFind(taskId);
    if (found != m_texts.constEnd()) {
        submitText(taskId, serials, found.value());
    }
}
