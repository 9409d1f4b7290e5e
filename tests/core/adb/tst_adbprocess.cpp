#include "core/adb/adbprocess.h"
#include "core/adb/adbprocessimpl.h"

#include "standinadb.h"

#include <QtTest>

using lmc::AdbProcess;
using Results = QList<AdbProcess::ADB_EXEC_RESULT>;

// One adb run on the thread that created it: command lines, mapped results and output, with a
// script standing in for adb.
class TestAdbProcess : public QObject
{
    Q_OBJECT

private:
    static bool isFinal(AdbProcess::ADB_EXEC_RESULT result)
    {
        return result != AdbProcess::ADB_STARTED;
    }

    // Collects every result of one process until it has a final one and has stopped.
    struct Recorder
    {
        explicit Recorder(AdbProcess &process)
            : process(process)
        {
            QObject::connect(&process, &AdbProcess::adbProcessResult,
                             [this](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
            QObject::connect(&process, &AdbProcess::adbStatusChange,
                             [this](const QVariantMap &map) {
                                 maps << map;
                                 resultsAtMap << results.size();
                             });
        }
        bool ended() const
        {
            return std::any_of(results.begin(), results.end(), isFinal) && !process.isRunning();
        }
        AdbProcess &process;
        Results results;
        QList<QVariantMap> maps;
        QList<int> resultsAtMap;
    };

private Q_SLOTS:
    void commandLines_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("no serial, no -s") << "devices"
                                          << "" << QStringList {"devices", "-l"};
        QTest::newRow("arguments reach adb untouched")
            << "execute"
            << "R58M1" << QStringList {"-s", "R58M1", "shell", "echo a&b|c>d;$(id) 'q' \"w\""};
        QTest::newRow("remove forward")
            << "removeForward"
            << "10.0.0.7:5555"
            << QStringList {"-s", "10.0.0.7:5555", "forward", "--remove", "tcp:27183"};
        QTest::newRow("remove reverse")
            << "removeReverse"
            << "R58M1"
            << QStringList {"-s", "R58M1", "reverse", "--remove", "localabstract:scrcpy_0a1b"};
        QTest::newRow("install") << "installApk"
                                 << "R58M1"
                                 << QStringList {"-s", "R58M1", "install", "-r", "/tmp/my app.apk"};
        QTest::newRow("install to")
            << "installApkTo"
            << "R58M1" << QStringList {"-s", "R58M1", "install", "-r", "/tmp/my app.apk"};
        QTest::newRow("push") << "pushFile"
                              << "R58M1"
                              << QStringList {"-s", "R58M1", "push", "/tmp/a b.txt", "/sdcard/x y"};
        QTest::newRow("show touches on")
            << "showTouchOn"
            << "R58M1" << QStringList {"-s",  "R58M1",  "shell",        "settings",
                                       "put", "system", "show_touches", "1"};
        QTest::newRow("show touches off")
            << "showTouchOff"
            << "R58M1" << QStringList {"-s",  "R58M1",  "shell",        "settings",
                                       "put", "system", "show_touches", "0"};
    }

