#include "views/qyuvopenglwidget.h"

#include "views/repaintclock.h"
#include "views/viewslog.h"
#include "views/yuvprogramcache.h"
#include "views/yuvshaders.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>

#include <algorithm>

// Not in the OpenGL ES 2.0 headers; ES 3.0 and desktop GL know it.
#ifndef GL_UNPACK_ROW_LENGTH
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif

namespace {

constexpr int minimumSidePx = 50;

enum Plane { PlaneY = 0, PlaneU = 1, PlaneV = 2, PlaneCount = 3 };

// A full-viewport quad as a triangle strip: positions (x, y, z), then texture coordinates
// (s, t) in the same vertex order; t = 0 (the first line of each plane) is at the top.
constexpr GLfloat quadVertices[] = {
    -1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f,
    1.0f,  0.0f,  0.0f, 1.0f, 1.0f,  1.0f, 0.0f,  0.0f, 1.0f, 0.0f,
};
constexpr int vertexCount = 4;
constexpr int positionComponents = 3;
constexpr int texCoordComponents = 2;
constexpr int texCoordOffsetBytes = vertexCount * positionComponents * sizeof(GLfloat);
static_assert(sizeof(quadVertices) == 80, "four positions and four texture coordinates");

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

QSize QYUVOpenGLWidget::chromaSize() const
{
    return QSize((m_frameSize.width() + 1) / 2, (m_frameSize.height() + 1) / 2);
}

void QYUVOpenGLWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);

    m_vertexBuffer.create();
    m_vertexBuffer.bind();
    m_vertexBuffer.allocate(quadVertices, sizeof(quadVertices));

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
    m_program->setAttributeBuffer("vertexIn", GL_FLOAT, 0, positionComponents,
                                  positionComponents * sizeof(GLfloat));
    m_program->enableAttributeArray("vertexIn");
    m_program->setAttributeBuffer("textureIn", GL_FLOAT, texCoordOffsetBytes, texCoordComponents,
                                  texCoordComponents * sizeof(GLfloat));
    m_program->enableAttributeArray("textureIn");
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

    for (int plane = PlaneY; plane < PlaneCount; ++plane) {
        glActiveTexture(GL_TEXTURE0 + plane);
        glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount);
    glActiveTexture(GL_TEXTURE0);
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
    const QSize sizes[PlaneCount] = {m_frameSize, chromaSize(), chromaSize()};
    for (int plane = PlaneY; plane < PlaneCount; ++plane) {
        glGenTextures(1, &m_textures[plane]);
        glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, sizes[plane].width(), sizes[plane].height(), 0,
                     GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    }
    m_texturesReady = true;
    ++m_textureAllocations;
}

void QYUVOpenGLWidget::deleteTextures()
{
    if (QOpenGLFunctions::isInitialized(QOpenGLFunctions::d_ptr))
        glDeleteTextures(PlaneCount, m_textures);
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

bool QYUVOpenGLWidget::looksBlank(const uchar *dataY, const uchar *dataU, const uchar *dataV) const
{
    // A sparse walk roughly along the diagonal: the offsets follow the width, not the line
    // size, so they always stay inside the planes.
    const int w = m_frameSize.width();
    const int h = m_frameSize.height();
    const qsizetype lumaStep = qsizetype(w) + 1;
    for (int k = 0; k < std::min(w, h); ++k) {
        if (dataY[k * lumaStep] != 0)
            return false;
    }
    const int n = std::min(w / 2, h / 2);
    const qsizetype chromaStep = qsizetype(w / 2) + 1;
    for (const uchar *chroma : {dataU, dataV}) {
        for (int k = 0; k < n; ++k) {
            if (chroma[k * chromaStep] != 0)
                return false;
        }
    }
    return true;
}

void QYUVOpenGLWidget::uploadFrame(const uchar *dataY, const uchar *dataU, const uchar *dataV,
                                   int lineSizeY, int lineSizeU, int lineSizeV)
{
    if (!m_texturesReady)
        return;
    // A line shorter than its plane would make GL read past the caller's buffer.
    const QSize chroma = chromaSize();
    if (!dataY || !dataU || !dataV || lineSizeY < m_frameSize.width() || lineSizeU < chroma.width()
        || lineSizeV < chroma.width())
        return;
    if (looksBlank(dataY, dataU, dataV))
        return;

    makeCurrent();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uploadPlane(m_textures[PlaneY], m_frameSize, dataY, lineSizeY);
    uploadPlane(m_textures[PlaneU], chroma, dataU, lineSizeU);
    uploadPlane(m_textures[PlaneV], chroma, dataV, lineSizeV);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    doneCurrent();

    m_frameUploaded = true;
    repaintPicture();
}

void QYUVOpenGLWidget::uploadPlane(GLuint texture, const QSize &planeSize, const uchar *data,
                                   int lineSize)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, lineSize);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, planeSize.width(), planeSize.height(), GL_LUMINANCE,
                    GL_UNSIGNED_BYTE, data);
}
