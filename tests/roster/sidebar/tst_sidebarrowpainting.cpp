// The sidebar's rows painted into images in both themes: backgrounds, the current-control bar,
// the number badge, the state glyphs, the elided name before the connection chip, and the
// filter chips' icons.

#include "roster/devicelistmodel.h"
#include "roster/sidebarlistview.h"
#include "roster/sidebarrowdelegate.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr int nameCellWidth = 240;
constexpr int stateCellWidth = 30;
constexpr int rowHeight = 40;

struct Look
{
    int status = DeviceListStatus::Online;
    bool checked = false;
    bool current = false;
    bool hovered = false;
    bool selected = false;
};

// One row in a model over a view that only lends its style and font.
struct Painter
{
    DeviceSidebarView view;
    DeviceListModel model;

    explicit Painter(const DeviceListEntry &entry, const Look &look = Look())
    {
        DeviceListEntry row = entry;
        row.status = look.status;
        model.setDevices({row});
        if (look.checked)
            model.setSelectedSerials({row.serial});
        if (look.current)
            model.setCurrentControlSerial(row.serial);
        view.setModel(&model);
        view.resize(nameCellWidth + 60, 200);
    }

    QImage paint(int column, int width, const Look &look, qreal ratio = 1)
    {
        QImage image(QSize(width, rowHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.state &= ~QStyle::State_HasFocus;
        option.font = view.font();
        option.rect = QRect(0, 0, width, rowHeight);
        option.widget = &view;
        if (look.hovered)
            option.state |= QStyle::State_MouseOver;
        if (look.selected)
            option.state |= QStyle::State_Selected;
        QPainter painter(&image);
        view.itemDelegate()->paint(&painter, option, model.index(0, column));
        return image;
    }
};

DeviceListEntry phone(int number = 5, const QString &alias = QStringLiteral("Pixel"))
{
    DeviceListEntry entry;
    entry.serial = QStringLiteral("SER1");
    entry.transport = TransportUsb;
    entry.alias = alias;
    entry.displayIndex = number;
    return entry;
}

void setTheme(bool dark)
{
    WorkbenchTheme::instance()->applyMode(dark ? WorkbenchTheme::Dark : WorkbenchTheme::Light);
}

// Pixels of exactly this colour (within 2 per channel) in the image.
int pixelsOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) <= 2 && qAbs(c.green() - color.green()) <= 2
                && qAbs(c.blue() - color.blue()) <= 2 && c.alpha() == 255)
                ++count;
        }
    }
    return count;
}

// The badge's extent along a row: first and last pixel of its colour.
int runWidth(const QImage &image, int y, const QColor &color)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == color) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

Q_DECLARE_METATYPE(Look)

class TestSidebarRowPainting : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void backgrounds_data();
    void backgrounds();
    void numberBadge_data();
    void numberBadge();
    void stateGlyphs_data();
    void stateGlyphs();
    void longNameBeforeChip();
    void selectedRowUsesHighlight();
    void chipIconsFollowTheTheme();
    void chipColoursByKind();
};

void TestSidebarRowPainting::cleanup()
{
    setTheme(false);
}

void TestSidebarRowPainting::backgrounds_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");

    const auto look = [](int status, bool checked, bool current, bool hovered) {
        Look l;
        l.status = status;
        l.checked = checked;
        l.current = current;
        l.hovered = hovered;
        return l;
    };
    using S = DeviceListStatus;
    QTest::newRow("online") << look(S::Online, false, false, false) << "#FFFFFF"
                            << "#181E26";
    QTest::newRow("casting") << look(S::Casting, false, false, false) << "#FFFFFF"
                             << "#181E26";
    QTest::newRow("offline") << look(S::Offline, false, false, false) << "#F7F8F9"
                             << "#151A21";
    QTest::newRow("error") << look(S::Error, false, false, false) << "#FBF1F0"
                           << "#321F24";
    QTest::newRow("unauthorized") << look(S::Unauthorized, false, false, false) << "#FBF1F0"
                                  << "#321F24";
    QTest::newRow("hover") << look(S::Online, false, false, true) << "#EEF1F4"
                           << "#202832";
    QTest::newRow("hovered error") << look(S::Error, false, false, true) << "#EEF1F4"
                                   << "#202832";
    QTest::newRow("checked") << look(S::Casting, true, false, true) << "#F0F5F8"
                             << "#172A35";
    QTest::newRow("current") << look(S::Error, false, true, false) << "#E7EFF5"
                             << "#172A46";
    QTest::newRow("checked and current") << look(S::Casting, true, true, true) << "#E7EFF5"
                                         << "#172A46";
}

