// The program's reactions to the heartbeat: a forced update announced again while its flow
// still runs starts no second flow, and a flow that cannot go on asks for the clean shutdown.

#include "app/backendreactions.h"
#include "backend/backendclient.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestBackendReactions : public QObject
{
    Q_OBJECT

private slots:
    void secondForcedUpdateWhileTheFirstRuns()
    {
        BackendClient client(BackendClient::Setup {});
        int shutdowns = 0;
        BackendReactions reactions(&client, [&shutdowns] { ++shutdowns; });
        reactions.connectTo(&client);

        int boxes = 0;
        bool busyInside = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            ++boxes;
            busyInside = reactions.isBusy();
            // Announced again, directly and through the client's queued signal.
            reactions.forcedUpdate(QJsonObject {{"version", "9.9.9"}});
            emit client.forceUpdateRequired(QJsonObject {{"version", "9.9.9"}});
            QCoreApplication::processEvents();
            box->done(QMessageBox::Ok);
        });
        poll.start(20);

        emit client.forceUpdateRequired(QJsonObject {{"version", "9.9.9"}});
        QTRY_COMPARE(shutdowns, 1);
        QVERIFY(busyInside);
        QCOMPARE(boxes, 1);
        QVERIFY(!reactions.isBusy());
        QTest::qWait(200); // nothing queued is left to start another flow
        QCOMPARE(boxes, 1);
        QCOMPARE(shutdowns, 1);
    }
};

QTEST_MAIN(TestBackendReactions)
#include "tst_backendreactions.moc"
