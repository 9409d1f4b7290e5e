#include "app/config.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "settingssandbox.h"
#include "views/videoview.h"
#include "widgets/workbenchtheme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString s1 = QStringLiteral("S1");

// Counts the style changes and paints of a widget and its descendants.
class RepaintCounter : public QObject
{
public:
    explicit RepaintCounter(QWidget *root)
    {
        root->installEventFilter(this);
        for (QWidget *child : root->findChildren<QWidget *>()) {
            child->installEventFilter(this);
        }
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            ++styleChanges;
        } else if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
    int styleChanges = 0;
    int paints = 0;
};

QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

// The device card's colours, badge and header modes, offscreen.
class TestVideoViewLook : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeDeviceManage> manager;
    std::unique_ptr<SettingsSandbox> sandbox;

    static void setTheme(bool dark)
    {
        WorkbenchTheme::instance()->applyMode(dark ? WorkbenchTheme::Dark : WorkbenchTheme::Light,
                                              false);
        QCoreApplication::processEvents();
    }

    static QWidget *header(VideoView &card)
    {
        return card.findChild<QWidget *>(QStringLiteral("videoCardHeader"));
    }
    static QLabel *badge(VideoView &card)
    {
        return card.findChild<QLabel *>(QStringLiteral("videoCardSelectionBadge"));
    }
    static QLabel *focusBadge(VideoView &card)
    {
        return card.findChild<QLabel *>(QStringLiteral("videoCardControlFocusBadge"));
    }
    static QToolButton *mainButton(VideoView &card)
    {
        return card.findChild<QToolButton *>(QStringLiteral("videoCardMainControlButton"));
    }
    static QToolButton *removeButton(VideoView &card)
    {
        return card.findChild<QToolButton *>(QStringLiteral("videoCardRemoveButton"));
    }
    // The rotate and open buttons, in header order.
    static QList<QToolButton *> plainButtons(VideoView &card)
    {
        QList<QToolButton *> plain;
        for (QToolButton *b : card.findChildren<QToolButton *>()) {
            if (b->property("videoCardAction").toBool() && b->objectName().isEmpty()) {
                plain.append(b);
            }
        }
        return plain;
    }
    // The header text colour the card's style sheet gives the header's labels.
    static QColor headerTextColour(VideoView &card)
    {
        const QString sheet = card.styleSheet();
        const QString rule = QStringLiteral("#videoCardHeader QLabel { color:");
        const int at = sheet.indexOf(rule);
        return at < 0 ? QColor() : QColor(sheet.mid(at + rule.size(), 7));
    }

    // The header width each mode needs, from the fonts in use.
    struct Thresholds
    {
        int mode3 = 0;
        int mode2 = 0;
        int mode1 = 0;
    };
    static Thresholds thresholds(VideoView &card, bool focusCounts)
    {
        const int sp = header(card)->layout()->spacing();
        const QString text = badge(card)->text();
        const QFontMetrics badgeMetrics(badge(card)->font());
        int digit = 0;
        for (QChar c : QStringLiteral("0123456789")) {
            digit = std::max(digit, badgeMetrics.horizontalAdvance(c));
        }
        const int badgeWidth = std::max(
            std::max(badgeMetrics.horizontalAdvance(text), digit * card.numberBadgeDigits()) + 8,
            24);
        const int slot = (text.isEmpty() ? 0 : badgeWidth + sp) + 24;
        const int focus = focusCounts ? sp + focusBadge(card)->width() : 0;
        QToolButton *main = mainButton(card);
        const int mainWidth =
            std::max(QFontMetrics(main->font()).horizontalAdvance(QStringLiteral("主控中"))
                         + main->iconSize().width() + 16,
                     54);
        return {slot + focus + mainWidth + 3 * sp + 54, slot + focus + 2 * sp + 54,
                slot + focus + sp + 30};
    }
    // Makes the header's available width exactly avail (card width minus 16).
    static void setAvail(VideoView &card, int avail)
    {
        card.setCardWidth(avail + 16 - 10);
        QCOMPARE(card.width() - 16, avail);
    }

