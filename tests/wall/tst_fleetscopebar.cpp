// The wall's scope bar offscreen: responsive layout, scope texts, batch-button enablement, the
// card size, the one-off sort hint, the orientation segment and the English catalogue.
#include "resources/resources.h"
#include "wall/devicecounttext.h"
#include "wall/fleetscopebar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {

bool hasHan(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff)
            return true;
        if (c.unicode() >= 0xff00 && c.unicode() <= 0xffef)
            return true;
    }
    return false;
}

} // namespace

class TestFleetScopeBar : public QObject
{
    Q_OBJECT

    template<class T> static T *child(const FleetScopeBar &bar, const char *name)
    {
        T *found = bar.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    // The button with that accessible name.
    static QAbstractButton *button(const FleetScopeBar &bar, const QString &accessible)
    {
        for (QAbstractButton *candidate : bar.findChildren<QAbstractButton *>()) {
            if (candidate->accessibleName() == accessible)
                return candidate;
        }
        qFatal("no button %s", qPrintable(accessible));
        return nullptr;
    }
    static QAbstractButton *startButton(const FleetScopeBar &bar)
    {
        return button(bar, QStringLiteral("为画布蓝框选中的设备开始投屏"));
    }
    static QAbstractButton *stopButton(const FleetScopeBar &bar)
    {
        return button(bar, QStringLiteral("关闭画布蓝框选中设备的投屏"));
    }
    static QAbstractButton *selectAllButton(const FleetScopeBar &bar)
    {
        return button(bar, QStringLiteral("全选画布卡片"));
    }
    static QAbstractButton *invertButton(const FleetScopeBar &bar)
    {
        return button(bar, QStringLiteral("反选画布卡片"));
    }
    static QAbstractButton *smallWindowButton(const FleetScopeBar &bar)
    {
        return child<QToolButton>(bar, "scopeSmallWindowButton");
    }

    // A bar shown at that width.
    static void showAt(FleetScopeBar &bar, int width)
    {
        bar.resize(width, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.resize(width, bar.height());
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { initVantuResources(); }

    void layoutFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("twoRows");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("sliderWidth");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("smallWindowText");
        QTest::newRow("819") << 819 << int(FleetScopeBar::Compact) << true << 82 << 64 << "开始"
                             << "小窗控";
        QTest::newRow("820") << 820 << int(FleetScopeBar::Medium) << true << 82 << 128 << "开始投屏"
                             << "小窗口控制";
        QTest::newRow("1099") << 1099 << int(FleetScopeBar::Medium) << true << 82 << 128
                              << "开始投屏"
                              << "小窗口控制";
        QTest::newRow("1299") << 1299 << int(FleetScopeBar::Wide) << true << 82 << 128 << "开始投屏"
                              << "小窗口控制";
        QTest::newRow("1300") << 1300 << int(FleetScopeBar::Wide) << false << 44 << 128
                              << "开始投屏"
                              << "小窗口控制";
    }

    void layoutFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, mode);
        QFETCH(bool, twoRows);
        QFETCH(int, height);
        QFETCH(int, sliderWidth);
        QFETCH(QString, startText);
        QFETCH(QString, smallWindowText);

        FleetScopeBar bar;
        // Coming from the other side of the compact limit, so the slider width has to change.
        showAt(bar, width < FleetScopeBar::kCompactWidthPx ? 1400 : 700);
        showAt(bar, width);
        const bool compact = mode == FleetScopeBar::Compact;
        QCOMPARE(int(bar.layoutMode()), mode);
        QCOMPARE(bar.isTwoRows(), twoRows);
        QCOMPARE(bar.height(), height);
        QCOMPARE(bar.minimumHeight(), height);
        QCOMPARE(child<QSlider>(bar, "canvasSizeSlider")->width(), sliderWidth);
        QCOMPARE(startButton(bar)->text(), startText);
        QCOMPARE(stopButton(bar)->text(),
                 compact ? QStringLiteral("关闭") : QStringLiteral("关闭投屏"));
        QCOMPARE(smallWindowButton(bar)->text(), smallWindowText);
        QCOMPARE(child<QLabel>(bar, "canvasModeLabel")->isVisible(), !compact);

        // On two rows the canvas controls sit on a row of their own, right-aligned, below.
        auto *controls = child<QWidget>(bar, "canvasControls");
        auto *start = startButton(bar);
        if (twoRows) {
            QVERIFY(controls->geometry().top() > start->geometry().bottom());
            QVERIFY(controls->geometry().right() >= bar.width() - 10 - 2);
        } else {
            QVERIFY(controls->geometry().top() <= start->geometry().center().y());
            QVERIFY(controls->geometry().bottom() >= start->geometry().center().y());
        }
        QCOMPARE(controls->minimumWidth(), controls->sizeHint().width());
    }

