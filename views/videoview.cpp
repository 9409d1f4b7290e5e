#include "views/videoview.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "platform/keyboardstate.h"
#include "views/bounddeviceobserver.h"
#include "views/cardlook.h"
#include "views/inputlog.h"
#include "views/mousetap.h"
#include "views/qyuvopenglwidget.h"
#include "views/relocatedinput.h"
#include "widgets/iconhelper.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxinputs.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QString viewAttachmentKey = QStringLiteral("view");
constexpr int cardMargin = 3;
constexpr int cardSpacing = 1;
constexpr int cardExtraWidth = 10;
constexpr int cardExtraHeight = 48;
constexpr float defaultAspect = 0.5f;
constexpr float smallestAspect = 0.05f;
constexpr int actionButtonSize = 24;
constexpr int actionIconSize = 16;
constexpr int removeIconSize = 13;
constexpr int mainControlIconSize = 14;
constexpr int badgeHeight = 20;
constexpr int badgeMinimumWidth = 24;
constexpr int logoSize = 40;
constexpr int statusDotSize = 8;
constexpr int fpsFontPointSize = 15;
constexpr int fpsFontWeight = 50;
constexpr int fpsLabelMinimumWidth = 100;
constexpr int legacyGlyphPointSize = 13;
constexpr ushort legacyOpenGlyph = 0xf08e;
constexpr int captureInsetLeadingPx = 10;
constexpr int captureInsetTotalPx = 20;
constexpr int unlimitedWidth = 16777215;
constexpr int imeCursorHeight = 60;
constexpr int badgePaddingPx = 8;
constexpr int mainControlTextPaddingPx = 16;
constexpr int mainControlMinimumWidth = 54;
// Room the header keeps beside the badge slot before the open (54) or main-control (30)
// button must go.
constexpr int headerModeReservePx = 54;
constexpr int headerModeNarrowReservePx = 30;
constexpr qreal cardCornerRadiusPx = 7.0;

bool isSelfOrDescendant(const QWidget *widget, const QWidget *ancestor)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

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

    m_video = new QYUVOpenGLWidget(this);
    m_video->setRepaintPaced(true);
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
        m_video->clearPicture();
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

