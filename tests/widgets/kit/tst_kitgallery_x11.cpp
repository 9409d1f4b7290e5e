#include "galleryrun.h"
#include "platform/translucency.h"

#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

class TestKitGalleryX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dragMovesADialogByExactlyTheCursorsWay_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("plain window with the controller") << QStringLiteral("controls");
        QTest::newRow("tool dialog") << QStringLiteral("tool");
    }

    void dragMovesADialogByExactlyTheCursorsWay()
    {
        QFETCH(QString, page);
        GalleryRun gallery({page});
        const QString id = gallery.waitForWindow(page);
        QVERIFY2(!id.isEmpty(), qPrintable(gallery.lines().join(QLatin1Char('\n'))));
        const QRect before = GalleryRun::windowGeometry(id);
        QVERIFY(before.isValid());

        // The lower right of the body holds no control.
        const QPoint body = before.topLeft() + QPoint(before.width() - 100, before.height() - 40);
        GalleryRun::drag(body, body + QPoint(150, 80));
        QTRY_COMPARE(GalleryRun::windowGeometry(id).topLeft(), before.topLeft() + QPoint(150, 80));
        QCOMPARE(GalleryRun::windowGeometry(id).size(), before.size());
    }

    void draggingTheRightEdgeWidens_data() { dragMovesADialogByExactlyTheCursorsWay_data(); }

    void draggingTheRightEdgeWidens()
    {
        QFETCH(QString, page);
        GalleryRun gallery({page});
        const QString id = gallery.waitForWindow(page);
        QVERIFY(!id.isEmpty());
        const QRect before = GalleryRun::windowGeometry(id);
        const QPoint edge(before.x() + before.width() - 2, before.y() + before.height() / 2);
        GalleryRun::drag(edge, edge + QPoint(120, 0));
        QTRY_VERIFY(GalleryRun::windowGeometry(id).width() >= before.width() + 100);
        QCOMPARE(GalleryRun::windowGeometry(id).topLeft(), before.topLeft());
        QCOMPARE(GalleryRun::windowGeometry(id).height(), before.height());
    }

    void popListShowsNoBlackMargin()
    {
        QVERIFY2(!Translucency::available(), "the test's X server runs no compositing manager");
        GalleryRun gallery({QStringLiteral("poplist")});
        const QString id = gallery.waitForWindow(QStringLiteral("poplist"));
        QVERIFY(!id.isEmpty());
        // The window may be listed before the pop-up's layout gave it its size.
        QRect geometry;
        QTRY_VERIFY((geometry = GalleryRun::windowGeometry(id)).width() > 20
                    && geometry.height() > 20);
        QTest::qWait(300); // let it paint
        const QImage shot =
            QGuiApplication::primaryScreen()
                ->grabWindow(0, geometry.x(), geometry.y(), geometry.width(), geometry.height())
                .toImage();
        const QList<QPoint> margin = {
            QPoint(1, 1), QPoint(geometry.width() - 2, 1), QPoint(1, geometry.height() - 2),
            QPoint(geometry.width() - 2, geometry.height() - 2), QPoint(2, geometry.height() / 2)};
        for (const QPoint &at : margin) {
            QVERIFY2(shot.pixelColor(at) != QColor(Qt::black),
                     qPrintable(QStringLiteral("black at %1,%2").arg(at.x()).arg(at.y())));
        }
    }

    void declarationAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("result");
        QTest::newRow("agree") << QStringLiteral("accept") << QStringLiteral("Accepted");
        QTest::newRow("close program")
            << QStringLiteral("closeProgram") << QStringLiteral("Rejected");
        QTest::newRow("x") << QStringLiteral("x") << QStringLiteral("Rejected");
        QTest::newRow("escape") << QStringLiteral("Escape") << QStringLiteral("Rejected");
    }

    void declarationAnswers()
    {
        QFETCH(QString, how);
        QFETCH(QString, result);
        GalleryRun gallery({QStringLiteral("declare")});
        QMap<QString, QStringList> buttons;
        for (int i = 0; i < 3; ++i) {
            const QStringList line =
                gallery.waitForLine(QStringLiteral("declare button ")).split(QLatin1Char(' '));
            QCOMPARE(line.size(), 5);
            buttons.insert(line.at(2), line.mid(3));
        }
        if (how == QLatin1String("Escape")) {
            // Pressed on whatever window has the keyboard focus: the declaration must have it.
            GalleryRun::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        } else {
            QVERIFY(buttons.contains(how));
            GalleryRun::xdotool({QStringLiteral("mousemove"), buttons.value(how).at(0),
                                 buttons.value(how).at(1), QStringLiteral("click"),
                                 QStringLiteral("1")});
        }
        QCOMPARE(gallery.waitForLine(QStringLiteral("declare result ")),
                 QStringLiteral("declare result ") + result);
    }

    void declarationSpeaksTheSystemsLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << QStringLiteral("en_US.UTF-8")
                                 << QStringLiteral("Software Use Statement");
        QTest::newRow("Vietnamese")
            << QStringLiteral("vi_VN.UTF-8") << QStringLiteral("Tuyên bố sử dụng phần mềm");
        QTest::newRow("Chinese") << QStringLiteral("zh_CN.UTF-8") << QStringLiteral("软件使用声明");
    }

    void declarationSpeaksTheSystemsLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), locale);
        GalleryRun gallery({QStringLiteral("declare")}, environment);
        QCOMPARE(gallery.waitForLine(QStringLiteral("declare title ")),
                 QStringLiteral("declare title ") + title);
    }

    void ctrlQClosesThePage()
    {
        GalleryRun gallery({QStringLiteral("controls")});
        const QString id = gallery.waitForWindow(QStringLiteral("controls"));
        QVERIFY(!id.isEmpty());
        GalleryRun::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
        GalleryRun::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
        QVERIFY(!gallery.waitForLine(QStringLiteral("controls closed")).isEmpty());
        QVERIFY(gallery.process().waitForFinished(GalleryRun::waitMs));
        QCOMPARE(gallery.process().exitCode(), 0);
    }
};

QTEST_MAIN(TestKitGalleryX11)
#include "tst_kitgallery_x11.moc"
