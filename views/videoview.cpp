// The device card: construction, binding, its state, the header's buttons and menu, frames.
#include "views/videoview.h"
#include "views/videoviewmetrics.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "views/bounddeviceobserver.h"
#include "views/qyuvopenglwidget.h"
#include "views/wallpicturesurface.h"
#include "widgets/iconhelper.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxinputs.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace videoviewmetrics;

namespace {

const QString viewAttachmentKey = QStringLiteral("view");
constexpr int cardMargin = 3;
constexpr int cardSpacing = 1;
constexpr int cardExtraWidth = 10;
constexpr int cardExtraHeight = 48;
constexpr float defaultAspect = 0.5f;
constexpr float smallestAspect = 0.05f;
constexpr int actionIconSize = 16;
constexpr int removeIconSize = 13;
constexpr int mainControlIconSize = 14;
constexpr int badgeHeight = 20;
constexpr int logoSize = 40;
constexpr int statusDotSize = 8;
constexpr int fpsFontPointSize = 15;
constexpr int fpsFontWeight = 50;
constexpr int fpsLabelMinimumWidth = 100;
constexpr int legacyGlyphPointSize = 13;
constexpr ushort legacyOpenGlyph = 0xf08e;
constexpr int unlimitedWidth = 16777215;

QToolButton *makeActionButton(QWidget *parent, const QString &icon, int iconSize)
{
    auto *button = new QToolButton(parent);
    button->setProperty("videoCardAction", true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFixedSize(actionButtonSize, actionButtonSize);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

} // namespace

const QString VideoView::kDragMimeType = QStringLiteral("application/x-vantu-videoview");

VideoCardHeader::VideoCardHeader(QWidget *parent)
    : QWidget(parent)
{ }

void VideoCardHeader::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    if (fillColour.isValid()) {
        painter.fillRect(rect(), fillColour);
    }
    if (bottomLineColour.isValid()) {
        painter.fillRect(QRect(0, height() - 1, width(), 1), bottomLineColour);
    }
}

VideoView::VideoView(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_MouseTracking);
    // Tab focus only: a click takes the focus where the input rules give it (setFocus), never
    // by Qt's click-to-focus, so a selecting click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setContentsMargins(0, 0, 0, 0);
    m_cardWidth = lmc::storedViewWidth();

    auto *renderer = new QYUVOpenGLWidget(this);
    renderer->setRepaintPaced(true);
    m_video = renderer;
    m_picture = renderer;
    m_video->installEventFilter(this);
    m_video->setAttribute(Qt::WA_MouseTracking);
    m_video->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    updateCardSize();

    m_fpsLabel = new QLabel(m_video);
    m_fpsLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont fpsFont = m_fpsLabel->font();
    fpsFont.setPointSize(fpsFontPointSize);
    fpsFont.setWeight(fpsFontWeight);
    m_fpsLabel->setFont(fpsFont);
    m_fpsLabel->move(5, 15);
    m_fpsLabel->setMinimumWidth(fpsLabelMinimumWidth);
    m_fpsLabel->setStyleSheet(QStringLiteral("QLabel {color: #00FF00;}"));
    m_fpsLabel->hide();

    buildPlaceholder();
    buildHeader();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(cardMargin, cardMargin, cardMargin, cardMargin);
    layout->setSpacing(cardSpacing);
    layout->addWidget(m_header);
    layout->addWidget(m_video);
    layout->addWidget(m_placeholder);
    buildLegacyRow();

    m_textureRelease.setSingleShot(true);
    m_textureRelease.setInterval(kTextureReleaseDelayMs);
    connect(&m_textureRelease, &QTimer::timeout, this, &VideoView::releaseUnfedTextures);

    setObjectName(QStringLiteral("videoview"));
    setStyleSheet(QStringLiteral("#videoview {    background-color: #FFFFFF;    border: 1px solid "
                                 "#CFDCE5;    border-radius: 5px;}"));
    m_numberLabel->hide();
    m_nameLabel->hide();
    m_mainControlButton->show();
    refreshHeaderActions();
    applyTheme();
    connect(
        WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, this,
        [this] {
            if (isVisible()) {
                applyTheme();
            }
        },
        Qt::QueuedConnection);
}

VideoView::~VideoView()
{
    unbindDevice();
}

