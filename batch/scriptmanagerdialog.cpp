#include "batch/scriptmanagerdialog.h"

#include "widgets/vxmsgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <QVector>

namespace {

constexpr int dialogMargins[4] = {16, 14, 16, 14};
constexpr int dialogSpacingPx = 8;
constexpr int panelGapPx = 8;
constexpr int listPanelWidthPx = 240;
constexpr int editorPanelWidthPx = 640;

QLabel *namedLabel(const QString &text, const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

// Only the space counts as white space in a name, also at its ends.
QString trimmedName(const QString &text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) {
        ++begin;
    }
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return text.mid(begin, end - begin);
}

} // namespace

ScriptManagerDialog::ScriptManagerDialog(const QString &scriptDir, QWidget *parent)
    : vxDialog(parent)
    , m_scriptDir(scriptDir)
{
    QDir().mkpath(m_scriptDir);
    setObjectName(QStringLiteral("scriptManagerDialog"));
    setWindowTitle(tr("脚本管理"));
    setAccessibleName(tr("脚本管理窗口"));
    setupToolWindow(nullptr, QStringLiteral("scriptManagerDialog"), false, defaultWidthPx,
                    defaultHeightPx);
    setProperty("workbenchDialog", true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dialogMargins[0], dialogMargins[1], dialogMargins[2],
                               dialogMargins[3]);
    layout->setSpacing(dialogSpacingPx);
    layout->addWidget(namedLabel(tr("脚本管理"), "dialogTitle", this));
    auto *note =
        namedLabel(tr("维护本地 JavaScript 脚本，并发送到当前已选设备上的 AutoX.js 执行。"),
                   "mutedLabel", this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, panelGapPx, 0);
    auto *listHeader = new QHBoxLayout;
    listHeader->addWidget(new QLabel(tr("脚本列表"), left));
    listHeader->addStretch();
    m_newButton = new QPushButton(tr("新建"), left);
    listHeader->addWidget(m_newButton);
    leftLayout->addLayout(listHeader);
    m_list = new QListWidget(left);
    m_list->setAccessibleName(tr("脚本列表"));
    leftLayout->addWidget(m_list, 1);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(panelGapPx, 0, 0, 0);
    rightLayout->addWidget(new QLabel(tr("脚本名称"), right));
    m_nameEdit = new QLineEdit(right);
    m_nameEdit->setPlaceholderText(tr("仅支持字母、数字、中文、短横线和下划线"));
    rightLayout->addWidget(m_nameEdit);
    rightLayout->addWidget(new QLabel(tr("脚本内容"), right));
    m_editor = new QPlainTextEdit(right);
    m_editor->setAccessibleName(tr("脚本编辑器"));
    m_editor->setPlaceholderText(tr("// 在这里编写 AutoX.js 脚本\nconsole.log('hello');"));
    rightLayout->addWidget(m_editor, 1);

    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({listPanelWidthPx, editorPanelWidthPx});
    layout->addWidget(splitter, 1);

    m_status = namedLabel(tr("脚本保存在应用数据目录，不会覆盖源代码目录。"), "statusLabel", this);
    m_status->setProperty("error", false);
    layout->addWidget(m_status);

    auto *buttons = new QHBoxLayout;
    m_deleteButton = new QPushButton(tr("删除"), this);
    m_saveButton = new QPushButton(tr("保存"), this);
    auto *close = new QPushButton(tr("关闭"), this);
    m_runButton = new QPushButton(tr("在已选设备运行"), this);
    m_runButton->setObjectName(QStringLiteral("primaryButton"));
    buttons->addWidget(m_deleteButton);
    buttons->addWidget(m_saveButton);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(m_runButton);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, &ScriptManagerDialog::loadCurrentScript);
    connect(m_newButton, &QPushButton::clicked, this, &ScriptManagerDialog::newScript);
    connect(m_saveButton, &QPushButton::clicked, this, &ScriptManagerDialog::saveScript);
    connect(m_deleteButton, &QPushButton::clicked, this, &ScriptManagerDialog::deleteCurrentScript);
    connect(m_runButton, &QPushButton::clicked, this, &ScriptManagerDialog::runCurrentScript);
    connect(close, &QPushButton::clicked, this, &vxDialog::onCloseRequested);
    reloadScripts();
}

bool ScriptManagerDialog::isValidName(const QString &name)
{
    const QString trimmed = trimmedName(name);
    if (trimmed.isEmpty() || trimmed.size() > maxNameLength) {
        return false;
    }
    const QVector<uint> codePoints = trimmed.toUcs4();
    for (const uint c : codePoints) {
        if (c != '_' && c != '-' && c != ' ' && !QChar::isLetterOrNumber(c)) {
            return false;
        }
    }
    return true;
}

