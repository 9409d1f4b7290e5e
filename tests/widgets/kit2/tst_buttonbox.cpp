#include "resources/resources.h"
#include "widgets/adbcommandpresets.h"
#include "widgets/flowlayout.h"
#include "widgets/presetfile.h"
#include "widgets/vxbtnbox.h"
#include "widgets/vxdata.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {

void fill(vxBtnBox &box, int count)
{
    QStringList names;
    QStringList values;
    for (int i = 0; i < count; ++i) {
        names << QStringLiteral("命令%1").arg(i);
        values << QStringLiteral("shell echo %1").arg(i);
    }
    box.model()->setItems(names, values);
    box.rebuild();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestButtonBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rebuildMakesOneButtonPerName();
    void clicksReportNameAndValue();
    void presetsShowTranslatedNames();
    void removingAnItemRewritesTheFile();
    void loadCreatesAMissingFileAndClearsOnBlank();
    void rightPressOpensTheMenuUnlessOff();
    void columnWidthsAndRowHeights();
    void quickWindowScrollsOnlyBeyondTwoRows();
    void quickWindowFollowsTheTheme();

private:
    QTranslator m_english;
};

void TestButtonBox::initTestCase()
{
    initVantuResources();
    QVERIFY(m_english.load(QStringLiteral(":/i18n/en_US.qm")));
}

void TestButtonBox::rebuildMakesOneButtonPerName()
{
    vxBtnBox box;
    box.model()->order =
        QStringList {QStringLiteral("重启"), QStringLiteral("a"), QStringLiteral("关机")};
    box.model()->values = {{QStringLiteral("a"), QStringLiteral("shell a")}};
    QSignalSpy changed(&box, &vxBtnBox::contentChanged);
    box.setDeleteButtonSize(22);
    box.rebuild();
    QCOMPARE(changed.count(), 1);
    const QList<vxBtnItem *> items = box.items();
    QCOMPARE(items.size(), 3);
    QCOMPARE(box.flowLayout()->count(), 3);
    QCOMPARE(items[0]->text(), QStringLiteral("重启"));
    QCOMPARE(items[0]->objectName(), QStringLiteral("dangerButton"));
    QVERIFY(items[0]->property("dangerAction").toBool());
    QVERIFY(!items[1]->property("dangerAction").toBool());
    QVERIFY(items[2]->property("dangerAction").toBool());
    QVERIFY(items[1]->property("commandPreset").toBool());
    QCOMPARE(items[1]->property("commandKey").toString(), QStringLiteral("a"));
    QCOMPARE(items[1]->deleteButton()->size(), QSize(22, 22));
    QVERIFY(items[1]->deleteButton()->isHidden());
    QCOMPARE(items[1]->deleteButton()->objectName(), QStringLiteral("commandDeleteButton"));

    box.setDeletable(true);
    for (vxBtnItem *item : items) {
        QVERIFY(!item->deleteButton()->isHidden());
        QVERIFY(item->property("deletableCommand").toBool());
    }
    box.rebuild(); // the flag carries over
    QVERIFY(!box.items()[0]->deleteButton()->isHidden());
    // The old buttons go at the next pass.
    QPointer<vxBtnItem> old = items[0];
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
}

void TestButtonBox::clicksReportNameAndValue()
{
    vxBtnBox box;
    box.model()->order = QStringList {QStringLiteral("a"), QStringLiteral("无值")};
    box.model()->values = {{QStringLiteral("a"), QStringLiteral("shell a")}};
    box.rebuild();
    QSignalSpy clicks(&box, &vxBtnBox::btnClick);
    box.items()[0]->click();
    box.items()[1]->click();
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks[0][0].toString(), QStringLiteral("a"));
    QCOMPARE(clicks[0][1].value<QVariant>().toString(), QStringLiteral("shell a"));
    QCOMPARE(clicks[1][0].toString(), QStringLiteral("无值"));
    QVERIFY(!clicks[1][1].value<QVariant>().isValid());
    QVERIFY(!box.model()->values.contains(QStringLiteral("无值")));
}

