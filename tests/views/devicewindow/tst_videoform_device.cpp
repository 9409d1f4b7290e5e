// The device window on a real X server over a real session against a fake phone on Debian's
// adb server: bound by the kit's sequence it shows the loading page, then the phone's moving
// picture in the picture's own shape; turning the phone reshapes the window once. Clicks,
// double-clicks and shortcuts on the window reach the phone's control log.
#include "core/session/devicemanage.h"
#include "devicewindowbinding.h"
#include "views/qyuvopenglwidget.h"
#include "views/toolform.h"
#include "views/videoform.h"
#include "widgets/winbuttons.h"
#include "widgets/workbenchtheme.h"

#include "../../core/session/sessiontesting.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QImage>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int kConnectTimeoutMs = 20000;
constexpr int kPictureTimeoutMs = 10000;
constexpr int kFormWidth = 480;

// Counts the resizes of a widget.
class ResizeCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

// The fake phone's code read from a grab of the picture, scaled back to the video's size.
bool readCode(const QImage &grab, const QSize &video, fakephone::FramePatternCode *code)
{
    const QImage grey = grab.scaled(video, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_Grayscale8);
    return fakephone::FramePattern::read(grey.constBits(), grey.bytesPerLine(), grey.width(),
                                         grey.height(), code);
}

// The extent of the code grid in a grab: its blocks are pure black or white, the rest of the
// picture's top half is mid grey.
QSizeF gridExtent(const QImage &grab)
{
    const QImage grey = grab.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    const int h = grey.height() / 2;
    QVector<int> perColumn(w, 0);
    QVector<int> perRow(h, 0);
    for (int y = 0; y < h; ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (line[x] < 40 || line[x] > 215) {
                ++perColumn[x];
                ++perRow[y];
            }
        }
    }
    const int rowPeak = *std::max_element(perRow.begin(), perRow.end());
    const int columnPeak = *std::max_element(perColumn.begin(), perColumn.end());
    auto extent = [](const QVector<int> &counts, int peak) {
        int first = -1;
        int last = -1;
        for (int i = 0; i < counts.size(); ++i) {
            if (counts.at(i) * 2 > peak) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    return QSizeF(extent(perColumn, columnPeak), extent(perRow, rowPeak));
}

// The control messages of one type in a stretch of the phone's log.
QList<QJsonObject> ofType(const QList<QJsonObject> &log, const QString &type)
{
    QList<QJsonObject> out;
    for (const QJsonObject &entry : log) {
        if (entry.value(QStringLiteral("type")).toString() == type) {
            out.append(entry);
        }
    }
    return out;
}

int field(const QJsonObject &entry, const char *name)
{
    return entry.value(QLatin1String(name)).toInt();
}

} // namespace

class TestVideoFormDevice : public QObject
{
    Q_OBJECT