private Q_SLOTS:
    void init()
    {
        sandbox = std::make_unique<SettingsSandbox>();
        manager = std::make_unique<FakeDeviceManage>();
        manager->install();
        manager->addFake(s1);
        setTheme(false);
    }

    void cleanup()
    {
        setTheme(false);
        manager.reset();
        sandbox.reset();
    }

    void colourRolesAndOverrides_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("mainControl");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("headerFill");
        QTest::addColumn<QColor>("headerText");
        QTest::addColumn<int>("width");
        QTest::newRow("light") << false << false << false << false << QColor("#D0D5DD")
                               << QColor("#FFFFFF") << QColor("#FFFFFF") << QColor("#344054") << 1;
        QTest::newRow("light, selected")
            << false << false << false << true << QColor("#2563EB") << QColor("#FFFFFF")
            << QColor("#DDE9FF") << QColor("#344054") << 2;
        QTest::newRow("light, main")
            << false << false << true << false << QColor("#D99000") << QColor("#FFFFFF")
            << QColor("#FFF4CC") << QColor("#344054") << 2;
        QTest::newRow("light, main, selected")
            << false << false << true << true << QColor("#D99000") << QColor("#FFFFFF")
            << QColor("#FFF4CC") << QColor("#344054") << 2;
        QTest::newRow("light, lost")
            << false << true << false << false << QColor("#D98A8A") << QColor("#FFFFFF")
            << QColor("#FBF1F0") << QColor("#A82B33") << 1;
        QTest::newRow("light, lost, selected")
            << false << true << false << true << QColor("#2563EB") << QColor("#FFFFFF")
            << QColor("#DDE9FF") << QColor("#A82B33") << 2;
        QTest::newRow("light, lost, main")
            << false << true << true << false << QColor("#D98A8A") << QColor("#FFFFFF")
            << QColor("#FBF1F0") << QColor("#A82B33") << 1;
        QTest::newRow("light, lost, main, selected")
            << false << true << true << true << QColor("#2563EB") << QColor("#FFFFFF")
            << QColor("#DDE9FF") << QColor("#A82B33") << 2;
        QTest::newRow("dark") << true << false << false << false << QColor("#3A4654")
                              << QColor("#181E26") << QColor("#202832") << QColor("#CBD5E1") << 1;
        QTest::newRow("dark, selected")
            << true << false << false << true << QColor("#6BA0FF") << QColor("#181E26")
            << QColor("#172A46") << QColor("#CBD5E1") << 2;
        QTest::newRow("dark, main")
            << true << false << true << false << QColor("#F2C14E") << QColor("#181E26")
            << QColor("#3A3020") << QColor("#CBD5E1") << 2;
        QTest::newRow("dark, main, selected")
            << true << false << true << true << QColor("#F2C14E") << QColor("#181E26")
            << QColor("#3A3020") << QColor("#CBD5E1") << 2;
        QTest::newRow("dark, lost")
            << true << true << false << false << QColor("#A94A55") << QColor("#181E26")
            << QColor("#321F24") << QColor("#F18A90") << 1;
        QTest::newRow("dark, lost, selected")
            << true << true << false << true << QColor("#6BA0FF") << QColor("#181E26")
            << QColor("#172A46") << QColor("#F18A90") << 2;
        QTest::newRow("dark, lost, main")
            << true << true << true << false << QColor("#A94A55") << QColor("#181E26")
            << QColor("#321F24") << QColor("#F18A90") << 1;
        QTest::newRow("dark, lost, main, selected")
            << true << true << true << true << QColor("#6BA0FF") << QColor("#181E26")
            << QColor("#172A46") << QColor("#F18A90") << 2;
    }

    void colourRolesAndOverrides()
    {
        QFETCH(bool, dark);
        QFETCH(bool, lost);
        QFETCH(bool, mainControl);
        QFETCH(bool, selected);
        QFETCH(QColor, border);
        QFETCH(QColor, fill);
        QFETCH(QColor, headerFill);
        QFETCH(QColor, headerText);
        QFETCH(int, width);
        setTheme(dark);
        VideoView card;
        card.setSerial(s1);
        card.setDeviceTitle(s1, QStringLiteral("3"));
        card.setConnectionLost(lost, QString());
        card.setMainControl(mainControl);
        card.setSelectionOrder(selected, 2);
        card.show();
        QCOMPARE(describe(card.cardBorderColour()), describe(border));
        QCOMPARE(describe(card.cardFillColour()), describe(fill));
        QCOMPARE(card.borderWidth(), width);
        auto *cardHeader = static_cast<VideoCardHeader *>(header(card));
        QCOMPARE(describe(cardHeader->fillColour), describe(headerFill));
        QCOMPARE(describe(cardHeader->bottomLineColour),
                 describe(QColor(dark ? "#28323E" : "#E4E7EC")));
        QCOMPARE(describe(headerTextColour(card)), describe(headerText));
    }

    void anUnchangedPassRepolishesAndRepaintsNothing()
    {
        VideoView card;
        card.setSerial(s1);
        card.setDeviceTitle(s1, QStringLiteral("3"));
        card.setSelectionOrder(true, 1);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCoreApplication::processEvents();
        RepaintCounter counter(&card);
        card.setControlFocus(false);
        card.setSelectionOrder(true, 1);
        card.setDeviceTitle(s1, QStringLiteral("3"));
        QCoreApplication::processEvents();
        QCOMPARE(counter.styleChanges, 0);
        QCOMPARE(counter.paints, 0);

        // A real change does repaint.
        card.setMainControl(true);
        QCoreApplication::processEvents();
        QVERIFY(counter.paints > 0);
    }

    void aThemeSwitchReachesHiddenCardsWhenTheyShow()
    {
        QWidget window;
        auto *shown = new VideoView(&window);
        auto *hidden = new VideoView(&window);
        hidden->move(300, 0);
        window.show();
        hidden->hide();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor lightBorder("#D0D5DD");
        QCOMPARE(describe(hidden->cardBorderColour()), describe(lightBorder));
        const QString lightSheet = hidden->styleSheet();
        setTheme(true);
        QCoreApplication::processEvents();
        QCOMPARE(describe(shown->cardBorderColour()), describe(QColor("#3A4654")));
        QCOMPARE(describe(hidden->cardBorderColour()), describe(lightBorder));
        // The application's sheet changed for every widget; the hidden card kept its own.
        QCOMPARE(hidden->styleSheet(), lightSheet);
        hidden->show();
        QCOMPARE(describe(hidden->cardBorderColour()), describe(QColor("#3A4654")));
        QCOMPARE(describe(hidden->cardFillColour()), describe(QColor("#181E26")));
    }

    void badgeTextVisibilityAndWidth()
    {
        VideoView card;
        card.setSerial(s1);
        card.show();
        QVERIFY(badge(card)->isHidden());
        card.setSelectionOrder(true, 4);
        QVERIFY(!badge(card)->isHidden());
        QCOMPARE(badge(card)->text(), QStringLiteral("4"));
        card.setSelectionOrder(false, 0);
        QVERIFY(badge(card)->isHidden());

        card.setNumberBadgeDigits(3);
        card.setDeviceTitle(s1, QStringLiteral("7"));
        QCOMPARE(badge(card)->text(), QStringLiteral("07"));
        const QFontMetrics metrics(badge(card)->font());
        int digit = 0;
        for (QChar c : QStringLiteral("0123456789")) {
            digit = std::max(digit, metrics.horizontalAdvance(c));
        }
        QCOMPARE(badge(card)->minimumWidth(), std::max(3 * digit + 8, 24));
        QCOMPARE(badge(card)->maximumWidth(), badge(card)->minimumWidth());
        // The badge's own colours follow the selection.
        QVERIFY(badge(card)->styleSheet().contains(QStringLiteral("color:#1D4ED8")));
        card.setSelectionOrder(true, 1);
        QVERIFY(badge(card)->styleSheet().contains(QStringLiteral("background:#2563EB")));
    }

    void headerModesAtTheirThresholds_data()
    {
        QTest::addColumn<bool>("control");
        QTest::newRow("small-window control on, focus badge shown") << true;
        QTest::newRow("small-window control off") << false;
    }

    void headerModesAtTheirThresholds()
    {
        QFETCH(bool, control);
        sandbox->config().setSmallWindowControl(control);
        VideoView card;
        card.setSerial(s1);
        card.setDeviceTitle(s1, QStringLiteral("5"));
        card.setNumberBadgeDigits(2);
        card.setControlFocus(true);
        card.show();
        const Thresholds t = thresholds(card, control);
        QToolButton *main = mainButton(card);
        const QList<QToolButton *> plain = plainButtons(card);
        QCOMPARE(plain.size(), 2);
        QToolButton *rotate = plain[0];
        QToolButton *open = plain[1];
        struct Expect
        {
            int avail;
            int mode;
        };
        const QList<Expect> cases {{t.mode3, 3},     {t.mode3 - 1, 2}, {t.mode2, 2},
                                   {t.mode2 - 1, 1}, {t.mode1, 1},     {t.mode1 - 1, 0}};
        for (const Expect &e : cases) {
            setAvail(card, e.avail);
            const QByteArray where = QByteArray::number(e.avail);
            QVERIFY2(card.headerMode() == e.mode, where.constData());
            QCOMPARE(!rotate->isHidden(), e.mode == 3);
            QCOMPARE(!open->isHidden(), e.mode >= 2);
            QCOMPARE(!main->isHidden(), e.mode >= 1);
            QCOMPARE(!focusBadge(card)->isHidden(), control && e.mode >= 1);
            QVERIFY(!removeButton(card)->isHidden());
            if (e.mode == 3) {
                QCOMPARE(main->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
                QVERIFY(main->width() >= 54);
                QCOMPARE(main->minimumWidth(), main->maximumWidth());
            } else {
                QCOMPARE(main->toolButtonStyle(), Qt::ToolButtonIconOnly);
                QCOMPARE(main->minimumWidth(), 24);
                QCOMPARE(main->maximumWidth(), 24);
            }
        }
        if (!control) {
            // Without small-window control the focus badge takes no width.
            QCOMPARE(t.mode3, thresholds(card, false).mode3);
        }
    }

    void theGrabShowsTheFrameAndTheHeaderLine_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("plain") << false;
        QTest::newRow("selected, two pixels") << true;
    }

    void theGrabShowsTheFrameAndTheHeaderLine()
    {
        QFETCH(bool, selected);
        VideoView card;
        card.setSerial(s1);
        card.setDeviceTitle(s1, QStringLiteral("2"));
        card.setSelectionOrder(selected, 1);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const QImage image = card.grab().toImage();
        const QColor border = card.cardBorderColour();
        const int w = image.width();
        const int h = image.height();
        const int rows = card.borderWidth();
        for (int i = 0; i < rows; ++i) {
            for (const QPoint &p : {QPoint(w / 2, i), QPoint(w / 2, h - 1 - i), QPoint(i, h / 2),
                                    QPoint(w - 1 - i, h / 2)}) {
                QVERIFY2(image.pixelColor(p) == border,
                         qPrintable(QStringLiteral("%1,%2: %3")
                                        .arg(p.x())
                                        .arg(p.y())
                                        .arg(describe(image.pixelColor(p)))));
            }
        }
        // Just inside the frame: the card fill.
        QCOMPARE(describe(image.pixelColor(w / 2, h - 1 - rows - 2)),
                 describe(card.cardFillColour()));
        // Rounded corners: the corner pixel is not the border.
        QVERIFY(image.pixelColor(0, 0) != border);
        QVERIFY(image.pixelColor(w - 1, h - 1) != border);
        // The header's bottom line, right of the badge.
        QWidget *head = header(card);
        QLabel *number = badge(card);
        const QPoint line =
            head->mapTo(&card, QPoint(number->geometry().right() + 4, head->height() - 1));
        QCOMPARE(describe(image.pixelColor(line)), describe(QColor("#E4E7EC")));
        const QPoint above = line - QPoint(0, 3);
        QCOMPARE(describe(image.pixelColor(above)),
                 describe(static_cast<VideoCardHeader *>(head)->fillColour));
    }
};

QTEST_MAIN(TestVideoViewLook)
#include "tst_videoview_look.moc"
