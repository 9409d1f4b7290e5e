// The options pop-up opened from a button on a real X server: below the button's centre, above it
// near the bottom of the screen, and 8 px inside the screen near its edges.
#include "wall/optiontop.h"
#include "wall/popupplacement.h"

#include "recordingstore.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

constexpr int kMargin = kPopupScreenMarginPx;

} // namespace

class TestPopupPlacement : public QObject
{
    Q_OBJECT

    RecordingStore store;

    // A button in a window of its own whose top-left corner lies at the position.
    struct Anchor
    {
        explicit Anchor(const QPoint &at)
        {
            window.setWindowFlags(Qt::FramelessWindowHint);
            button.setParent(&window);
            button.setGeometry(0, 0, 80, 30);
            window.setGeometry(QRect(at, QSize(80, 30)));
            window.show();
        }
        QWidget window;
        QPushButton button;
    };

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void opensBelowAboveOrInsideTheScreen_data()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("expect");
        QTest::newRow("middle") << area.center() << "below";
        QTest::newRow("near the bottom")
            << QPoint(area.center().x(), area.bottom() - 40) << "above";
        QTest::newRow("near the right edge")
            << QPoint(area.right() - 60, area.top() + 100) << "right";
        QTest::newRow("near the left edge") << QPoint(area.left(), area.top() + 100) << "left";
        QTest::newRow("bottom right corner")
            << QPoint(area.right() - 60, area.bottom() - 40) << "above right";
    }
    void opensBelowAboveOrInsideTheScreen()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, expect);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        Anchor anchor(at);
        QVERIFY(QTest::qWaitForWindowExposed(&anchor.window));
        const QRect button(anchor.button.mapToGlobal(QPoint(0, 0)), anchor.button.size());

        OptionTop popup;
        showPopupBelow(&popup, &anchor.button);
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QTRY_VERIFY(popup.geometry().topLeft() == popup.pos());
        const QRect shown = popup.frameGeometry();
        QVERIFY2(area.adjusted(kMargin, kMargin, -kMargin, -kMargin).contains(shown),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())));
        QCOMPARE(popup.size(), popup.sizeHint().expandedTo(popup.minimumSizeHint()));
        if (expect.contains(QLatin1String("above")))
            QCOMPARE(shown.bottom() + 1, button.top());
        else
            QCOMPARE(shown.top(), button.bottom() + 1);
        if (expect.contains(QLatin1String("right")))
            QCOMPARE(shown.right(), area.right() - kMargin);
        else if (expect == QLatin1String("left"))
            QCOMPARE(shown.left(), area.left() + kMargin);
        else
            QCOMPARE(shown.left(), button.left() + button.width() / 2 - shown.width() / 2);
        popup.hide();
    }

    void nothingWithoutAnAnchor()
    {
        OptionTop popup;
        showPopupBelow(&popup, nullptr);
        QVERIFY(popup.isHidden());
    }
};

QTEST_MAIN(TestPopupPlacement)
#include "tst_popupplacement_x11.moc"
