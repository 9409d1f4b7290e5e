#include "messagecapture.h"
#include "yuvtestframe.h"

#include "views/openglsetup.h"
#include "views/qyuvopenglwidget.h"
#include "views/yuvprogramcache.h"

#include <QGridLayout>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

using Sample = YuvTestFrame::Sample;

// Colours of the BT.709 limited-range colour bars and what they must look like on screen.
constexpr Sample lumaBlack {16, 128, 128};
constexpr Sample lumaWhite {235, 128, 128};
constexpr Sample midGrey {126, 128, 128};
constexpr Sample barRed {63, 102, 240};
constexpr Sample barGreen {173, 42, 26};
constexpr Sample barBlue {32, 240, 118};
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor grey(128, 128, 128);
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);
// An all-zero frame: luma below black and chroma at its minimum give a dim green.
const QColor allZero(0, 77, 0);

constexpr int colourTolerance = 4;

QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

bool isNear(const QColor &got, const QColor &want)
{
    return qAbs(got.red() - want.red()) <= colourTolerance
        && qAbs(got.green() - want.green()) <= colourTolerance
        && qAbs(got.blue() - want.blue()) <= colourTolerance;
}

// A top-level window holding one renderer of a fixed size, like a card on the wall.
struct RendererWindow
{
    explicit RendererWindow(const QSize &rendererSize = QSize(128, 128))
        : renderer(new QYUVOpenGLWidget(&window))
    {
        renderer->setGeometry(QRect(QPoint(0, 0), rendererSize));
        window.resize(rendererSize);
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window) && renderer->isValid();
    }

    void upload(const YuvTestFrame &frame)
    {
        renderer->setFrameSize(frame.size);
        renderer->uploadFrame(frame.dataY(), frame.dataU(), frame.dataV(), frame.lineSizeY,
                              frame.lineSizeU, frame.lineSizeV);
    }

    // The colour drawn at a point given in fractions of the renderer's width and height.
    QColor colourAt(double fx, double fy)
    {
        const QImage image = renderer->grabFramebuffer();
        const int x = qBound(0, int(fx * image.width()), image.width() - 1);
        const int y = qBound(0, int(fy * image.height()), image.height() - 1);
        return image.pixelColor(x, y);
    }

    QWidget window;
    QYUVOpenGLWidget *renderer;
};

#define VERIFY_COLOUR(got, want)                                                                   \
    do {                                                                                           \
        const QColor gotColour = (got);                                                            \
        QVERIFY2(                                                                                  \
            isNear(gotColour, (want)),                                                             \
            qPrintable(describe(gotColour) + QStringLiteral(" instead of ") + describe(want)));    \
    } while (false)

} // namespace

class TestYuvRenderer : public QObject
{
    Q_OBJECT

public:
    static void initMain() { applyRendererOpenGLSetup(); }

private Q_SLOTS:
    void initTestCase()
    {
        MessageCapture::install();
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.views.debug=true"));
        // As in the program: OpenGL ES asked for, while this Qt may still give desktop GL.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseOpenGLES));
        RendererWindow probe;
        QVERIFY(probe.show());
        qInfo() << "GL context:" << (probe.renderer->context()->isOpenGLES() ? "ES" : "desktop")
                << probe.renderer->context()->format().majorVersion()
                << probe.renderer->context()->format().minorVersion();
        QVERIFY(probe.renderer->shaderProgram());
        QCOMPARE(MessageCapture::count(QtWarningMsg, QStringLiteral("shader")), 0);
    }

    void init() { MessageCapture::clear(); }

    // Neither the compiler nor our own code may complain about the shaders.
    void cleanup()
    {
        QCOMPARE(MessageCapture::count(QtWarningMsg, QStringLiteral("shader")), 0);
        QCOMPARE(MessageCapture::count(QtCriticalMsg, QStringLiteral("shader")), 0);
    }

    void uniformFrameLevels_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<QColor>("expected");

