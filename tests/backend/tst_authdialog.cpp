// The sign-in dialog against the local stand-in service, on the offscreen platform.

#include "app/config.h"
#include "backend/authdialog.h"
#include "backend/backendclient.h"
#include "tests/fakebackend/helper/fakebackend.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QString password = QStringLiteral("password-123");

QStringList &loggedMessages()
{
    static QStringList messages;
    return messages;
}

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    loggedMessages() << text;
}

} // namespace

class TestAuthDialog : public QObject
{
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_root;
    QScopedPointer<Config> m_config;
    QScopedPointer<BackendClient> m_client;
    FakeBackend m_backend;

    BackendClient::Setup setup() const
    {
        BackendClient::Setup setup;
        setup.baseUrl = m_backend.baseUrl();
        setup.settings = m_config.data();
        setup.vaultFolder = m_config->dataFolderPath() + "/vault";
        return setup;
    }

    // An account that exists and is verified at the stand-in.
    QString verifiedAccount(const QString &email)
    {
        BackendClient client(setup());
        const BackendReply signUp = client.registerAccount(email, password);
        const BackendReply verified =
            client.verifyEmail(email, signUp.json.value("dev_verification_code").toString());
        return verified.ok ? email : QString();
    }

    QList<QJsonObject> bodies(const QString &path) const
    {
        QList<QJsonObject> result;
        for (const QJsonObject &entry : m_backend.requests(path)) {
            result << entry.value("body").toObject();
        }
        return result;
    }

    static bool showsError(AuthDialog &dialog, const QString &text)
    {
        return dialog.statusLabel()->text() == text
            && dialog.statusLabel()->styleSheet() == QLatin1String("color:#c0392b;");
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion("0.1.0");
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        qInstallMessageHandler(recordMessage);
    }

    void init()
    {
        m_root.reset(new QTemporaryDir);
        qputenv("HOME", m_root->filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root->filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root->filePath("xdgconfig").toUtf8());
        m_config.reset(new Config);
        m_client.reset(new BackendClient(setup()));
        QVERIFY(m_backend.resetScript());
    }

    void cleanup()
    {
        for (const QString &message : loggedMessages()) {
            QVERIFY2(!message.contains(password), qPrintable(message));
        }
        loggedMessages().clear();
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
    }

    void modeTexts()
    {
        AuthDialog signIn(nullptr, false, m_client.data());
        QCOMPARE(signIn.windowTitle(), QString("Vellora - 邮箱登录"));
        QCOMPARE(signIn.titleLabel()->text(), QString("登录Vellora"));
        QCOMPARE(signIn.primaryButton()->text(), QString("登录"));
        QCOMPARE(signIn.toggleButton()->text(), QString("没有账号？注册邮箱"));
        QCOMPARE(signIn.statusLabel()->text(), QString("请输入已验证的邮箱和密码登录。"));
        QCOMPARE(signIn.statusLabel()->styleSheet(), QString("color:#53606d;"));
        QVERIFY(signIn.primaryButton()->isDefault());
        QVERIFY(signIn.minimumWidth() >= 420);

        signIn.show();
        QVERIFY(signIn.codeField()->isHidden() && signIn.verifyButton()->isHidden());
        QTest::mouseClick(signIn.toggleButton(), Qt::LeftButton);
        QVERIFY(signIn.isRegisterMode());
        QCOMPARE(signIn.titleLabel()->text(), QString("注册Vellora账号"));
        QCOMPARE(signIn.primaryButton()->text(), QString("发送验证码"));
        QCOMPARE(signIn.statusLabel()->text(), QString("邮箱注册免费使用，不需要激活码。"));
    }

    // The workbench theme sizes the application font in pixels; the heading is still 4 points
    // above it and taller than a line of the default font.
    void headingIsFourPointsAboveTheThemesFont()
    {
        WorkbenchTheme theme;
        theme.applyMode(WorkbenchTheme::Light);
        QVERIFY(QApplication::font().pixelSize() > 0);
        AuthDialog dialog(nullptr, true, m_client.data());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const qreal base = QFontInfo(QApplication::font()).pointSizeF();
        const qreal heading = QFontInfo(dialog.titleLabel()->font()).pointSizeF();
        QVERIFY2(qAbs(heading - (base + 4)) < 0.5, qPrintable(QString::number(heading)));
        QVERIFY(dialog.titleLabel()->height() > QFontMetrics(QApplication::font()).height());
        QCOMPARE(dialog.titleLabel()->font().weight(), 50);
    }

    void signUpSendsTheNormalisedEmailAndFillsTheCode()
    {
        AuthDialog dialog(nullptr, true, m_client.data());
        dialog.show();
        dialog.emailField()->setText(" A@B.CO ");
        dialog.passwordField()->setText(password);
        QTest::mouseClick(dialog.primaryButton(), Qt::LeftButton);

        const QList<QJsonObject> signUps = bodies("/auth/register");
        QCOMPARE(signUps.size(), 1);
        QCOMPARE(signUps.first().value("email").toString(), QString("a@b.co"));
        QVERIFY(dialog.codeField()->isVisible());
        QVERIFY(dialog.verifyButton()->isVisible());
        QVERIFY(!dialog.primaryButton()->isVisible());
        QVERIFY(!dialog.toggleButton()->isVisible());
        QVERIFY(!dialog.codeField()->text().isEmpty());
        QCOMPARE(dialog.statusLabel()->text(),
                 QString("验证码已发送到邮箱，请输入验证码完成注册。"));

        // The primary button is hidden: Return does nothing.
        QTest::keyClick(dialog.codeField(), Qt::Key_Return);
        QTest::keyClick(dialog.passwordField(), Qt::Key_Return);
        QCOMPARE(m_backend.requests("/auth/register").size(), 1);
        QVERIFY(m_backend.requests("/auth/verify-email").isEmpty());
        QVERIFY(dialog.isVisible());

        QTest::mouseClick(dialog.verifyButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_client->hasMemberToken());
        QCOMPARE(m_client->email(), QString("a@b.co"));
        QVERIFY(!dialog.toggleButton()->isVisible());
    }

