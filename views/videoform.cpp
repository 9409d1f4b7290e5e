#include "views/videoform.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "views/keepratiowidget.h"
#include "views/mousetap.h"
#include "views/qyuvopenglwidget.h"
#include "views/toolform.h"
#include "views/viewslog.h"
#include "widgets/vxinputs.h"
#include "widgets/vxwincontrol.h"
#include "widgets/winbuttons.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDebug>
#include <QDragEnterEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

const QString castHeaderKey = QStringLiteral("form_indep");
const QString logoPath = QStringLiteral(":/image/tray/logo.png");
const QRect fallbackAvailable(0, 0, 1280, 800);

// The top-left corner that centres a window of this size on the area: one as large as the area
// lies exactly on it.
QPoint centredOn(const QRect &area, const QSize &size)
{
    return QPoint(area.x() + (area.width() - size.width()) / 2,
                  area.y() + (area.height() - size.height()) / 2);
}

constexpr int titleBarDefaultWidth = 700;
constexpr int titleBarDefaultHeight = 500;
constexpr int fpsFontPoints = 15;
constexpr int fpsFontWeight = 50;
const QPoint fpsPosition(5, 15);
constexpr int fpsMinWidthPx = 100;
constexpr int logoSidePx = 40;
constexpr int badgeLeadingSpacingPx = 8;
constexpr int badgeTrailingSpacingPx = 6;
// Title fitting: the fixed share of the bar, the free width below which the text is left to
// clip, and the width the elided name keeps at least.
constexpr int titleUsedBasePx = 14;
constexpr int titleSlackPx = 8;
constexpr int titleMinFreePx = 40;
constexpr int titleElideSlackPx = 28;
constexpr int titleMinElidePx = 24;

const char badgeSheet[] = "QLabel { color:%1; background:%2; border:0; border-radius:4px; "
                          "padding:0 4px; margin:0; font-weight:normal; }";

CursorCaptureOwner &captureOwner()
{
    return WinMouseTap::instance()->captureOwner();
}

} // namespace

const QString VideoForm::placementKey = QStringLiteral("independentForm");
const QString VideoForm::userMovedKey = QStringLiteral("independentForm_userMoved");

// The window's form: its two layouts, the title bar and the frame that holds the picture.
struct VideoFormUi
{
    QVBoxLayout *verticalLayout = nullptr;
    WinButtons *widget_btns = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    KeepRatioWidget *keepRatioWidget = nullptr;

    void setupUi(QWidget *form)
    {
        form->setObjectName(QStringLiteral("videoForm"));
        form->resize(VideoForm::initialWidthPx, VideoForm::initialHeightPx);
        form->setAcceptDrops(true);
        form->setAutoFillBackground(false);
        form->setStyleSheet(QString());
        form->setContentsMargins(0, 0, 0, 0);
        form->setProperty("workbenchWindow", true);
        form->setAttribute(Qt::WA_MouseTracking);
        form->setFocusPolicy(Qt::WheelFocus);
        form->setAttribute(Qt::WA_InputMethodEnabled);

        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        widget_btns = new WinButtons(form);
        widget_btns->setObjectName(QStringLiteral("widget_btns"));
        verticalLayout->addWidget(widget_btns);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, -1, -1);

        keepRatioWidget = new KeepRatioWidget(form);
        keepRatioWidget->setObjectName(QStringLiteral("keepRatioWidget"));
        keepRatioWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        keepRatioWidget->setMinimumHeight(VideoForm::keepRatioMinHeightPx);
        keepRatioWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
        keepRatioWidget->setMouseTracking(false);
        keepRatioWidget->setAspectRatio(-1.0f);
        keepRatioWidget->hide();
        horizontalLayout->addWidget(keepRatioWidget);
        verticalLayout->addLayout(horizontalLayout);
    }
};

