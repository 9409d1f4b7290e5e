#include "views/qyuvopenglwidget.h"

#include "views/repaintclock.h"
#include "views/viewslog.h"
#include "views/yuvprogramcache.h"
#include "views/yuvshaders.h"
#include "views/yuvtextures.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>

#include <algorithm>

namespace {

constexpr int minimumSidePx = 50;

} // namespace

QYUVOpenGLWidget::QYUVOpenGLWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{ }

QYUVOpenGLWidget::~QYUVOpenGLWidget()
{
    makeCurrent();
    m_vertexBuffer.destroy();
    deleteTextures();
    m_texturesReady = false;
    m_frameUploaded = false;
    m_program.reset();
    doneCurrent();
}

QSize QYUVOpenGLWidget::sizeHint() const
{
    return size();
}

QSize QYUVOpenGLWidget::minimumSizeHint() const
{
    return QSize(minimumSidePx, minimumSidePx);
}

const QSize &QYUVOpenGLWidget::frameSize() const
{
    return m_frameSize;
}

const QOpenGLShaderProgram *QYUVOpenGLWidget::shaderProgram() const
{
    return m_program.data();
}

void QYUVOpenGLWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);

    m_vertexBuffer.create();
    m_vertexBuffer.bind();
    m_vertexBuffer.allocate(YuvTextures::quadData(), YuvTextures::quadBytes());

    setupProgram();

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_renderPending = true;
    qCDebug(lcViews) << "________________________initializeGl";
}

void QYUVOpenGLWidget::setupProgram()
{
    const QString &vertexSource = YuvShaders::vertexSource();
    const QString &fragmentSource = YuvShaders::fragmentSource(context()->isOpenGLES());
    m_program =
        YuvProgramCache::acquire(vertexSource, fragmentSource, [&](QOpenGLShaderProgram &program) {
            return YuvShaders::build(program, vertexSource, fragmentSource);
        });
    if (!m_program)
        return;

    // The attribute arrays are state of this widget's context, read from the bound buffer.
    m_program->bind();
    YuvTextures::setQuadAttributes(*m_program);
}

void QYUVOpenGLWidget::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
    m_renderPending = true;
}

void QYUVOpenGLWidget::paintEvent(QPaintEvent *event)
{
    if (!m_renderPending && m_renderedSize == size()
        && m_renderedFramebuffer == defaultFramebufferObject()) {
        return;
    }
    QOpenGLWidget::paintEvent(event);
}

void QYUVOpenGLWidget::paintGL()
{
    m_renderPending = false;
    m_renderedFramebuffer = defaultFramebufferObject();
    m_renderedSize = size();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!m_texturesReady || !m_frameUploaded)
        return;
    if (!m_program || !m_program->bind())
        return;

    YuvTextures::draw(*this, m_textures);
}

void QYUVOpenGLWidget::setFrameSize(const QSize &size)
{
    if (size == m_frameSize && m_texturesReady)
        return;
    qCDebug(lcViews) << "________________________framesize" << size;
    m_frameSize = size;
    if (!isValid() || size.isEmpty())
        return;

    makeCurrent();
    deleteTextures();
    m_texturesReady = false;
    m_frameUploaded = false;
    createTextures();
    doneCurrent();
    repaintPicture();
}

void QYUVOpenGLWidget::createTextures()
{
    YuvTextures::create(*this, m_textures, m_frameSize);
    m_texturesReady = true;
    ++m_textureAllocations;
}

void QYUVOpenGLWidget::deleteTextures()
{
    if (QOpenGLFunctions::isInitialized(QOpenGLFunctions::d_ptr))
        glDeleteTextures(YuvTextures::PlaneCount, m_textures);
    std::fill(std::begin(m_textures), std::end(m_textures), 0u);
}

void QYUVOpenGLWidget::releaseTextures()
{
    if (!m_texturesReady || !isValid())
        return;
    makeCurrent();
    deleteTextures();
    m_texturesReady = false;
    m_frameUploaded = false;
    doneCurrent();
    repaintPicture();
}

void QYUVOpenGLWidget::clearPicture()
{
    if (!m_frameUploaded)
        return;
    m_frameUploaded = false;
    repaintPicture();
}

void QYUVOpenGLWidget::repaintPicture()
{
    m_renderPending = true;
    if (m_repaintPaced)
        RepaintClock::instance()->requestRepaint(this);
    else
        update();
}

void QYUVOpenGLWidget::uploadFrame(const uchar *dataY, const uchar *dataU, const uchar *dataV,
                                   int lineSizeY, int lineSizeU, int lineSizeV)
{
    if (!m_texturesReady)
        return;
    if (!YuvTextures::planesFit(m_frameSize, dataY, dataU, dataV, lineSizeY, lineSizeU, lineSizeV)
        || YuvTextures::looksBlank(m_frameSize, dataY, dataU, dataV))
        return;

    makeCurrent();
    YuvTextures::upload(*this, m_textures, m_frameSize, dataY, dataU, dataV, lineSizeY, lineSizeU,
                        lineSizeV);
    doneCurrent();

    m_frameUploaded = true;
    repaintPicture();
}
