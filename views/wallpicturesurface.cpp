#include "views/wallpicturesurface.h"

#include "views/videoview.h"
#include "views/viewslog.h"
#include "views/yuvprogramcache.h"
#include "views/yuvshaders.h"
#include "views/yuvtextures.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <utility>

static_assert(WallPictureSurface::kRepaintPeriodMs == VideoView::kFrameIntervalMs,
              "one render per card frame");

namespace {

constexpr int minimumAreaSidePx = 50;

bool isPlaceEvent(QEvent::Type type)
{
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show
        || type == QEvent::Hide;
}

} // namespace

// --- The surface ---------------------------------------------------------------------------

WallPictureSurface::WallPictureSurface(QScrollArea *area)
    : QOpenGLWidget(area ? area->viewport() : nullptr)
    , m_content(area ? area->widget() : nullptr)
{
    setObjectName(QStringLiteral("wallPictureSurface"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, this, [this] { update(); });
    if (QWidget *viewport = parentWidget()) {
        setGeometry(viewport->rect());
        viewport->installEventFilter(this);
    }
    if (m_content) {
        seeThrough(m_content);
        m_content->installEventFilter(this);
    }
    lower();
    show();
}

void WallPictureSurface::seeThrough(QWidget *content)
{
    // The scroll area fills its widget, and a style sheet may paint it: either would cover the
    // surface. The surface paints the content's background itself, around the pictures.
    content->setAutoFillBackground(false);
    content->setAttribute(Qt::WA_NoSystemBackground);
}

WallPictureSurface::~WallPictureSurface()
{
    makeCurrent();
    for (Picture &picture : m_pictures)
        deleteTextures(picture);
    m_vertexBuffer.destroy();
    m_program.reset();
    doneCurrent();
}

int WallPictureSurface::texturedAreaCount() const
{
    return int(std::count_if(m_pictures.cbegin(), m_pictures.cend(), [](const Picture &picture) {
        return !picture.textureSize.isEmpty();
    }));
}

void WallPictureSurface::initializeGL()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);
    m_vertexBuffer.create();
    m_vertexBuffer.bind();
    m_vertexBuffer.allocate(YuvTextures::quadData(), YuvTextures::quadBytes());

    const QString &vertexSource = YuvShaders::vertexSource();
    const QString &fragmentSource = YuvShaders::fragmentSource(context()->isOpenGLES());
    m_program =
        YuvProgramCache::acquire(vertexSource, fragmentSource, [&](QOpenGLShaderProgram &program) {
            return YuvShaders::build(program, vertexSource, fragmentSource);
        });
    if (m_program) {
        // The attribute arrays are state of this context, read from the bound buffer.
        m_program->bind();
        YuvTextures::setQuadAttributes(*m_program);
    }
    m_renderPending = true;
}

void WallPictureSurface::paintEvent(QPaintEvent *event)
{
    if (!m_renderPending && m_renderedSize == size()
        && m_renderedFramebuffer == defaultFramebufferObject()) {
        return;
    }
    QOpenGLWidget::paintEvent(event);
}

void WallPictureSurface::paintGL()
{
    // The framebuffer keeps what the last render drew (partial updates): a render after new
    // pictures only redraws their areas, one after a move or a scroll redraws everything.
    const bool full = m_fullRender || m_renderedFramebuffer != defaultFramebufferObject()
        || m_renderedSize != size();
    m_renderPending = false;
    m_fullRender = false;
    m_sinceRender.start();
    m_renderedFramebuffer = defaultFramebufferObject();
    m_renderedSize = size();
    m_drawnAreas = 0;
    const QSet<const WallPictureArea *> changed = std::exchange(m_changed, {});

    const qreal ratio = devicePixelRatioF();
    const int framebufferWidth = int(std::lround(width() * ratio));
    const int framebufferHeight = int(std::lround(height() * ratio));
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    if (full) {
        // Around the pictures: the background the content no longer paints.
        const QWidget *behind = m_content ? m_content.data() : parentWidget();
        const QColor gap = behind ? behind->palette().color(behind->backgroundRole())
                                  : palette().color(QPalette::Window);
        glClearColor(float(gap.redF()), float(gap.greenF()), float(gap.blueF()), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!m_program || !m_program->bind())
        return;

    if (full) {
        for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it)
            drawPicture(it.key(), it.value(), ratio);
    } else {
        for (const WallPictureArea *area : changed) {
            auto it = m_pictures.constFind(area);
            if (it != m_pictures.cend())
                drawPicture(area, it.value(), ratio);
        }
    }
    glViewport(0, 0, framebufferWidth, framebufferHeight);
}

