// The device window on a real X server over a real session against a fake phone on Debian's
// adb server: bound by the kit's sequence it shows the loading page, then the phone's moving
// picture in the picture's own shape; turning the phone reshapes the window once.
#include "core/session/devicemanage.h"
#include "devicewindowbinding.h"
#include "views/qyuvopenglwidget.h"
#include "views/toolform.h"
#include "views/videoform.h"
#include "widgets/winbuttons.h"
#include "widgets/workbenchtheme.h"

#include "../../core/session/sessiontesting.h"

#include <QBoxLayout>
#include <QImage>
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
};

QTEST_MAIN(TestVideoFormDevice)
#include "tst_videoform_device.moc"