namespace {

// Sets a style sheet only when it changes, so an unchanged pass re-polishes nothing.
void setSheet(QWidget *widget, const QString &sheet)
{
    if (widget && widget->styleSheet() != sheet) {
        widget->setStyleSheet(sheet);
    }
}

QString hex(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toUpper();
}

QString themed(bool dark, const char *light, const char *darkColour)
{
    return QLatin1String(dark ? darkColour : light);
}

int horizontalAdvance(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

bool VideoView::isDarkTheme()
{
    return WorkbenchTheme::instance()->mode() == WorkbenchTheme::Dark;
}

void VideoView::applyTheme()
{
    const bool dark = isDarkTheme();
    const CardLook look = CardLook::of(dark, m_connectionLost, m_mainControl, m_selected);

    if (look.cardFill != m_cardFill || look.cardBorder != m_cardBorder
        || look.borderWidth != m_borderWidth) {
        m_cardFill = look.cardFill;
        m_cardBorder = look.cardBorder;
        m_borderWidth = look.borderWidth;
        update();
    }
    if (m_header
        && (m_header->fillColour != look.headerFill
            || m_header->bottomLineColour != look.headerBottomLine)) {
        m_header->fillColour = look.headerFill;
        m_header->bottomLineColour = look.headerBottomLine;
        m_header->update();
    }

    setSheet(this,
             QStringLiteral(
                 "#videoview { background:transparent; border:0; }"
                 "#videoCardHeader { background:transparent; border:0; }"
                 "#videoCardHeader QLabel { color:%1; background:transparent; border:0; }"
                 "#videoCardHeader QToolButton { color:%2; background:transparent; border:0; "
                 "border-radius:4px; }"
                 "#videoCardHeader QToolButton:hover { background:%3; }"
                 "#videoCardHeader QToolButton:checked { color:#FFFFFF; background:#2563EB; }")
                 .arg(hex(look.headerText), hex(look.buttonText), hex(look.buttonHover)));

    const QString actionSheet = QStringLiteral(
        "QToolButton { min-width:24px; max-width:24px; min-height:24px; max-height:24px; "
        "padding:0; margin:0; color:%1; background:transparent; border:0; border-radius:%2px; }"
        "QToolButton:hover { background:%3; }"
        "QToolButton:checked { color:#FFFFFF; background:#2563EB; }"
        "QToolButton:disabled { color:%4; background:transparent; border:0; }"
        "QToolButton:focus { border:1px solid %5; }");
    const QString disabledText = themed(dark, "#98A2B3", "#64748B");
    const QString focusBorder = themed(dark, "#2563EB", "#8CB5FF");
    for (QToolButton *button : {m_rotateButton.data(), m_openButton.data()}) {
        setSheet(button,
                 actionSheet.arg(hex(look.buttonText), QStringLiteral("4"), hex(look.buttonHover),
                                 disabledText, focusBorder));
    }
    setSheet(m_removeButton,
             actionSheet.arg(hex(look.buttonText), QStringLiteral("6"),
                             themed(dark, "#FDECEC", "#43252A"), disabledText, focusBorder));

    setSheet(m_statusDot,
             QStringLiteral("background:%1; border-radius:4px;").arg(hex(look.statusDot)));

    if (m_numberBadge) {
        const QString text =
            m_selected ? QStringLiteral("#FFFFFF") : themed(dark, "#1D4ED8", "#BBD5FF");
        const QString background =
            m_selected ? QStringLiteral("#2563EB") : themed(dark, "#DDE9FF", "#1D4A83");
        setSheet(m_numberBadge,
                 QStringLiteral("QLabel { color:%1; background:%2; border:0; border-radius:4px; "
                                "padding:0 4px; margin:0; font-weight:normal; }")
                     .arg(text, background));
        // Shown with its text: the number, or the position of a selected card. A card re-pointed
        // while selected has neither until the wall sets them again.
        m_numberBadge->setVisible(!m_numberBadge->text().isEmpty());
    }
    setSheet(m_controlFocusBadge,
             QStringLiteral("QLabel { color:%1; background:transparent; border:0; "
                            "font-size:12px; }")
                 .arg(themed(dark, "#2563EB", "#8CB5FF")));
    layoutHeader();
}

void VideoView::layoutHeader()
{
    if (!m_header || !m_mainControlButton || !m_numberBadge || !m_removeButton) {
        return;
    }
    const QLayout *headerLayout = m_header->layout();
    const QMargins cardMargins = layout() ? layout()->contentsMargins() : QMargins();
    const QMargins headerMargins = headerLayout ? headerLayout->contentsMargins() : QMargins();
    const int avail = width() - cardMargins.left() - cardMargins.right() - headerMargins.left()
        - headerMargins.right();
    const int sp = headerLayout ? headerLayout->spacing() : 0;

    int digitWidth = 0;
    const QFontMetrics badgeMetrics(m_numberBadge->font());
    for (char digit = '0'; digit <= '9'; ++digit) {
        digitWidth = std::max(digitWidth, badgeMetrics.horizontalAdvance(QLatin1Char(digit)));
    }
    const QString badgeText = m_numberBadge->text();
    const int badgeWidth =
        std::max(std::max(badgeMetrics.horizontalAdvance(badgeText), digitWidth * m_badgeDigits)
                     + badgePaddingPx,
                 badgeMinimumWidth);
    if (m_numberBadge->minimumWidth() != badgeWidth
        || m_numberBadge->maximumWidth() != badgeWidth) {
        m_numberBadge->setFixedWidth(badgeWidth);
    }

    const bool control = lmc::storedSmallWindowControl();
    const bool focusShown = m_controlFocus && control;
    const int focusWidth = control && m_controlFocusBadge ? sp + m_controlFocusBadge->width() : 0;
    const int badgeSlot = (badgeText.isEmpty() ? 0 : badgeWidth + sp) + actionButtonSize;
    const int mainWidth =
        std::max(horizontalAdvance(m_mainControlButton->font(), tr("主控中"))
                     + m_mainControlButton->iconSize().width() + mainControlTextPaddingPx,
                 mainControlMinimumWidth);

    int mode = 0;
    if (avail >= badgeSlot + focusWidth + mainWidth + 3 * sp + headerModeReservePx) {
        mode = 3;
    } else if (avail >= badgeSlot + focusWidth + 2 * sp + headerModeReservePx) {
        mode = 2;
    } else if (avail >= badgeSlot + focusWidth + sp + headerModeNarrowReservePx) {
        mode = 1;
    }
    m_headerMode = mode;

    const bool dark = isDarkTheme();
    const int w = mode == 3 ? mainWidth : actionButtonSize;
    m_mainControlButton->setToolButtonStyle(mode == 3 ? Qt::ToolButtonTextBesideIcon
                                                      : Qt::ToolButtonIconOnly);
    setSheet(m_mainControlButton,
             QStringLiteral(
                 "QToolButton { min-width:%1px; max-width:%1px; min-height:22px; "
                 "max-height:22px; padding:0; margin:0; color:%2; background:transparent; "
                 "border:1px solid transparent; border-radius:5px; }"
                 "QToolButton:hover { background:%3; }"
                 "QToolButton:checked { color:#8A5B12; background:#FFF4CC; border-color:#D99000; }"
                 "QToolButton:disabled { color:%4; background:transparent; "
                 "border-color:transparent; }"
                 "QToolButton:focus { border-color:%5; }")
                 .arg(w - 2)
                 .arg(themed(dark, "#667085", "#94A3B8"), themed(dark, "#EEF1F4", "#28323E"),
                      themed(dark, "#98A2B3", "#64748B"), themed(dark, "#2563EB", "#8CB5FF")));
    if (m_mainControlButton->minimumHeight() != actionButtonSize
        || m_mainControlButton->maximumHeight() != actionButtonSize) {
        m_mainControlButton->setFixedHeight(actionButtonSize);
    }
    if (m_mainControlButton->minimumWidth() != w || m_mainControlButton->maximumWidth() != w) {
        m_mainControlButton->setFixedWidth(w);
    }

    m_mainControlButton->setVisible(mode >= 1);
    if (m_openButton) {
        m_openButton->setVisible(mode >= 2);
    }
    if (m_rotateButton) {
        m_rotateButton->setVisible(mode == 3);
    }
    if (m_controlFocusBadge) {
        m_controlFocusBadge->setVisible(focusShown && mode >= 1);
    }
    m_removeButton->setVisible(true);
}

QString VideoView::titleText() const
{
    return m_titleLabel ? m_titleLabel->text() : QString();
}

QString VideoView::titleToolTip() const
{
    return m_titleLabel ? m_titleLabel->toolTip() : QString();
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
        m_video->releaseTextures();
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
        m_video->setFrameSize(size);
        m_video->uploadFrame(dataY, dataU, dataV, linesizeY, linesizeU, linesizeV);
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

// --- Cursor confinement and held input -----------------------------------------------------

void VideoView::grabCursor(bool grab)
{
    m_cursorGrabWanted = grab;
    CursorCaptureOwner &owner = WinMouseTap::instance()->captureOwner();
    if (!grab) {
        if (owner.isActive() && owner.owner() == this) {
            owner.release();
            emit bindingRetentionChanged();
        }
        return;
    }
    const QWidget *focus = QApplication::focusWidget();
    const bool ready = m_boundSession && !m_connectionLost && isVisible() && isEnabled()
        && isActiveWindow() && m_video && m_video->isVisible() && isSelfOrDescendant(focus, this)
        && lmc::storedSmallWindowControl();
    if (ready && owner.capture(this, cursorCaptureRect())) {
        emit bindingRetentionChanged();
    }
}

QRect VideoView::cursorCaptureRect() const
{
    if (!m_video) {
        return QRect();
    }
    const QRect area(mapToGlobal(m_video->pos()), m_video->size());
    const qreal ratio = devicePixelRatioF();
    auto scaled = [ratio](const QPoint &p) {
        return QPoint(int(std::lround(p.x() * ratio)), int(std::lround(p.y() * ratio)));
    };
    QRect result(scaled(area.topLeft()), scaled(area.bottomRight()));
    result.setLeft(result.left() + captureInsetLeadingPx);
    result.setTop(result.top() + captureInsetLeadingPx);
    result.setWidth(result.width() - captureInsetTotalPx);
    result.setHeight(result.height() - captureInsetTotalPx);
    return result;
}

void VideoView::releaseHeldInput()
{
    bool released = false;
    if (!m_held.isEmpty()) {
        m_held.releaseAll();
        released = true;
    }
    CursorCaptureOwner &owner = WinMouseTap::instance()->captureOwner();
    if (owner.isActive() && owner.owner() == this) {
        owner.release();
        released = true;
    }
    if (released) {
        emit bindingRetentionChanged();
    }
}

bool VideoView::hasActiveInput() const
{
    const CursorCaptureOwner &owner = WinMouseTap::instance()->captureOwner();
    return m_held.buttons() != Qt::NoButton || m_held.holdsKeys()
        || (owner.isActive() && owner.owner() == this) || m_dragRunning
        || isSelfOrDescendant(QApplication::focusWidget(), this)
        || isSelfOrDescendant(QWidget::mouseGrabber(), this);
}

// --- Drag and drop -------------------------------------------------------------------------

void VideoView::cancelDrag()
{
    if (!m_dragRunning || m_dragCancelled) {
        return;
    }
    m_dragCancelled = true;
    QDrag::cancel();
}

void VideoView::startDragIfArmed(const QMouseEvent *event)
{
    if (m_dragStartPosition.isNull() || !event->buttons().testFlag(Qt::LeftButton)
        || (event->pos() - m_dragStartPosition).manhattanLength()
            < QApplication::startDragDistance()
        || m_serial.isEmpty()) {
        return;
    }
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(kDragMimeType, m_serial.toUtf8());
    drag->setMimeData(mime);
    m_dragRunning = true;
    m_dragCancelled = false;
    const QPointer<VideoView> alive(this);
    // A nested event loop until the drop or the cancel; Qt deletes the drag afterwards.
    drag->exec(Qt::MoveAction);
    if (!alive) {
        return;
    }
    m_dragRunning = false;
    m_dragCancelled = false;
    m_dragStartPosition = QPoint();
    emit bindingRetentionChanged();
}

void VideoView::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime && (mime->hasFormat(kDragMimeType) || mime->hasUrls())) {
        event->acceptProposedAction();
    }
}

void VideoView::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime) {
        return;
    }
    if (mime->hasFormat(kDragMimeType)) {
        const QString source = QString::fromUtf8(mime->data(kDragMimeType));
        if (!source.isEmpty() && source != m_serial) {
            emit reorderRequested(source, m_serial);
        }
        event->acceptProposedAction();
        return;
    }
    if (sessionExists()) {
        emit dropFiles(mime->urls());
    }
}