VideoForm::VideoForm(QWidget *parent)
    : vxWin2(parent)
    , ui(std::make_unique<VideoFormUi>())
{
    setContentsMargins(0, 0, 0, 0);
    setBackgroundColor(Qt::white);
    ui->setupUi(this);

    WinButtons *titleBar = ui->widget_btns;
    titleBar->setHeaderType(WinButtons::CastHeader, QString(), castHeaderKey);
    titleBar->hideMaxButton();
    titleBar->showTitle();
    titleBar->setCloseSuppressed(true);
    connect(titleBar, &WinButtons::btnClick, this, [this](int type) {
        if (type == 1) {
            close();
        }
    });

    m_toolForm = new ToolForm(this);
    ui->horizontalLayout->addWidget(m_toolForm);

    initWindow(titleBar, QString(), true, titleBarDefaultWidth, titleBarDefaultHeight);
    setProperty("workbenchWindow", true);
    update();

    buildBadge();
    buildVideo();
    buildLoadingPage();

    connect(WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, this,
            &VideoForm::refreshTitle);

    fitToVideoSize(size(), false);
    QTimer::singleShot(postConstructionDelayMs, this, &VideoForm::postConstruction);
    connectToolForm();
    installShortcuts();

    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
}

VideoForm::~VideoForm()
{
    releaseOwnedCapture();
    qCDebug(lcViews) << "indep form destroy";
}