void TestSidebarRowPainting::backgrounds()
{
    QFETCH(Look, look);
    QFETCH(QString, light);
    QFETCH(QString, dark);

    for (const bool darkTheme : {false, true}) {
        setTheme(darkTheme);
        Painter painter(phone(), look);
        const QColor expected(darkTheme ? dark : light);
        const QImage name = painter.paint(2, nameCellWidth, look);
        QCOMPARE(name.pixelColor(150, 2), expected);
        QCOMPARE(name.pixelColor(150, rowHeight - 2), expected);
        const QImage state = painter.paint(3, stateCellWidth, look);
        QCOMPARE(state.pixelColor(1, 1), expected);
        // The current-control bar, 3 pixels along the name cell's left edge.
        const QColor bar(darkTheme ? "#4F8CFF" : "#2563EB");
        for (const int x : {0, 2})
            QCOMPARE(name.pixelColor(x, 20) == bar, look.current);
        QCOMPARE(name.pixelColor(3, 2), expected);
    }
}

void TestSidebarRowPainting::numberBadge_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit") << 5 << "05";
    QTest::newRow("two digits") << 42 << "42";
    QTest::newRow("three digits") << 123 << "123";
}

void TestSidebarRowPainting::numberBadge()
{
    QFETCH(int, number);
    QFETCH(QString, text);

    for (const bool darkTheme : {false, true}) {
        setTheme(darkTheme);
        Painter painter(phone(number));
        const QColor badge(darkTheme ? "#1D73C9" : "#1479C9");
        const QImage image = painter.paint(2, nameCellWidth, Look());
        const SidebarNameLayout layout =
            sidebarNameLayout(QRect(0, 0, nameCellWidth, rowHeight), painter.view.font(), number,
                              "Pixel", "USB · SER1");
        QCOMPARE(layout.badgeText, text);
        QCOMPARE(layout.badge.left(), 4);
        QCOMPARE(image.pixelColor(5, layout.badge.center().y()), badge);
        // White digits inside the badge.
        QVERIFY(pixelsOf(image.copy(layout.badge), Qt::white) > 0);
        const int width = runWidth(image, layout.badge.center().y(), badge);
        QCOMPARE(width, layout.badge.width());
        QVERIFY(width >= 24);
        if (text.size() > 2)
            QVERIFY2(width > 24, qPrintable(QString::number(width)));
        // A small font leaves the badge at its least width.
        QFont small(painter.view.font());
        small.setPixelSize(8);
        if (text.size() <= 2)
            QCOMPARE(sidebarNameLayout(QRect(0, 0, nameCellWidth, rowHeight), small, number, "x",
                                       "USB · x")
                         .badge.width(),
                     24);
    }
}

void TestSidebarRowPainting::stateGlyphs_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");
    using S = DeviceListStatus;
    QTest::newRow("casting") << int(S::Casting) << "#2563EB"
                             << "#6EA8FF";
    QTest::newRow("online") << int(S::Online) << "#438261"
                            << "#4DB68A";
    QTest::newRow("connecting") << int(S::Connecting) << "#B48435"
                                << "#B48435";
    QTest::newRow("error") << int(S::Error) << "#B0524C"
                           << "#E56B72";
    QTest::newRow("unauthorized") << int(S::Unauthorized) << "#B0524C"
                                  << "#E56B72";
    QTest::newRow("offline") << int(S::Offline) << "#7B858D"
                             << "#64748B";
}

void TestSidebarRowPainting::stateGlyphs()
{
    QFETCH(int, status);
    QFETCH(QString, light);
    QFETCH(QString, dark);

    for (const bool darkTheme : {false, true}) {
        setTheme(darkTheme);
        Look look;
        look.status = status;
        Painter painter(phone(), look);
        // At three times the pixels, so that the strokes have solid middles.
        const QImage image = painter.paint(3, stateCellWidth, look, 3);
        const QColor expected(darkTheme ? dark : light);
        QVERIFY2(pixelsOf(image, expected) >= 6, qPrintable(expected.name()));
        // Only inside the 16 x 16 square at the cell's centre.
        QRect glyph(0, 0, 16, 16);
        glyph.moveCenter(QRect(0, 0, stateCellWidth, rowHeight).center());
        const QRect physical(glyph.topLeft() * 3, glyph.size() * 3);
        QCOMPARE(pixelsOf(image.copy(physical), expected), pixelsOf(image, expected));
    }
}