// --- Input ---------------------------------------------------------------------------------

lmc::IDevice *VideoView::boundTarget(lmc::IDevice *device) const
{
    return isBoundTo(device) ? device : nullptr;
}

QSize VideoView::videoFrameSize() const
{
    return m_video ? m_video->frameSize() : QSize();
}

QSize VideoView::videoShownSize() const
{
    return m_video ? m_video->size() : QSize();
}

QPoint VideoView::toVideo(const QPointF &cardPosition) const
{
    return m_video ? m_video->mapFrom(this, cardPosition.toPoint()) : cardPosition.toPoint();
}

bool VideoView::isOnVideo(const QPoint &position) const
{
    // A hidden video keeps its last geometry, where the placeholder lies now.
    return m_video && m_video->isVisible() && m_video->geometry().contains(position);
}

bool VideoView::isInsideVideo(const QPoint &position) const
{
    return lmc::storedSmallWindowControl() && isOnVideo(position);
}

Qt::KeyboardModifiers VideoView::leftPressModifiers(const QMouseEvent *event)
{
    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (KeyboardState::isControlHeld()) {
        modifiers |= Qt::ControlModifier;
    }
    if (KeyboardState::isShiftHeld()) {
        modifiers |= Qt::ShiftModifier;
    }
    return modifiers;
}