    FakePhoneFleet fleet;
    SessionTestSetup setup;
    std::unique_ptr<lmc::DeviceManage> manager;
    QPointer<lmc::IDevice> session;

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The program's look, whose title bar the sizing counts with.
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
        QVERIFY2(fleet.start(1), qPrintable(fleet.errorString()));
        manager = std::make_unique<lmc::DeviceManage>();
        lmc::IDeviceManage::installTestManager(manager.get());
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QVERIFY(manager->connectDevice(setup.options(fleet.serial(0))));
        QVERIFY(connected.wait(kConnectTimeoutMs));
        QVERIFY(connected.first().first().toBool());
        session = manager->device(fleet.serial(0));
        QVERIFY(session);
    }

    void cleanupTestCase()
    {
        manager->beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isShutdownFinished(), 15000);
        lmc::IDeviceManage::installTestManager(nullptr);
        manager.reset();
    }

    void showsThePhonesPictureInItsShapeAndFollowsARotation()
    {
        VideoForm window;
        window.setFormWidth(kFormWidth);
        QSignalSpy flips(&window, &VideoForm::hvChange);
        const QString serial = fleet.serial(0);
        devicewindowbinding::open(&window, {serial, QStringLiteral("1"), "Phone", false});
        // Unbound before it goes, whatever fails below.
        const std::unique_ptr<VideoForm, std::function<void(VideoForm *)>> unbind(
            &window, [serial](VideoForm *w) { devicewindowbinding::close(w, serial); });
        QCOMPARE(session->userData(), static_cast<void *>(&window));
        // The current picture comes at the session's next pacing tick: until then, loading.
        QVERIFY(window.loadingPage()->isVisible());
        QVERIFY(window.videoWidget()->isHidden());
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTRY_VERIFY_WITH_TIMEOUT(window.videoWidget()->isVisible(), kPictureTimeoutMs);
        QVERIFY(window.loadingPage()->isHidden());
        const QSize video = session->frameSize();
        QVERIFY(video.width() < video.height());
        const int t = window.titleHeight();
        QCOMPARE(window.titleBar()->height(), t);
        const float aspect = float(video.width()) / video.height();
        QCOMPARE(window.size(),
                 QSize(qRound(kFormWidth * aspect) + ToolForm::thicknessPx, kFormWidth + t));

        // Two grabs carry the phone's code, the second a later picture.
        QTest::qWait(400);
        fakephone::FramePatternCode first;
        fakephone::FramePatternCode second;
        QImage grab;
        QTRY_VERIFY_WITH_TIMEOUT(
            (grab = window.videoWidget()->grabFramebuffer(), readCode(grab, video, &first)),
            kPictureTimeoutMs);
        QTest::qWait(500);
        QTRY_VERIFY_WITH_TIMEOUT(
            (grab = window.videoWidget()->grabFramebuffer(),
             readCode(grab, video, &second) && fakephone::FramePattern::follows(first, second)),
            kPictureTimeoutMs);

        // No stretch: the grid of 16 x 6 blocks keeps its shape on the screen.
        const QSizeF grid = gridExtent(grab);
        QVERIFY2(grid.height() > 20,
                 qPrintable(QStringLiteral("%1x%2").arg(grid.width()).arg(grid.height())));
        qInfo("code grid on the screen: %.0f x %.0f", grid.width(), grid.height());
        const double ratio = grid.width() / grid.height();
        QVERIFY2(qAbs(ratio / (16.0 / 6.0) - 1.0) < 0.02,
                 qPrintable(QStringLiteral("grid %1 x %2").arg(grid.width()).arg(grid.height())));

        // Turning the phone: one flip, one resize to the landscape size, the strip below.
        ResizeCounter resizes;
        window.installEventFilter(&resizes);
        QVERIFY(fleet.setFault(0, FakePhoneFault::Rotated, QStringLiteral("1")));
        QTRY_VERIFY_WITH_TIMEOUT(flips.size() == 1, kPictureTimeoutMs);
        QCOMPARE(flips.first().first().toBool(), false);
        const QSize turned = session->frameSize();
        QCOMPARE(turned, video.transposed());
        QCOMPARE(window.size(),
                 QSize(kFormWidth,
                       qRound(kFormWidth / (float(turned.width()) / turned.height())) + t
                           + ToolForm::thicknessPx));
        QTest::qWait(500);
        QCOMPARE(resizes.count, 1);
        QCOMPARE(flips.size(), 1);
        QCOMPARE(window.toolForm()->orientation(), int(ToolForm::Horizontal));
        auto *column = window.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
        QCOMPARE(column->indexOf(window.toolForm()), column->count() - 1);

        devicewindowbinding::close(&window, serial);
        QVERIFY(!window.isVisible());
        QCOMPARE(session->userData(), nullptr);
        QVERIFY(fleet.setFault(0, FakePhoneFault::Rotated, QStringLiteral("0")));
    }

    void clicksAndShortcutsReachThePhone()
    {
        VideoForm window;
        window.setFormWidth(kFormWidth);
        const QString serial = fleet.serial(0);
        devicewindowbinding::open(&window, {serial, QStringLiteral("1"), "Phone", false});
        const std::unique_ptr<VideoForm, std::function<void(VideoForm *)>> unbind(
            &window, [serial](VideoForm *w) { devicewindowbinding::close(w, serial); });
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The picture in the phone's current shape (the first case may have left it turned).
        QTRY_VERIFY_WITH_TIMEOUT(
            window.videoWidget()->isVisible() && window.lastFrameSize() == session->frameSize()
                && session->frameSize().width() < session->frameSize().height(),
            kPictureTimeoutMs);
        window.setFocus();
        const QSize frame = session->frameSize();
        QYUVOpenGLWidget *video = window.videoWidget();
        const QPoint centre =
            video->mapTo(&window, QPoint(video->width() / 2, video->height() / 2));
        QTest::mouseMove(window.windowHandle(), centre);
        QTest::qWait(200);

        // What the phone logged since the mark.
        int mark = fleet.controlMessages(0).size();
        auto since = [this, &mark] { return fleet.controlMessages(0).mid(mark); };
        // Waits for `count` entries of the type, then a moment for any more.
        auto waitFor = [&since](const QString &type, int count) {
            const bool reached =
                QTest::qWaitFor([&] { return ofType(since(), type).size() >= count; }, 5000);
            QTest::qWait(200);
            return reached && ofType(since(), type).size() == count;
        };

        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(waitFor(QStringLiteral("touch"), 2));
        QList<QJsonObject> touches = ofType(since(), QStringLiteral("touch"));
        QCOMPARE(field(touches[0], "action"), 0);
        QCOMPARE(field(touches[1], "action"), 1);
        for (const QJsonObject &touch : touches) {
            QVERIFY2(qAbs(field(touch, "x") - frame.width() / 2) <= 1
                         && qAbs(field(touch, "y") - frame.height() / 2) <= 1,
                     qPrintable(QStringLiteral("%1,%2 in %3x%4")
                                    .arg(field(touch, "x"))
                                    .arg(field(touch, "y"))
                                    .arg(frame.width())
                                    .arg(frame.height())));
            QCOMPARE(QSize(field(touch, "width"), field(touch, "height")), frame);
        }

        // A double-click: two taps.
        mark = fleet.controlMessages(0).size();
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(waitFor(QStringLiteral("touch"), 4));
        touches = ofType(since(), QStringLiteral("touch"));
        QList<int> actions;
        for (const QJsonObject &touch : touches) {
            actions.append(field(touch, "action"));
        }
        QCOMPARE(actions, (QList<int> {0, 1, 0, 1}));

        // Ctrl+P: one power key, down and up.
        mark = fleet.controlMessages(0).size();
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        constexpr int keycodePower = 26;
        QTRY_VERIFY_WITH_TIMEOUT(!ofType(since(), QStringLiteral("keycode")).isEmpty(), 5000);
        QTest::qWait(300);
        QList<int> power;
        for (const QJsonObject &key : ofType(since(), QStringLiteral("keycode"))) {
            if (field(key, "keycode") == keycodePower) {
                power.append(field(key, "action"));
            }
        }
        QCOMPARE(power, (QList<int> {0, 1}));

        mark = fleet.controlMessages(0).size();
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(waitFor(QStringLiteral("collapse_panels"), 1));

        mark = fleet.controlMessages(0).size();
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(waitFor(QStringLiteral("set_screen_power_mode"), 1));
        QCOMPARE(field(ofType(since(), QStringLiteral("set_screen_power_mode")).first(), "mode"),
                 0);

        // Ctrl+V: this side's clipboard to the phone, pasted there, then the paste chord.
        QGuiApplication::clipboard()->setText(QStringLiteral("vantu clipboard"));
        mark = fleet.controlMessages(0).size();
        QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(waitFor(QStringLiteral("set_clipboard"), 1));
        QTRY_VERIFY_WITH_TIMEOUT(ofType(since(), QStringLiteral("keycode")).size() >= 2, 5000);
        const QList<QJsonObject> pasted = since();
        QCOMPARE(pasted.first().value(QStringLiteral("type")).toString(),
                 QStringLiteral("set_clipboard"));
        QCOMPARE(pasted.first().value(QStringLiteral("paste")).toBool(), true);
        QCOMPARE(pasted.first().value(QStringLiteral("text")).toString(),
                 QStringLiteral("vantu clipboard"));
        constexpr int keycodeV = 50;
        constexpr int metaCtrlOn = 0x1000;
        const QList<QJsonObject> chord = ofType(pasted, QStringLiteral("keycode"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(field(chord[i], "keycode"), keycodeV);
            QCOMPARE(field(chord[i], "metaState"), metaCtrlOn);
            QCOMPARE(field(chord[i], "action"), i);
        }
    }
};

QTEST_MAIN(TestVideoFormDevice)
#include "tst_videoform_device.moc"
