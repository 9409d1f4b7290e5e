#include "recordingmousetap.h"
#include "views/mousetap.h"

#include <QWidget>
#include <QtTest>

// The one-owner rules of the cursor confinement, over a tap that records the platform clips.
class TestCursorCapture : public QObject
{
    Q_OBJECT

    CursorCaptureOwner &owner(RecordingMouseTap &tap) { return tap.captureOwner(); }

private Q_SLOTS:
    void instanceAnswersTheInstalledTapElseTheDesktopOne()
    {
        MouseTap *desktop = WinMouseTap::instance();
        QVERIFY(desktop);
        QVERIFY(dynamic_cast<WinMouseTap *>(desktop));
        {
            RecordingMouseTap tap;
            QCOMPARE(WinMouseTap::instance(), static_cast<MouseTap *>(&tap));
        }
        QCOMPARE(WinMouseTap::instance(), desktop);
    }

    void captureTwiceWithTheSameRectangleClipsOnce()
    {
        RecordingMouseTap tap;
        QWidget widget;
        const QRect rect(100, 100, 200, 200);
        QVERIFY(owner(tap).capture(&widget, rect));
        QVERIFY(!owner(tap).capture(&widget, rect));
        QCOMPARE(tap.clips.size(), 1);
        QCOMPARE(tap.clips[0].rect, rect);
        QVERIFY(tap.clips[0].enable);
        QVERIFY(owner(tap).isActive());
        QCOMPARE(owner(tap).owner(), &widget);
    }

    void aMovedRectangleClipsAgain()
    {
        RecordingMouseTap tap;
        QWidget widget;
        QVERIFY(owner(tap).capture(&widget, QRect(100, 100, 200, 200)));
        QVERIFY(owner(tap).capture(&widget, QRect(101, 100, 200, 200)));
        QCOMPARE(tap.clips.size(), 2);
        QCOMPARE(tap.clips[1].rect, QRect(101, 100, 200, 200));
        QCOMPARE(owner(tap).rect(), QRect(101, 100, 200, 200));
    }

    void anotherWidgetTakesOverAndTheOldOneCannotRelease()
    {
        RecordingMouseTap tap;
        QWidget a;
        QWidget b;
        QVERIFY(owner(tap).capture(&a, QRect(0, 0, 50, 50)));
        QVERIFY(owner(tap).capture(&b, QRect(0, 0, 50, 50)));
        QCOMPARE(owner(tap).owner(), &b);
        owner(tap).releaseFor(&a);
        QVERIFY(owner(tap).isActive());
        QCOMPARE(tap.clips.size(), 2);
        owner(tap).releaseFor(nullptr);
        QVERIFY(owner(tap).isActive());

        // The old owner's death no longer releases anything either.
        QWidget *c = new QWidget;
        QVERIFY(owner(tap).capture(c, QRect(0, 0, 60, 60)));
        QVERIFY(owner(tap).capture(&b, QRect(0, 0, 60, 60)));
        delete c;
        QVERIFY(owner(tap).isActive());
        QCOMPARE(owner(tap).owner(), &b);

        owner(tap).releaseFor(&b);
        QVERIFY(!owner(tap).isActive());
        QCOMPARE(tap.clips.last().enable, false);
        QVERIFY(tap.clips.last().rect.isNull());
    }

    void deletingTheOwnerFreesTheCursor()
    {
        RecordingMouseTap tap;
        auto *widget = new QWidget;
        QVERIFY(owner(tap).capture(widget, QRect(10, 10, 20, 20)));
        delete widget;
        QVERIFY(!owner(tap).isActive());
        QCOMPARE(owner(tap).owner(), nullptr);
        QCOMPARE(tap.clips.size(), 2);
        QCOMPARE(tap.clips[1].enable, false);
    }

    void releaseWithNothingHeldDoesNotReachThePlatform()
    {
        RecordingMouseTap tap;
        owner(tap).release();
        QVERIFY(tap.clips.isEmpty());
        QWidget widget;
        QVERIFY(owner(tap).capture(&widget, QRect(0, 0, 5, 5)));
        owner(tap).release();
        owner(tap).release();
        QCOMPARE(tap.clips.size(), 2);
    }

    void nullWidgetsAndEmptyRectanglesNeverReachThePlatform()
    {
        RecordingMouseTap tap;
        QWidget widget;
        QVERIFY(!owner(tap).capture(nullptr, QRect(0, 0, 5, 5)));
        QVERIFY(!owner(tap).capture(&widget, QRect()));
        QVERIFY(!owner(tap).capture(&widget, QRect(5, 5, 0, 10)));
        QVERIFY(tap.clips.isEmpty());
        QVERIFY(!owner(tap).isActive());
    }

    void aRefusedClipStillCountsAsHeld()
    {
        RecordingMouseTap tap;
        tap.answer = false;
        QWidget widget;
        QVERIFY(owner(tap).capture(&widget, QRect(0, 0, 5, 5)));
        QVERIFY(owner(tap).isActive());
    }

    void theDesktopTapOffscreenAnswersTrue()
    {
        WinMouseTap *desktop = dynamic_cast<WinMouseTap *>(WinMouseTap::instance());
        QVERIFY(desktop);
        QVERIFY(desktop->setCursorClip(QRect(0, 0, 10, 10), true));
        QVERIFY(desktop->setCursorClip(QRect(), true));
        QVERIFY(desktop->setCursorClip(QRect(), false));
        desktop->start();
        desktop->stop();
    }
};

QTEST_MAIN(TestCursorCapture)
#include "tst_cursorcapture.moc"