QString ScriptManagerDialog::pathOf(const QString &name) const
{
    return QDir(m_scriptDir).filePath(name + scriptSuffix);
}

QString ScriptManagerDialog::currentScriptPath() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? pathOf(item->text()) : QString();
}

void ScriptManagerDialog::selectScript(const QString &name)
{
    const QList<QListWidgetItem *> found = m_list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) {
        m_list->setCurrentItem(found.first());
    }
}

void ScriptManagerDialog::reloadScripts()
{
    const QListWidgetItem *current = m_list->currentItem();
    const QString remembered = current ? current->text() : QString();
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
    }
    // The name filter ignores case, so "A.JS" is taken out here: its script path would not
    // exist.
    const QFileInfoList files = QDir(m_scriptDir)
                                    .entryInfoList({QLatin1Char('*') + scriptSuffix}, QDir::Files,
                                                   QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        if (file.fileName().endsWith(scriptSuffix, Qt::CaseSensitive)
            && !file.completeBaseName().isEmpty()) {
            m_list->addItem(file.completeBaseName());
        }
    }
    const QList<QListWidgetItem *> kept = remembered.isEmpty()
        ? QList<QListWidgetItem *>()
        : m_list->findItems(remembered, Qt::MatchExactly);
    if (!kept.isEmpty()) {
        m_list->setCurrentItem(kept.first());
    } else if (m_list->count() == 0) {
        newScript();
    } else {
        m_list->setCurrentRow(0);
    }
}

void ScriptManagerDialog::loadCurrentScript()
{
    const QString path = currentScriptPath();
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        setStatus(tr("无法读取脚本：%1").arg(file.errorString()), true);
        return;
    }
    const QFileInfo info(path);
    m_nameEdit->setText(info.completeBaseName());
    m_editor->setPlainText(QString::fromUtf8(file.readAll()));
    setStatus(tr("已载入 %1").arg(info.fileName()), false);
}

void ScriptManagerDialog::newScript()
{
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    m_nameEdit->setText(tr("新脚本"));
    m_editor->setPlainText(tr("// AutoX.js 脚本\nconsole.log('Vellora');\n"));
    m_nameEdit->setFocus();
    m_nameEdit->selectAll();
    setStatus(tr("输入名称和内容后点击保存。"), false);
}

bool ScriptManagerDialog::saveScript()
{
    const QString name = trimmedName(m_nameEdit->text());
    if (!isValidName(name)) {
        setStatus(tr("名称无效：最多 40 个字符，不能包含路径或特殊符号。"), true);
        return false;
    }
    const QString target = pathOf(name);
    const QString current = currentScriptPath();
    if (target != current && QFileInfo::exists(target)) {
        setStatus(tr("已存在同名脚本。"), true);
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        setStatus(tr("保存失败：%1").arg(file.errorString()), true);
        return false;
    }
    file.write(m_editor->toPlainText().toUtf8());
    if (!file.commit()) {
        setStatus(tr("保存失败：无法提交文件。"), true);
        return false;
    }
    if (!current.isEmpty() && current != target) {
        QFile::remove(current);
    }
    reloadScripts();
    selectScript(name);
    setStatus(tr("脚本已保存。"), false);
    return true;
}

void ScriptManagerDialog::deleteCurrentScript()
{
    const QString path = currentScriptPath();
    if (path.isEmpty()) {
        return;
    }
    const QString name = QFileInfo(path).completeBaseName();
    if (!vxMsgBox::confirm(this, tr("删除脚本"), tr("确定删除“%1”吗？此操作不可撤销。").arg(name),
                           tr("删除脚本"), tr("取消"), true)) {
        return;
    }
    if (QFile::remove(path)) {
        reloadScripts();
        setStatus(tr("脚本已删除。"), false);
    } else {
        setStatus(tr("删除失败，请检查文件权限。"), true);
    }
}

void ScriptManagerDialog::runCurrentScript()
{
    if (!saveScript()) {
        return;
    }
    const QFileInfo script(pathOf(trimmedName(m_nameEdit->text())));
    if (!script.exists()) {
        return;
    }
    emit executeScript(script.completeBaseName(), script.absoluteFilePath());
    setStatus(tr("已提交执行，可在任务中心查看逐设备结果。"), false);
}

void ScriptManagerDialog::setStatus(const QString &text, bool error)
{
    m_status->setText(text);
    m_status->setProperty("error", error);
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
    m_status->update();
}
