#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSharedPointer>
#include <QSize>

#include "views/videopicture.h"

class QOpenGLShaderProgram;

// Draws one decoded phone frame, planar YUV 4:2:0, filling the widget. The three planes go
// into three single-channel textures and the GPU converts them to RGB; every widget of an
// OpenGL share group draws with the same shader program (YuvProgramCache).
//
// Use from the GUI thread: setFrameSize() with the size of the coming frame, then
// uploadFrame() with its planes. The planes are read during the call only. Frames arriving
// before the widget has a GL context (never shown), with an empty size or after
// releaseTextures() are dropped; the next setFrameSize() makes the textures again.
class QYUVOpenGLWidget : public QOpenGLWidget, public VideoPicture, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit QYUVOpenGLWidget(QWidget *parent = nullptr);
    ~QYUVOpenGLWidget() override;

    // The current size: the widget follows whatever its container gives it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Records the size of the coming frames; (re)creates the textures when the size changed or
    // they do not exist yet. A new size shows black until its first non-blank frame.
    void setFrameSize(const QSize &size) override;
    // The last recorded frame size; (-1, -1) before the first.
    const QSize &frameSize() const override;

    // Uploads one frame of the recorded size and schedules a repaint. Y is width x height
    // bytes, U and V are each half the size rounded up; a plane's rows lie lineSize bytes
    // apart (padding allowed). A frame whose sampled bytes are all zero (a buffer that was never
    // written) is skipped, as is one with a missing plane or a line shorter than its plane.
    void uploadFrame(const uchar *dataY, const uchar *dataU, const uchar *dataV, int lineSizeY,
                     int lineSizeU, int lineSizeV) override;

    // Frees the textures (the widget shows black); the next setFrameSize() recreates them.
    void releaseTextures() override;
    // Paced: a new picture repaints with the other paced widgets' at most once per
    // RepaintClock period (the wall's cards), instead of in the next event-loop turn.
    void setRepaintPaced(bool paced) { m_repaintPaced = paced; }

    // Forgets the shown picture (the widget shows black) but keeps the textures, so that the
    // next picture of the same size needs no new ones (a card re-pointed at another phone).
    void clearPicture() override;
    // Whether a picture went into the current textures since they were made or cleared.
    bool hasPicture() const override { return m_frameUploaded; }

    // How many times this widget made its textures (a size change or the first frame after
    // releaseTextures()).
    int textureAllocations() const override { return m_textureAllocations; }

    // The program this widget draws with; null before its context was initialised or when the
    // program could not be built.
    const QOpenGLShaderProgram *shaderProgram() const;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    // Renders only when the picture, the size or the framebuffer changed: Qt also sends paint
    // events when the area under the widget is repainted (the wall scrolls, the card recolours),
    // and then the framebuffer still holds the right picture and is composed as it is.
    void paintEvent(QPaintEvent *event) override;

private:
    void setupProgram();
    // The framebuffer no longer shows the picture: render it again at the next repaint.
    void repaintPicture();
    void createTextures();
    void deleteTextures();

    QSize m_frameSize {-1, -1};
    bool m_texturesReady = false;
    bool m_frameUploaded = false;
    QOpenGLBuffer m_vertexBuffer {QOpenGLBuffer::VertexBuffer};
    QSharedPointer<QOpenGLShaderProgram> m_program;
    GLuint m_textures[3] = {0, 0, 0}; // Y, U, V
    int m_textureAllocations = 0;
    // What the framebuffer shows is out of date.
    bool m_renderPending = true;
    bool m_repaintPaced = false;
    GLuint m_renderedFramebuffer = 0;
    QSize m_renderedSize;
};