void VideoForm::buildBadge()
{
    WinButtons *titleBar = ui->widget_btns;
    m_badge = new QLabel(titleBar);
    m_badge->setObjectName(QStringLiteral("castDeviceIndexBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setFixedHeight(badgeHeightPx);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->hide();
    if (auto *layout = qobject_cast<QBoxLayout *>(titleBar->layout())) {
        layout->insertSpacing(0, badgeLeadingSpacingPx);
        layout->insertWidget(1, m_badge, 0, Qt::AlignVCenter);
        layout->insertSpacing(2, badgeTrailingSpacingPx);
    }
}

void VideoForm::buildVideo()
{
    m_video = new QYUVOpenGLWidget(ui->keepRatioWidget);
    ui->keepRatioWidget->setChild(m_video);
    m_video->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_video->setMouseTracking(false);
    m_video->hide();

    m_fpsLabel = new QLabel(m_video);
    m_fpsLabel->setObjectName(QStringLiteral("castFpsLabel"));
    QFont font = m_fpsLabel->font();
    font.setPointSize(fpsFontPoints);
    font.setWeight(fpsFontWeight);
    m_fpsLabel->setFont(font);
    m_fpsLabel->move(fpsPosition);
    m_fpsLabel->setMinimumWidth(fpsMinWidthPx);
}

void VideoForm::buildLoadingPage()
{
    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("castLoading"));
    m_loading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(m_loading);
    layout->addStretch(1);

    auto *logo = new QLabel(m_loading);
    const QPixmap pixmap(logoPath);
    if (pixmap.isNull()) {
        qWarning() << "无法加载图片";
    } else {
        logo->setPixmap(pixmap);
    }
    logo->setFixedSize(logoSidePx, logoSidePx);
    logo->setScaledContents(true);
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    auto *label = new vxLabel(m_loading);
    label->setText(QStringLiteral("..."));
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    ui->horizontalLayout->addWidget(m_loading);
    m_loading->show();
}

void VideoForm::connectToolForm()
{
    ToolForm *strip = m_toolForm;
    connect(strip, &ToolForm::nextDevice, strip,
            [this](const QString &serial) { emit nextDevice(serial); });
    connect(strip, &ToolForm::preDevice, strip,
            [this](const QString &serial) { emit preDevice(serial); });
    connect(strip, &ToolForm::mainControlRequested, this, &VideoForm::mainControlRequested);
    connect(strip, &ToolForm::mainControlCancelled, this, &VideoForm::mainControlCancelled);
    connect(strip, &ToolForm::fullScreenRequested, this, [this] { toggleEnlarged(!m_enlarged); });
}

QWidget *VideoForm::keepRatioFrame() const
{
    return ui->keepRatioWidget;
}

ToolForm *VideoForm::toolForm() const
{
    return m_toolForm.data();
}

QWidget *VideoForm::loadingPage() const
{
    return m_loading.data();
}

QYUVOpenGLWidget *VideoForm::videoWidget() const
{
    return m_video.data();
}

QLabel *VideoForm::fpsLabel() const
{
    return m_fpsLabel.data();
}

lmc::IDevice *VideoForm::session() const
{
    if (m_serial.isEmpty()) {
        return nullptr;
    }
    return lmc::IDeviceManage::instance()->device(m_serial).data();
}

void VideoForm::releaseOwnedCapture()
{
    captureOwner().releaseFor(this);
}

// ---- binding, title and badge ----------------------------------------------------------------

void VideoForm::setSerial(const QString &serial)
{
    if (serial != m_serial) {
        setDeviceIndex(QString());
        releaseOwnedCapture();
        m_cursorGrabWanted = false;
    }
    m_serial = serial;
    if (m_title.isEmpty()) {
        m_title = serial;
    }
    if (m_toolForm) {
        m_toolForm->setSerial(serial);
        m_toolForm->setMainControl(m_toolForm->isMainControl());
    }
    if (!serial.isEmpty()) {
        refreshTitle();
    }
}

void VideoForm::setDeviceIndex(const QString &index)
{
    if (!m_badge) {
        return;
    }
    bool ok = false;
    const int number = index.toInt(&ok, 10);
    const QString text =
        ok && number >= 0 ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : QString();
    m_badge->setText(text);
    m_badge->setAccessibleName(tr("设备编号 %1").arg(text));
    m_badge->setVisible(!text.isEmpty());
    refreshTitle();
}

void VideoForm::setDeviceName(const QString &nickname, const QString &serial)
{
    const QString name = nickname.trimmed();
    if (!name.isEmpty()) {
        m_title = QStringLiteral("%1（%2）").arg(name, serial);
    } else {
        m_title = serial.isEmpty() ? m_serial : serial;
    }
    refreshTitle();
}

void VideoForm::setWireless(bool wireless)
{
    m_wireless = wireless;
    if (!m_serial.isEmpty()) {
        refreshTitle();
    }
}

void VideoForm::setMainControl(bool on)
{
    if (m_toolForm) {
        m_toolForm->setMainControl(on);
    }
}

void VideoForm::setFpsVisible(bool visible)
{
    if (m_fpsLabel) {
        m_fpsLabel->setVisible(visible);
    }
}

void VideoForm::setVideoVisible(bool visible)
{
    if (!visible) {
        releaseOwnedCapture();
    }
    if (m_video) {
        m_video->setVisible(visible);
    }
    ui->keepRatioWidget->setVisible(visible);
    if (m_loading) {
        m_loading->setVisible(true);
    }
}

void VideoForm::setStaysOnTop(bool onTop)
{
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) {
        show();
    }
}

