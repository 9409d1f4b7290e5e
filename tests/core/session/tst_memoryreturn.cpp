// The debounce that gives released sessions' memory back: one trim per burst of releases, not
// later than the burst's deadline while releases keep coming, on a thread of its own and never
// two at once; and the session manager tells it of every session it lets go.
#include "core/session/devicemanage.h"
#include "core/session/memoryreturn.h"
#include "fakesession.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <memory>

using lmc::MemoryReturn;

class TestMemoryReturn : public QObject
{
    Q_OBJECT

private slots:
    void aBurstOfReleasesTrimsOnceWhenQuiet()
    {
        std::atomic<int> trims {0};
        MemoryReturn memory([&] { ++trims; }, nullptr, 100, 5000);
        for (int i = 0; i < 5; ++i) {
            memory.noteRelease();
            QTest::qWait(20);
        }
        QCOMPARE(trims.load(), 0);
        QTRY_COMPARE(trims.load(), 1);
        QTest::qWait(300);
        memory.waitForTrim();
        QCOMPARE(trims.load(), 1);
        QVERIFY(!memory.isArmed());
    }

    void steadyReleasesStillTrimByTheDeadline()
    {
        std::atomic<int> trims {0};
        MemoryReturn memory([&] { ++trims; }, nullptr, 200, 400);
        QElapsedTimer clock;
        clock.start();
        // Releases every 20 ms never leave 200 ms of quiet.
        while (clock.elapsed() < 1500 && trims.load() == 0) {
            memory.noteRelease();
            QTest::qWait(20);
        }
        QVERIFY2(trims.load() >= 1, "no trim while releases kept coming");
        QCOMPARE(memory.trimsStarted(), trims.load());
    }

    void trimsRunOffTheGuiThreadOneAtATime()
    {
        std::atomic<int> inside {0};
        std::atomic<int> most {0};
        std::atomic<int> done {0};
        std::atomic<bool> onGuiThread {false};
        QThread *gui = QThread::currentThread();
        MemoryReturn memory(
            [&] {
                if (QThread::currentThread() == gui)
                    onGuiThread = true;
                most = std::max(most.load(), ++inside);
                QThread::msleep(300);
                --inside;
                ++done;
            },
            nullptr, 10, 20);
        memory.noteRelease();
        QTRY_COMPARE(memory.trimsStarted(), 1);
        // Due while the first one works: it waits for it.
        memory.noteRelease();
        QTRY_COMPARE(done.load(), 2);
        memory.waitForTrim();
        QCOMPARE(most.load(), 1);
        QVERIFY(!onGuiThread.load());
    }

    void withoutATrimFunctionNothingIsArmed()
    {
        MemoryReturn memory([] {}, nullptr, 10, 20);
        memory.setTrimFunction(MemoryReturn::TrimFunction());
        memory.noteRelease();
        QVERIFY(!memory.isArmed());
        QTest::qWait(50);
        QCOMPARE(memory.trimsStarted(), 0);
    }

    // glibc raises its bound for mapped blocks to the size of each mapped block freed; with the
    // session manager in the process it stays put, so a session's large buffers never come
    // from the arenas.
    void largeBlocksStayMappedWhileTheManagerRuns()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer's allocator stands in for glibc's");
#endif
        lmc::DeviceManage manager([] { return new FakeSession(); });
        static void *volatile block = nullptr;
        block = std::malloc(4 * 1024 * 1024);
        std::free(block);
        const size_t mappedBefore = mallinfo2().hblks;
        block = std::malloc(MemoryReturn::kLargeBlockBytes + 64 * 1024);
        const size_t mappedWith = mallinfo2().hblks;
        std::free(block);
        QCOMPARE(mappedWith, mappedBefore + 1);
    }

    void theManagerNotesEveryReleasedSession()
    {
        FakeSession::acceptStart() = true;
        lmc::DeviceManage manager([] { return new FakeSession(); });
        std::atomic<int> trims {0};
        manager.freedMemory().setTrimFunction([&] { ++trims; });
        lmc::SessionOptions options;
        for (const QString &serial : {QStringLiteral("stopped"), QStringLiteral("failed")}) {
            options.serial = serial;
            QVERIFY(manager.connectDevice(options));
        }
        // One stopped by the user and deleted by the pump, then one whose start failed.
        QVERIFY(manager.disconnectDevice(QStringLiteral("stopped")));
        QTRY_COMPARE(manager.closingCount(), 0);
        QVERIFY(manager.freedMemory().isArmed());
        QTRY_COMPARE_WITH_TIMEOUT(trims.load(), 1, 2 * MemoryReturn::kMaxDelayMs);
        FakeSession::find(QStringLiteral("failed"))->reportStart(false);
        QVERIFY(manager.freedMemory().isArmed());
        QTRY_COMPARE_WITH_TIMEOUT(trims.load(), 2, 2 * MemoryReturn::kMaxDelayMs);
        manager.freedMemory().waitForTrim();
    }
};

QTEST_GUILESS_MAIN(TestMemoryReturn)
#include "tst_memoryreturn.moc"