bool VideoView::filterVideoPress(QMouseEvent *event)
{
    const Qt::KeyboardModifiers modifiers = leftPressModifiers(event);
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier) || !lmc::storedSmallWindowControl()) {
        emit canvasSelectRequested(m_serial, modifiers);
        event->accept();
        return true;
    }
    emit controlRequested(m_serial);
    setFocus(Qt::MouseFocusReason);
    // The video does not take presses: the card's own press handler runs next.
    return false;
}

bool VideoView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_header && mouse->button() == Qt::RightButton) {
            // The header's menu comes from its context-menu request; no Back for it.
            mouse->accept();
            return true;
        }
        if (watched == m_video && mouse->button() == Qt::LeftButton) {
            return filterVideoPress(mouse);
        }
    } else if (event->type() == QEvent::Wheel && watched == m_video) {
        // Handled here rather than left to propagate: a wheel on the picture is the phone's
        // and must never reach the wall's scroll area.
        auto *wheel = static_cast<QWheelEvent *>(event);
        QWheelEvent onCard(wheel->position() + QPointF(m_video->pos()), wheel->globalPosition(),
                           wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                           wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        wheelEvent(&onCard);
        wheel->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VideoView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPointer<lmc::IDevice> device = session();
    const bool control = lmc::storedSmallWindowControl();
    switch (event->button()) {
    case Qt::LeftButton: {
        const Qt::KeyboardModifiers modifiers = leftPressModifiers(event);
        if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) {
            emit canvasSelectRequested(m_serial, modifiers);
            return;
        }
        if (!control) {
            emit canvasSelectRequested(m_serial, modifiers);
        }
        if (m_connectionLost || !device) {
            emit reconnectRequested(m_serial);
            return;
        }
        if (control) {
            emit controlRequested(m_serial);
        }
        setFocus(Qt::MouseFocusReason);
        break;
    }
    case Qt::RightButton:
        if (device && !device->isCustomKeymapMode()) {
            device->sendBackKey();
            return;
        }
        break;
    case Qt::MiddleButton:
        if (control && device && !device->isCustomKeymapMode()) {
            device->sendHomeKey();
            return;
        }
        break;
    default:
        break;
    }

    if (isInsideVideo(event->pos())) {
        if (!device) {
            return;
        }
        const QPoint mapped = toVideo(event->localPos());
        const QMouseEvent forwarded = mouseEventAt(event, mapped);
        m_held.forwardMouse(boundTarget(device), &forwarded, videoFrameSize(), videoShownSize());
        if (event->button() == Qt::LeftButton && m_video && m_video->width() > 0
            && m_video->height() > 0) {
            const double x = double(mapped.x()) / m_video->width();
            const double y = double(mapped.y()) / m_video->height();
            qCInfo(lcInputPosition).noquote()
                << QStringLiteral("\"pos\": {\"x\": %1, \"y\": %2}")
                       .arg(QString::number(x, 'g', QLocale::FloatingPointShortest),
                            QString::number(y, 'g', QLocale::FloatingPointShortest));
        }
    } else if (event->button() == Qt::LeftButton) {
        m_dragStartPosition = event->pos();
    }
}