void VideoForm::refreshTitle()
{
    WinButtons *titleBar = ui->widget_btns;
    if (m_badge) {
        const bool dark = WorkbenchTheme::instance()->mode() == WorkbenchTheme::Dark;
        const QString sheet =
            QLatin1String(badgeSheet)
                .arg(dark ? QStringLiteral("#BBD5FF") : QStringLiteral("#1D4ED8"),
                     dark ? QStringLiteral("#1D4A83") : QStringLiteral("#DDE9FF"));
        if (m_badge->styleSheet() != sheet) {
            m_badge->setStyleSheet(sheet);
        }
        const int advance = m_badge->fontMetrics().horizontalAdvance(m_badge->text());
        m_badge->setFixedWidth(std::max(badgeMinWidthPx, advance + badgePaddingPx));
    }
    if (m_title.isEmpty()) {
        return;
    }

    const QString glyph =
        m_wireless ? QString::fromUcs4(U"\U0001F310") : QString::fromUcs4(U"\U0001F50C");
    QString display = m_title;
    const int open = m_title.indexOf(QStringLiteral("（"));
    if (open > 0 && m_title.endsWith(QStringLiteral("）"))) {
        const QString name = m_title.left(open).trimmed();
        const QString inner = m_title.mid(open + 1, m_title.size() - open - 2).trimmed();
        if (!name.isEmpty() && !inner.isEmpty()) {
            display = name + QStringLiteral(" · ") + inner;
        }
    }
    const QString full = display + QLatin1Char(' ') + glyph;
    setWindowTitle(m_title);

    auto *label = titleBar->findChild<QLabel *>(QStringLiteral("label_title"));
    if (!label) {
        titleBar->setTitle(full);
        return;
    }

    int used = titleUsedBasePx;
    const QList<QWidget *> children =
        titleBar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child != label && child->isVisible()) {
            used += child->width();
        }
    }
    if (QLayout *layout = titleBar->layout()) {
        const QMargins margins = layout->contentsMargins();
        used += margins.left() + margins.right();
        if (children.size() > 2) {
            used += layout->spacing() * (children.size() - 2);
        }
    }
    const int available = titleBar->width() - used - titleSlackPx;
    const int separator = display.indexOf(QStringLiteral(" · "));
    const QString shortName = separator > 0 ? display.left(separator) : display;

    QString text = full;
    const QFontMetrics metrics = label->fontMetrics();
    if (available > titleMinFreePx && metrics.horizontalAdvance(text) > available) {
        text = shortName + QLatin1Char(' ') + glyph;
        if (metrics.horizontalAdvance(text) > available) {
            const int elideWidth =
                std::max(titleBar->width() - used - titleElideSlackPx, titleMinElidePx);
            text = metrics.elidedText(shortName, Qt::ElideRight, elideWidth) + QLatin1Char(' ')
                + glyph;
        }
    }
    if (label->text() != text) {
        label->setText(text);
    }
    label->setToolTip(m_title);
}

// ---- frames and cursor confinement -----------------------------------------------------------

bool VideoForm::acceptsFrames() const
{
    if (!isVisible() || (window()->windowState() & Qt::WindowMinimized)) {
        return false;
    }
    QRect r = rect();
    const QWidget *widget = this;
    while (!widget->isWindow()) {
        r.translate(widget->pos());
        const QWidget *parent = widget->parentWidget();
        if (!parent) {
            break;
        }
        r = r.intersected(parent->rect());
        if (r.isEmpty()) {
            return false;
        }
        widget = parent;
    }
    return !r.isEmpty();
}

void VideoForm::frameArrived(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                             int linesizeY, int linesizeU, int linesizeV)
{
    if (!acceptsFrames()) {
        return;
    }
    if (!ui->keepRatioWidget->isVisible()) {
        ui->keepRatioWidget->show();
    }
    if (m_video && m_video->isHidden()) {
        m_video->show();
    }
    if (m_loading) {
        m_loading->close();
    }
    fitToVideoSize(QSize(width, height), false);
    if (m_video) {
        m_video->setFrameSize(QSize(width, height));
        m_video->uploadFrame(dataY, dataU, dataV, linesizeY, linesizeU, linesizeV);
    }
    if (m_cursorGrabWanted) {
        grabCursor(true);
    }
}

void VideoForm::updateFps(uint fps)
{
    if (m_fpsLabel) {
        m_fpsLabel->setText(QStringLiteral("FPS:%1").arg(fps));
    }
}

