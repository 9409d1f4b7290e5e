#include "widgets/winbuttons.h"

#include "core/session/settingsstore.h"
#include "widgets/casthovertip.h"
#include "widgets/vxinputs.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

const QString closeSvg = QStringLiteral("://res2/window-bar/close.svg");
const QString maximizeSvg = QStringLiteral(":/res2/window-bar/maximize.svg");
const QString minimizeSvg = QStringLiteral(":/res2/window-bar/minimize.svg");
const QString pinSvg = QStringLiteral(":/res2/window-bar/pin.svg");

const QSize iconPixmapSize(32, 32);
const QSize iconShownSize(14, 14);
const QSize initialSize(204, 20);

// The constructor's look (the main header keeps it in both themes).
const QColor defaultTint(97, 99, 105);
const QColor closeHoverTint(255, 255, 255);
const QColor unpinnedToolTint(255, 0, 0);
const QString closeHoverBackground = QStringLiteral("rgba(255,0,0,255)");
const QString closePressedBackground = QStringLiteral("rgba(255,125,125,255)");
const QString greyHoverBackground = QStringLiteral("rgb(208,208,208)");
const QString greyPressedBackground = QStringLiteral("rgb(248,248,248)");

// Theme tints of the themed headers.
const QColor darkNormalTint(203, 213, 225);
const QColor lightNormalTint(71, 84, 103);
const QColor darkHoverTint(241, 245, 249);
const QColor lightHoverTint(24, 34, 48);
const QColor darkPinnedTint(140, 181, 255);
const QColor lightPinnedTint(63, 110, 190);
const QColor darkUnpinnedTint(148, 163, 184);
const QColor lightUnpinnedTint(71, 84, 103);

const char castButtonSheet[] =
    "QPushButton { background: transparent; border: 0; border-radius: 6px;              "
    "padding: 0; margin: 0 1px; }QPushButton:focus { border: 0; outline: none; }"
    "QPushButton:hover { background: %1; }QPushButton:pressed { background: %2; }";

const QString pinSuffix = QStringLiteral("_ispin");

QVariant readSetting(const QString &key, const QVariant &defaultValue)
{
    lmc::SettingsStore *store = lmc::settingsStore();
    return store ? store->newSetting(key, defaultValue) : defaultValue;
}

void toggleMaximized(QWidget *window)
{
    if (window->isMaximized()) {
        window->showNormal();
    } else {
        window->showMaximized();
    }
}

} // namespace

QPixmap renderTintedSvg(const QString &svgPath, const QColor &colour, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svgPath);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    painter.end();
    return pixmap;
}

// ---- vxIconBtn -------------------------------------------------------------------------------

vxIconBtn::vxIconBtn(QWidget *parent)
    : vxBtn(parent)
{
    applySheet();
}

void vxIconBtn::setIcons(const QString &svg, const QColor &normal, const QColor &hover,
                         const QString &hoverBackground, const QString &pressedBackground)
{
    m_normalIcon = QIcon(renderTintedSvg(svg, normal, iconPixmapSize));
    m_hoverIcon = QIcon(renderTintedSvg(svg, hover, iconPixmapSize));
    setIcon(m_normalIcon);
    setIconSize(iconShownSize);
    m_hoverBackground = hoverBackground;
    m_pressedBackground = pressedBackground;
    applySheet();
}

void vxIconBtn::applySheet()
{
    setStyleSheet(QStringLiteral("QPushButton { background: rgba(255,255,255,0); color: "
                                 "rgba(50,50,50,255); border-radius: 5px; padding: 4px; "
                                 "margin-right: 1px; margin-top: 1px; }"
                                 "QPushButton:hover { background: %1; color: "
                                 "rgba(255,255,255,255); }"
                                 "QPushButton:pressed { background: %2; color: "
                                 "rgba(255,255,255,255); }"
                                 "QPushButton:disabled { background: lightgray; }")
                      .arg(m_hoverBackground, m_pressedBackground));
}

void vxIconBtn::enterEvent(QEvent *event)
{
    setIcon(m_hoverIcon);
    QWidget::enterEvent(event);
}

void vxIconBtn::leaveEvent(QEvent *event)
{
    setIcon(m_normalIcon);
    QWidget::leaveEvent(event);
}

// ---- WinButtons ------------------------------------------------------------------------------

