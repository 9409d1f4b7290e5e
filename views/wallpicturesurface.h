#pragma once

#include "views/videopicture.h"

#include <QElapsedTimer>
#include <QHash>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QSize>
#include <QTimer>

class QOpenGLShaderProgram;
class QScrollArea;
class WallPictureArea;

// Draws the pictures of every card of a wall in one OpenGL widget. It lies under the wall's
// scrolled content as the bottom child of the scroll area's viewport, fills the viewport and is
// not scrolled itself; each card's video area (a WallPictureArea) is a plain widget that paints
// nothing, the card leaves its rectangle unpainted and the content paints no background (the
// surface paints the content's background colour around the pictures), so the surface shows
// through there.
// One repaint renders every shown area's picture at that area's place, clipped to the viewport:
// one context and one composition for the whole wall, however many cards it shows. A new
// picture repaints paced (kRepaintPeriodMs); a move, resize, show or hide of an area or its card,
// or a scroll of the content, repaints in the same window repaint. GUI thread only.
class WallPictureSurface : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    // New pictures render together at most once per period: a wall card takes at most one
    // frame per period (VideoView::kFrameIntervalMs), so one render per period shows every
    // frame of every card, and the window composes once for all of them. Moves and scrolls
    // render at once.
    static constexpr int kRepaintPeriodMs = 100;

    // Becomes the bottom child of the area's viewport, at its size, under the area's widget
    // (set it first), which from now on paints no background of its own.
    explicit WallPictureSurface(QScrollArea *area);
    ~WallPictureSurface() override;

    // Textures made for all areas so far (tests and benchmarks).
    int textureAllocations() const { return m_textureAllocations; }
    // Areas holding textures now.
    int texturedAreaCount() const;
    // Areas drawn by the last render.
    int drawnAreaCount() const { return m_drawnAreas; }

protected:
    void initializeGL() override;
    void paintGL() override;
    // Renders only when a picture or a place changed: Qt also sends paint events when the area
    // under the surface is repainted, and then the framebuffer already shows the right thing.
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class WallPictureArea;
    struct Picture
    {
        QSize frameSize {-1, -1};
        // The size the textures were made for; empty while there are none.
        QSize textureSize;
        GLuint textures[3] = {0, 0, 0};
        bool uploaded = false;
        int allocations = 0;
    };

    void addArea(WallPictureArea *area);
    void removeArea(WallPictureArea *area);
    void setFrameSize(WallPictureArea *area, const QSize &size);
    void uploadFrame(WallPictureArea *area, const uchar *dataY, const uchar *dataU,
                     const uchar *dataV, int lineSizeY, int lineSizeU, int lineSizeV);
    void releaseTextures(WallPictureArea *area);
    void clearPicture(WallPictureArea *area);
    const Picture *picture(const WallPictureArea *area) const;

    void deleteTextures(Picture &picture);
    static void seeThrough(QWidget *content);
    // The pictures moved: render all at the next repaint of the window.
    void placesChanged();
    // The area's picture changed: render it with the repaint clock.
    void picturesChanged(const WallPictureArea *area);
    // The area's picture went: render it black at the next repaint of the window.
    void pictureGone(const WallPictureArea *area);
    void drawPicture(const WallPictureArea *area, const Picture &picture, qreal ratio);
    // The area's rectangle in the surface, in logical pixels; empty when it is not shown here.
    QRect placeOf(const WallPictureArea *area) const;

    QPointer<QWidget> m_content;
    QHash<const WallPictureArea *, Picture> m_pictures;
    QOpenGLBuffer m_vertexBuffer {QOpenGLBuffer::VertexBuffer};
    QSharedPointer<QOpenGLShaderProgram> m_program;
    int m_textureAllocations = 0;
    int m_drawnAreas = 0;
    bool m_renderPending = true;
    bool m_fullRender = true;
    QSet<const WallPictureArea *> m_changed;
    QTimer m_pace;
    QElapsedTimer m_sinceRender;
    GLuint m_renderedFramebuffer = 0;
    QSize m_renderedSize;
};

// A card's video area drawn by a WallPictureSurface: a plain widget of the video's geometry that
// takes the card's input as the card's own renderer did and paints nothing.
class WallPictureArea : public QWidget, public VideoPicture
{
    Q_OBJECT
    friend class WallPictureSurface;

public:
    WallPictureArea(WallPictureSurface *surface, QWidget *parent);
    ~WallPictureArea() override;

    void setFrameSize(const QSize &size) override;
    const QSize &frameSize() const override;
    void uploadFrame(const uchar *dataY, const uchar *dataU, const uchar *dataV, int lineSizeY,
                     int lineSizeU, int lineSizeV) override;
    void releaseTextures() override;
    void clearPicture() override;
    bool hasPicture() const override;
    int textureAllocations() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    WallPictureSurface *surface() const { return m_surface; }
    // Pictures that went into the textures (tests).
    int uploadedFrames() const { return m_uploadedFrames; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<WallPictureSurface> m_surface;
    QSize m_frameSize {-1, -1};
    int m_uploadedFrames = 0;
};