    void commandLines()
    {
        QFETCH(QString, command);
        QFETCH(QString, serial);
        QFETCH(QStringList, expected);

        StandInAdb adb(echoArgumentsScript());
        AdbProcess process;
        Recorder recorder(process);
        if (command == "devices")
            process.execute(serial, {"devices", "-l"});
        else if (command == "execute")
            process.execute(serial, {"shell", expected.last()});
        else if (command == "removeForward")
            process.removeForward(serial, 27183);
        else if (command == "removeReverse")
            process.removeReverse(serial, "scrcpy_0a1b");
        else if (command == "installApk")
            process.installApk(serial, "/tmp/my app.apk");
        else if (command == "installApkTo")
            process.installApkTo(serial, "/tmp/my app.apk", "/data/local/tmp/x.apk");
        else if (command == "pushFile")
            process.pushFile(serial, "/tmp/a b.txt", "/sdcard/x y");
        else if (command == "showTouchOn")
            process.setShowTouch(serial, true);
        else if (command == "showTouchOff")
            process.setShowTouch(serial, false);

        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), 10000);
        QCOMPARE(recorder.results, (Results {AdbProcess::ADB_STARTED, AdbProcess::ADB_FINISHED}));
        QCOMPARE(process.arguments(), expected);
        QCOMPARE(process.standardOutput(), expected.join('\n'));
    }

    void results_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("killAfterStart");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<Results>("expected");
        QTest::addColumn<QString>("errorOutput"); // contained in errorOutput()

        const auto started = AdbProcess::ADB_STARTED;
        QTest::newRow("exit 0") << "echo ok" << false << false
                                << Results {started, AdbProcess::ADB_FINISHED} << "";
        QTest::newRow("non-zero exit")
            << "echo 'error: device offline' >&2; exit 1" << false << false
            << Results {started, AdbProcess::ADB_EXEC_FAILED} << "error: device offline";
        QTest::newRow("crash") << "echo dying >&2; kill -SEGV $$" << false << false
                               << Results {started, AdbProcess::ADB_START_FAILED,
                                           AdbProcess::ADB_EXEC_FAILED}
                               << "dying";
        QTest::newRow("killed") << "echo waiting >&2; exec sleep 30" << true << false
                                << Results {started, AdbProcess::ADB_START_FAILED,
                                            AdbProcess::ADB_EXEC_FAILED}
                                << "";
        QTest::newRow("missing adb")
            << "" << false << true << Results {AdbProcess::ADB_MISSING} << "no-such-adb";
    }

    void results()
    {
        QFETCH(QString, script);
        QFETCH(bool, killAfterStart);
        QFETCH(bool, missing);
        QFETCH(Results, expected);
        QFETCH(QString, errorOutput);

        StandInAdb adb(script);
        if (missing)
            adb.makeMissing();
        AdbProcess process;
        Recorder recorder(process);
        process.execute("R58M1", {"get-state"});
        if (killAfterStart) {
            // The script's complaint must have been read before the kill.
            QTRY_VERIFY_WITH_TIMEOUT(process.errorOutput() == "waiting", 10000);
            QVERIFY(process.kill());
        }
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), 10000);
        QCOMPARE(recorder.results, expected);
        QVERIFY2(process.errorOutput().contains(errorOutput), qPrintable(process.errorOutput()));
        if (killAfterStart)
            QCOMPARE(process.errorOutput(), QStringLiteral("waiting"));
    }

    // A one-shot process outlives its start and goes once its run has ended, every result of
    // the run (both of a crash or kill) delivered first.
    void selfDeletingProcess_data() { results_data(); }

    void selfDeletingProcess()
    {
        QFETCH(QString, script);
        QFETCH(bool, killAfterStart);
        QFETCH(bool, missing);
        QFETCH(Results, expected);

        StandInAdb adb(script);
        if (missing)
            adb.makeMissing();
        QPointer<AdbProcess> process = AdbProcess::createSelfDeleting();
        Results results;
        connect(process, &AdbProcess::adbProcessResult,
                [&results](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
        process->execute("R58M1", {"get-state"});
        if (killAfterStart) {
            QTRY_VERIFY_WITH_TIMEOUT(process && process->errorOutput() == "waiting", 10000);
            process->kill();
        }
        QTRY_VERIFY_WITH_TIMEOUT(process.isNull(), 10000);
        QCOMPARE(results, expected);
    }

    void quietProcessHasNoFinishResult_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<Results>("expected");
        QTest::newRow("quiet") << true << Results {AdbProcess::ADB_STARTED};
        QTest::newRow("not quiet")
            << false << Results {AdbProcess::ADB_STARTED, AdbProcess::ADB_EXEC_FAILED};
    }

    void quietProcessHasNoFinishResult()
    {
        QFETCH(bool, quiet);
        QFETCH(Results, expected);

        StandInAdb adb("echo out; exit 1");
        lmc::AdbProcessImpl process;
        process.setQuiet(quiet);
        Results results;
        connect(&process, &lmc::AdbProcessImpl::adbProcessImplResult,
                [&](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
        QSignalSpy finished(&process, &lmc::ChildProcess::finished);
        process.execute({}, {"version"});
        QVERIFY(finished.wait(10000));
        QCOMPARE(results, expected);
        QCOMPARE(process.standardOutputText(), QStringLiteral("out"));
    }

    // The whole output stays byte-exact however it was cut into reads; each read is also a
    // status map of its own.
    void outputAcrossReads_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("chunks"); // expected map contents, empty: not checked

        QStringList lines;
        for (int i = 1; i <= 200000; ++i)
            lines << QString::number(i);
        QTest::newRow("far more than one read")
            << "seq 1 200000" << lines.join('\n') << QStringList();
        QTest::newRow("read ending in a line break")
            << "printf 'first line\\n'; sleep 0.3; printf 'second line\\n'"
            << "first line\nsecond line" << QStringList {"first line", "second line"};
        QTest::newRow("character split between reads")
            << "printf '\\303'; sleep 0.3; printf '\\251t\\303\\251\\n'" << QString::fromUtf8("été")
            << QStringList {"", QString::fromUtf8("été")};
    }

    void outputAcrossReads()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QStringList, chunks);

        StandInAdb adb(script + "; echo 'warning: one' >&2; sleep 0.2; echo 'warning: two' >&2");
        AdbProcess process;
        Recorder recorder(process);
        process.execute({}, {"shell", "pm", "list", "packages"});
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), 20000);

        QCOMPARE(process.standardOutput(), expected);
        QCOMPARE(process.errorOutput(), QStringLiteral("warning: one\nwarning: two"));
        QStringList statusChunks;
        QStringList errorChunks;
        for (const QVariantMap &map : recorder.maps) {
            const QString type = map.value("type").toString();
            QVERIFY2(type == "status" || type == "error", qPrintable(type));
            (type == "status" ? statusChunks : errorChunks) << map.value("content").toString();
        }
        QCOMPARE(errorChunks, (QStringList {"warning: one", "warning: two"}));
        if (chunks.isEmpty())
            QVERIFY2(statusChunks.size() > 1, "the output must span several reads");
        else
            QCOMPARE(statusChunks, chunks);
    }

    void deviceAddress_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("fromWlan0");
        QTest::addColumn<QString>("fromInetAddr");

        QTest::newRow("ip -o a")
            << "1: lo    inet 127.0.0.1/8 scope host lo\n"
               "30: wlan0    inet 192.168.31.24/24 brd 192.168.31.255 scope global wlan0"
            << "192.168.31.24"
            << "";
        QTest::newRow("ifconfig") << "wlan0     Link encap:UNSPEC\n"
                                     "          inet addr:10.0.0.5  Bcast:10.0.0.255"
                                  << ""
                                  << "10.0.0.5";
        QTest::newRow("nothing") << "error: closed"
                                 << ""
                                 << "";
    }

    void deviceAddress()
    {
        QFETCH(QString, output);
        QFETCH(QString, fromWlan0);
        QFETCH(QString, fromInetAddr);

        StandInAdb adb("cat <<'EOF'\n" + output + "\nEOF");
        AdbProcess process;
        Recorder recorder(process);
        process.execute("R58M1", {"shell", "ip", "-o", "a"});
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), 10000);
        QCOMPARE(process.deviceIpFromWlan0(), fromWlan0);
        QCOMPARE(process.deviceIpFromInetAddr(), fromInetAddr);
    }

    // While "adb push" runs, the remote path is listed every 700 ms; the listing arrives as
    // status maps naming the phone and the local file, before the push's result.
    void pushIsWatched()
    {
        StandInAdb adb(
            "case \"$3\" in\n"
            "push) sleep 1.6; echo '/tmp/big.bin: 1 file pushed, 0 skipped.' ;;\n"
            "shell) echo '-rw-rw-rw- 1 shell shell 524288 2026-12-21 /sdcard/big.bin' ;;\n"
            "esac");
        AdbProcess process;
        Recorder recorder(process);
        process.pushFile("R58M1", "/tmp/big.bin", "/sdcard/big.bin");
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), 10000);
        QCOMPARE(recorder.results, (Results {AdbProcess::ADB_STARTED, AdbProcess::ADB_FINISHED}));

        int listings = 0;
        for (int i = 0; i < recorder.maps.size(); ++i) {
            const QVariantMap &map = recorder.maps.at(i);
            if (!map.value("isadb2").toBool())
                continue;
            ++listings;
            QCOMPARE(map.value("serial").toString(), QStringLiteral("R58M1"));
            QCOMPARE(map.value("local").toString(), QStringLiteral("/tmp/big.bin"));
            QCOMPARE(map.value("type").toString(), QStringLiteral("status"));
            QVERIFY(map.value("content").toString().endsWith("/sdcard/big.bin"));
            QVERIFY(recorder.resultsAtMap.at(i) < 2); // before the push's result
        }
        QVERIFY(listings >= 1);
        QVERIFY(adb.calls().contains("-s R58M1 shell ls -l /sdcard/big.bin"));
        QVERIFY(process.standardOutput().contains("1 file pushed,"));
    }
};

QTEST_GUILESS_MAIN(TestAdbProcess)
#include "tst_adbprocess.moc"
