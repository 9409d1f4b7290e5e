#include "widgets/vxmsgbox.h"

#include "widgets/vxbuttons.h"
#include "widgets/vxinputs.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

const QString groupNameField = QStringLiteral("gpname");
constexpr int headerSpacingPx = 12;
constexpr int messageCloseSidePx = 40;
constexpr int messageMinWidthPx = 260;
constexpr int bodyStretch = 2;
constexpr int spacerStretch = 5;
constexpr int layoutSpacingPx = 10;
const QMargins layoutMargins(18, 14, 18, 16);
constexpr int gridMarginsPx = 20;
constexpr int gridSpacingPx = 10;
constexpr int compactGridVerticalSpacingPx = 8;
constexpr int buttonRowSpacingPx = 12;

void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

vxMsgBox::vxMsgBox(QWidget *parent)
    : vxDialog(parent)
    , m_parent(parent)
{
    setWindowTitle(QString());
    setObjectName(QStringLiteral("workbenchMessageBox"));
    setProperty("workbenchDialog", true);
    setProperty("compactMessageBox", false);
    setAccessibleName(tr("操作确认窗口"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *layout = new QVBoxLayout(this);
    if (auto *inherited = findChild<QPushButton *>(QStringLiteral("dialogCloseButton"))) {
        inherited->hide();
    }

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("messageHeader"));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(headerSpacingPx);
    m_titleLabel = new QLabel(tr("提示"), header);
    m_titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    headerLayout->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    auto *close = new QPushButton(QString(QChar(0x00D7)), header);
    close->setObjectName(QStringLiteral("messageCloseButton"));
    close->setAccessibleName(tr("关闭窗口"));
    close->setFixedSize(messageCloseSidePx, messageCloseSidePx);
    headerLayout->addWidget(close, 0, Qt::AlignTop);
    connect(close, &QPushButton::clicked, this, [this] {
        releaseMouse();
        reject();
    });
    layout->addWidget(header);

    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("messageText"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_messageLabel->setMinimumWidth(messageMinWidthPx);
    m_messageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_messageLabel->hide();
    layout->addWidget(m_messageLabel);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("messageBody"));
    m_body->setAutoFillBackground(false);
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto *bodyLayout = new QVBoxLayout(m_body);
    m_grid = new QGridLayout;
    bodyLayout->addLayout(m_grid);
    m_bottomSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    bodyLayout->addSpacerItem(m_bottomSpacer);
    bodyLayout->setStretch(bodyLayout->count() - 1, spacerStretch);
    layout->addWidget(m_body, bodyStretch);

    layout->setSpacing(layoutSpacingPx);
    layout->setContentsMargins(layoutMargins);
    m_grid->setContentsMargins(gridMarginsPx, gridMarginsPx, gridMarginsPx, gridMarginsPx);
    m_grid->setSpacing(gridSpacingPx);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);

    m_primaryButton = new vxBtn(this);
    m_primaryButton->setText(tr("确定"));
    m_primaryButton->setObjectName(QStringLiteral("primaryButton"));
    m_primaryButton->setStyleSheet(QString());
    m_secondaryButton = new vxBtn(this);
    m_secondaryButton->setText(tr("取消"));
    m_secondaryButton->setObjectName(QStringLiteral("secondaryButton"));
    m_secondaryButton->setStyleSheet(QString());
    connect(m_primaryButton, &QPushButton::clicked, this, &vxMsgBox::onOkClicked);
    connect(m_secondaryButton, &QPushButton::clicked, this, [this] {
        releaseMouse();
        reject();
    });

    m_validationLabel = new QLabel(QStringLiteral(" "), m_body);
    m_validationLabel->setObjectName(QStringLiteral("validationMessage"));
    m_validationLabel->hide();

    m_buttonRow = new QWidget(m_body);
    m_buttonRow->setObjectName(QStringLiteral("messageButtonRow"));
    m_buttonRowLayout = new QHBoxLayout(m_buttonRow);
    m_buttonRowLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonRowLayout->setSpacing(buttonRowSpacingPx);
    m_buttonRowLayout->setAlignment(Qt::AlignRight);
    m_buttonRowLayout->addWidget(m_secondaryButton);
    m_buttonRowLayout->addWidget(m_primaryButton);
    m_primaryButton->setDefault(true);
    m_primaryButton->setAutoDefault(true);
}

