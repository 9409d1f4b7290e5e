#include "messagecapture.h"

#include "views/openglsetup.h"
#include "views/yuvprogramcache.h"
#include "views/yuvshaders.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// One context with a surface to make it current on.
struct GlContext
{
    explicit GlContext(QOpenGLContext *shareWith = nullptr,
                       QSurfaceFormat format = QSurfaceFormat::defaultFormat())
    {
        context.setFormat(format);
        context.setShareContext(shareWith);
        created = context.create();
        surface.setFormat(context.format());
        surface.create();
    }

    bool makeCurrent() { return created && context.makeCurrent(&surface); }

    QOffscreenSurface surface;
    QOpenGLContext context;
    bool created = false;
};

// A builder that counts its runs and builds the renderer's real program.
struct CountingBuilder
{
    QSharedPointer<QOpenGLShaderProgram> acquire(const QString &vertex, const QString &fragment)
    {
        return YuvProgramCache::acquire(vertex, fragment, [=](QOpenGLShaderProgram &program) {
            ++runs;
            return YuvShaders::build(program, vertex, fragment);
        });
    }

    QSharedPointer<QOpenGLShaderProgram> acquire()
    {
        return acquire(YuvShaders::vertexSource(), YuvShaders::fragmentSource(false));
    }

    int runs = 0;
};

const QString brokenFragment = QStringLiteral("void main(void) { gl_FragColor = nonsense; }\n");

} // namespace

class TestYuvProgramCache : public QObject
{
    Q_OBJECT

public:
    static void initMain() { applyRendererOpenGLSetup(); }

private Q_SLOTS:
    void initTestCase() { MessageCapture::install(); }

    void init() { MessageCapture::clear(); }

    void cleanup()
    {
        if (QOpenGLContext *current = QOpenGLContext::currentContext())
            current->doneCurrent();
    }

