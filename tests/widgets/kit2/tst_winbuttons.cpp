#include "memorysettings.h"
#include "resources/resources.h"
#include "widgets/casthovertip.h"
#include "widgets/vxinputs.h"
#include "widgets/winbuttons.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window holding a header, that refuses its first closes when told to.
class HeaderWindow : public QWidget
{
public:
    explicit HeaderWindow(int refusals = 0)
        : m_refusals(refusals)
    {
        auto *layout = new QVBoxLayout(this);
        header = new WinButtons(this);
        layout->addWidget(header);
        layout->addStretch();
        resize(400, 200);
    }
    WinButtons *header;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        if (m_refusals > 0) {
            --m_refusals;
            event->ignore();
            return;
        }
        event->accept();
    }

private:
    int m_refusals;
};

// The colours of the fully opaque pixels of an icon.
QSet<QRgb> opaqueColours(const QIcon &icon)
{
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255) {
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
    }
    return colours;
}

QSet<QRgb> only(const char *colour)
{
    return {QColor(colour).rgb() & 0xFFFFFF};
}

// The button's background left of its icon, as drawn with the mouse over it or pressed. The
// button's window must be shown.
QColor backgroundOf(QPushButton *button, bool hovered, bool pressed)
{
    QTest::mouseMove(button->window(),
                     QPoint(button->window()->width() - 1, button->window()->height() - 1));
    if (hovered) {
        QTest::mouseMove(button, QPoint(3, button->height() / 2));
    }
    button->setDown(pressed);
    const QImage image = button->grab().toImage();
    button->setDown(false);
    return QColor(image.pixel(3, image.height() / 2));
}

// StyleChange events a widget receives, a measure of how often it was re-tinted.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            ++count;
        }
        return false;
    }
};

} // namespace

class TestWinButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void formAndDefaults();
    void castHeaderInTheDarkTheme();
    void mainHeaderCloseLook_data();
    void mainHeaderCloseLook();
    void pinOnACastHeader();
    void closeHandling();
    void setUpTwiceActsOnce();
    void themeChangesRetintVisibleHeaders();
    void hoverTipOnCastHeaderButtons();
    void hoverTipPlacement_data();
    void hoverTipPlacement();
    void toolHeader();

private:
    WorkbenchTheme *theme() { return WorkbenchTheme::instance(); }
};

void TestWinButtons::initTestCase()
{
    initVantuResources();
}

void TestWinButtons::cleanup()
{
    theme()->applyMode(WorkbenchTheme::Light);
    castHoverTipLabel()->hide();
}

void TestWinButtons::formAndDefaults()
{
    WinButtons header;
    QCOMPARE(header.objectName(), QStringLiteral("WinButtons"));
    QCOMPARE(header.titleLabel()->text(), QStringLiteral("发送/安装 文件"));
    QVERIFY(header.isPinned());
    QCOMPARE(header.headerType(), int(WinButtons::MainHeader));
    for (QPushButton *button : {static_cast<QPushButton *>(header.pinButton()),
                                static_cast<QPushButton *>(header.minButton()),
                                static_cast<QPushButton *>(header.maxButton()),
                                static_cast<QPushButton *>(header.closeButton())}) {
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->iconSize(), QSize(14, 14));
    }
    QCOMPARE(opaqueColours(header.closeButton()->normalIcon()), only("#616369"));
    QCOMPARE(opaqueColours(header.closeButton()->hoverIcon()), only("#FFFFFF"));
    // Without a set-up the buttons only report.
    QSignalSpy clicks(&header, &WinButtons::btnClick);
    header.show();
    header.closeButton()->click();
    QCOMPARE(clicks.count(), 1);
    QVERIFY(header.isVisible());
    header.hideTitle();
    QVERIFY(header.titleLabel()->isHidden() && header.pinButton()->isHidden());
    header.showTitle();
    QVERIFY(!header.titleLabel()->isHidden());
}

