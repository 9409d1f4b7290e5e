#include "core/adb/filehandler.h"

#include "standinadb.h"

#include <QtTest>

using lmc::FileHandler;

Q_DECLARE_METATYPE(lmc::FileHandler::FILE_HANDLER_RESULT)

// A session's file requests with a script standing in for adb: one result per request, with
// both output streams in the text of a failure.
class TestFileHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<FileHandler::FILE_HANDLER_RESULT>(); }

    void oneResultPerRequest_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text"); // "<adb>": the stand-in's path

        const int success = FileHandler::FILE_HANDLER_SUCCESS;
        const int failed = FileHandler::FILE_HANDLER_FAILED;
        QTest::newRow("install succeeds")
            << "install"
            << "echo 'Performing Streamed Install'; echo Success" << false << success
            << "Performing Streamed Install\nSuccess";
        QTest::newRow("install fails")
            << "install2"
            << "echo 'Performing Streamed Install'; echo 'adb: failed to install x.apk: "
               "Failure [INSTALL_FAILED_INVALID_APK]' >&2; exit 1"
            << false << failed
            << "error:\nadb: failed to install x.apk: Failure [INSTALL_FAILED_INVALID_APK]"
               "\nresult:Performing Streamed Install";
        QTest::newRow("push crashes")
            << "push"
            << "echo 'half' >&2; kill -SEGV $$" << false << failed << "error:\nhalf\nresult:";
        QTest::newRow("adb missing") << "install"
                                     << "" << true << failed << "error:\ncannot start <adb>";
    }

    void oneResultPerRequest()
    {
        QFETCH(QString, request);
        QFETCH(QString, script);
        QFETCH(bool, missing);
        QFETCH(int, result);
        QFETCH(QString, text);

        StandInAdb adb(script);
        if (missing)
            adb.makeMissing();
        text.replace("<adb>", adb.program());
        FileHandler handler;
        QSignalSpy results(&handler, &FileHandler::fileHandlerResult);
        if (request == "push")
            handler.onPushFileRequest("R58M1", "/tmp/x.bin", "/sdcard/x.bin");
        else if (request == "install")
            handler.onInstallApkRequest("R58M1", "/tmp/x.apk");
        else
            handler.onInstallApkRequest2("R58M1", "/tmp/x.apk", "/data/local/tmp/x.apk");

        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 10000);
        QCoreApplication::processEvents(); // a second report would be queued by now
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).value<FileHandler::FILE_HANDLER_RESULT>(),
                 FileHandler::FILE_HANDLER_RESULT(result));
        const QString reported = results.at(0).at(1).toString();
        QVERIFY2(reported.startsWith(text), qPrintable(reported));
        QCOMPARE(results.at(0).at(2).toBool(), request != "push");
    }

    // A push relays the watcher's listings before its single result.
    void pushRelaysProgress()
    {
        StandInAdb adb("case \"$3\" in\n"
                       "push) sleep 1.6; echo '/tmp/x.bin: 1 file pushed, 0 skipped.' ;;\n"
                       "shell) echo '-rw-rw-rw- 1 shell shell 4096 2026-12-21 /sdcard/x.bin' ;;\n"
                       "esac");
        FileHandler handler;
        QStringList order;
        connect(&handler, &FileHandler::adbStatusChange, [&](const QVariantMap &map) {
            if (map.value("isadb2").toBool())
                order << "listing " + map.value("serial").toString();
        });
        connect(&handler, &FileHandler::fileHandlerResult,
                [&](FileHandler::FILE_HANDLER_RESULT r, const QString &text, bool isApk) {
                    order << QStringLiteral("result %1 %2 ").arg(r).arg(isApk) + text;
                });
        handler.onPushFileRequest("R58M1", "/tmp/x.bin", "/sdcard/x.bin");
        QTRY_VERIFY_WITH_TIMEOUT(!order.isEmpty() && order.last().startsWith("result"), 10000);
        QVERIFY(order.size() >= 2);
        QCOMPARE(order.first(), QStringLiteral("listing R58M1"));
        QCOMPARE(order.last(), QStringLiteral("result 1 0 /tmp/x.bin: 1 file pushed, 0 skipped."));
    }
};

QTEST_GUILESS_MAIN(TestFileHandler)
#include "tst_filehandler.moc"