void TestButtonBox::presetsShowTranslatedNames()
{
    QCoreApplication::installTranslator(&m_english);
    vxBtnBox2 window;
    window.init(QString(), AdbCommandPresets::names(), AdbCommandPresets::commands());
    QSignalSpy presetClicks(&window, &vxBtnBox2::btnClick);
    const QList<vxBtnItem *> items = window.presets()->items();
    QCOMPARE(items.size(), 8);
    QCOMPARE(items[4]->text(), QStringLiteral("Power off"));
    QCOMPARE(items[0]->text(), QStringLiteral("Screenshot"));
    QCOMPARE(items[7]->text(), QStringLiteral("Disable wireless ADB"));
    items[4]->click();
    QCOMPARE(presetClicks.count(), 1);
    QCOMPARE(presetClicks[0][0].toString(), QStringLiteral("关机"));
    QCOMPARE(presetClicks[0][1].value<QVariant>().toString(), QStringLiteral("shell reboot -p"));

    // A favourite of a preset's name is shown as stored: loading turns translation off.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("adbCmd.db"));
    vxData saved;
    saved.filePath = path;
    saved.setItems({QStringLiteral("关机")}, {QStringLiteral("shell reboot -p")});
    QVERIFY(saved.save());
    QSignalSpy favouriteClicks(&window, &vxBtnBox2::btnClick2);
    window.favourites()->load(path);
    QCOMPARE(window.favourites()->items()[0]->text(), QStringLiteral("关机"));
    window.favourites()->items()[0]->click();
    QCOMPARE(favouriteClicks.count(), 1);
    QCOMPARE(presetClicks.count(), 1);
    QCoreApplication::removeTranslator(&m_english);
}

void TestButtonBox::removingAnItemRewritesTheFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("adbCmd.db"));
    QFile::copy(QStringLiteral("://adbCmd.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    vxBtnBox box;
    box.setDeletable(true);
    box.load(path);
    QCOMPARE(box.items().size(), 8);
    QSignalSpy changed(&box, &vxBtnBox::contentChanged);

    // By the "×".
    QPointer<vxBtnItem> first = box.items()[3];
    QCOMPARE(first->property("commandKey").toString(), QStringLiteral("上划"));
    first->deleteButton()->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.items().size(), 7);
    PresetFile::Decoded onDisk = PresetFile::decode(readFile(path));
    QVERIFY(onDisk.ok);
    QCOMPARE(onDisk.order.size(), 7);
    QVERIFY(!onDisk.order.contains(QStringLiteral("上划")));
    QVERIFY(!onDisk.values.contains(QStringLiteral("上划")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    // By the menu's action.
    vxBtnItem *second = box.items()[0];
    second->menu()->actions().first()->trigger();
    onDisk = PresetFile::decode(readFile(path));
    QCOMPARE(onDisk.order.size(), 6);
    QVERIFY(!onDisk.order.contains(QStringLiteral("打开设置")));
    QCOMPARE(box.model()->order, onDisk.order);
}

void TestButtonBox::loadCreatesAMissingFileAndClearsOnBlank()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("adbCmd.db"));
    vxBtnBox box;
    fill(box, 3);
    box.setTranslatePresets(true);
    box.load(path);
    QVERIFY(QFile::exists(path));
    QVERIFY(box.items().isEmpty());
    QVERIFY(!box.translatePresets());
    QCOMPARE(box.model()->filePath, path);
    // A damaged file: moved aside, no buttons.
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray::fromHex("7fffffff00000000"));
    damaged.close();
    fill(box, 3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("moved to")));
    box.load(path);
    QVERIFY(box.items().isEmpty());
    QVERIFY(!QFile::exists(path));

    fill(box, 3);
    box.load(QString());
    QVERIFY(box.items().isEmpty());
    QVERIFY(box.model()->order.isEmpty());
}

void TestButtonBox::rightPressOpensTheMenuUnlessOff()
{
    vxBtnBox box;
    fill(box, 1);
    box.show();
    vxBtnItem *item = box.items()[0];
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened = true;
            menu->close();
        }
    });
    QTest::mousePress(item, Qt::RightButton);
    QVERIFY(opened);

    box.setNoMenu(true);
    box.rebuild();
    item = box.items()[0];
    QVERIFY(item->noMenu());
    QTest::mousePress(item, Qt::RightButton);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void TestButtonBox::columnWidthsAndRowHeights()
{
    vxBtnBox box;
    box.flowLayout()->setContentsMargins(0, 0, 0, 0);
    QCOMPARE(box.heightForRows(400, 2), 0); // no items
    fill(box, 5);
    QCOMPARE(box.flowLayout()->horizontalSpacing(), 6);
    QCOMPARE(box.flowLayout()->verticalSpacing(), 6);
    box.setColumns(3);
    box.applyColumnWidths(400);
    for (vxBtnItem *item : box.items()) {
        QCOMPARE(item->minimumWidth(), 129);
        QCOMPARE(item->maximumWidth(), 129);
    }
    box.applyColumnWidths(0); // ignored
    QCOMPARE(box.items()[0]->minimumWidth(), 129);
    box.applyColumnWidths(4); // never below 1
    QCOMPARE(box.items()[0]->minimumWidth(), 1);

    box.setColumns(0);
    box.applyColumnWidths(400);
    QCOMPARE(box.items()[0]->minimumWidth(), 0);
    QCOMPARE(box.items()[0]->maximumWidth(), QWIDGETSIZE_MAX);

    // Items 36 high.
    QCOMPARE(box.heightForRows(400, 2), 2 * 36 + 6);
    QCOMPARE(box.heightForRows(400, 1), 36);
    QCOMPARE(box.heightForRows(400, 0), 0);
}