    void localChecks_data()
    {
        QTest::addColumn<bool>("registerMode");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<QString>("error");
        QTest::newRow("no full stop") << true << "a@b" << password << "请输入有效的邮箱地址。";
        QTest::newRow("no at") << false << "ab.co" << password << "请输入有效的邮箱地址。";
        QTest::newRow("inner space") << false << "a b@c.de" << password << "请输入有效的邮箱地址。";
        QTest::newRow("short password in sign-up") << true << "a@b.co"
                                                   << "1234567"
                                                   << "密码至少需要 8 位。";
        QTest::newRow("no password in sign-in") << false << "a@b.co"
                                                << ""
                                                << "请输入密码。";
    }

    void localChecks()
    {
        QFETCH(bool, registerMode);
        QFETCH(QString, email);
        QFETCH(QString, typedPassword);
        QFETCH(QString, error);
        const int before = m_backend.log().size();
        AuthDialog dialog(nullptr, registerMode, m_client.data());
        dialog.show();
        dialog.emailField()->setText(email);
        dialog.passwordField()->setText(typedPassword);
        QTest::mouseClick(dialog.primaryButton(), Qt::LeftButton);
        QTest::keyClick(dialog.passwordField(), Qt::Key_Return);
        QVERIFY2(showsError(dialog, error), qPrintable(dialog.statusLabel()->text()));
        QCOMPARE(m_backend.log().size(), before);
        QVERIFY(dialog.isVisible());
    }

    void shortPasswordIsSentInSignIn()
    {
        const int before = m_backend.requests("/auth/login").size();
        AuthDialog dialog(nullptr, false, m_client.data());
        dialog.show();
        dialog.emailField()->setText("nobody@example.com");
        dialog.passwordField()->setText("1234567");
        QTest::mouseClick(dialog.primaryButton(), Qt::LeftButton);
        const QList<QJsonObject> logins = bodies("/auth/login");
        QCOMPARE(logins.size(), before + 1);
        // The stand-in logs a password as its length.
        QCOMPARE(logins.last().value("password").toInt(), 7);
        QCOMPARE(dialog.statusLabel()->styleSheet(), QString("color:#c0392b;"));
        QVERIFY(!dialog.statusLabel()->text().isEmpty());
        QVERIFY(dialog.isVisible());
    }

    void oneReturnSignsInOnce()
    {
        const QString email = verifiedAccount("return@example.com");
        QVERIFY(!email.isEmpty());
        const int before = m_backend.requests("/auth/login").size();
        AuthDialog dialog(nullptr, false, m_client.data());
        dialog.show();
        dialog.emailField()->setText(email);
        dialog.passwordField()->setText(password);
        dialog.passwordField()->setFocus();
        QTest::keyClick(dialog.passwordField(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_backend.requests("/auth/login").size(), before + 1);
        QVERIFY(m_client->hasMemberToken());
    }

    void administratorIsRefused()
    {
        QVERIFY(m_backend.loadScriptFile(FakeBackend::shippedScript("admin-login")));
        AuthDialog dialog(nullptr, false, m_client.data());
        dialog.show();
        dialog.emailField()->setText("admin@example.com");
        dialog.passwordField()->setText(password);
        QTest::mouseClick(dialog.primaryButton(), Qt::LeftButton);
        QVERIFY2(showsError(dialog, "后台管理员账号不能登录客户端，请使用客户邮箱注册或登录。"),
                 qPrintable(dialog.statusLabel()->text()));
        QVERIFY(!m_client->hasMemberToken());
        QVERIFY(dialog.isVisible());
    }

    void closingWhileBusyKeepsTheLateSuccess()
    {
        const QString email = verifiedAccount("slow@example.com");
        QVERIFY(!email.isEmpty());
        QVERIFY(m_backend.loadScript(QJsonDocument::fromJson(R"({"paths": {"/auth/login": [
            {"merge": {}, "delay_ms": 1500}]}})")
                                         .object()));
        const int before = m_backend.requests("/auth/login").size();
        AuthDialog dialog(nullptr, false, m_client.data());
        dialog.show();
        dialog.emailField()->setText(email);
        dialog.passwordField()->setText(password);
        bool busyDuringCall = false;
        bool inputsDisabled = false;
        bool stayedOpen = false;
        QTimer::singleShot(300, &dialog, [&] {
            busyDuringCall = dialog.isBusy();
            inputsDisabled = !dialog.emailField()->isEnabled()
                && !dialog.primaryButton()->isEnabled() && !dialog.toggleButton()->isEnabled();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            dialog.close();
            dialog.reject();
            // A second primary action while the first runs starts nothing.
            dialog.loginAccount();
            stayedOpen = dialog.isVisible();
        });
        QTest::mouseClick(dialog.primaryButton(), Qt::LeftButton);
        QVERIFY(busyDuringCall);
        QVERIFY(inputsDisabled);
        QVERIFY(stayedOpen);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_client->hasMemberToken());
        QCOMPARE(m_backend.requests("/auth/login").size(), before + 1);
        QVERIFY(dialog.emailField()->isEnabled());
    }

    void escapeRejectsWhenIdle()
    {
        AuthDialog dialog(nullptr, false, m_client.data());
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!m_client->hasMemberToken());
    }
};

QTEST_MAIN(TestAuthDialog)
#include "tst_authdialog.moc"