void WallPictureSurface::drawPicture(const WallPictureArea *area, const Picture &picture,
                                     qreal ratio)
{
    const QRect place = placeOf(area);
    if (place.isEmpty() || !place.intersects(rect()))
        return;
    const QRect device(int(std::lround(place.x() * ratio)),
                       int(std::lround((height() - place.y() - place.height()) * ratio)),
                       int(std::lround(place.width() * ratio)),
                       int(std::lround(place.height() * ratio)));
    // The viewport clips what lies outside the framebuffer.
    glViewport(device.x(), device.y(), device.width(), device.height());
    if (!picture.uploaded || picture.textureSize.isEmpty()) {
        // Black where the area has no picture, as a card's own renderer shows it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(device.x(), device.y(), device.width(), device.height());
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    YuvTextures::draw(*this, picture.textures);
    ++m_drawnAreas;
}

QRect WallPictureSurface::placeOf(const WallPictureArea *area) const
{
    if (!area || !area->isVisible() || area->window() != window())
        return QRect();
    const QPoint inWindow = area->mapTo(area->window(), QPoint(0, 0));
    return QRect(mapFrom(window(), inWindow), area->size());
}

bool WallPictureSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (watched == m_content
               && (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish
                   || event->type() == QEvent::PaletteChange)) {
        seeThrough(m_content);
        placesChanged();
    } else if (isPlaceEvent(event->type())) {
        placesChanged();
    }
    return QOpenGLWidget::eventFilter(watched, event);
}

void WallPictureSurface::addArea(WallPictureArea *area)
{
    m_pictures.insert(area, Picture());
    // The area's place follows its own moves, its card's and the scrolled content's.
    for (QWidget *widget = area; widget && widget != parentWidget();
         widget = widget->parentWidget())
        widget->installEventFilter(this);
}

void WallPictureSurface::removeArea(WallPictureArea *area)
{
    auto it = m_pictures.find(area);
    if (it == m_pictures.end())
        return;
    if (!it->textureSize.isEmpty() && isValid()) {
        makeCurrent();
        deleteTextures(*it);
    }
    m_pictures.erase(it);
    m_changed.remove(area);
    placesChanged();
}

const WallPictureSurface::Picture *WallPictureSurface::picture(const WallPictureArea *area) const
{
    auto it = m_pictures.constFind(area);
    return it == m_pictures.cend() ? nullptr : &it.value();
}

void WallPictureSurface::setFrameSize(WallPictureArea *area, const QSize &size)
{
    auto it = m_pictures.find(area);
    if (it == m_pictures.end() || size == it->frameSize)
        return;
    qCDebug(lcViews) << "wall picture size" << size;
    it->frameSize = size;
    if (it->uploaded && size != it->textureSize) {
        it->uploaded = false;
        picturesChanged(area);
    }
}

void WallPictureSurface::uploadFrame(WallPictureArea *area, const uchar *dataY, const uchar *dataU,
                                     const uchar *dataV, int lineSizeY, int lineSizeU,
                                     int lineSizeV)
{
    auto it = m_pictures.find(area);
    if (it == m_pictures.end() || !isValid())
        return;
    Picture &picture = *it;
    const QSize size = picture.frameSize;
    if (size.isEmpty()
        || !YuvTextures::planesFit(size, dataY, dataU, dataV, lineSizeY, lineSizeU, lineSizeV)
        || YuvTextures::looksBlank(size, dataY, dataU, dataV))
        return;

    // The surface's one context stays current: no flush here, only with the next render.
    makeCurrent();
    if (picture.textureSize != size) {
        deleteTextures(picture);
        YuvTextures::create(*this, picture.textures, size);
        picture.textureSize = size;
        ++picture.allocations;
        ++m_textureAllocations;
    }
    YuvTextures::upload(*this, picture.textures, size, dataY, dataU, dataV, lineSizeY, lineSizeU,
                        lineSizeV);
    picture.uploaded = true;
    ++area->m_uploadedFrames;
    picturesChanged(area);
}