void TestButtonBox::quickWindowScrollsOnlyBeyondTwoRows()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("adbCmd.db"));
    vxBtnBox2 window;
    window.fitContent(); // before init: nothing
    window.init(path, AdbCommandPresets::names(), AdbCommandPresets::commands());
    QCOMPARE(window.dataFile(), path);
    QVERIFY(window.isHidden());
    QCOMPARE(window.size(), QSize(640, 220));
    QCOMPARE(window.minimumWidth(), 520);
    QCOMPARE(window.favouritesScroll()->objectName(), QStringLiteral("commandPresetScroll"));

    // A few favourites: one row, no scroll bar.
    vxData few;
    few.filePath = path;
    few.setItems({QStringLiteral("a"), QStringLiteral("b")},
                 {QStringLiteral("shell a"), QStringLiteral("shell b")});
    QVERIFY(few.save());
    window.favourites()->load(path);
    window.fitContent();
    QCOMPARE(window.favouritesScroll()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(window.favourites()->width(), 640 - 24);
    QCOMPARE(window.favouritesScroll()->height(), 2 * 36 + 6);
    QCOMPARE(window.favourites()->height(), 40);
    QCOMPARE(window.height(), 220);
    QVERIFY(window.presets()->height() >= 36);
    QCOMPARE(window.presets()->height(), window.presets()->flowLayout()->heightForWidth(640 - 24));

    // Many: the box is narrowed by the scroll bar and scrolls.
    vxData many;
    many.filePath = path;
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        names << QStringLiteral("收藏的命令 %1").arg(i);
    }
    many.setItems(names, names);
    QVERIFY(many.save());
    window.favourites()->load(path);
    window.fitContent();
    QCOMPARE(window.favouritesScroll()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    const int barWidth = window.favouritesScroll()->verticalScrollBar()->sizeHint().width();
    QCOMPARE(window.favourites()->width(), 640 - 24 - barWidth);
    QVERIFY(window.favourites()->height() > window.favouritesScroll()->height());
    QCOMPARE(window.favourites()->height(),
             window.favourites()->flowLayout()->heightForWidth(640 - 24 - barWidth));
}

void TestButtonBox::quickWindowFollowsTheTheme()
{
    vxBtnBox2 window;
    window.init(QString(), AdbCommandPresets::names(), AdbCommandPresets::commands());
    window.setThemeMode(QStringLiteral("DARK"));
    QCOMPARE(window.themeMode(), QStringLiteral("dark"));
    QCOMPARE(window.property("themeMode").toString(), QStringLiteral("dark"));
    QVERIFY(!window.styleSheet().isEmpty());
    window.setStyleSheet(QString());
    window.setThemeMode(QStringLiteral("dark")); // unchanged: nothing
    QVERIFY(window.styleSheet().isEmpty());
    window.setThemeMode(QStringLiteral("other"));
    QCOMPARE(window.themeMode(), QStringLiteral("light"));

    vxBtnBox1 scripts;
    scripts.init(QStringLiteral("/tmp/scripts"));
    QCOMPARE(scripts.scriptDir(), QStringLiteral("/tmp/scripts"));
    QCOMPARE(scripts.height(), 200);
    QVERIFY(scripts.box()->noMenu());
    QVERIFY(scripts.windowFlags() & Qt::Popup);
    scripts.setThemeMode(QStringLiteral("Dark"), false);
    QCOMPARE(scripts.themeMode(), QStringLiteral("dark"));
    QVERIFY(!scripts.styleSheet().isEmpty());
    QSignalSpy clicks(&scripts, &vxBtnBox1::btnClick);
    scripts.box()->model()->setItems({QStringLiteral("hello.js")},
                                     {QStringLiteral("/tmp/scripts/hello.js")});
    scripts.box()->rebuild();
    scripts.box()->items()[0]->click();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][1].value<QVariant>().toString(), QStringLiteral("/tmp/scripts/hello.js"));
}

QTEST_MAIN(TestButtonBox)
#include "tst_buttonbox.moc"