        QTest::newRow("black level") << QSize(32, 32) << 16 << 128 << 128 << black;
        QTest::newRow("white level") << QSize(32, 32) << 235 << 128 << 128 << white;
        QTest::newRow("mid grey") << QSize(32, 32) << 126 << 128 << 128 << grey;
        QTest::newRow("red bar") << QSize(32, 32) << 63 << 102 << 240 << red;
        QTest::newRow("green bar") << QSize(32, 32) << 173 << 42 << 26 << green;
        QTest::newRow("blue bar") << QSize(32, 32) << 32 << 240 << 118 << blue;
        QTest::newRow("1x1 white") << QSize(1, 1) << 235 << 128 << 128 << white;
    }

    void uniformFrameLevels()
    {
        QFETCH(QSize, frameSize);
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(QColor, expected);

        RendererWindow w;
        QVERIFY(w.show());
        YuvTestFrame frame(frameSize);
        frame.fillUniform(Sample {uchar(r), uchar(g), uchar(b)});
        w.upload(frame);
        VERIFY_COLOUR(w.colourAt(0.5, 0.5), expected);
        VERIFY_COLOUR(w.colourAt(0.0, 0.0), expected);
        VERIFY_COLOUR(w.colourAt(0.99, 0.99), expected);
    }

    // Red, green, blue and white quadrants, first line at the top. Padded lines would shear
    // the picture and show the padding bytes if the line size were not honoured.
    void quadrantPattern_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<int>("lumaPadding");
        QTest::addColumn<int>("chromaPadding");

        QTest::newRow("tight lines") << QSize(64, 64) << 0 << 0;
        QTest::newRow("padded lines") << QSize(64, 64) << 64 << 32;
        QTest::newRow("odd size, odd padding") << QSize(65, 47) << 27 << 13;
        QTest::newRow("portrait phone shape") << QSize(72, 160) << 56 << 28;
    }

    void quadrantPattern()
    {
        QFETCH(QSize, frameSize);
        QFETCH(int, lumaPadding);
        QFETCH(int, chromaPadding);

        RendererWindow w(QSize(160, 160));
        QVERIFY(w.show());
        YuvTestFrame frame(frameSize, lumaPadding, chromaPadding);
        const int halfW = frameSize.width() / 2;
        const int halfH = frameSize.height() / 2;
        frame.fill([&](int x, int y) {
            if (y < halfH)
                return x < halfW ? barRed : barGreen;
            return x < halfW ? barBlue : lumaWhite;
        });
        w.upload(frame);

        const QImage image = w.renderer->grabFramebuffer();
        const struct
        {
            double fx;
            double fy;
            QColor colour;
        } probes[] = {
            {0.25, 0.25, red}, {0.75, 0.25, green}, {0.25, 0.75, blue},  {0.75, 0.75, white},
            {0.05, 0.05, red}, {0.95, 0.05, green}, {0.05, 0.95, blue},  {0.95, 0.95, white},
            {0.45, 0.05, red}, {0.55, 0.05, green}, {0.45, 0.95, blue},  {0.55, 0.95, white},
            {0.05, 0.45, red}, {0.05, 0.55, blue},  {0.95, 0.45, green}, {0.95, 0.55, white},
        };
        for (const auto &probe : probes) {
            const QColor got =
                image.pixelColor(int(probe.fx * image.width()), int(probe.fy * image.height()));
            QVERIFY2(isNear(got, probe.colour),
                     qPrintable(QStringLiteral("at (%1, %2): %3 instead of %4")
                                    .arg(probe.fx)
                                    .arg(probe.fy)
                                    .arg(describe(got), describe(probe.colour))));
        }
    }

    // With an odd width or height the chroma planes are half the size rounded up; their last
    // column and row must reach the screen.
    void oddSizeShowsLastChromaColumnAndRow_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("9x7") << QSize(9, 7);
        QTest::newRow("33x17") << QSize(33, 17);
        QTest::newRow("odd width only") << QSize(15, 16);
        QTest::newRow("odd height only") << QSize(16, 15);
    }

    void oddSizeShowsLastChromaColumnAndRow()
    {
        QFETCH(QSize, frameSize);
        RendererWindow w(QSize(frameSize.width() * 10, frameSize.height() * 10));
        QVERIFY(w.show());

        // Grey everywhere, with a reddish tint in the last chroma column and row only.
        YuvTestFrame frame(frameSize);
        frame.fillUniform(midGrey);
        const int lastCol = frame.chroma.width() - 1;
        const int lastRow = frame.chroma.height() - 1;
        for (int row = 0; row < frame.chroma.height(); ++row) {
            for (int col = 0; col < frame.chroma.width(); ++col) {
                if (col == lastCol || row == lastRow) {
                    frame.u[row * frame.lineSizeU + col] = char(barRed.u);
                    frame.v[row * frame.lineSizeV + col] = char(barRed.v);
                }
            }
        }
        w.upload(frame);

        const QColor tinted(255, 74, 74);
        VERIFY_COLOUR(w.colourAt(0.999, 0.3), tinted);
        VERIFY_COLOUR(w.colourAt(0.3, 0.999), tinted);
        VERIFY_COLOUR(w.colourAt(0.999, 0.999), tinted);
        VERIFY_COLOUR(w.colourAt(0.0, 0.0), grey);
    }

    // After a white frame, a frame whose sampled bytes are all zero is not uploaded (it is a
    // buffer that was never written); one non-zero sampled byte anywhere makes it a real frame.
    void blankFrameIsSkipped_data()
    {
        QTest::addColumn<char>("plane");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("uploaded");

        // 64x48: luma samples every 65 bytes, chroma samples every 33 bytes.
        QTest::newRow("all zero") << 'Y' << -1 << false;
        QTest::newRow("luma sample set") << 'Y' << 65 * 40 << true;
        QTest::newRow("first luma byte set") << 'Y' << 0 << true;
        QTest::newRow("chroma U sample set") << 'U' << 33 * 23 << true;
        QTest::newRow("chroma V sample set") << 'V' << 33 * 5 << true;
        QTest::newRow("luma byte between samples set") << 'Y' << 1 << false;
        QTest::newRow("chroma byte between samples set") << 'U' << 34 << false;
    }

    void blankFrameIsSkipped()
    {
        QFETCH(char, plane);
        QFETCH(int, offset);
        QFETCH(bool, uploaded);

        const QSize frameSize(64, 48);
        RendererWindow w;
        QVERIFY(w.show());
        YuvTestFrame whiteFrame(frameSize);
        whiteFrame.fillUniform(lumaWhite);
        w.upload(whiteFrame);
        VERIFY_COLOUR(w.colourAt(0.5, 0.5), white);

        YuvTestFrame zeroFrame(frameSize);
        if (offset >= 0) {
            QByteArray &bytes = plane == 'Y' ? zeroFrame.y
                : plane == 'U'               ? zeroFrame.u
                                             : zeroFrame.v;
            bytes[offset] = char(1);
        }
        w.upload(zeroFrame);
        // A single changed byte does not show at the centre; the rest of the frame does.
        VERIFY_COLOUR(w.colourAt(0.25, 0.75), uploaded ? allZero : white);
    }

    // The first frame after a size change: a blank one leaves the widget black.
    void firstFrameAfterSizeChange_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<int>("firstLumaByte");
        QTest::addColumn<int>("chromaBytes");
        QTest::addColumn<QColor>("expected");

        QTest::newRow("blank frame") << QSize(48, 64) << 0 << 0 << black;
        QTest::newRow("1x1, zero luma, chroma not looked at") << QSize(1, 1) << 0 << 255 << black;
        QTest::newRow("1x1, white luma") << QSize(1, 1) << 235 << 128 << white;
    }

    void firstFrameAfterSizeChange()
    {
        QFETCH(QSize, frameSize);
        QFETCH(int, firstLumaByte);
        QFETCH(int, chromaBytes);
        QFETCH(QColor, expected);

        RendererWindow w;
        QVERIFY(w.show());
        YuvTestFrame before(QSize(32, 32));
        before.fillUniform(barBlue);
        w.upload(before);
        VERIFY_COLOUR(w.colourAt(0.5, 0.5), blue);

        YuvTestFrame frame(frameSize);
        frame.u.fill(char(chromaBytes));
        frame.v.fill(char(chromaBytes));
        frame.y[0] = char(firstLumaByte);
        w.upload(frame);
        QCOMPARE(w.renderer->frameSize(), frameSize);
        VERIFY_COLOUR(w.colourAt(0.5, 0.5), expected);
    }

    void sameSizeAgainKeepsTexturesAndPicture()
    {
        RendererWindow w;
        QVERIFY(w.show());
        YuvTestFrame frame(QSize(40, 30));
        frame.fillUniform(barGreen);
        w.upload(frame);
        QCOMPARE(MessageCapture::count(QtDebugMsg, QStringLiteral("framesize")), 1);

        // Recreating the textures would turn the widget black until the next frame.
        w.renderer->setFrameSize(QSize(40, 30));
        w.renderer->setFrameSize(QSize(40, 30));
        QCOMPARE(MessageCapture::count(QtDebugMsg, QStringLiteral("framesize")), 1);
        VERIFY_COLOUR(w.colourAt(0.5, 0.5), green);
    }

    // Frames are dropped while there are no textures; the next setFrameSize makes them.
    void framesWithoutTexturesAreDropped_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("empty size") << QStringLiteral("empty");
        QTest::newRow("widget never shown") << QStringLiteral("hidden");
        QTest::newRow("textures released") << QStringLiteral("released");
        QTest::newRow("line shorter than the picture") << QStringLiteral("short line");
    }

    void framesWithoutTexturesAreDropped()
    {
        QFETCH(QString, cause);
        const QSize frameSize(32, 24);
        YuvTestFrame redFrame(frameSize);
        redFrame.fillUniform(barRed);
        YuvTestFrame whiteFrame(frameSize);
        whiteFrame.fillUniform(lumaWhite);

        RendererWindow w;
        if (cause != QLatin1String("hidden"))
            QVERIFY(w.show());

        if (cause == QLatin1String("empty")) {
            w.renderer->setFrameSize(QSize(0, 24));
            QCOMPARE(w.renderer->frameSize(), QSize(0, 24));
        } else if (cause == QLatin1String("hidden")) {
            w.renderer->setFrameSize(frameSize);
            QCOMPARE(w.renderer->frameSize(), frameSize);
        } else if (cause == QLatin1String("released")) {
            w.upload(whiteFrame);
            VERIFY_COLOUR(w.colourAt(0.5, 0.5), white);
            w.renderer->releaseTextures();
        } else {
            w.renderer->setFrameSize(frameSize);
        }
        const int lineSizeY =
            cause == QLatin1String("short line") ? frameSize.width() - 1 : redFrame.lineSizeY;
        w.renderer->uploadFrame(redFrame.dataY(), redFrame.dataU(), redFrame.dataV(), lineSizeY,
                                redFrame.lineSizeU, redFrame.lineSizeV);
        if (cause == QLatin1String("hidden"))
            QVERIFY(w.show());
        VERIFY_COLOUR(w.colourAt(0.5, 0.5), black);

        w.upload(whiteFrame);
        VERIFY_COLOUR(w.colourAt(0.5, 0.5), white);
    }

    // Every renderer of a window shares one program; it lives while any renderer holds it.
    void renderersShareOneProgram()
    {
        constexpr int rendererCount = 12;
        constexpr int columns = 4;
        auto window = std::make_unique<QWidget>();
        auto *grid = new QGridLayout(window.get());
        QList<QPointer<QYUVOpenGLWidget>> renderers;
        for (int i = 0; i < rendererCount; ++i) {
            auto *renderer = new QYUVOpenGLWidget(window.get());
            renderer->setFixedSize(64, 64);
            grid->addWidget(renderer, i / columns, i % columns);
            renderers.append(renderer);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QPointer<const QOpenGLShaderProgram> program = renderers.first()->shaderProgram();
        QVERIFY(program);
        for (const auto &renderer : renderers)
            QCOMPARE(renderer->shaderProgram(), program.data());
        QOpenGLContextGroup *group = renderers.first()->context()->shareGroup();
        int caches = 0;
        for (QObject *child : group->children())
            caches += dynamic_cast<YuvProgramCache *>(child) ? 1 : 0;
        QCOMPARE(caches, 1);

        // Destroying one leaves the others drawing with the same program.
        delete renderers.takeFirst();
        QVERIFY(program);
        YuvTestFrame frame(QSize(16, 16));
        frame.fillUniform(barGreen);
        QYUVOpenGLWidget *survivor = renderers.last();
        survivor->setFrameSize(frame.size);
        survivor->uploadFrame(frame.dataY(), frame.dataU(), frame.dataV(), frame.lineSizeY,
                              frame.lineSizeU, frame.lineSizeV);
        const QImage image = survivor->grabFramebuffer();
        VERIFY_COLOUR(image.pixelColor(image.width() / 2, image.height() / 2), green);

        // Once the last holder is gone the program goes; the next renderer builds a new one.
        window.reset();
        QVERIFY(!program);
        RendererWindow next;
        QVERIFY(next.show());
        QVERIFY(next.renderer->shaderProgram());
        QVERIFY(next.renderer->shaderProgram()->isLinked());
    }
};

QTEST_MAIN(TestYuvRenderer)
#include "tst_yuvrenderer.moc"