void vxMsgBox::onOkClicked()
{
    releaseMouse();
    accept();
}

void vxMsgBox::takeTrailingRows()
{
    m_grid->removeWidget(m_validationLabel);
    m_grid->removeWidget(m_buttonRow);
}

int vxMsgBox::nextFreeRow()
{
    takeTrailingRows();
    int next = 0;
    for (int i = 0; i < m_grid->count(); ++i) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        m_grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        next = std::max(next, row + rowSpan);
    }
    return next;
}

void vxMsgBox::relayout()
{
    takeTrailingRows();
    const int n = m_grid->rowCount();
    m_grid->addWidget(m_validationLabel, n, 0, 1, 2, Qt::AlignLeft);
    m_grid->addWidget(m_buttonRow, n + 1, 0, 1, 2, Qt::AlignRight);
    adjustSize();
    centreOverParentWindow();
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
}

void vxMsgBox::centreOverParentWindow()
{
    if (m_parent && m_parent->window()) {
        const QRect window = m_parent->window()->geometry();
        move(window.x() + window.width() / 2 - width() / 2,
             window.y() + window.height() / 3 - height() / 2);
    }
}

void vxMsgBox::addLineEdit(const QString &name, const QString &label, const QString &type,
                           const QString &value, bool readOnly)
{
    const int row = nextFreeRow();
    m_grid->addWidget(new QLabel(label, m_body), row, 0, Qt::AlignRight);
    auto *edit = new vxLineEditor(m_body);
    edit->setStyleSheet(QString());
    edit->setReadOnly(readOnly);
    if (type == QLatin1String("text")) {
        if (!value.isEmpty()) {
            edit->setText(value);
        }
    } else if (type == QLatin1String("integer")) {
        edit->setValidator(new QIntValidator(0, INT_MAX, edit));
        if (!value.isEmpty()) {
            edit->setText(value);
        }
    } else if (type == QLatin1String("double")) {
        edit->setValidator(new QDoubleValidator(edit));
        if (!value.isEmpty()) {
            edit->setText(value);
        }
    }
    m_lineEdits.insert(name, edit);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_grid->addWidget(edit, row, 1);
    relayout();
}

void vxMsgBox::addMessage(const QString &text, bool centred)
{
    const int row = nextFreeRow();
    auto *label = new QLabel(text, m_body);
    label->setObjectName(QStringLiteral("messageText"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Aligned inside the label, which spans the row: a wrapped label placed with a layout
    // alignment would get its narrow preferred width and lose its second line.
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    m_grid->addWidget(label, row, 0, 1, 2);
    relayout();
}

void vxMsgBox::focusField(const QString &name, bool selectAll)
{
    QLineEdit *edit = m_lineEdits.value(name);
    if (!edit) {
        return;
    }
    edit->setFocus(Qt::OtherFocusReason);
    if (selectAll) {
        edit->selectAll();
    }
}

QMap<QString, QString> vxMsgBox::values() const
{
    QMap<QString, QString> result;
    for (auto it = m_lineEdits.cbegin(); it != m_lineEdits.cend(); ++it) {
        result.insert(it.key(), it.value()->text());
    }
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it) {
        result.insert(it.key(), flag(it.value()->isChecked()));
    }
    for (auto it = m_radioButtons.cbegin(); it != m_radioButtons.cend(); ++it) {
        result.insert(it.key(), flag(it.value()->isChecked()));
    }
    for (auto it = m_sliders.cbegin(); it != m_sliders.cend(); ++it) {
        result.insert(it.key(), QString::number(it.value()->value()));
    }
    return result;
}

void vxMsgBox::setCompact(bool on)
{
    setProperty("compactMessageBox", on);
    // The sheets select on the property: re-polish so that the compact rules apply.
    repolish(this);
    if (!on) {
        return;
    }
    m_bottomSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto *dialogLayout = static_cast<QVBoxLayout *>(layout());
    if (QLayoutItem *first = dialogLayout->itemAt(0); first && first->widget()) {
        first->widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    dialogLayout->setContentsMargins(layoutMargins);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(compactGridVerticalSpacingPx);
    dialogLayout->invalidate();
    adjustSize();
}

void vxMsgBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    adjustSize();
    if (property("compactMessageBox").toBool()) {
        setMinimumSize(0, 0);
        setMaximumSize(compactMaxWidth, compactMaxHeight);
        adjustSize();
    }
    // The style sheets apply on the first show and change the size: centre the size shown.
    centreOverParentWindow();
}

void vxMsgBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && m_titleLabel) {
        const QString title = windowTitle().trimmed();
        const QString shown = title.isEmpty() ? tr("提示") : title;
        m_titleLabel->setText(shown);
        setAccessibleName(shown);
    }
}