WinButtons::WinButtons(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    m_savedWindowFlags = window()->windowFlags();
    m_close->setIcons(closeSvg, defaultTint, closeHoverTint, closeHoverBackground,
                      closePressedBackground);
    m_max->setIcons(maximizeSvg, defaultTint, defaultTint, greyHoverBackground,
                    greyPressedBackground);
    m_min->setIcons(minimizeSvg, defaultTint, defaultTint, greyHoverBackground,
                    greyPressedBackground);
    m_pin->setIcons(pinSvg, defaultTint, defaultTint, greyHoverBackground, greyPressedBackground);

    connect(m_pin, &QPushButton::clicked, this, [this] {
        setPinned(!m_pinned);
        emit pinchange(m_pinned);
    });
    connect(m_close, &QPushButton::clicked, this, [this] { emit btnClick(1); });
    connect(m_max, &QPushButton::clicked, this, [this] { emit btnClick(2); });
    connect(m_min, &QPushButton::clicked, this, [this] { emit btnClick(3); });
    // One handler for every kind, so that setting a header up again never doubles an action.
    connect(this, &WinButtons::btnClick, this, &WinButtons::actOnClick);
}

void WinButtons::setupUi()
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("WinButtons"));
    }
    resize(initialSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAutoFillBackground(false);
    setWindowTitle(QString());

    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_title = new vxLabel(this);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setText(tr("发送/安装 文件"));
    m_layout->addWidget(m_title);
    m_layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    const auto makeButton = [this](const char *name) {
        auto *button = new vxIconBtn(this);
        button->setObjectName(QLatin1String(name));
        button->setText(QString());
        m_layout->addWidget(button);
        return button;
    };
    m_pin = makeButton("pushButton_pin");
    m_min = makeButton("pushButton_min");
    m_max = makeButton("pushButton_max");
    m_max->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_close = makeButton("pushButton_close");
}

void WinButtons::actOnClick(int type)
{
    if (!m_clicksHandled) {
        return;
    }
    QWidget *top = window();
    switch (type) {
    case 1:
        if (m_closeSuppressed) {
            return;
        }
        if (m_headerType == ToolHeader) {
            top->hide();
        } else {
            top->close();
        }
        break;
    case 2:
        toggleMaximized(top);
        break;
    case 3:
        top->showMinimized();
        break;
    default:
        break;
    }
}

void WinButtons::setHeaderType(int type, const QString &title, const QString &key)
{
    m_headerType = type;
    switch (type) {
    case ToolHeader:
        setContentsMargins(4, 2, 4, 4);
        setAutoFillBackground(false);
        setAttribute(Qt::WA_StyledBackground);
        setProperty("toolWindowHeader", true);
        setStyleSheet(QString());
        hideButtons();
        setTitle(title);
        setWindowKey(key);
        m_clicksHandled = true;
        break;
    case MainHeader:
        setContentsMargins(0, 0, 0, 0);
        m_layout->setContentsMargins(0, 0, 0, 0);
        setAutoFillBackground(false);
        setProperty("toolWindowHeader", false);
        setStyleSheet(QStringLiteral("background: transparent; border-top-left-radius: 5px; "
                                     "border-top-right-radius: 5px;"));
        showButtons();
        hideTitle();
        setTitle(title);
        m_clicksHandled = true;
        break;
    case CastHeader:
        applyHeaderStyle(title, key);
        break;
    default:
        break;
    }
}

void WinButtons::applyHeaderStyle(const QString &title, const QString &key)
{
    m_windowKey = key.trimmed();
    setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("toolWindowHeader", false);
    setProperty("castWindowHeader", true);
    setStyleSheet(QString());

    m_close->show();
    m_min->show();
    m_title->show();
    m_pin->show();
    m_max->hide();
    if (!title.isEmpty()) {
        window()->setWindowTitle(title);
        m_title->setText(title);
    }
    for (vxIconBtn *button : {m_pin, m_min, m_close}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->removeEventFilter(this);
        button->installEventFilter(this);
    }
    applyCastHeaderColors(themeIsDark());
    m_layout->setContentsMargins(6, 0, 8, 0);
    m_layout->setSpacing(2);

    m_min->setAccessibleName(tr("最小化"));
    m_min->setToolTip(tr("最小化"));
    m_close->setAccessibleName(tr("关闭窗口"));
    m_close->setToolTip(tr("关闭投屏窗口（不会断开设备投屏）（Ctrl+W）"));
    applyThemeIcons();

    const bool pinned =
        !m_windowKey.isEmpty() && readSetting(m_windowKey + pinSuffix, 0).toInt() == 1;
    setPinned(pinned);
    m_clicksHandled = true;

    if (!m_themeConnected) {
        m_themeConnected = true;
        connect(
            WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, this,
            [this] {
                if (isVisible()) {
                    applyThemeIcons();
                    update();
                }
            },
            Qt::QueuedConnection);
    }
}