void VideoView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons.testFlag(Qt::RightButton) && !buttons.testFlag(Qt::LeftButton)
        && !m_held.buttons().testFlag(Qt::RightButton)) {
        // A right drag that began as Back.
        return;
    }
    if (m_held.buttons() != Qt::NoButton || isInsideVideo(event->pos())) {
        const QPointer<lmc::IDevice> device = session();
        if (device) {
            const QMouseEvent forwarded = mouseEventAt(event, toVideo(event->localPos()));
            m_held.forwardMouse(boundTarget(device), &forwarded, videoFrameSize(),
                                videoShownSize());
        }
        return;
    }
    startDragIfArmed(event);
}

void VideoView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit bindingRetentionChanged();
    const bool buttonHeld =
        event->button() != Qt::NoButton && m_held.buttons().testFlag(event->button());
    if (event->button() == Qt::RightButton && !buttonHeld) {
        return;
    }
    if (!m_dragStartPosition.isNull()) {
        m_dragStartPosition = QPoint();
        // A button still held on the phone is finished all the same.
        if (!buttonHeld) {
            return;
        }
    }
    QPoint mapped = toVideo(event->localPos());
    const QSize shown = videoShownSize();
    mapped.setX(std::clamp(mapped.x(), 0, std::max(0, shown.width())));
    mapped.setY(std::clamp(mapped.y(), 0, std::max(0, shown.height())));
    const QMouseEvent forwarded = mouseEventAt(event, mapped);
    m_held.forwardMouse(nullptr, &forwarded, videoFrameSize(), shown);
}

void VideoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && !m_serial.isEmpty()) {
        emit openForm(m_serial);
        return;
    }
    if (!isInsideVideo(event->pos())) {
        return;
    }
    if (lmc::IDevice *device = session()) {
        const QMouseEvent forwarded = mouseEventAt(event, toVideo(event->localPos()));
        device->mouseEvent(&forwarded, videoFrameSize(), videoShownSize());
    }
}

void VideoView::wheelEvent(QWheelEvent *event)
{
    // Wheels on a card never scroll the wall.
    event->accept();
    const QPoint at = event->position().toPoint();
    if (!isOnVideo(at)) {
        return;
    }
    lmc::IDevice *device = session();
    if (!device) {
        return;
    }
    const QWheelEvent forwarded = wheelEventAt(event, QPointF(m_video->mapFrom(this, at)));
    device->wheelEvent(&forwarded, videoFrameSize(), videoShownSize());
}

void VideoView::keyPressEvent(QKeyEvent *event)
{
    // Typed text and key codes are never logged. Escape goes on to the window as well (it
    // closes the main window's drawers); every other key stays with the card, so the wall's
    // scroll area does not act on arrows or Page Up/Down typed for the phone.
    const bool passOn = event->key() == Qt::Key_Escape;
    lmc::IDevice *device = session();
    if (lmc::storedSmallWindowControl() && device) {
        m_held.forwardKey(boundTarget(device), event, videoFrameSize(), videoShownSize());
    }
    event->setAccepted(!passOn);
}

void VideoView::keyReleaseEvent(QKeyEvent *event)
{
    m_held.forwardKey(nullptr, event, videoFrameSize(), videoShownSize());
    event->setAccepted(event->key() != Qt::Key_Escape);
    emit bindingRetentionChanged();
}

void VideoView::inputMethodEvent(QInputMethodEvent *event)
{
    // Neither the commit nor the preedit text is logged; only a commit goes to the phone.
    event->accept();
    const QString commit = event->commitString();
    if (commit.isEmpty() || !lmc::storedSmallWindowControl()) {
        return;
    }
    if (lmc::IDevice *device = session()) {
        device->pasteText(commit);
    }
}

QVariant VideoView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return QRect(0, height() / 2, width(), imeCursorHeight);
    default:
        return QWidget::inputMethodQuery(query);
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

void VideoView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The style sheet's background and border first, then the card's own rounded frame.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!m_cardFill.isValid() || !m_cardBorder.isValid()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_cardFill);
    painter.setPen(QPen(m_cardBorder, m_borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const qreal half = m_borderWidth / 2.0;
    const qreal radius = cardCornerRadiusPx - half;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius,
                            Qt::AbsoluteSize);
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