    void refusesWithoutUsableContext_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("no current context") << QStringLiteral("none");
        QTest::newRow("called from another thread") << QStringLiteral("thread");
        QTest::newRow("share group of another thread") << QStringLiteral("group");
    }

    void refusesWithoutUsableContext()
    {
        QFETCH(QString, situation);
        int runs = 0;
        const auto builder = [&runs](QOpenGLShaderProgram &) { return ++runs > 0; };
        const QString &vertex = YuvShaders::vertexSource();
        const QString &fragment = YuvShaders::fragmentSource(false);
        QSharedPointer<QOpenGLShaderProgram> program;

        QOffscreenSurface surface;
        surface.create();
        QThread *guiThread = QThread::currentThread();
        if (situation == QLatin1String("none")) {
            QVERIFY(!QOpenGLContext::currentContext());
            program = YuvProgramCache::acquire(vertex, fragment, builder);
        } else if (situation == QLatin1String("thread")) {
            // A context of a share group of the GUI thread, made current in a worker.
            QOpenGLContext context;
            QVERIFY(context.create());
            bool wasCurrent = false;
            std::unique_ptr<QThread> worker(QThread::create([&] {
                wasCurrent = context.makeCurrent(&surface);
                if (wasCurrent)
                    program = YuvProgramCache::acquire(vertex, fragment, builder);
                context.doneCurrent();
                context.moveToThread(guiThread);
            }));
            context.moveToThread(worker.get());
            worker->start();
            QVERIFY(worker->wait(30000));
            QVERIFY(wasCurrent);
        } else {
            // A context made in a worker, so its share group belongs to the worker, current here.
            std::unique_ptr<QOpenGLContext> context;
            std::unique_ptr<QThread> worker(QThread::create([&] {
                context = std::make_unique<QOpenGLContext>();
                context->create();
                context->moveToThread(guiThread);
            }));
            worker->start();
            QVERIFY(worker->wait(30000));
            QVERIFY(context && context->isValid());
            QVERIFY(context->makeCurrent(&surface));
            QVERIFY(context->shareGroup()->thread() != guiThread);
            program = YuvProgramCache::acquire(vertex, fragment, builder);
            context->doneCurrent();
        }
        QVERIFY(!program);
        QCOMPARE(runs, 0);
    }

    void oneProgramPerShareGroup()
    {
        GlContext first;
        GlContext sharing(&first.context);
        GlContext separate;
        CountingBuilder builder;

        QVERIFY(first.makeCurrent());
        const auto program = builder.acquire();
        QVERIFY(program);
        QVERIFY(program->isLinked());
        QCOMPARE(builder.acquire(), program);
        QCOMPARE(builder.runs, 1);

        QVERIFY(sharing.makeCurrent());
        QCOMPARE(sharing.context.shareGroup(), first.context.shareGroup());
        QCOMPARE(builder.acquire(), program);
        QCOMPARE(builder.runs, 1);

        QVERIFY(separate.makeCurrent());
        QVERIFY(separate.context.shareGroup() != first.context.shareGroup());
        const auto own = builder.acquire();
        QVERIFY(own);
        QVERIFY(own != program);
        QCOMPARE(builder.runs, 2);
    }

    // The cache never keeps a program alive, and it keeps the program of the last sources.
    void buildsAgainWhenProgramIsGoneOrSourcesDiffer()
    {
        GlContext gl;
        QVERIFY(gl.makeCurrent());
        CountingBuilder builder;
        const QString &vertex = YuvShaders::vertexSource();
        const QString plain = YuvShaders::fragmentSource(false);
        const QString variant = plain + QStringLiteral("// a variant\n");

        auto program = builder.acquire(vertex, plain);
        QVERIFY(program);
        QPointer<QOpenGLShaderProgram> watched = program.data();
        program.reset();
        QVERIFY(!watched);
        program = builder.acquire(vertex, plain);
        QVERIFY(program);
        QCOMPARE(builder.runs, 2);

        const auto other = builder.acquire(vertex, variant);
        QVERIFY(other);
        QVERIFY(other != program);
        QCOMPARE(builder.runs, 3);
        QCOMPARE(builder.acquire(vertex, variant), other);
        QCOMPARE(builder.runs, 3);
    }

    // A program that cannot be built is tried, and warned about, once per share group.
    void failedBuildIsTriedOnce_data()
    {
        QTest::addColumn<bool>("reportsSuccess");
        QTest::newRow("shader does not compile") << false;
        QTest::newRow("builder leaves the program unlinked") << true;
    }

    void failedBuildIsTriedOnce()
    {
        QFETCH(bool, reportsSuccess);
        GlContext gl;
        QVERIFY(gl.makeCurrent());
        int runs = 0;
        const auto builder = [&](QOpenGLShaderProgram &program) {
            ++runs;
            if (reportsSuccess)
                return true;
            return YuvShaders::build(program, YuvShaders::vertexSource(), brokenFragment);
        };

        for (int attempt = 0; attempt < 3; ++attempt)
            QVERIFY(!YuvProgramCache::acquire(YuvShaders::vertexSource(), brokenFragment, builder));
        QCOMPARE(runs, 1);
        QCOMPARE(
            MessageCapture::count(QtWarningMsg, QStringLiteral("Video shader creation failed")),
            reportsSuccess ? 0 : 1);

        // Sound sources are still built afterwards.
        CountingBuilder good;
        QVERIFY(good.acquire());
        QCOMPARE(good.runs, 1);
    }

    // The renderer's shaders build on desktop GL and on OpenGL ES, with the precision lines only
    // where the context is ES, whatever the application's OpenGL ES attribute says.
    void shadersBuildOnBothKindsOfContext_data()
    {
        QTest::addColumn<bool>("openGLES");
        QTest::newRow("desktop GL") << false;
        QTest::newRow("OpenGL ES") << true;
    }

    void shadersBuildOnBothKindsOfContext()
    {
        QFETCH(bool, openGLES);
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseOpenGLES));
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        if (openGLES)
            format.setRenderableType(QSurfaceFormat::OpenGLES);
        GlContext gl(nullptr, format);
        if (openGLES && !gl.created)
            QSKIP("this driver makes no OpenGL ES context");
        QVERIFY(gl.makeCurrent());
        QCOMPARE(gl.context.isOpenGLES(), openGLES);

        const QString &fragment = YuvShaders::fragmentSource(gl.context.isOpenGLES());
        QCOMPARE(fragment.startsWith(
                     QStringLiteral("precision mediump int;\nprecision mediump float;\n")),
                 openGLES);
        CountingBuilder builder;
        const auto program = builder.acquire(YuvShaders::vertexSource(), fragment);
        QVERIFY(program);
        for (const char *sampler : {"textureY", "textureU", "textureV"})
            QVERIFY2(program->uniformLocation(sampler) >= 0, sampler);
        QVERIFY(program->attributeLocation("vertexIn") >= 0);
        QVERIFY(program->attributeLocation("textureIn") >= 0);
        QCOMPARE(MessageCapture::count(QtWarningMsg, QStringLiteral("shader")), 0);
    }
};

QTEST_MAIN(TestYuvProgramCache)
#include "tst_yuvprogramcache.moc"