void vxMsgBox::setConfirmButton(const QString &text, bool danger)
{
    m_primaryButton->setText(text);
    m_primaryButton->setObjectName(danger ? QStringLiteral("dangerButton")
                                          : QStringLiteral("primaryButton"));
    repolish(m_primaryButton);
}

void vxMsgBox::showError(const QString &text)
{
    m_validationLabel->setText(text.isEmpty() ? tr("输入有错误...") : text);
    m_validationLabel->show();
    m_validationLabel->adjustSize();
    relayout();
}

void vxMsgBox::prepareCompactBox(QWidget *, const QString &title, const QString &text)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    setWindowTitle(title);
    setCompact(true);
    m_messageLabel->setText(text);
    m_messageLabel->setVisible(!text.isEmpty());
}

void vxMsgBox::inform(QWidget *parent, const QString &title, const QString &text,
                      const QString &buttonText)
{
    vxMsgBox box(parent ? parent->window() : nullptr);
    box.prepareCompactBox(parent, title, text);
    box.m_secondaryButton->hide();
    box.m_primaryButton->setText(buttonText);
    box.m_primaryButton->setObjectName(QStringLiteral("primaryButton"));
    repolish(box.m_primaryButton);
    box.relayout();
    box.raise();
    box.activateWindow();
    box.exec();
}

bool vxMsgBox::confirm(QWidget *parent, const QString &title, const QString &text,
                       const QString &acceptText, const QString &cancelText, bool danger)
{
    vxMsgBox box(parent ? parent->window() : nullptr);
    box.prepareCompactBox(parent, title, text);
    box.setConfirmButton(acceptText, danger);
    box.m_secondaryButton->setText(cancelText);
    box.relayout();
    box.raise();
    box.activateWindow();
    return box.exec() == QDialog::Accepted;
}

bool vxMsgBox::execWithValidator(const std::function<bool()> &validator)
{
    while (exec() == QDialog::Accepted) {
        if (!validator || validator()) {
            deleteLater();
            return true;
        }
        showError(QString());
    }
    deleteLater();
    return false;
}

void showInfoMessage(const QString &text, QWidget *parent)
{
    vxMsgBox::inform(parent, vxMsgBox::tr("提示"), text, vxMsgBox::tr("确定"));
}

bool promptForm(const QString &title, QWidget *parent, const QList<QStringList> &fields,
                const std::function<bool(const QMap<QString, QString> &)> &validator)
{
    auto *box = new vxMsgBox(parent);
    box->setWindowTitle(title);
    bool hasGroupName = false;
    bool selectAll = false;
    for (const QStringList &field : fields) {
        if (field.size() >= 3 && field.at(0) == groupNameField) {
            hasGroupName = true;
            selectAll = field.size() > 3 && !field.at(3).isEmpty();
        }
    }
    if (hasGroupName) {
        box->setCompact(true);
    }
    for (const QStringList &field : fields) {
        if (field.size() < 3) {
            continue;
        }
        box->addLineEdit(field.at(0), field.at(1), field.at(2),
                         field.size() > 3 ? field.at(3) : QString(),
                         field.size() > 4 && field.at(4) == QLatin1String("1"));
    }
    if (hasGroupName) {
        box->focusField(groupNameField, selectAll);
        if (QLineEdit *edit = box->lineEdit(groupNameField)) {
            edit->setMaxLength(vxMsgBox::groupNameMaxLength);
            edit->setPlaceholderText(vxMsgBox::tr("请输入分组名称"));
            box->addMessage(vxMsgBox::tr("最多 8 个字符"), true);
            box->focusField(groupNameField, selectAll);
        }
    }
    return box->execWithValidator(
        [box, &validator] { return !validator || validator(box->values()); });
}