void VideoForm::grabCursor(bool grab)
{
    m_cursorGrabWanted = grab;
    if (!grab) {
        releaseOwnedCapture();
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    const bool focusHere = focus && (focus == this || isAncestorOf(focus));
    if (!isVisible() || !isEnabled() || !isActiveWindow() || m_serial.isEmpty() || !m_video
        || !m_video->isVisible() || !focusHere) {
        return; // remembered; retried on activation, focus-in and the next frame
    }
    captureOwner().capture(this, videoClipRect());
}

QRect VideoForm::videoClipRect() const
{
    if (!m_video) {
        return QRect();
    }
    const QRect global(ui->keepRatioWidget->mapToGlobal(m_video->pos()), m_video->size());
    const qreal ratio = devicePixelRatioF();
    const QPoint topLeft(qRound(global.left() * ratio), qRound(global.top() * ratio));
    const QPoint bottomRight(qRound(global.right() * ratio), qRound(global.bottom() * ratio));
    QRect clip(topLeft, bottomRight);
    clip.setLeft(clip.left() + clipInsetPx);
    clip.setTop(clip.top() + clipInsetPx);
    clip.setWidth(clip.width() - 2 * clipInsetPx);
    clip.setHeight(clip.height() - 2 * clipInsetPx);
    return clip;
}

bool VideoForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        releaseOwnedCapture();
    }
    const bool handled = vxWin2::event(event);
    if (event->type() == QEvent::WindowActivate && m_cursorGrabWanted) {
        grabCursor(true);
    }
    return handled;
}

void VideoForm::focusInEvent(QFocusEvent *event)
{
    vxWin2::focusInEvent(event);
    if (m_cursorGrabWanted) {
        grabCursor(true);
    }
}

void VideoForm::focusOutEvent(QFocusEvent *event)
{
    releaseOwnedCapture();
    vxWin2::focusOutEvent(event);
}

void VideoForm::hideEvent(QHideEvent *event)
{
    releaseOwnedCapture();
    vxWin2::hideEvent(event);
}

// ---- closing and drops -----------------------------------------------------------------------

// The user never closes the window: it hides, and the owner unbinds it on formClose.
void VideoForm::closeEvent(QCloseEvent *event)
{
    releaseOwnedCapture();
    lmc::storeWindowRect(placementKey, geometry());
    if (!m_serial.isEmpty()) {
        emit formClose(m_serial);
    }
    hide();
    event->ignore();
}

void VideoForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void VideoForm::dragMoveEvent(QDragMoveEvent *event)
{
    Q_UNUSED(event)
}

void VideoForm::dragLeaveEvent(QDragLeaveEvent *event)
{
    Q_UNUSED(event)
}

void VideoForm::dropEvent(QDropEvent *event)
{
    if (!session() || !event->mimeData()) {
        return;
    }
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty()) {
        emit dropFiles(urls);
    }
}

// ---- sizing ----------------------------------------------------------------------------------

int VideoForm::titleHeight() const
{
    return std::max(ui->widget_btns->height(), minTitleHeightPx);
}

void VideoForm::placeToolStrip(bool portrait)
{
    ui->horizontalLayout->removeWidget(m_toolForm);
    ui->verticalLayout->removeWidget(m_toolForm);
    if (portrait) {
        ui->horizontalLayout->addWidget(m_toolForm);
    } else {
        ui->verticalLayout->addWidget(m_toolForm);
    }
}

QRect VideoForm::availableRect() const
{
    if (QScreen *own = screen()) {
        return own->availableGeometry();
    }
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        return primary->availableGeometry();
    }
    return fallbackAvailable;
}

QRect VideoForm::nativeScreenRect() const
{
    QScreen *target = nullptr;
    if (const QWindow *native = windowHandle()) {
        target = native->screen();
    }
    if (!target) {
        target = QGuiApplication::primaryScreen();
    }
    return target ? target->availableGeometry() : QRect();
}