void VideoView::buildPlaceholder()
{
    m_placeholder = new QWidget(this);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholder->hide();
    m_placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(m_placeholder);
    layout->addStretch(1);
    auto *logo = new QLabel(m_placeholder);
    const QPixmap pixmap(QStringLiteral(":/image/tray/logo.png"));
    if (pixmap.isNull()) {
        qWarning() << "无法加载图片";
    }
    logo->setPixmap(pixmap);
    logo->setFixedSize(logoSize, logoSize);
    logo->setScaledContents(true);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    auto *text = new vxLabel(m_placeholder);
    text->setText(tr("已连接"));
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void VideoView::buildHeader()
{
    m_header = new VideoCardHeader(this);
    m_header->setObjectName(QStringLiteral("videoCardHeader"));
    m_header->setFixedHeight(kHeaderHeight);
    auto *layout = new QHBoxLayout(m_header);
    layout->setContentsMargins(5, 1, 5, 1);
    layout->setSpacing(1);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_header->installEventFilter(this);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QWidget::customContextMenuRequested, this, &VideoView::showHeaderMenu);

    m_statusDot = new QLabel(m_header);
    m_statusDot->setFixedSize(statusDotSize, statusDotSize);
    m_statusDot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusDot->hide();

    m_titleLabel = new QLabel(tr("等待设备"), m_header);
    m_titleLabel->setMinimumWidth(0);
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel->hide();

    m_rotateButton =
        makeActionButton(m_header, QStringLiteral(":/res2/vntx/rotate-screen.svg"), actionIconSize);
    connect(m_rotateButton, &QToolButton::clicked, this, &VideoView::onRotateClicked);

    m_openButton = makeActionButton(m_header, QStringLiteral(":/res2/vntx/open-in-window.svg"),
                                    actionIconSize);
    m_openButton->setAccessibleName(tr("在独立窗口打开此设备"));
    connect(m_openButton, &QToolButton::clicked, this, &VideoView::onOpenClicked);

    m_removeButton =
        makeActionButton(m_header, QStringLiteral(":/res2/window-bar/close.svg"), removeIconSize);
    m_removeButton->setObjectName(QStringLiteral("videoCardRemoveButton"));
    m_removeButton->setAccessibleName(tr("从画布移除此设备"));
    m_removeButton->setToolTip(tr("从画布移除（不会断开投屏连接）"));
    connect(m_removeButton, &QToolButton::clicked, this, &VideoView::onRemoveClicked);

    m_numberBadge = new QLabel(m_header);
    m_numberBadge->setObjectName(QStringLiteral("videoCardSelectionBadge"));
    m_numberBadge->setAccessibleName(tr("设备编号"));
    m_numberBadge->setAlignment(Qt::AlignCenter);
    m_numberBadge->setFixedHeight(badgeHeight);
    m_numberBadge->setMinimumWidth(badgeMinimumWidth);
    m_numberBadge->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_numberBadge->hide();

    m_controlFocusBadge = new QLabel(m_header);
    m_controlFocusBadge->setObjectName(QStringLiteral("videoCardControlFocusBadge"));
    m_controlFocusBadge->setAccessibleName(tr("当前小窗口输入焦点"));
    m_controlFocusBadge->setAlignment(Qt::AlignCenter);
    m_controlFocusBadge->setFixedSize(16, 18);
    m_controlFocusBadge->setText(QStringLiteral("◉"));
    m_controlFocusBadge->setStyleSheet(QStringLiteral(
        "QLabel { color:#2563EB; background:transparent; border:0; font-size:12px; }"));
    m_controlFocusBadge->hide();

    m_mainControlButton = new QToolButton(m_header);
    m_mainControlButton->setIcon(QIcon(QStringLiteral(":/res2/vntx/gp0.svg")));
    m_mainControlButton->setProperty("state", 0);
    m_mainControlButton->setObjectName(QStringLiteral("videoCardMainControlButton"));
    m_mainControlButton->setCheckable(true);
    m_mainControlButton->setText(tr("主控"));
    m_mainControlButton->setAccessibleName(tr("设为主控"));
    m_mainControlButton->setToolTip(tr("设为主控（开启小窗口控制后可用）"));
    m_mainControlButton->setFocusPolicy(Qt::StrongFocus);
    m_mainControlButton->setCursor(Qt::PointingHandCursor);
    m_mainControlButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_mainControlButton->setIconSize(QSize(mainControlIconSize, mainControlIconSize));
    m_mainControlButton->setMinimumWidth(badgeMinimumWidth);
    m_mainControlButton->setMaximumWidth(unlimitedWidth);
    m_mainControlButton->setFixedHeight(actionButtonSize);
    connect(m_mainControlButton, &QToolButton::clicked, this, &VideoView::onMainControlClicked);

    layout->addWidget(m_numberBadge);
    layout->addWidget(m_controlFocusBadge);
    layout->addStretch(1);
    layout->insertWidget(3, m_mainControlButton);
    layout->addWidget(m_rotateButton);
    layout->addWidget(m_openButton);
    layout->addWidget(m_removeButton);
}

