#include "core/session/settingsstore.h"
#include "platform/translucency.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxeventfilter.h"
#include "widgets/vxinputs.h"
#include "widgets/vxnotewin.h"
#include "widgets/vxpopups.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// Counts the style changes a widget receives.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            ++count;
        }
        return false;
    }
};

} // namespace

class TestKitControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        Translucency::clearOverride();
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
    }

    void settingsHookWithoutStoreReadsNothingAndWritesNothing()
    {
        lmc::installSettingsStore(nullptr);
        lmc::storeWindowRect(QStringLiteral("w"), QRect(1, 2, 3, 4));
        lmc::storeUserString(QStringLiteral("k"), QStringLiteral("v"));
        QVERIFY(!lmc::storedWindowRect(QStringLiteral("w")).isValid());
        QCOMPARE(lmc::storedUserString(QStringLiteral("k")), QString());
    }

    void popupPosition_data()
    {
        QTest::addColumn<QPoint>("below");
        QTest::addColumn<QPoint>("above");
        QTest::addColumn<QSize>("popup");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("expected");
        const QRect area(0, 0, 1920, 1040);
        QTest::newRow("centred below")
            << QPoint(500, 300) << QPoint(500, 270) << QSize(200, 100) << area << QPoint(400, 300);
        // 1000 + 100 + 8 > 1040: above the anchor's top.
        QTest::newRow("opens above near the bottom")
            << QPoint(500, 1000) << QPoint(500, 970) << QSize(200, 100) << area << QPoint(400, 870);
        QTest::newRow("8 px stay free at the right")
            << QPoint(1900, 300) << QPoint(1900, 270) << QSize(200, 100) << area
            << QPoint(1920 - 8 - 200, 300);
        QTest::newRow("8 px stay free at the left")
            << QPoint(10, 300) << QPoint(10, 270) << QSize(200, 100) << area << QPoint(8, 300);
        QTest::newRow("left and top win when too large")
            << QPoint(100, 50) << QPoint(100, 20) << QSize(300, 300) << QRect(0, 0, 200, 200)
            << QPoint(8, 8);
        QTest::newRow("area not at the origin")
            << QPoint(1920 + 500, 1000) << QPoint(1920 + 500, 970) << QSize(200, 100)
            << QRect(1920, 0, 1280, 1040) << QPoint(1920 + 400, 870);
    }

    void popupPosition()
    {
        QFETCH(QPoint, below);
        QFETCH(QPoint, above);
        QFETCH(QSize, popup);
        QFETCH(QRect, area);
        QFETCH(QPoint, expected);
        QCOMPARE(clampedPopupPosition(below, above, popup, area, 8), expected);
        QWidget widget;
        widget.resize(popup);
        clampPopupPosition(below, above, &widget, area, 8);
        QCOMPARE(widget.pos(), expected);
    }

    void comboPopupIsWiderAndShiftedLeft()
    {
        QWidget window;
        window.setGeometry(200, 150, 400, 300);
        auto *combo = new vxComboBox(&window);
        combo->setGeometry(50, 50, 160, 30);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy about(combo, &vxComboBox::aboutToShowPopup);

        // Where Qt itself places the list, for the same combo.
        combo->QComboBox::showPopup();
        const QPoint qtPlace = combo->view()->window()->pos();
        combo->hidePopup();

        combo->showPopup();
        QWidget *popup = combo->view()->window();
        QVERIFY(popup->isVisible());
        QCOMPARE(about.count(), 1);
        QCOMPARE(popup->width(), combo->width() + 8);
        QCOMPARE(popup->pos(), qtPlace - QPoint(4, 0));
        combo->hidePopup();
    }

    void popListRowEmitsItsText()
    {
        vxPopList list;
        QCOMPARE(list.table()->width(), vxPopList::widthPx);
        list.table()->setRowCount(4);
        for (int row = 0; row < 4; ++row) {
            list.table()->setItem(row, 0, new QTableWidgetItem(QStringLiteral("row %1").arg(row)));
        }
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy clicked(&list, &vxPopList::itemClick);
        const QRect third = list.table()->visualItemRect(list.table()->item(2, 0));
        QTest::mouseClick(list.table()->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("row 2"));
    }

    void popListThemeMode()
    {
        vxPopList list;
        QCOMPARE(list.themeModeName(), QStringLiteral("light"));
        list.setThemeMode(QStringLiteral("DARK"));
        QCOMPARE(list.themeModeName(), QStringLiteral("dark"));
        list.setThemeMode(QStringLiteral("whatever"));
        QCOMPARE(list.themeModeName(), QStringLiteral("light"));
    }

    void menuDecoratedTwiceRestylesOncePerThemeChange()
    {
        QMenu once;
        QMenu twice;
        for (QMenu *menu : {&once, &twice}) {
            menu->addAction(QStringLiteral("a"));
            menu->addMenu(QStringLiteral("sub"))->addMenu(QStringLiteral("subsub"));
        }
        applyWorkbenchMenuStyle(&once);
        applyWorkbenchMenuStyle(&twice);
        applyWorkbenchMenuStyle(&twice);

        QList<QMenu *> submenus;
        collectSubmenus(&twice, submenus);
        QCOMPARE(submenus.size(), 2);
        QCOMPARE(submenus.at(1)->title(), QStringLiteral("subsub"));
        QCOMPARE(submenus.at(1)->styleSheet(), WorkbenchTheme::instance()->styleSheet());

        StyleChangeCounter onceCount;
        StyleChangeCounter twiceCount;
        once.installEventFilter(&onceCount);
        twice.installEventFilter(&twiceCount);
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Dark);
        QVERIFY(onceCount.count > 0);
        QCOMPARE(twiceCount.count, onceCount.count);
        QCOMPARE(twice.styleSheet(), WorkbenchTheme::instance()->styleSheet());
        QVERIFY(twice.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    void toastHidesAtTheFirstTickOneAndAHalfSecondsAfterTheLastShow()
    {
        vxNoteWin note;
        note.hideTimer()->stop();
        QCOMPARE(note.hideTimer()->interval(), 500);
        qint64 now = 100000;
        note.setClock([&now] { return now; });

        note.markShown();
        note.show();
        now += 1000;
        note.markShown(); // a second show 1 s later restarts the countdown
        const qint64 secondShow = now;
        const QList<qint64> ticks = {500, 1000, 1499, 1500};
        for (qint64 tick : ticks) {
            now = secondShow + tick;
            note.hideTick();
            QCOMPARE(note.isVisible(), tick < 1500);
        }
    }

    void toastIsShared()
    {
        QPointer<vxNoteWin> first = vxNoteWin::instance();
        QVERIFY(first);
        QCOMPARE(vxNoteWin::instance(), first);
        delete first.data();
        QVERIFY(vxNoteWin::instance());
        QVERIFY(vxNoteWin::instance() != nullptr);
        delete vxNoteWin::instance().data();
    }

    void popupsAreOpaqueWithoutTranslucency()
    {
        for (bool available : {true, false}) {
            Translucency::setOverride(available);
            vxPopList list;
            QCOMPARE(list.testAttribute(Qt::WA_TranslucentBackground), available);
            QCOMPARE(list.graphicsEffect() != nullptr, available);
            vxNoteWin note;
            QCOMPARE(note.testAttribute(Qt::WA_TranslucentBackground), available);
            QCOMPARE(note.testAttribute(Qt::WA_NoSystemBackground), available);
            QMenu menu;
            applyWorkbenchMenuStyle(&menu);
            QCOMPARE(menu.testAttribute(Qt::WA_TranslucentBackground), available);
            vxComboBox combo;
            QCOMPARE(combo.view()->window()->graphicsEffect() != nullptr, available);
            QWidget popup;
            new vxPopWin_MainWidget(&popup);
            QCOMPARE(popup.testAttribute(Qt::WA_TranslucentBackground), available);
            QVERIFY(popup.property("workbenchToolWindow").toBool());
            QVERIFY(popup.windowFlags().testFlag(Qt::Popup));
        }
    }

    void buttonsAndFilter()
    {
        vxBtn2 strip;
        QCOMPARE(strip.size(), QSize(28, 28));
        QCOMPARE(strip.font().pointSize(), 14);
        vxBtn3 primary;
        QCOMPARE(primary.font().pointSize(), 10);
        QVERIFY(primary.styleSheet().contains(QLatin1String("#0096FF")));
        QVERIFY(primary.testAttribute(Qt::WA_Hover));

        vxEventFilter filter;
        QEvent event(QEvent::User);
        QVERIFY(!filter.eventFilter(&filter, &event)); // no function: the event passes
        filter.filterFunction = [](QObject *, QEvent *e) { return e->type() == QEvent::User; };
        QVERIFY(filter.eventFilter(&filter, &event));
    }
};

QTEST_MAIN(TestKitControls)
#include "tst_kitcontrols.moc"
