#pragma once

#include "backend/backendreply.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class BackendClient;
class QLabel;
class QLineEdit;
class QPushButton;

// The modal sign-in dialog: signs an e-mail account up (a verification code is sent by e-mail)
// or in. It is accepted only after a successful sign-in or e-mail verification, when the
// backend client holds the member token and the e-mail; closing it rejects it.
//
// While one of its backend calls runs, its inputs are disabled and neither closing nor Escape
// rejects it (the call's own time-out bounds the wait), so a success is never dropped and a
// rejected dialog never leaves the user signed in. Return runs the primary action once, and
// nothing while the primary button is hidden. The password is only handed to the client.
class AuthDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int dialogMinimumWidth = 420;
    static constexpr int codeMaxLength = 12;
    static constexpr int passwordMinLength = 8;
    static constexpr int statusMinHeight = 36;

    // client: nullptr uses BackendClient::instance().
    AuthDialog(QWidget *parent, bool registerMode, BackendClient *client = nullptr);

    bool isRegisterMode() const { return registerMode; }
    bool isBusy() const { return busy; }

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QLineEdit *emailField() const { return m_emailField; }
    QLineEdit *passwordField() const { return m_passwordField; }
    QLineEdit *codeField() const { return m_codeField; }
    QPushButton *primaryButton() const { return m_primaryButton; }
    QPushButton *verifyButton() const { return m_verifyButton; }
    QPushButton *toggleButton() const { return m_toggleButton; }

public Q_SLOTS:
    void registerAccount();
    void verifyAccount();
    void loginAccount();
    void toggleMode();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void runPrimaryAction();
    void applyModeTexts();
    void setBusy(bool on);
    // Runs one call of the service with the dialog busy; a failed reply shows its error.
    BackendReply busyCall(const std::function<BackendReply()> &call);
    // The code label, field and the verify button.
    void setCodeRowVisible(bool visible);
    // The trimmed e-mail when it is valid, else an empty text after showing the error.
    QString checkedEmail();
    void showHint(const QString &text);
    void showError(const QString &text);

    BackendClient *client;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLineEdit *m_emailField = nullptr;
    QLineEdit *m_passwordField = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLineEdit *m_codeField = nullptr;
    QPushButton *m_primaryButton = nullptr;
    QPushButton *m_verifyButton = nullptr;
    QPushButton *m_toggleButton = nullptr;
    bool registerMode = false;
    bool busy = false;
    QPointer<QWidget> focusBeforeCall;
};