    void rowsMoveBackAndForth()
    {
        FleetScopeBar bar;
        showAt(bar, 1400);
        QVERIFY(!bar.isTwoRows());
        showAt(bar, 900);
        QVERIFY(bar.isTwoRows());
        QCOMPARE(bar.height(), 82);
        showAt(bar, 1300);
        QVERIFY(!bar.isTwoRows());
        QCOMPARE(bar.height(), 44);
        // One instance of the controls, wherever they are.
        QCOMPARE(bar.findChildren<QWidget *>(QStringLiteral("canvasControls")).size(), 1);
    }

    void scopeTexts_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("wide");
        QTest::addColumn<QString>("compact"); // empty: hidden
        QTest::addColumn<QString>("chip"); // empty: hidden
        QTest::newRow("all devices")
            << "全部设备"
            << "全部" << QString() << "分组：全部" << QString() << QString();
        QTest::newRow("blank") << "  "
                               << "" << QString() << "分组：全部" << QString() << QString();
        QTest::newRow("ungrouped, usb") << "未分组"
                                        << "USB" << QString() << "分组：未分组 · USB"
                                        << "未分组 · USB" << QString();
        QTest::newRow("all, otg") << "全部"
                                  << "OTG"
                                  << " 7 "
                                  << "分组：全部 · OTG"
                                  << "OTG"
                                  << "搜索：7";
        QTest::newRow("named group") << " 机房 A "
                                     << "全部"
                                     << "abc"
                                     << "分组：机房 A"
                                     << "机房 A"
                                     << "搜索：abc";
    }

    void scopeTexts()
    {
        QFETCH(QString, group);
        QFETCH(QString, filter);
        QFETCH(QString, search);
        QFETCH(QString, wide);
        QFETCH(QString, compact);
        QFETCH(QString, chip);

        FleetScopeBar bar;
        showAt(bar, 1400);
        bar.setScope(group, filter, search, 0, 0, 0, false);
        auto *primary = child<QLabel>(bar, "scopePrimary");
        auto *chipLabel = child<QLabel>(bar, "scopeFilterChip");
        QCOMPARE(primary->text(), wide);
        QCOMPARE(primary->toolTip(), wide);
        QVERIFY(primary->isVisible());
        QCOMPARE(chipLabel->text(), chip);
        QCOMPARE(chipLabel->toolTip(), chip);
        QCOMPARE(chipLabel->isVisible(), !chip.isEmpty());

        showAt(bar, 700);
        QCOMPARE(primary->isVisible(), !compact.isEmpty());
        if (!compact.isEmpty())
            QCOMPARE(primary->text(), compact);
        QCOMPARE(primary->toolTip(), wide);
    }

    void aLongSearchIsElided()
    {
        FleetScopeBar bar;
        showAt(bar, 1400);
        const QString search(200, QLatin1Char('x'));
        bar.setScope(QString(), QString(), search, 0, 0, 0, false);
        auto *chip = child<QLabel>(bar, "scopeFilterChip");
        QCOMPARE(chip->toolTip(), QStringLiteral("搜索：") + search);
        QVERIFY(chip->text().endsWith(QChar(0x2026)));
        QVERIFY(chip->fontMetrics().horizontalAdvance(chip->text()) <= 150 - 14);
        showAt(bar, 700);
        QCOMPARE(chip->maximumWidth(), 110);
        QVERIFY(chip->fontMetrics().horizontalAdvance(chip->text()) <= 110 - 14);
    }

    void tickedCounts_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("executable");
        QTest::addColumn<int>("unavailable");
        QTest::addColumn<bool>("allTicked");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("compactBadge");
        QTest::addColumn<bool>("countsShown");
        QTest::newRow("none") << 0 << 0 << 0 << false << "列表未勾选"
                              << "列表未勾选" << false;
        QTest::newRow("none, all flag") << 0 << 0 << 0 << true << "列表未勾选"
                                        << "列表未勾选" << false;
        QTest::newRow("negative") << -3 << -1 << -2 << false << "列表未勾选"
                                  << "列表未勾选" << false;
        QTest::newRow("some, reachable") << 4 << 4 << 0 << false << "已勾选 4 台"
                                         << "勾选4台" << false;
        QTest::newRow("some, unreachable") << 4 << 1 << 3 << false << "已勾选 4 台"
                                           << "勾选4台" << true;
        QTest::newRow("all") << 5 << 2 << 3 << true << "列表已全选"
                             << "列表全选" << true;
    }

    void tickedCounts()
    {
        QFETCH(int, ticked);
        QFETCH(int, executable);
        QFETCH(int, unavailable);
        QFETCH(bool, allTicked);
        QFETCH(QString, badge);
        QFETCH(QString, compactBadge);
        QFETCH(bool, countsShown);

        FleetScopeBar bar;
        showAt(bar, 1400);
        bar.setScope(QString(), QString(), QString(), ticked, executable, unavailable, allTicked);
        auto *badgeLabel = child<QLabel>(bar, "scopeSelectedBadge");
        auto *executableLabel = child<QLabel>(bar, "scopeExecutable");
        auto *unavailableLabel = child<QLabel>(bar, "scopeUnavailable");
        auto *clear = child<QToolButton>(bar, "scopeClearButton");
        const int shownTicks = std::max(0, ticked);
        QCOMPARE(badgeLabel->text(), badge);
        QCOMPARE(badgeLabel->toolTip(),
                 QStringLiteral("列表共勾选 %1 台；开始/关闭投屏仅作用于画布蓝框选中的设备")
                     .arg(shownTicks));
        QCOMPARE(badgeLabel->property("hasSelection").toBool(), shownTicks >= 1);
        QCOMPARE(executableLabel->text(), QStringLiteral("可执行 %1").arg(std::max(0, executable)));
        QCOMPARE(unavailableLabel->text(),
                 QStringLiteral("不可用 %1").arg(std::max(0, unavailable)));
        QCOMPARE(unavailableLabel->property("hasUnavailable").toBool(), countsShown);
        QCOMPARE(executableLabel->isVisible(), countsShown);
        QCOMPARE(unavailableLabel->isVisible(), countsShown);
        QCOMPARE(clear->isVisible(), shownTicks >= 1);
        QCOMPARE(clear->isEnabled(), shownTicks >= 1);
        QCOMPARE(clear->text(), QStringLiteral("清空选择"));

        showAt(bar, 700);
        QCOMPARE(badgeLabel->text(), compactBadge);
        QVERIFY(!executableLabel->isVisible());
        QCOMPARE(unavailableLabel->isVisible(), countsShown);
        QCOMPARE(clear->text(), QStringLiteral("清空"));
    }

    void batchButtonsFollowTheCounts_data()
    {
        QTest::addColumn<int>("selectable");
        QTest::addColumn<int>("startable");
        QTest::addColumn<int>("stoppable");
        QTest::newRow("empty wall") << 0 << 0 << 0;
        QTest::newRow("negative") << -1 << -1 << -1;
        QTest::newRow("cards, none selected") << 3 << 0 << 0;
        QTest::newRow("startable only") << 3 << 2 << 0;
        QTest::newRow("stoppable only") << 3 << 0 << 1;
        QTest::newRow("both") << 5 << 2 << 3;
    }

    void batchButtonsFollowTheCounts()
    {
        QFETCH(int, selectable);
        QFETCH(int, startable);
        QFETCH(int, stoppable);

        FleetScopeBar bar;
        bar.setCanvasActionCounts(selectable, startable, stoppable);
        const QString selectTip = selectable > 0 ? QStringLiteral("选择当前画布中的设备卡片")
                                                 : QStringLiteral("当前画布没有可选择的设备卡片");
        for (QAbstractButton *select : {selectAllButton(bar), invertButton(bar)}) {
            QCOMPARE(select->isEnabled(), selectable > 0);
            QCOMPARE(select->toolTip(), selectTip);
        }
        QCOMPARE(startButton(bar)->isEnabled(), startable > 0);
        QCOMPARE(
            startButton(bar)->toolTip(),
            startable > 0
                ? QStringLiteral("为画布蓝框选中的 %1 台在线设备开始投屏").arg(startable)
                : QStringLiteral("请先在画布中选择设备；蓝框选中设备中需有可开始投屏的在线设备"));
        QCOMPARE(stopButton(bar)->isEnabled(), stoppable > 0);
        QCOMPARE(
            stopButton(bar)->toolTip(),
            stoppable > 0
                ? QStringLiteral("关闭或取消画布蓝框选中的 %1 台设备的投屏").arg(stoppable)
                : QStringLiteral("请先在画布中选择设备；蓝框选中设备中需有投屏或等待中的任务"));
    }

    void buttonsEmitTheirRequests()
    {
        FleetScopeBar bar;
        showAt(bar, 1400);
        bar.setCanvasActionCounts(3, 1, 1);
        bar.setScope(QString(), QString(), QString(), 1, 1, 0, false);
        QSignalSpy start(&bar, &FleetScopeBar::startCastingRequested);
        QSignalSpy stop(&bar, &FleetScopeBar::stopCastingRequested);
        QSignalSpy all(&bar, &FleetScopeBar::selectAllRequested);
        QSignalSpy invert(&bar, &FleetScopeBar::invertSelectionRequested);
        QSignalSpy clear(&bar, &FleetScopeBar::clearSelectionRequested);
        startButton(bar)->click();
        stopButton(bar)->click();
        selectAllButton(bar)->click();
        invertButton(bar)->click();
        child<QToolButton>(bar, "scopeClearButton")->click();
        for (QSignalSpy *spy : {&start, &stop, &all, &invert, &clear})
            QCOMPARE(spy->count(), 1);
    }

    void canvasInfo()
    {
        FleetScopeBar bar;
        QSignalSpy size(&bar, &FleetScopeBar::canvasSizeChanged);
        auto *slider = child<QSlider>(bar, "canvasSizeSlider");
        auto *sizeLabel = child<QLabel>(bar, "canvasSizeLabel");
        auto *mode = child<QLabel>(bar, "canvasModeLabel");
        QCOMPARE(slider->value(), 190);
        QCOMPARE(sizeLabel->text(), QStringLiteral("190 px"));
        QCOMPARE(mode->text(), QStringLiteral("暂无画布设备"));

        bar.setCanvasInfo(4, QStringLiteral(" 画布选中 2 台 "), 300);
        QCOMPARE(slider->value(), 260);
        QCOMPARE(sizeLabel->text(), QStringLiteral("260 px"));
        QCOMPARE(bar.cardSize(), 260);
        QCOMPARE(mode->text(), QStringLiteral("画布选中 2 台"));
        QCOMPARE(mode->toolTip(),
                 QStringLiteral("画布共 4 台；画布选中 2 台。蓝框选择与左侧列表勾选相互独立。"));
        bar.setCanvasInfo(-2, QString(), 10);
        QCOMPARE(slider->value(), 84);
        QCOMPARE(bar.cardCount(), 0);
        QCOMPARE(mode->text(), QStringLiteral("暂无画布设备"));
        bar.setCanvasInfo(3, QString(), 200);
        QCOMPARE(mode->text(), QStringLiteral("画布未选中"));
        QCOMPARE(size.count(), 0);

        // The user's drag does emit.
        slider->setValue(150);
        QCOMPARE(size.count(), 1);
        QCOMPARE(size.first().first().toInt(), 150);
    }

    void accessibleDescription()
    {
        FleetScopeBar bar;
        bar.setCanvasInfo(6, QStringLiteral("画布选中 2 台"), 190);
        bar.setScope(QStringLiteral("未分组"), QStringLiteral("USB"), QString(), 3, 2, 1, false);
        QCOMPARE(bar.accessibleDescription(),
                 QStringLiteral("未分组，筛选USB，列表勾选3台，可执行2台，不可用1台，画布6台，"
                                "画布选中 2 台"));
        bar.setScope(QStringLiteral("全部设备"), QString(), QStringLiteral("pixel"), 0, 0, 0,
                     false);
        QCOMPARE(bar.accessibleDescription(),
                 QStringLiteral("全部，筛选全部，搜索pixel，列表勾选0台，可执行0台，不可用0台，"
                                "画布6台，画布选中 2 台"));
        bar.setCanvasInfo(0, QStringLiteral("暂无画布设备"), 190);
        QVERIFY(bar.accessibleDescription().endsWith(QStringLiteral("画布0台，暂无画布设备")));
    }

    void sortHintShowsOnceOnWideBars()
    {
        FleetScopeBar bar;
        bar.setSortHintPeriodMs(300);
        auto *hint = child<QLabel>(bar, "canvasSortHint");
        showAt(bar, 1099);
        bar.setSortHintEnabled(true);
        QVERIFY(!hint->isVisible());
        // Not started below the width: waiting changes nothing.
        QTest::qWait(400);
        showAt(bar, 1100);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->toolTip(), QStringLiteral("可直接拖动投屏卡片调整顺序"));
        // Forbidding hides it; allowing again within the period shows it again.
        bar.setSortHintEnabled(false);
        QVERIFY(!hint->isVisible());
        bar.setSortHintEnabled(true);
        QVERIFY(hint->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), 2000);
        // Never again: not after resizing, nor after allowing it anew.
        showAt(bar, 900);
        showAt(bar, 1500);
        bar.setSortHintEnabled(false);
        bar.setSortHintEnabled(true);
        QVERIFY(!hint->isVisible());
    }

    void sortHintPeriodIsSixSeconds()
    {
        FleetScopeBar bar;
        auto *timer = bar.findChild<QTimer *>();
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 6000);
        QVERIFY(timer->isSingleShot());
        bar.setSortHintEnabled(true);
        QVERIFY(!timer->isActive()); // not shown yet
        showAt(bar, 1200);
        QVERIFY(timer->isActive());
        QVERIFY(bar.findChild<QLabel *>("canvasSortHint")->isVisible());
    }

    void sortHintNeedsPermission()
    {
        FleetScopeBar bar;
        bar.setSortHintPeriodMs(100);
        showAt(bar, 1400);
        auto *hint = child<QLabel>(bar, "canvasSortHint");
        QVERIFY(!hint->isVisible());
        // A period not started while forbidden: the hint still shows once allowed later.
        QTest::qWait(200);
        bar.setSortHintEnabled(true);
        QVERIFY(hint->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), 2000);
    }

    void orientationSegment()
    {
        FleetScopeBar bar;
        showAt(bar, 1400);
        auto *portrait = child<QPushButton>(bar, "canvasPortraitButton");
        auto *landscape = child<QPushButton>(bar, "canvasLandscapeButton");
        QVERIFY(portrait->isChecked());
        QCOMPARE(portrait->property("segmentPosition").toString(), QStringLiteral("left"));
        QCOMPARE(landscape->property("segmentPosition").toString(), QStringLiteral("right"));
        QVERIFY(landscape->property("orientationSegment").toBool());
        QCOMPARE(portrait->accessibleName(), QStringLiteral("画布纵向显示"));
        QCOMPARE(landscape->toolTip(), QStringLiteral("将画布中的设备卡片设为横向显示"));
        QSignalSpy requested(&bar, &FleetScopeBar::horizontalRequested);
        QSignalSpy portraitToggled(portrait, &QPushButton::toggled);
        QSignalSpy landscapeToggled(landscape, &QPushButton::toggled);

        // The checked one: nothing.
        QTest::mouseClick(portrait, Qt::LeftButton);
        QCOMPARE(requested.count(), 0);
        QTest::mouseClick(landscape, Qt::LeftButton);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.takeFirst().first().toBool(), true);

        // The main window confirms: no signal from the confirmation.
        portraitToggled.clear();
        landscapeToggled.clear();
        bar.setHorizontal(true);
        QVERIFY(bar.isHorizontal());
        QVERIFY(landscape->isChecked());
        QTest::mouseClick(landscape, Qt::LeftButton);
        QCOMPARE(requested.count(), 0);
        QTest::mouseClick(portrait, Qt::LeftButton);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.takeFirst().first().toBool(), false);

        portraitToggled.clear();
        landscapeToggled.clear();
        bar.setHorizontal(false);
        bar.setHorizontal(true);
        QVERIFY(landscape->isChecked());
        QVERIFY(!portrait->isChecked());
        QCOMPARE(requested.count(), 0);
        QCOMPARE(portraitToggled.count() + landscapeToggled.count(), 0);
    }

    void smallWindowControl()
    {
        FleetScopeBar bar;
        QSignalSpy toggled(&bar, &FleetScopeBar::smallWindowControlToggled);
        bar.setSmallWindowControlChecked(false);
        QCOMPARE(toggled.count(), 0);
        bar.setSmallWindowControlChecked(true);
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.first().first().toBool(), true);
        bar.setSmallWindowControlChecked(true);
        QCOMPARE(toggled.count(), 1);
        smallWindowButton(bar)->click();
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(toggled.last().first().toBool(), false);
    }

    void tabOrder()
    {
        FleetScopeBar bar;
        QList<QWidget *> order;
        QWidget *at = startButton(bar);
        for (int i = 0; i < 9; ++i) {
            order.append(at);
            at = at->nextInFocusChain();
            while (at->focusPolicy() == Qt::NoFocus)
                at = at->nextInFocusChain();
        }
        const QList<QWidget *> expected {
            startButton(bar),
            stopButton(bar),
            smallWindowButton(bar),
            selectAllButton(bar),
            invertButton(bar),
            child<QToolButton>(bar, "scopeClearButton"),
            child<QPushButton>(bar, "canvasPortraitButton"),
            child<QPushButton>(bar, "canvasLandscapeButton"),
            child<QSlider>(bar, "canvasSizeSlider"),
        };
        QCOMPARE(order, expected);
    }

    // In every language and width no text is cut and nothing lies outside the bar; with the
    // plain scope of the whole list, the group and the wall's count stay wherever the width
    // rules keep them.
    void textsAreNeverCut_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("scopeShown");
        // English at the default window, its wider sidebar leaving the bar about 850 px.
        QTest::newRow("en 850") << "en_US" << 850 << false << true;
        QTest::newRow("en 850 busy") << "en_US" << 850 << true << false;
        QTest::newRow("en 1300 busy") << "en_US" << 1300 << true << false;
        QTest::newRow("en 540") << "en_US" << 540 << false << false;
        // Vietnamese needs the compact scope there.
        QTest::newRow("vi 850") << "vi_VN" << 850 << false << false;
        QTest::newRow("vi 1300") << "vi_VN" << 1300 << false << true;
        QTest::newRow("vi 850 busy") << "vi_VN" << 850 << true << false;
        // Chinese in a 760 px window, the sidebar open.
        QTest::newRow("zh 540") << QString() << 540 << false << false;
        QTest::newRow("zh 540 busy") << QString() << 540 << true << false;
        QTest::newRow("zh 820") << QString() << 820 << false << true;
        QTest::newRow("zh 820 busy") << QString() << 820 << true << false;
        QTest::newRow("zh 1400 busy") << QString() << 1400 << true << true;
    }
    void textsAreNeverCut()
    {
        QFETCH(QString, catalogue);
        QFETCH(int, width);
        QFETCH(bool, busy);
        QFETCH(bool, scopeShown);
        QTranslator translator;
        if (!catalogue.isEmpty()) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/%1.qm").arg(catalogue)));
            QCoreApplication::installTranslator(&translator);
        }
        {
            FleetScopeBar bar;
            if (busy)
                bar.setScope(QStringLiteral("机房 A"), QStringLiteral("USB"), QStringLiteral("abc"),
                             60, 0, 60, true);
            else
                bar.setScope(QStringLiteral("全部"), QStringLiteral("全部"), QString(), 60, 0, 60,
                             true);
            bar.setCanvasActionCounts(60, 3, 3);
            bar.setCanvasInfo(60, canvasCountText(60, 3), 190);
            showAt(bar, width);
            for (QWidget *widget : bar.findChildren<QWidget *>()) {
                auto *label = qobject_cast<QLabel *>(widget);
                auto *button = qobject_cast<QAbstractButton *>(widget);
                if (!widget->isVisible() || !(label || button))
                    continue;
                const QString name = widget->objectName() + QLatin1Char(' ')
                    + (label ? label->text() : button->text());
                QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(name));
                const QRect inBar(widget->mapTo(&bar, QPoint(0, 0)), widget->size());
                QVERIFY2(bar.rect().contains(inBar), qPrintable(name));
            }
            if (scopeShown) {
                QVERIFY(child<QLabel>(bar, "scopePrimary")->isVisible());
                QVERIFY(child<QLabel>(bar, "canvasModeLabel")->isVisible());
            }
        }
        QCoreApplication::removeTranslator(&translator);
    }

    void everyTextIsEnglishUnderEnUs()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/en_US.qm")));
        QCoreApplication::installTranslator(&english);
        for (const int width : {700, 1000, 1400}) {
            FleetScopeBar bar;
            bar.setSortHintEnabled(true);
            showAt(bar, width);
            // Each text the bar can show, one setter at a time.
            for (const bool some : {false, true}) {
                bar.setScope(some ? QStringLiteral("未分组") : QStringLiteral("全部"),
                             some ? QStringLiteral("USB") : QStringLiteral("全部"),
                             some ? QStringLiteral("x") : QString(), some ? 3 : 0, 1, 2, some);
                bar.setCanvasActionCounts(some ? 3 : 0, some ? 1 : 0, some ? 1 : 0);
                bar.setCanvasInfo(some ? 3 : 0, QString(), 190);
                QStringList texts {bar.accessibleName(), bar.accessibleDescription()};
                for (QLabel *label : bar.findChildren<QLabel *>())
                    texts << label->text() << label->toolTip() << label->accessibleName();
                for (QAbstractButton *button : bar.findChildren<QAbstractButton *>())
                    texts << button->text() << button->toolTip() << button->accessibleName();
                for (QSlider *slider : bar.findChildren<QSlider *>())
                    texts << slider->toolTip() << slider->accessibleName();
                for (const QString &text : qAsConst(texts))
                    QVERIFY2(!hasHan(text), qPrintable(text));
            }
            // The ticked-count texts of the other context, both forms.
            QVERIFY(!hasHan(listTickCountText(3, true)));
            QVERIFY(!hasHan(listTickCountText(3, false)));
        }
        QCoreApplication::removeTranslator(&english);
    }
};

QTEST_MAIN(TestFleetScopeBar)
#include "tst_fleetscopebar.moc"
