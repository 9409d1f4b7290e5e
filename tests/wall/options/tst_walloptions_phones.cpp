// The device window and the wall's orientation over three fake phones of their own looks on
// Debian's adb server, on a real X server: "next" on the window's tool strip shows the next
// casting phone's own picture while the first phone's card keeps streaming, and turning the
// shown phone with the follow option on turns the wall's cards, in cells of their new shape.
#include "core/session/devicemanage.h"
#include "views/qyuvopenglwidget.h"
#include "views/toolform.h"
#include "views/videoform.h"
#include "views/videoview.h"
#include "views/wallpicturesurface.h"
#include "wall/cardorientation.h"
#include "wall/devicewall.h"
#include "wall/devicewindowtargeting.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "widgets/flowlayout.h"
#include "widgets/workbenchtheme.h"

#include "../../core/session/sessiontesting.h"
#include "../wallfixture.h"
#include "recordingstore.h"

#include <QAbstractButton>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr int kPhones = 3;
constexpr int kConnectTimeoutMs = 20000;
constexpr int kPictureTimeoutMs = 10000;
const QString phoneScreen = QStringLiteral("screen=540x1200");

// The look whose tint lies nearest to the mean chroma of the grab's lower half (below the code
// grid, which stays untinted), or -1 for an empty grab.
int lookOf(const QImage &grab)
{
    const QImage rgb = grab.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull() || rgb.height() < 4)
        return -1;
    double sumU = 0;
    double sumV = 0;
    int count = 0;
    for (int y = rgb.height() / 2; y < rgb.height(); y += 2) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); x += 2) {
            const double r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            sumU += 128 - 0.148 * r - 0.291 * g + 0.439 * b;
            sumV += 128 + 0.439 * r - 0.368 * g - 0.071 * b;
            ++count;
        }
    }
    const double u = sumU / count, v = sumV / count;
    int best = -1;
    double bestDistance = 0;
    for (int look = 0; look < fakephone::FramePattern::kLooks; ++look) {
        uchar lookU = 0;
        uchar lookV = 0;
        fakephone::FramePattern::lookChroma(look, &lookU, &lookV);
        const double distance = (u - lookU) * (u - lookU) + (v - lookV) * (v - lookV);
        if (best < 0 || distance < bestDistance) {
            best = look;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

class TestWallOptionsPhones : public QObject
{
    Q_OBJECT

    RecordingStore store;
    FakePhoneFleet fleet;
    SessionTestSetup setup;
    std::unique_ptr<lmc::DeviceManage> manager;
    TestRoster roster;
    std::unique_ptr<GroupController> group;
    std::unique_ptr<VideoForm> window;
    std::unique_ptr<DeviceWall> wall;
    QScrollArea area;
    QWidget *canvas = nullptr;
    FlowLayout *layout = nullptr;
    std::unique_ptr<WallCanvas> binder;
    std::unique_ptr<CardOrientation> orientation;
    std::unique_ptr<DeviceWindowTargeting> targeting;
    QStringList serials;

    void settle()
    {
        QCoreApplication::processEvents();
        binder->applyCanvasLayout();
        for (int i = 0; i < 100 && binder->isRelayoutRequested(); ++i)
            QCoreApplication::processEvents();
    }

    VideoView *cardOf(const QString &serial) const
    {
        VideoView *found = nullptr;
        group->forEachDeviceCard([&](QPointer<VideoView> card) {
            if (card && card->serial() == serial)
                found = card.data();
        });
        return found;
    }

    // Waits until the window's picture shows the look; the last look seen otherwise.
    int waitForLook(int look)
    {
        int seen = -1;
        (void)QTest::qWaitFor(
            [&] {
                seen = window->videoWidget()->isVisible()
                    ? lookOf(window->videoWidget()->grabFramebuffer())
                    : -1;
                return seen == look;
            },
            kPictureTimeoutMs);
        return seen;
    }

    // Every shown card has the orientation, sits in its cell of that shape, none overlaps.
    QString wrongCards(bool landscape) const
    {
        const CanvasLayoutState &state = wall->canvas();
        if ((state.cellSize.width() > state.cellSize.height()) != landscape)
            return QStringLiteral("cell %1x%2")
                .arg(state.cellSize.width())
                .arg(state.cellSize.height());
        QList<VideoView *> shown;
        group->forEachDeviceCard([&](QPointer<VideoView> card) {
            if (card && card->isVisible())
                shown.append(card.data());
        });
        if (shown.size() != kPhones)
            return QStringLiteral("%1 cards shown").arg(shown.size());
        for (VideoView *card : qAsConst(shown)) {
            if (card->isLandscape() != landscape)
                return card->serial() + QStringLiteral(" keeps its shape");
            const int position = state.positionIndex.value(card->serial(), -1);
            if (card->geometry() != canvasCellRect(state, position))
                return card->serial() + QStringLiteral(" outside its cell");
            for (VideoView *other : qAsConst(shown)) {
                if (other != card && other->geometry().intersects(card->geometry()))
                    return card->serial() + QStringLiteral(" overlaps ") + other->serial();
            }
        }
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
        QStringList specs;
        for (int i = 0; i < kPhones; ++i)
            specs << phoneScreen + QStringLiteral(",look=%1").arg(i + 1);
        QVERIFY2(fleet.start(specs), qPrintable(fleet.errorString()));
        manager = std::make_unique<lmc::DeviceManage>();
        lmc::IDeviceManage::installTestManager(manager.get());
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        for (int i = 0; i < kPhones; ++i) {
            serials << fleet.serial(i);
            QVERIFY(manager->connectDevice(setup.options(fleet.serial(i))));
        }
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), kPhones, kConnectTimeoutMs);
        for (const QList<QVariant> &report : qAsConst(connected))
            QVERIFY(report.at(0).toBool());
        roster.add(serials, LinkCasting);

        group = std::make_unique<GroupController>(manager.get());
        window = std::make_unique<VideoForm>();
        window->setFormWidth(480);
        group->setDeviceWindow(window.get());
        group->addDevices(serials);
        wall = std::make_unique<DeviceWall>(manager.get(), &roster.list, group.get(), nullptr,
                                            nullptr);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setWidgetResizable(true);
        canvas = new QWidget;
        layout = new FlowLayout(canvas, 0, 2, 2);
        area.setWidget(canvas);
        area.resize(900, 700);
        area.show();
        binder = std::make_unique<WallCanvas>(wall.get(), &group->cards(), &area, canvas, layout,
                                              manager.get(), 120);
        binder->installViewportWatcher();
        orientation = std::make_unique<CardOrientation>(binder.get(), group.get());
        connect(window.get(), &VideoForm::hvChange, orientation.get(),
                &CardOrientation::followDeviceOrientation);
        targeting =
            std::make_unique<DeviceWindowTargeting>(group.get(), &roster.list, manager.get());
        targeting->setRows([this] { return serials.size(); },
                           [this](int row) {
                               DeviceListEntry entry;
                               entry.serial = serials.value(row);
                               entry.status = DeviceListStatus::Casting;
                               return entry;
                           });
        connect(window.get(), &VideoForm::nextDevice, targeting.get(),
                &DeviceWindowTargeting::nextCastingDevice);
        connect(window.get(), &VideoForm::preDevice, targeting.get(),
                &DeviceWindowTargeting::previousCastingDevice);
        settle();
        QCOMPARE(wrongCards(false), QString());
    }

    void cleanupTestCase()
    {
        if (window && manager) {
            if (QPointer<lmc::IDevice> shown = manager->device(window->serial())) {
                shown->unregisterObserver(window.get());
                shown->setUserData(nullptr);
            }
        }
        targeting.reset();
        orientation.reset();
        binder.reset();
        wall.reset();
        window.reset();
        group.reset();
        manager->beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isShutdownFinished(), 15000);
        lmc::IDeviceManage::installTestManager(nullptr);
        manager.reset();
    }

    void nextShowsTheNextPhonesOwnPicture()
    {
        targeting->openDeviceWindow(serials.at(0));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(waitForLook(1), 1);

        VideoView *firstCard = cardOf(serials.at(0));
        QVERIFY(firstCard);
        auto *next =
            window->toolForm()->findChild<QAbstractButton *>(QStringLiteral("stripNextDeviceBtn"));
        QVERIFY(next);
        next->click();
        QCOMPARE(window->serial(), serials.at(1));
        QCOMPARE(waitForLook(2), 2);
        QVERIFY(!manager->device(serials.at(0))->userData());

        // The first phone's card goes on receiving its pictures.
        QVERIFY(firstCard->isBoundTo(manager->device(serials.at(0)).data()));
        auto *area = qobject_cast<WallPictureArea *>(firstCard->videoArea());
        QVERIFY(area);
        const int uploadedBefore = area->uploadedFrames();
        QTRY_VERIFY_WITH_TIMEOUT(area->uploadedFrames() >= uploadedBefore + 2, kPictureTimeoutMs);

        // At the last casting phone "next" does nothing; "previous" goes back.
        next->click();
        QCOMPARE(window->serial(), serials.at(2));
        QCOMPARE(waitForLook(3), 3);
        next->click();
        QCOMPARE(window->serial(), serials.at(2));
        emit window->preDevice(serials.at(2));
        QCOMPARE(window->serial(), serials.at(1));
        QCOMPARE(waitForLook(2), 2);
    }

    void turningTheShownPhoneTurnsTheCards()
    {
        const int shown = serials.indexOf(window->serial());
        QVERIFY(shown >= 0);
        QSignalSpy flips(window.get(), &VideoForm::hvChange);

        // With the option off, a turn leaves the cards.
        QVERIFY(fleet.setFault(shown, FakePhoneFault::Rotated, QStringLiteral("1")));
        QTRY_COMPARE_WITH_TIMEOUT(flips.size(), 1, kPictureTimeoutMs);
        settle();
        QCOMPARE(wrongCards(false), QString());
        QVERIFY(fleet.setFault(shown, FakePhoneFault::Rotated, QStringLiteral("0")));
        QTRY_COMPARE_WITH_TIMEOUT(flips.size(), 2, kPictureTimeoutMs);

        store.values.insert(CardOrientation::followWindowKey, true);
        QVERIFY(fleet.setFault(shown, FakePhoneFault::Rotated, QStringLiteral("1")));
        QTRY_COMPARE_WITH_TIMEOUT(flips.size(), 3, kPictureTimeoutMs);
        QVERIFY(orientation->isLandscape());
        QCOMPARE(store.values.value(CardOrientation::landscapeKey).toBool(), true);
        settle();
        QCOMPARE(wrongCards(true), QString());

        QVERIFY(fleet.setFault(shown, FakePhoneFault::Rotated, QStringLiteral("0")));
        QTRY_COMPARE_WITH_TIMEOUT(flips.size(), 4, kPictureTimeoutMs);
        QVERIFY(!orientation->isLandscape());
        settle();
        QCOMPARE(wrongCards(false), QString());
    }
};

QTEST_MAIN(TestWallOptionsPhones)
#include "tst_walloptions_phones.moc"
