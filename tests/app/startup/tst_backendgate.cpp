// The start-up gate in the test process against the local stand-in service: the shortened
// version in the update query and the registration, and a valid session that skips the
// registration.

#include "app/appversion.h"
#include "app/backendgate.h"
#include "app/config.h"
#include "backend/backendclient.h"
#include "tests/fakebackend/helper/fakebackend.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

class TestBackendGate : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;

private slots:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

    void shortenedVersionThenValidSession()
    {
        QTemporaryDir root;
        qputenv("HOME", root.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
        Config config;
        BackendClient::Setup setup;
        setup.baseUrl = m_backend.baseUrl();
        setup.settings = &config;
        setup.vaultFolder = config.dataFolderPath() + "/vault";
        BackendClient client(setup);
        // Signed in already, so the gate shows no dialog.
        const BackendReply signUp = client.registerAccount("gate@example.com", "password-123");
        QVERIFY(client
                    .verifyEmail("gate@example.com",
                                 signUp.json.value("dev_verification_code").toString())
                    .ok);
        applyApplicationVersion("1.2.3.4");

        const BackendGate::Outcome first = BackendGate(&client).run();
        QVERIFY(first.proceed);
        const QJsonObject update = m_backend.requests("/client/update").last();
        QCOMPARE(QUrlQuery(update.value("query").toString()).queryItemValue("current_version"),
                 QString("1.2.3"));
        const QList<QJsonObject> registrations = m_backend.requests("/client/register");
        QCOMPARE(registrations.size(), 1);
        QCOMPARE(registrations.last().value("body").toObject().value("client_version").toString(),
                 QString("1.2.3"));
        QCOMPARE(registrations.last().value("body").toObject().value("machine_name").toString(),
                 BackendGate::machineName());

        // The stored client session is valid now: one /client/me, no registration.
        BackendClient again(setup);
        const int meBefore = m_backend.requests("/client/me").size();
        const BackendGate::Outcome second = BackendGate(&again).run();
        QVERIFY(second.proceed);
        QCOMPARE(m_backend.requests("/client/me").size(), meBefore + 1);
        QCOMPARE(m_backend.requests("/client/register").size(), 1);
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
    }
};

QTEST_MAIN(TestBackendGate)
#include "tst_backendgate.moc"
