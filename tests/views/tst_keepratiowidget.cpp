#include "views/keepratiowidget.h"

#include <QPointer>
#include <QtTest>

// A shown container holds the frame, so that the frame can take any size, 0 x 0 included, and
// resizes reach it at once.
struct FrameFixture
{
    FrameFixture()
        : frame(new KeepRatioWidget(&container))
        , child(new QWidget)
    {
        container.resize(1000, 1000);
        container.show();
        frame->show();
        frame->setChild(child);
    }

    QWidget container;
    KeepRatioWidget *frame;
    QPointer<QWidget> child;
};

class TestKeepRatioWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesChild_data()
    {
        QTest::addColumn<float>("ratio");
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QRect>("expected");

        QTest::newRow("fill") << -1.0f << QSize(400, 700) << QRect(0, 0, 400, 700);
        QTest::newRow("zero ratio fills") << 0.0f << QSize(400, 700) << QRect(0, 0, 400, 700);
        QTest::newRow("wide, centred vertically")
            << 2.0f << QSize(400, 700) << QRect(0, 250, 400, 200);
        QTest::newRow("tall, centred horizontally")
            << 0.5f << QSize(400, 700) << QRect(25, 0, 350, 700);
        QTest::newRow("square ratio takes the height")
            << 1.0f << QSize(400, 700) << QRect(-150, 0, 700, 700);
        QTest::newRow("wider than the frame sticks out")
            << 2.0f << QSize(400, 100) << QRect(0, -50, 400, 200);
        QTest::newRow("half rounds up, odd remainder truncates")
            << 8.0f << QSize(100, 100) << QRect(0, 43, 100, 13);
        QTest::newRow("negative remainder truncates toward zero")
            << 2.0f << QSize(400, 101) << QRect(0, -49, 400, 200);
        QTest::newRow("odd remainder truncates")
            << 0.5f << QSize(101, 100) << QRect(25, 0, 50, 100);
        QTest::newRow("empty frame") << -1.0f << QSize(0, 0) << QRect(0, 0, 1, 1);
        QTest::newRow("empty frame with a ratio") << 2.0f << QSize(0, 0) << QRect(0, 0, 1, 1);
    }

    void placesChild()
    {
        QFETCH(float, ratio);
        QFETCH(QSize, frameSize);
        QFETCH(QRect, expected);

        FrameFixture f;
        f.frame->setAspectRatio(ratio);
        f.frame->resize(frameSize);
        QCOMPARE(f.child->parentWidget(), f.frame);
        QCOMPARE(f.child->geometry(), expected);

        // The ratio change places the child as well as the resize does.
        FrameFixture g;
        g.frame->resize(frameSize);
        g.frame->setAspectRatio(ratio + 10.0f);
        g.frame->setAspectRatio(ratio);
        QCOMPARE(g.child->geometry(), expected);
    }

    void unchangedRatioDoesNotPlaceAgain_data()
    {
        QTest::addColumn<float>("again");
        QTest::newRow("same ratio") << 2.0f;
        QTest::newRow("within 1e-6") << 2.0f + 5e-7f;
    }

    void unchangedRatioDoesNotPlaceAgain()
    {
        QFETCH(float, again);
        FrameFixture f;
        f.frame->resize(400, 700);
        f.frame->setAspectRatio(2.0f);
        QCOMPARE(f.child->geometry(), QRect(0, 250, 400, 200));

        const QRect moved(7, 8, 9, 10);
        f.child->setGeometry(moved);
        f.frame->setAspectRatio(again);
        QCOMPARE(f.child->geometry(), moved);
    }

    void childHandling()
    {
        FrameFixture f;
        f.frame->resize(400, 700);
        f.frame->setAspectRatio(0.5f);

        // A new child is taken in but only placed on the next resize.
        auto *second = new QWidget;
        second->setGeometry(1, 2, 3, 4);
        f.frame->setChild(second);
        QCOMPARE(second->parentWidget(), f.frame);
        QVERIFY(!second->isVisible());
        QCOMPARE(second->geometry(), QRect(1, 2, 3, 4));

        // Null keeps the current child.
        f.frame->setChild(nullptr);
        f.frame->resize(200, 100);
        QCOMPARE(second->geometry(), QRect(75, 0, 50, 100));

        // A deleted child leaves the frame without one, and resizing stays harmless.
        delete second;
        f.frame->resize(300, 300);
        f.frame->setAspectRatio(2.0f);
    }
};

QTEST_MAIN(TestKeepRatioWidget)
#include "tst_keepratiowidget.moc"