void WallPictureSurface::releaseTextures(WallPictureArea *area)
{
    auto it = m_pictures.find(area);
    if (it == m_pictures.end() || it->textureSize.isEmpty())
        return;
    if (isValid()) {
        makeCurrent();
        deleteTextures(*it);
    }
    it->uploaded = false;
    it->textureSize = QSize();
    pictureGone(area);
}

void WallPictureSurface::clearPicture(WallPictureArea *area)
{
    auto it = m_pictures.find(area);
    if (it == m_pictures.end() || !it->uploaded)
        return;
    it->uploaded = false;
    pictureGone(area);
}

void WallPictureSurface::deleteTextures(Picture &picture)
{
    if (QOpenGLFunctions::isInitialized(QOpenGLFunctions::d_ptr) && picture.textures[0] != 0)
        glDeleteTextures(YuvTextures::PlaneCount, picture.textures);
    std::fill(std::begin(picture.textures), std::end(picture.textures), 0u);
    picture.textureSize = QSize();
}

void WallPictureSurface::placesChanged()
{
    m_renderPending = true;
    m_fullRender = true;
    update();
}

void WallPictureSurface::picturesChanged(const WallPictureArea *area)
{
    m_renderPending = true;
    m_changed.insert(area);
    if (m_pace.isActive())
        return;
    const qint64 sinceMs = m_sinceRender.isValid() ? m_sinceRender.elapsed() : kRepaintPeriodMs;
    m_pace.start(int(std::max<qint64>(0, kRepaintPeriodMs - sinceMs)));
}

void WallPictureSurface::pictureGone(const WallPictureArea *area)
{
    // At once: an old phone's picture never shows under a new binding.
    m_renderPending = true;
    m_changed.insert(area);
    update();
}

// --- A card's area -------------------------------------------------------------------------

WallPictureArea::WallPictureArea(WallPictureSurface *surface, QWidget *parent)
    : QWidget(parent)
    , m_surface(surface)
{
    setObjectName(QStringLiteral("wallPictureArea"));
    // Paints nothing, so the surface below shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    if (m_surface)
        m_surface->addArea(this);
}

WallPictureArea::~WallPictureArea()
{
    if (m_surface)
        m_surface->removeArea(this);
}

void WallPictureArea::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
}

QSize WallPictureArea::sizeHint() const
{
    return size();
}

QSize WallPictureArea::minimumSizeHint() const
{
    return QSize(minimumAreaSidePx, minimumAreaSidePx);
}

void WallPictureArea::setFrameSize(const QSize &size)
{
    m_frameSize = size;
    if (m_surface)
        m_surface->setFrameSize(this, size);
}

const QSize &WallPictureArea::frameSize() const
{
    return m_frameSize;
}

void WallPictureArea::uploadFrame(const uchar *dataY, const uchar *dataU, const uchar *dataV,
                                  int lineSizeY, int lineSizeU, int lineSizeV)
{
    if (m_surface)
        m_surface->uploadFrame(this, dataY, dataU, dataV, lineSizeY, lineSizeU, lineSizeV);
}

void WallPictureArea::releaseTextures()
{
    if (m_surface)
        m_surface->releaseTextures(this);
}

void WallPictureArea::clearPicture()
{
    if (m_surface)
        m_surface->clearPicture(this);
}

bool WallPictureArea::hasPicture() const
{
    const WallPictureSurface::Picture *picture = m_surface ? m_surface->picture(this) : nullptr;
    return picture && picture->uploaded;
}

int WallPictureArea::textureAllocations() const
{
    const WallPictureSurface::Picture *picture = m_surface ? m_surface->picture(this) : nullptr;
    return picture ? picture->allocations : 0;
}
