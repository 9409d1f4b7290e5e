#include "backend/authdialog.h"

#include "backend/backendclient.h"

#include <QFontInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr int titlePointSizeIncrease = 4;
constexpr int titleFontWeight = 50;
constexpr int marginLeft = 28;
constexpr int marginTop = 24;
constexpr int marginRight = 28;
constexpr int marginBottom = 24;
constexpr int layoutSpacing = 14;

const char *const hintStyle = "color:#53606d;";
const char *const errorStyle = "color:#c0392b;";

} // namespace

AuthDialog::AuthDialog(QWidget *parent, bool registerMode, BackendClient *backendClient)
    : QDialog(parent)
    , client(backendClient ? backendClient : BackendClient::instance())
    , registerMode(registerMode)
{
    setWindowTitle(tr("Vellora - 邮箱登录"));
    setModal(true);
    setMinimumWidth(dialogMinimumWidth);

    m_titleLabel = new QLabel(this);
    // The application font may be sized in pixels (the workbench theme's is), where pointSize()
    // is -1: enlarge the size the font resolves to instead.
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(QFontInfo(titleFont).pointSizeF() + titlePointSizeIncrease);
    titleFont.setWeight(titleFontWeight);
    m_titleLabel->setFont(titleFont);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setMinimumHeight(statusMinHeight);

    m_emailField = new QLineEdit(this);
    m_emailField->setPlaceholderText(tr("邮箱地址"));
    m_emailField->setClearButtonEnabled(true);

    m_passwordField = new QLineEdit(this);
    m_passwordField->setPlaceholderText(tr("密码（至少 8 位）"));
    m_passwordField->setEchoMode(QLineEdit::Password);

    m_codeField = new QLineEdit(this);
    m_codeField->setPlaceholderText(tr("邮箱验证码"));
    m_codeField->setMaxLength(codeMaxLength);

    m_primaryButton = new QPushButton(this);
    m_primaryButton->setDefault(true);
    m_verifyButton = new QPushButton(tr("完成邮箱验证"), this);
    m_verifyButton->setAutoDefault(false);
    m_toggleButton = new QPushButton(this);
    m_toggleButton->setAutoDefault(false);
    m_toggleButton->setFlat(true);
    m_toggleButton->setCursor(Qt::PointingHandCursor);

    m_codeLabel = new QLabel(tr("验证码"), this);
    auto *form = new QFormLayout;
    form->addRow(tr("邮箱"), m_emailField);
    form->addRow(tr("密码"), m_passwordField);
    form->addRow(m_codeLabel, m_codeField);
    // The code row stays hidden, label and all, until a code was requested.
    setCodeRowVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_primaryButton);
    buttons->addWidget(m_verifyButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(marginLeft, marginTop, marginRight, marginBottom);
    layout->setSpacing(layoutSpacing);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_statusLabel);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_toggleButton, 0, Qt::AlignRight);

    applyModeTexts();
    showHint(registerMode ? tr("首次使用请用邮箱注册，注册成功后当前电脑会自动登记到此账号。")
                          : tr("请输入已验证的邮箱和密码登录。"));

    // Return in the password field reaches keyPressEvent like Return anywhere in the dialog,
    // so the primary action runs once per press.
    connect(m_primaryButton, &QPushButton::clicked, this, &AuthDialog::runPrimaryAction);
    connect(m_verifyButton, &QPushButton::clicked, this, &AuthDialog::verifyAccount);
    connect(m_toggleButton, &QPushButton::clicked, this, &AuthDialog::toggleMode);
    m_emailField->setFocus();
}

void AuthDialog::applyModeTexts()
{
    m_titleLabel->setText(registerMode ? tr("注册Vellora账号") : tr("登录Vellora"));
    m_primaryButton->setText(registerMode ? tr("发送验证码") : tr("登录"));
    m_toggleButton->setText(registerMode ? tr("已有账号？返回登录") : tr("没有账号？注册邮箱"));
}