void VideoForm::fitToVideoSize(const QSize &frameSize, bool force)
{
    if (frameSize.isEmpty()) {
        return;
    }
    const bool changed = frameSize != m_lastFrameSize;
    m_lastFrameSize = frameSize;
    if (!m_widthChangeInProgress) {
        m_videoAspect = float(frameSize.width()) / float(frameSize.height());
    }
    ui->keepRatioWidget->setAspectRatio(-1.0f);

    const bool portraitNow = m_videoAspect < 1.0f;
    const bool flipped = portraitNow != m_portrait;
    if (flipped) {
        m_portrait = portraitNow;
        emit hvChange(portraitNow);
    }
    // A new picture size reshapes the window as a flip does; the same size only repaints.
    if (!force && !flipped && m_sizedOnce && !changed) {
        update();
        return;
    }

    const int t = titleHeight();
    const float a = m_videoAspect;
    QSize target;
    QSize minimum;
    const bool setMinimum = !m_sizedOnce || flipped;
    if (m_portrait) {
        const int height = m_formWidth + t;
        target = QSize(qRound(height * a) + ToolForm::thicknessPx, height);
        minimum = QSize(portraitMinWidthPx, t + portraitMinExtraHeightPx);
    } else {
        const int width = m_formWidth;
        target = QSize(width, qRound(width / a) + t + ToolForm::thicknessPx);
        minimum = QSize(landscapeMinWidthPx, t + landscapeMinExtraHeightPx);
    }
    placeToolStrip(m_portrait);
    ui->keepRatioWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (m_toolForm) {
        m_toolForm->setOrientation(m_portrait ? ToolForm::Vertical : ToolForm::Horizontal);
    }

    const QRect limit = nativeScreenRect();
    if (!limit.isEmpty()) {
        target = target.boundedTo(limit.size());
    }
    // Until the resize the minimum is the smaller of the old and the new one, so that a flip
    // is one resize and never a forced one to the new minimum first.
    if (setMinimum) {
        const QSize interim = minimumSize().boundedTo(minimum);
        setMinimumSize(interim.width() > 0 && interim.height() > 0 ? interim : minimum);
    }
    if (!m_enlarged && target.isValid()) {
        resize(target);
    }
    if (setMinimum) {
        setMinimumSize(minimum);
    }

    if (m_portrait && !m_enlarged) {
        const int narrowed = qRound((height() - t) * a) + ToolForm::thicknessPx;
        if (narrowed > 0 && width() > narrowed) {
            setMinimumWidth(std::min(minimumWidth(), narrowed));
            resize(narrowed, height());
        }
    }
    if (m_widthChangeInProgress) {
        m_sizedOnce = true;
        return;
    }
    if (!m_positionInitialised) {
        restorePosition();
    } else if (!m_enlarged) {
        if (m_userPlaced) {
            clampToScreen();
        } else {
            centerOnScreen();
        }
    }
    m_sizedOnce = true;
}

void VideoForm::setFormWidth(int width)
{
    m_formWidth = width;
    const QSize size(width, int(width / m_videoAspect));
    // The size stands for no picture: the next frame is compared with the last real one.
    const QSize lastFrame = m_lastFrameSize;
    m_movingProgrammatically = true;
    m_widthChangeInProgress = true;
    fitToVideoSize(size, true);
    m_movingProgrammatically = false;
    m_widthChangeInProgress = false;
    m_lastFrameSize = lastFrame;

    if (!m_clampTimer) {
        m_clampTimer = new QTimer(this);
        m_clampTimer->setSingleShot(true);
        m_clampTimer->setInterval(clampDelayMs);
        connect(m_clampTimer, &QTimer::timeout, this, [this] {
            if (!m_enlarged && m_userPlaced) {
                clampToScreen();
            }
        });
    }
    m_clampTimer->start();
}