void WinButtons::setPinned(bool pinned)
{
    if (m_headerType == MainHeader) {
        return;
    }
    m_pinned = pinned;
    if (!m_windowKey.isEmpty()) {
        if (lmc::SettingsStore *store = lmc::settingsStore()) {
            store->setNewSetting(m_windowKey + pinSuffix, pinned ? 1 : 0);
        }
    }
    QWidget *top = window();
    if (m_headerType == CastHeader) {
        const bool wasVisible = top->isVisible();
        const QPoint position = top->pos();
        // A flag change re-creates the native window, hidden.
        top->setWindowFlag(Qt::WindowStaysOnTopHint, pinned);
        top->move(position);
        if (wasVisible) {
            top->show();
        }
        updatePinIcon();
        return;
    }
    if (pinned) {
        m_pin->setIcons(pinSvg, defaultTint, defaultTint, greyHoverBackground,
                        greyPressedBackground);
        hideButtons();
        top->setWindowFlags(m_savedWindowFlags | Qt::Popup);
    } else {
        m_pin->setIcons(pinSvg, unpinnedToolTint, unpinnedToolTint, greyHoverBackground,
                        greyPressedBackground);
        showButtons();
        top->setWindowFlags(m_savedWindowFlags);
    }
    top->setVisible(true);
}

void WinButtons::setWindowKey(const QString &key)
{
    m_windowKey = key;
    if (m_headerType != MainHeader) {
        const bool pinned =
            m_windowKey.isEmpty() || readSetting(m_windowKey + pinSuffix, 1).toInt() == 1;
        setPinned(pinned);
    }
}

void WinButtons::setTitle(const QString &title)
{
    window()->setWindowTitle(title);
    m_title->setText(title);
}

void WinButtons::hideButtons()
{
    m_close->hide();
    m_max->hide();
    m_min->hide();
}

void WinButtons::showButtons()
{
    m_close->show();
    m_max->show();
    m_min->show();
}

void WinButtons::hideMaxButton()
{
    m_max->hide();
}

void WinButtons::hideTitle()
{
    m_title->hide();
    m_pin->hide();
}

void WinButtons::showTitle()
{
    m_title->show();
}

bool WinButtons::themeIsDark()
{
    return qApp->property("themeMode").toString() == QLatin1String("dark");
}

bool WinButtons::isCastHeader() const
{
    return property("castWindowHeader").toBool();
}

void WinButtons::applyThemeIcons()
{
    const bool dark = themeIsDark();
    const QColor normal = dark ? darkNormalTint : lightNormalTint;
    const QColor hover = dark ? darkHoverTint : lightHoverTint;
    m_close->setIcons(closeSvg, normal, hover, closeHoverBackground, closePressedBackground);
    m_max->setIcons(maximizeSvg, normal, hover, greyHoverBackground, greyPressedBackground);
    m_min->setIcons(minimizeSvg, normal, hover, greyHoverBackground, greyPressedBackground);
    updatePinIcon();
    if (isCastHeader()) {
        applyCastHeaderColors(dark);
    }
}

void WinButtons::updatePinIcon()
{
    const bool dark = themeIsDark();
    const QColor tint = m_pinned ? (dark ? darkPinnedTint : lightPinnedTint)
                                 : (dark ? darkUnpinnedTint : lightUnpinnedTint);
    m_pin->setIcons(pinSvg, tint, tint, greyHoverBackground, greyPressedBackground);
    m_pin->setAccessibleName(m_pinned ? tr("窗口置顶：已开启") : tr("窗口置顶：已关闭"));
    m_pin->setToolTip(m_pinned ? tr("窗口置顶已开启 · 点击取消，窗口恢复普通层级")
                               : tr("窗口置顶已关闭 · 点击钉住，始终显示在其它软件之上"));
    if (isCastHeader()) {
        applyCastHeaderColors(dark);
    }
}

void WinButtons::applyCastHeaderColors(bool dark)
{
    const QString hover = dark ? QStringLiteral("#28323E") : QStringLiteral("#EEF1F4");
    const QString pressed = dark ? QStringLiteral("#0D1117") : QStringLiteral("#E4E7EC");
    const QString sheet = QLatin1String(castButtonSheet).arg(hover, pressed);
    for (vxIconBtn *button : {m_pin, m_min, m_close}) {
        button->setStyleSheet(sheet);
    }
}

bool WinButtons::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button && isCastHeader() && filterCastHoverTipEvent(button, event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WinButtons::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    QWidget::paintEvent(event);
}