void AuthDialog::runPrimaryAction()
{
    if (registerMode) {
        registerAccount();
    } else {
        loginAccount();
    }
}

void AuthDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!busy && m_primaryButton->isVisible() && m_primaryButton->isEnabled()) {
            runPrimaryAction();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void AuthDialog::reject()
{
    if (busy) {
        return; // the running call ends within its time-out and decides
    }
    QDialog::reject();
}

void AuthDialog::setBusy(bool on)
{
    if (on) {
        focusBeforeCall = focusWidget();
    }
    busy = on;
    const QList<QWidget *> inputs {m_emailField,    m_passwordField, m_codeField,
                                   m_primaryButton, m_verifyButton,  m_toggleButton};
    for (QWidget *input : inputs) {
        input->setEnabled(!on);
    }
    if (!on && focusBeforeCall && focusBeforeCall->isVisible()) {
        focusBeforeCall->setFocus();
    }
}

QString AuthDialog::checkedEmail()
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    const QString email = m_emailField->text().trimmed();
    if (!pattern.match(email).hasMatch()) {
        showError(tr("请输入有效的邮箱地址。"));
        return QString();
    }
    return email;
}

void AuthDialog::loginAccount()
{
    if (busy) {
        return;
    }
    const QString email = checkedEmail();
    if (email.isEmpty()) {
        return;
    }
    const QString password = m_passwordField->text();
    if (password.isEmpty()) {
        showError(tr("请输入密码。"));
        return;
    }
    if (busyCall([&] { return client->login(email, password); }).ok) {
        accept();
    }
}

void AuthDialog::registerAccount()
{
    if (busy) {
        return;
    }
    const QString email = checkedEmail();
    if (email.isEmpty()) {
        return;
    }
    const QString password = m_passwordField->text();
    if (password.size() < passwordMinLength) {
        showError(tr("密码至少需要 8 位。"));
        return;
    }
    const BackendReply reply = busyCall([&] { return client->registerAccount(email, password); });
    if (!reply.ok) {
        return;
    }
    setCodeRowVisible(true);
    m_primaryButton->setVisible(false);
    m_toggleButton->setVisible(false);
    const QString devCode =
        reply.json.value(QStringLiteral("dev_verification_code")).toString().trimmed();
    if (!devCode.isEmpty()) {
        m_codeField->setText(devCode);
    }
    showHint(tr("验证码已发送到邮箱，请输入验证码完成注册。"));
    m_codeField->setFocus();
}

void AuthDialog::verifyAccount()
{
    if (busy) {
        return;
    }
    const BackendReply reply =
        busyCall([this] { return client->verifyEmail(m_emailField->text(), m_codeField->text()); });
    if (reply.ok) {
        accept();
    }
}

BackendReply AuthDialog::busyCall(const std::function<BackendReply()> &call)
{
    setBusy(true);
    const BackendReply reply = call();
    setBusy(false);
    if (!reply.ok) {
        showError(reply.error);
    }
    return reply;
}

void AuthDialog::toggleMode()
{
    if (busy) {
        return;
    }
    registerMode = !registerMode;
    m_codeField->clear();
    setCodeRowVisible(false);
    m_primaryButton->setVisible(true);
    applyModeTexts();
    showHint(registerMode ? tr("邮箱注册免费使用，不需要激活码。")
                          : tr("请输入已验证的邮箱和密码登录。"));
}

void AuthDialog::setCodeRowVisible(bool visible)
{
    m_codeLabel->setVisible(visible);
    m_codeField->setVisible(visible);
    m_verifyButton->setVisible(visible);
}

void AuthDialog::showHint(const QString &text)
{
    m_statusLabel->setStyleSheet(QLatin1String(hintStyle));
    m_statusLabel->setText(text);
}

void AuthDialog::showError(const QString &text)
{
    m_statusLabel->setStyleSheet(QLatin1String(errorStyle));
    m_statusLabel->setText(text);
}