void VideoView::buildLegacyRow()
{
    auto *row = new QHBoxLayout;
    m_numberLabel = new QLabel(this);
    m_numberLabel->setStyleSheet(
        QStringLiteral("QLabel {    background-color: #0096FF;    color: #FFFFFF;padding: 6px;    "
                       "border-radius: 5px;}"));
    m_numberLabel->setAlignment(Qt::AlignCenter);
    applyButtonFont(m_numberLabel);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setStyleSheet(
        QStringLiteral("QLabel {    background-color: #FFFFFF;    color: #505050;}"));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    applyButtonFont(m_nameLabel);
    auto *open = new QPushButton(this);
    IconHelper::instance()->setIcon(open, QChar(legacyOpenGlyph), legacyGlyphPointSize);
    open->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    open->setStyleSheet(QStringLiteral("QPushButton {color:#505050;   padding: 3px;}"));
    connect(open, &QPushButton::clicked, this, [this] { emit openForm(m_serial); });
    open->hide();
    row->addWidget(m_numberLabel);
    row->addWidget(m_nameLabel);
    row->addWidget(open);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

lmc::IDevice *VideoView::session() const
{
    if (m_serial.isEmpty()) {
        return nullptr;
    }
    return lmc::IDeviceManage::instance()->device(m_serial).data();
}

VideoPicture *VideoView::picture() const
{
    return m_video ? m_picture : nullptr;
}

void VideoView::usePictureSurface(WallPictureSurface *surface)
{
    auto *renderer = qobject_cast<QYUVOpenGLWidget *>(m_video.data());
    if (!surface || !renderer) {
        return;
    }
    auto *area = new WallPictureArea(surface, this);
    area->installEventFilter(this);
    area->setAttribute(Qt::WA_MouseTracking);
    area->setSizePolicy(renderer->sizePolicy());
    area->setVisible(!renderer->isHidden());
    if (m_fpsLabel) {
        const bool shown = !m_fpsLabel->isHidden();
        m_fpsLabel->setParent(area);
        m_fpsLabel->setVisible(shown);
    }
    delete layout()->replaceWidget(renderer, area);
    m_video = area;
    m_picture = area;
    delete renderer;
}

// --- Binding -------------------------------------------------------------------------------

void VideoView::setSerial(const QString &serial)
{
    if (serial == m_serial) {
        return;
    }
    unbindDevice();
    m_serial = serial;
    m_numberText.clear();
    m_numberBadge->clear();
    m_numberBadge->hide();
    lmc::IDevice *device = session();
    setMainControl(device ? device->isMainControl() : false);
    if (m_titleLabel && !m_connectionLost) {
        m_titleLabel->setText(m_serial.isEmpty() ? tr("等待设备") : m_serial);
    }
    refreshHeaderActions();
}

void VideoView::bindDevice(lmc::IDevice *device)
{
    if (!device || device->serial() != m_serial) {
        return;
    }
    if (m_mainControl != device->isMainControl()) {
        setMainControl(device->isMainControl());
    }
    if (isBoundTo(device)) {
        return;
    }
    unbindDevice();
    m_boundSession = device;
    const quint64 generation = m_generation;
    m_boundObserver = new lmc::BoundDeviceObserver(
        this, this, this, m_serial, generation, [this](const QString &serial, quint64 current) {
            return m_boundSession && m_serial == serial && m_generation == current;
        });
    // The binding asks for the current picture itself.
    m_renderInactive = false;
    device->setAttachment(viewAttachmentKey, this);
    device->registerObserver(m_boundObserver);
    device->requestFrameRefresh();
}

void VideoView::unbindDevice()
{
    releaseHeldInput();
    ++m_generation;
    m_cursorGrabWanted = false;
    m_dragStartPosition = QPoint(0, 0);
    if (m_boundObserver) {
        m_boundObserver->setTarget(nullptr);
        if (m_boundSession) {
            m_boundSession->unregisterObserver(m_boundObserver);
        }
        m_boundObserver->deleteLater();
        m_boundObserver.clear();
    }
    if (m_boundSession && m_boundSession->attachment(viewAttachmentKey) == this) {
        m_boundSession->setAttachment(viewAttachmentKey, nullptr);
    }
    m_boundSession.clear();
    // The textures stay: a card re-pointed at another phone of the same picture size reuses
    // them. Only the old phone's picture goes, so that it never shows under the new binding.
    // They are freed when a session stops feeding the card.
    if (m_video) {
        m_picture->clearPicture();
        m_video->hide();
    }
    if (m_placeholder) {
        m_placeholder->show();
    }
    m_lastFrameSize = QSize();
}

bool VideoView::isBoundTo(lmc::IDevice *device) const
{
    return device && m_boundSession && m_boundSession.data() == device && m_boundObserver;
}

// --- State ---------------------------------------------------------------------------------

void VideoView::setMirroring(bool mirroring)
{
    if (m_video) {
        m_video->setVisible(mirroring);
    }
    if (m_placeholder) {
        m_placeholder->setVisible(true);
    }
    setConnectionLost(!mirroring, mirroring ? m_serial : tr("等待投屏 · 双击连接"));
}

void VideoView::setConnectionLost(bool lost, const QString &text)
{
    if (lost) {
        releaseHeldInput();
    }
    m_connectionLost = lost;
    if (m_titleLabel) {
        if (!text.isEmpty()) {
            m_titleLabel->setText(text);
        } else {
            m_titleLabel->setText(lost ? tr("连接中断 · 点击重连") : m_serial);
        }
    }
    refreshHeaderActions();
    applyTheme();
}

void VideoView::setDeviceTitle(const QString &name, const QString &number)
{
    bool numeric = false;
    const int value = number.toInt(&numeric);
    m_numberText = numeric ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : number;
    m_numberBadge->setText(m_numberText);
    m_numberBadge->setAccessibleName(tr("设备编号 %1").arg(m_numberText));
    m_numberBadge->setVisible(!m_numberText.isEmpty());
    m_numberLabel->setText(number);
    m_nameLabel->setText(name);
    if (m_titleLabel && !m_connectionLost) {
        m_titleLabel->setText(number.isEmpty() ? name
                                               : QStringLiteral("%1 · %2").arg(number, name));
        m_titleLabel->setToolTip(name);
    }
    applyTheme();
}

void VideoView::setSelectionOrder(bool selected, int position)
{
    const int effective = selected ? std::max(1, position) : 0;
    if (selected == m_selected && effective == m_selectionPosition) {
        return;
    }
    m_selected = selected;
    m_selectionPosition = effective;
    updateBadge();
    applyTheme();
}

void VideoView::updateBadge()
{
    QString text = m_numberText;
    if (text.isEmpty() && m_selected) {
        text = QString::number(m_selectionPosition);
    }
    m_numberBadge->setText(text);
    m_numberBadge->setVisible(!text.isEmpty());
}

void VideoView::setControlFocus(bool on)
{
    m_controlFocus = on;
    m_controlFocusBadge->setVisible(on && lmc::storedSmallWindowControl());
    applyTheme();
}

void VideoView::setMainControl(bool on)
{
    m_mainControl = on;
    if (m_mainControlButton) {
        m_mainControlButton->setIcon(QIcon(on ? QStringLiteral(":/res2/vntx/gp1.svg")
                                              : QStringLiteral(":/res2/vntx/gp0.svg")));
        m_mainControlButton->setProperty("state", on ? 1 : 0);
        m_mainControlButton->setChecked(on);
        m_mainControlButton->setText(on ? tr("主控中") : tr("主控"));
        m_mainControlButton->setAccessibleName(on ? tr("当前主控") : tr("设为主控"));
        m_mainControlButton->setToolTip(on ? tr("当前主控设备") : tr("设为主控"));
        m_mainControlButton->update();
    }
    applyTheme();
}

void VideoView::setMainControlAvailable(bool available)
{
    if (!available) {
        releaseHeldInput();
    }
    if (m_mainControlButton) {
        const bool enabled =
            available && !m_connectionLost && !m_serial.isEmpty() && sessionExists();
        m_mainControlButton->setEnabled(enabled);
        m_mainControlButton->setToolTip(enabled ? tr("设为主控")
                                                : tr("开启小窗口控制后可设为主控"));
    }
}

void VideoView::setNumberBadgeDigits(int digits)
{
    const int value = std::max(0, digits);
    if (value == m_badgeDigits) {
        return;
    }
    m_badgeDigits = value;
    layoutHeader();
}

void VideoView::setLandscape(bool landscape)
{
    if (landscape != m_landscape && m_aspect > 0) {
        m_aspect = 1.0f / m_aspect;
    }
    m_landscape = landscape;
    updateCardSize();
    refreshHeaderActions();
    if (lmc::IDevice *device = session()) {
        device->requestFrameRefresh();
    }
}

void VideoView::setCardWidth(int width)
{
    if (width == m_cardWidth) {
        return;
    }
    m_cardWidth = width;
    updateCardSize();
}

void VideoView::updateCardSize()
{
    const int w = m_cardWidth;
    const float a = m_aspect > smallestAspect ? m_aspect : defaultAspect;
    if (a >= 1.0f) {
        setFixedSize(int(std::lround(w * a)) + cardExtraWidth, w + cardExtraHeight);
    } else {
        setFixedSize(w + cardExtraWidth, int(std::lround(w / a)) + cardExtraHeight);
    }
}

void VideoView::refreshHeaderActions()
{
    if (!m_rotateButton) {
        return;
    }
    if (!m_openButton) {
        return;
    }
    const bool available = !m_connectionLost && !m_serial.isEmpty() && sessionExists();
    const QString orientation = m_landscape ? tr("全部画布切换为竖屏") : tr("全部画布切换为横屏");
    const QString disabledTip = tr("设备开始投屏后可用");

    m_rotateButton->setEnabled(available);
    m_rotateButton->setToolTip(available ? orientation : disabledTip);
    m_rotateButton->setAccessibleName(orientation);
    m_rotateButton->setFixedSize(actionButtonSize, actionButtonSize);
    m_rotateButton->setText(QString());
    m_rotateButton->setIconSize(QSize(actionIconSize, actionIconSize));
    m_rotateButton->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_openButton->setEnabled(available);
    m_openButton->setToolTip(available ? tr("在独立窗口打开") : disabledTip);
    m_openButton->setAccessibleName(tr("在独立窗口打开"));
    m_openButton->setFixedSize(actionButtonSize, actionButtonSize);
    m_openButton->setText(QString());
    m_openButton->setIconSize(QSize(actionIconSize, actionIconSize));
    m_openButton->setToolButtonStyle(Qt::ToolButtonIconOnly);

    setMainControlAvailable(lmc::storedSmallWindowControl());

    if (m_removeButton) {
        m_removeButton->setFixedSize(actionButtonSize, actionButtonSize);
        m_removeButton->setEnabled(!m_serial.isEmpty());
    }
    layoutHeader();
}

// --- Header buttons and menu ---------------------------------------------------------------

void VideoView::onMainControlClicked()
{
    if (!m_serial.isEmpty() && sessionExists()) {
        emit mainControlRequested(m_serial);
    }
}

void VideoView::onRotateClicked()
{
    if (!m_connectionLost && sessionExists()) {
        emit orientationChangeRequested();
    }
}

void VideoView::onOpenClicked()
{
    if (m_connectionLost || !sessionExists()) {
        return;
    }
    if (lmc::storedSmallWindowControl()) {
        emit controlRequested(m_serial);
    }
    emit openForm(m_serial);
}

void VideoView::onRemoveClicked()
{
    if (!m_serial.isEmpty()) {
        emit removeRequested(m_serial);
    }
}

void VideoView::showHeaderMenu(const QPoint &position)
{
    if (m_serial.isEmpty() || !m_header) {
        return;
    }
    refreshHeaderActions();
    auto *menu = new QMenu(m_header);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString serialAtBuild = m_serial;
    const quint64 generationAtBuild = m_generation;
    const QList<QToolButton *> buttons {m_mainControlButton, m_rotateButton, m_openButton,
                                        m_removeButton};
    for (QToolButton *button : buttons) {
        if (!button) {
            continue;
        }
        QAction *action = menu->addAction(button->icon(), button->accessibleName());
        action->setEnabled(button->isEnabled());
        if (button == m_mainControlButton) {
            action->setCheckable(true);
            action->setChecked(m_mainControl);
        }
        const QPointer<QToolButton> target(button);
        connect(action, &QAction::triggered, this,
                [this, target, serialAtBuild, generationAtBuild] {
                    if (target && target->isEnabled() && m_serial == serialAtBuild
                        && m_generation == generationAtBuild) {
                        target->click();
                    }
                });
    }
    menu->popup(m_header->mapToGlobal(position));
}

// --- Frames --------------------------------------------------------------------------------

bool VideoView::acceptsFrames() const
{
    if (!isVisible() || (window() && window()->isMinimized())) {
        return false;
    }
    QRect visible = rect();
    const QWidget *widget = this;
    while (!widget->isWindow() && widget->parentWidget()) {
        const QWidget *parent = widget->parentWidget();
        visible = visible.translated(widget->pos()).intersected(parent->rect());
        if (visible.isEmpty()) {
            return false;
        }
        widget = parent;
    }
    return !visible.isEmpty();
}

void VideoView::setRenderActive(bool active)
{
    if (active) {
        m_textureRelease.stop();
        // The session did not feed the card for a while: ask it for the current picture, which
        // would otherwise come only when the phone's screen changes.
        if (m_renderInactive && m_boundSession) {
            m_renderInactive = false;
            m_texturesReleased = false;
            m_boundSession->requestFrameRefresh();
        }
        return;
    }
    m_renderInactive = true;
    if (m_video && !m_texturesReleased && !m_textureRelease.isActive()) {
        m_textureRelease.start();
    }
}

void VideoView::releaseUnfedTextures()
{
    if (m_video && m_renderInactive && !m_texturesReleased) {
        m_picture->releaseTextures();
        m_texturesReleased = true;
    }
}

void VideoView::frameArrived(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                             int linesizeY, int linesizeU, int linesizeV)
{
    if (!acceptsFrames()) {
        return;
    }
    if (m_connectionLost) {
        setConnectionLost(false, m_serial);
    }
    if (m_placeholder && m_placeholder->isVisible()) {
        m_placeholder->hide();
    }
    if (m_video && m_video->isHidden()) {
        m_video->show();
    }
    const QSize size(width, height);
    if (size.isValid() && height > 0) {
        m_lastFrameSize = size;
    }
    if (m_video) {
        m_texturesReleased = false;
        m_renderInactive = false;
        m_textureRelease.stop();
        m_picture->setFrameSize(size);
        m_picture->uploadFrame(dataY, dataU, dataV, linesizeY, linesizeU, linesizeV);
    }
    if (m_cursorGrabWanted) {
        grabCursor(true);
    }
}

void VideoView::updateFps(uint fps)
{
    if (m_fpsLabel) {
        m_fpsLabel->setText(QStringLiteral("FPS:%1").arg(fps));
    }
}

// --- Events --------------------------------------------------------------------------------

bool VideoView::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        releaseHeldInput();
    }
    const bool result = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (m_header && m_removeButton) {
            applyTheme();
        }
        break;
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        layoutHeader();
        break;
    case QEvent::WindowActivate:
        if (m_cursorGrabWanted) {
            grabCursor(true);
        }
        break;
    default:
        break;
    }
    return result;
}

void VideoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshHeaderActions();
}

void VideoView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_cursorGrabWanted) {
        grabCursor(true);
    }
}

void VideoView::focusOutEvent(QFocusEvent *event)
{
    releaseHeldInput();
    QWidget::focusOutEvent(event);
}

void VideoView::hideEvent(QHideEvent *event)
{
    releaseHeldInput();
    QWidget::hideEvent(event);
}