void VideoForm::toggleEnlarged(bool on)
{
    if (on == m_enlarged) {
        return;
    }
    m_enlarged = on;
    const int t = titleHeight();
    const QRect available = availableRect();
    const float a = m_videoAspect;
    m_movingProgrammatically = true;
    if (on) {
        m_rectBeforeEnlarging = geometry();
        QSize size = m_portrait
            ? QSize(qRound((available.height() - t) * a) + ToolForm::thicknessPx,
                    available.height())
            : QSize(available.width(), qRound(available.width() / a) + t + ToolForm::thicknessPx);
        size = size.boundedTo(available.size());
        resize(size);
        move(centredOn(available, this->size()));
    } else if (m_rectBeforeEnlarging.isValid()) {
        resize(m_rectBeforeEnlarging.size());
        move(m_rectBeforeEnlarging.topLeft());
    }
    m_movingProgrammatically = false;
    ui->keepRatioWidget->setAspectRatio(-1.0f);
    // A picture that changed its size while enlarged would be drawn stretched in the old
    // rectangle: the window takes its shape now.
    if (on) {
        m_frameSizeBeforeEnlarging = m_lastFrameSize;
    } else if (m_lastFrameSize != m_frameSizeBeforeEnlarging) {
        fitToVideoSize(m_lastFrameSize, true);
    }
}

// ---- placement -------------------------------------------------------------------------------

void VideoForm::moveProgrammatically(const QPoint &position)
{
    m_movingProgrammatically = true;
    move(position);
    m_movingProgrammatically = false;
}

void VideoForm::restorePosition()
{
    if (m_positionInitialised) {
        return;
    }
    lmc::SettingsStore *store = lmc::settingsStore();
    const bool userMoved = store && store->newSetting(userMovedKey, false).toBool();
    const QRect saved = lmc::storedWindowRect(placementKey);
    const QRect available = availableRect();
    if (userMoved && saved.isValid() && saved.width() > 0 && saved.height() > 0
        && saved.intersects(available)) {
        const int x = std::max(
            available.left(),
            std::min(saved.x(), std::max(available.left(), available.right() + 1 - width())));
        const int y = std::max(
            available.top(),
            std::min(saved.y(), std::max(available.top(), available.bottom() + 1 - height())));
        moveProgrammatically(QPoint(x, y));
        m_userPlaced = true;
    } else {
        moveProgrammatically(centredOn(available, size()));
        m_userPlaced = false;
    }
    m_positionInitialised = true;
}

void VideoForm::centerOnScreen()
{
    moveProgrammatically(centredOn(availableRect(), size()));
}

void VideoForm::clampToScreen()
{
    const QRect available = availableRect();
    const int x =
        std::max(available.left(),
                 std::min(this->x(), std::max(available.left(), available.right() + 1 - width())));
    const int y =
        std::max(available.top(),
                 std::min(this->y(), std::max(available.top(), available.bottom() + 1 - height())));
    if (QPoint(x, y) != pos()) {
        moveProgrammatically(QPoint(x, y));
    }
}

void VideoForm::showEvent(QShowEvent *event)
{
    vxWin2::showEvent(event);
    if (!m_positionInitialised) {
        restorePosition();
    } else if (!m_userPlaced) {
        centerOnScreen();
    }
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) {
            activateWindow();
            setFocus(Qt::ActiveWindowFocusReason);
        }
    });
}

void VideoForm::moveEvent(QMoveEvent *event)
{
    vxWin2::moveEvent(event);
    if (m_movingProgrammatically || !isVisible()) {
        return;
    }
    m_userPlaced = true;
    if (!m_saveTimer) {
        m_saveTimer = new QTimer(this);
        m_saveTimer->setSingleShot(true);
        m_saveTimer->setInterval(saveDelayMs);
        connect(m_saveTimer, &QTimer::timeout, this, [this] {
            if (lmc::SettingsStore *store = lmc::settingsStore()) {
                store->setNewSetting(userMovedKey, true);
            }
            lmc::storeWindowRect(placementKey, geometry());
        });
    }
    m_saveTimer->start();
}

void VideoForm::resizeEvent(QResizeEvent *event)
{
    vxWin2::resizeEvent(event);
    refreshTitle();
}

void VideoForm::postConstruction()
{
    vxWinControl *control = winControl();
    if (!control) {
        return;
    }
    control->setDragMode(1);
    control->topStripHeight = ui->widget_btns->height();
    control->setResizeDisabled(true);
}