void TestWinButtons::castHeaderInTheDarkTheme()
{
    theme()->applyMode(WorkbenchTheme::Dark);
    HeaderWindow window;
    window.header->setHeaderType(WinButtons::CastHeader, QStringLiteral("Pixel 7"),
                                 QStringLiteral(" form_indep "));
    window.show();
    QCOMPARE(window.header->windowKey(), QStringLiteral("form_indep"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Pixel 7"));
    QVERIFY(window.header->pinButton()->isVisible());
    QVERIFY(window.header->minButton()->isVisible());
    QVERIFY(window.header->closeButton()->isVisible());
    QVERIFY(!window.header->maxButton()->isVisible());
    QVERIFY(window.header->titleLabel()->isVisible());
    for (vxIconBtn *button : {window.header->minButton(), window.header->closeButton()}) {
        QCOMPARE(opaqueColours(button->normalIcon()), only("#CBD5E1"));
        QCOMPARE(opaqueColours(button->hoverIcon()), only("#F1F5F9"));
        QCOMPARE(backgroundOf(button, true, false), QColor("#28323E"));
        QCOMPARE(backgroundOf(button, false, true), QColor("#0D1117"));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    // Not pinned by default: the pin is the muted tint.
    QVERIFY(!window.header->isPinned());
    QCOMPARE(opaqueColours(window.header->pinButton()->normalIcon()), only("#94A3B8"));
    QCOMPARE(window.header->pinButton()->accessibleName(), QStringLiteral("窗口置顶：已关闭"));
    QCOMPARE(window.header->closeButton()->toolTip(),
             QStringLiteral("关闭投屏窗口（不会断开设备投屏）（Ctrl+W）"));
}

void TestWinButtons::mainHeaderCloseLook_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("light") << int(WorkbenchTheme::Light);
    QTest::newRow("dark") << int(WorkbenchTheme::Dark);
}

void TestWinButtons::mainHeaderCloseLook()
{
    QFETCH(int, mode);
    theme()->applyMode(WorkbenchTheme::ThemeMode(mode));
    HeaderWindow window;
    window.header->setHeaderType(WinButtons::MainHeader, QStringLiteral("Vantu"), QString());
    window.show();
    QVERIFY(window.header->titleLabel()->isHidden());
    QVERIFY(window.header->pinButton()->isHidden());
    QVERIFY(window.header->maxButton()->isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Vantu"));
    vxIconBtn *close = window.header->closeButton();
    QCOMPARE(opaqueColours(close->hoverIcon()), only("#FFFFFF"));
    QCOMPARE(backgroundOf(close, true, false), QColor(255, 0, 0));
    QCOMPARE(backgroundOf(close, false, true), QColor(255, 125, 125));
}

void TestWinButtons::pinOnACastHeader()
{
    MemorySettings settings;
    HeaderWindow window;
    window.move(120, 90);
    window.header->setHeaderType(WinButtons::CastHeader, QStringLiteral("Phone"),
                                 QStringLiteral("form_indep"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint position = window.pos();
    QSignalSpy pins(window.header, &WinButtons::pinchange);
    settings.writes.clear();

    window.header->pinButton()->click();
    QCOMPARE(settings.writes.size(), 1);
    QCOMPARE(settings.writes.last().first, QStringLiteral("form_indep_ispin"));
    QCOMPARE(settings.writes.last().second, QVariant(1));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), position);
    QCOMPARE(pins.count(), 1);
    QCOMPARE(pins.last().first().toBool(), true);
    QCOMPARE(window.header->pinButton()->accessibleName(), QStringLiteral("窗口置顶：已开启"));
    QCOMPARE(opaqueColours(window.header->pinButton()->normalIcon()), only("#3F6EBE"));

    // A new header of that key starts pinned.
    HeaderWindow next;
    next.header->setHeaderType(WinButtons::CastHeader, QStringLiteral("Phone"),
                               QStringLiteral("form_indep"));
    QVERIFY(next.header->isPinned());
    QVERIFY(next.windowFlags() & Qt::WindowStaysOnTopHint);

    window.header->pinButton()->click();
    QCOMPARE(settings.writes.last().second, QVariant(0));
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), position);

    // The main header is never pinned and writes nothing.
    HeaderWindow main;
    main.header->setHeaderType(WinButtons::MainHeader, QString(), QStringLiteral("form_indep"));
    settings.writes.clear();
    main.header->setPinned(false);
    main.header->setPinned(true);
    main.header->setWindowKey(QStringLiteral("mainwinxx"));
    QVERIFY(settings.writes.isEmpty());
}

void TestWinButtons::closeHandling()
{
    // Suppressed: only the signal.
    HeaderWindow suppressed;
    suppressed.header->setHeaderType(WinButtons::CastHeader, QString(), QString());
    suppressed.header->setCloseSuppressed(true);
    suppressed.show();
    QSignalSpy clicks(suppressed.header, &WinButtons::btnClick);
    suppressed.header->closeButton()->click();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), 1);
    QCOMPARE(suppressed.closeRequests, 0);
    QVERIFY(suppressed.isVisible());

    // The main header asks; a refusing window stays, an accepting one hides; neither is deleted.
    auto *refusing = new HeaderWindow(1);
    QPointer<HeaderWindow> refusingGuard = refusing;
    refusing->header->setHeaderType(WinButtons::MainHeader, QString(), QString());
    refusing->show();
    refusing->header->closeButton()->click();
    QCOMPARE(refusing->closeRequests, 1);
    QVERIFY(refusing->isVisible());
    refusing->header->closeButton()->click();
    QVERIFY(!refusing->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY(refusingGuard);
    delete refusing;

    // The cast header closes without deleting too.
    auto *cast = new HeaderWindow;
    QPointer<HeaderWindow> castGuard = cast;
    cast->header->applyHeaderStyle(QString(), QString());
    cast->show();
    cast->header->closeButton()->click();
    QVERIFY(!cast->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(castGuard);
    delete cast;
}

void TestWinButtons::setUpTwiceActsOnce()
{
    HeaderWindow window;
    window.header->setHeaderType(WinButtons::CastHeader, QString(), QStringLiteral("twice"));
    window.header->applyHeaderStyle(QString(), QStringLiteral("twice"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.header->maxButton()->show();
    window.header->maxButton()->click();
    QVERIFY(window.isMaximized());
    window.header->maxButton()->click();
    QVERIFY(!window.isMaximized());
    window.header->closeButton()->click();
    QCOMPARE(window.closeRequests, 1);
}

void TestWinButtons::themeChangesRetintVisibleHeaders()
{
    HeaderWindow once;
    once.header->applyHeaderStyle(QString(), QString());
    HeaderWindow twice;
    twice.header->setHeaderType(WinButtons::CastHeader, QString(), QString());
    twice.header->applyHeaderStyle(QString(), QString());
    HeaderWindow hidden;
    hidden.header->applyHeaderStyle(QString(), QString());
    once.show();
    twice.show();
    StyleChangeCounter onceCount;
    StyleChangeCounter twiceCount;
    once.header->closeButton()->installEventFilter(&onceCount);
    twice.header->closeButton()->installEventFilter(&twiceCount);

    theme()->applyMode(WorkbenchTheme::Dark);
    QCOMPARE(opaqueColours(once.header->closeButton()->normalIcon()), only("#475467"));
    QCoreApplication::processEvents(); // the queued re-tint
    QCOMPARE(opaqueColours(once.header->closeButton()->normalIcon()), only("#CBD5E1"));
    QCOMPARE(opaqueColours(twice.header->closeButton()->normalIcon()), only("#CBD5E1"));
    QVERIFY(onceCount.count > 0);
    QCOMPARE(twiceCount.count, onceCount.count);

    QCOMPARE(opaqueColours(hidden.header->closeButton()->normalIcon()), only("#475467"));
    hidden.header->applyHeaderStyle(QString(), QString());
    QCOMPARE(opaqueColours(hidden.header->closeButton()->normalIcon()), only("#CBD5E1"));
}

void TestWinButtons::hoverTipOnCastHeaderButtons()
{
    HeaderWindow window;
    window.header->applyHeaderStyle(QStringLiteral("Phone"), QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *tip = castHoverTipLabel();
    QCOMPARE(tip, castHoverTipLabel());
    QCOMPARE(tip->objectName(), QStringLiteral("castHoverTip"));
    QVERIFY(tip->windowFlags().testFlag(Qt::ToolTip));
    QVERIFY(tip->testAttribute(Qt::WA_TransparentForMouseEvents));

    vxIconBtn *minimise = window.header->minButton();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(minimise, &enter);
    QVERIFY(tip->isVisible());
    QCOMPARE(static_cast<QLabel *>(tip)->text(), QStringLiteral("最小化"));
    const QPoint anchor = minimise->mapToGlobal(QPoint(0, 0));
    QVERIFY(tip->x() >= anchor.x() + minimise->width() || tip->x() + tip->width() <= anchor.x());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(minimise, &leave);
    QVERIFY(!tip->isVisible());

    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), minimise->mapToGlobal(QPoint(2, 2)));
    QVERIFY(QApplication::sendEvent(window.header->closeButton(), &help)); // consumed
    QVERIFY(tip->isVisible());
    QCOMPARE(static_cast<QLabel *>(tip)->text(), window.header->closeButton()->toolTip());

    // A second user gets the same label.
    QLabel other(QStringLiteral("group"));
    other.show();
    showCastHoverTip(&other, QStringLiteral("分组"));
    QCOMPARE(static_cast<QLabel *>(tip)->text(), QStringLiteral("分组"));
    showCastHoverTip(nullptr, QStringLiteral("x"));
    showCastHoverTip(&other, QString());
    QCOMPARE(static_cast<QLabel *>(tip)->text(), QStringLiteral("分组"));

    // The main header has no hover tip.
    tip->hide();
    HeaderWindow main;
    main.header->setHeaderType(WinButtons::MainHeader, QString(), QString());
    main.show();
    QApplication::sendEvent(main.header->minButton(), &enter);
    QVERIFY(!tip->isVisible());
}

void TestWinButtons::hoverTipPlacement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("tip");
    QTest::addColumn<QPoint>("position");
    const QSize tip(100, 20);
    QTest::newRow("right of the anchor") << QRect(100, 100, 20, 30) << tip << QPoint(128, 105);
    QTest::newRow("near the right edge: left")
        << QRect(700, 100, 20, 20) << tip << QPoint(592, 100);
    QTest::newRow("no room either side: on screen")
        << QRect(50, 100, 720, 20) << tip << QPoint(0, 100);
    QTest::newRow("top edge") << QRect(100, -10, 20, 10) << tip << QPoint(128, 0);
    QTest::newRow("bottom edge") << QRect(100, 595, 20, 10) << tip << QPoint(128, 579);
}

void TestWinButtons::hoverTipPlacement()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, tip);
    QFETCH(QPoint, position);
    const QRect screen(0, 0, 800, 600);
    const QPoint at = castHoverTipPosition(anchor, tip, screen);
    QCOMPARE(at, position);
    QVERIFY(screen.contains(QRect(at, tip)));
}

void TestWinButtons::toolHeader()
{
    MemorySettings settings;
    HeaderWindow window;
    window.header->setHeaderType(WinButtons::ToolHeader, QStringLiteral("工具"),
                                 QStringLiteral("toolkey"));
    // Pinned by default: a pop-up without the window buttons, shown.
    QVERIFY(window.header->isPinned());
    QCOMPARE(window.windowType(), Qt::Popup);
    QVERIFY(window.isVisible());
    QVERIFY(window.header->closeButton()->isHidden());
    QVERIFY(window.header->property("toolWindowHeader").toBool());
    QCOMPARE(settings.newSettings.value(QStringLiteral("toolkey_ispin")), QVariant(1));
    window.header->pinButton()->click();
    QVERIFY(!window.header->isPinned());
    QCOMPARE(window.windowType(), Qt::Window);
    QVERIFY(!window.header->closeButton()->isHidden());
    QCOMPARE(opaqueColours(window.header->pinButton()->normalIcon()), only("#FF0000"));
    window.header->closeButton()->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.closeRequests, 0); // hidden, not closed
}

QTEST_MAIN(TestWinButtons)
#include "tst_winbuttons.moc"