void TestSidebarRowPainting::longNameBeforeChip()
{
    const QString longName = QStringLiteral("A phone with a name far too long for the list");
    for (const bool darkTheme : {false, true}) {
        setTheme(darkTheme);
        DeviceListEntry entry = phone(7, longName);
        entry.transport = TransportNetwork;
        Painter painter(entry);
        const QRect cell(0, 0, nameCellWidth, rowHeight);
        const SidebarNameLayout layout =
            sidebarNameLayout(cell, painter.view.font(), 7, longName, QStringLiteral("OTG · x"));
        QVERIFY(layout.elidedName.endsWith(QChar(0x2026)));
        QVERIFY(layout.elidedName.size() < longName.size());
        QCOMPARE(layout.chipText, QStringLiteral("OTG"));
        QCOMPARE(layout.chip.size(), QSize(16, 16));
        QCOMPARE(layout.chip.left(), cell.right() - 3 - 16);
        QCOMPARE(layout.name.right(), cell.right() - 3 - 22);

        const QImage image = painter.paint(2, nameCellWidth, Look());
        const QColor background(darkTheme ? "#181E26" : "#FFFFFF");
        const QColor chip(darkTheme ? "#8CB5FF" : "#1D4ED8");
        QVERIFY(pixelsOf(image.copy(layout.chip), chip) > 0);
        QCOMPARE(pixelsOf(image.copy(cell.adjusted(0, 0, -24, 0)), chip), 0);
        // Nothing but background between the elided name and the chip.
        const QRect gap(layout.name.right() + 2, 0, layout.chip.left() - layout.name.right() - 2,
                        rowHeight);
        QCOMPARE(pixelsOf(image.copy(gap), background), gap.width() * gap.height());
    }
}

void TestSidebarRowPainting::selectedRowUsesHighlight()
{
    Look look;
    look.selected = true;
    look.checked = true;
    Painter painter(phone(), look);
    const QImage image = painter.paint(2, nameCellWidth, look);
    QCOMPARE(image.pixelColor(150, 2), painter.view.palette().color(QPalette::Highlight));
}

void TestSidebarRowPainting::chipIconsFollowTheTheme()
{
    QPushButton usb(QStringLiteral("USB"));
    QPushButton otg(QStringLiteral("OTG"));
    installConnectionFilterIcons(&usb, &otg);
    QCOMPARE(usb.iconSize(), QSize(16, 16));
    QCOMPARE(otg.layoutDirection(), Qt::LeftToRight);

    // Points solidly inside each glyph: the plug's foot and the tree's crossbar.
    const auto check = [&](bool darkTheme) {
        for (int ratio = 1; ratio <= 3; ++ratio) {
            const QSize size(16 * ratio, 16 * ratio);
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
                for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                    const QImage usbImage = usb.icon().pixmap(size, mode, state).toImage();
                    const QImage otgImage = otg.icon().pixmap(size, mode, state).toImage();
                    QCOMPARE(usbImage.size(), size);
                    QCOMPARE(usbImage.pixelColor(8 * ratio, 13 * ratio),
                             QColor(darkTheme ? "#6FE0A6" : "#0E6A46"));
                    QCOMPARE(otgImage.pixelColor(5 * ratio, int(8.5 * ratio)),
                             QColor(darkTheme ? "#8CB5FF" : "#1D4ED8"));
                    QCOMPARE(usbImage.pixelColor(0, 15 * ratio).alpha(), 0);
                }
            }
        }
    };
    setTheme(false);
    updateConnectionFilterIcons(&usb, &otg, false);
    check(false);
    setTheme(true);
    QTRY_COMPARE(usb.icon().pixmap(QSize(16, 16)).toImage().pixelColor(8, 13), QColor("#6FE0A6"));
    check(true);
}

void TestSidebarRowPainting::chipColoursByKind()
{
    struct Case
    {
        const char *text;
        int transport;
        const char *light;
        const char *dark;
    };
    const Case cases[] = {{"USB", TransportUsb, "#0E6A46", "#6FE0A6"},
                          {"OTG", TransportNetwork, "#1D4ED8", "#8CB5FF"},
                          {"模拟器", TransportEmulator, "#6D28D9", "#C4B5FD"},
                          {"未知", TransportUnknown, "#8A5B12", "#F0C36A"}};
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QCOMPARE(connectionKindOfText(text), connectionKindOfTransport(c.transport));
        QCOMPARE(connectionChipColors(text, false), QColor(c.light));
        QCOMPARE(connectionChipColors(text, true), QColor(c.dark));
    }
}

QTEST_MAIN(TestSidebarRowPainting)
#include "tst_sidebarrowpainting.moc"
