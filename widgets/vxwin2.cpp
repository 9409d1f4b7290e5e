#include "widgets/vxwin2.h"

#include "core/session/settingsstore.h"
#include "widgets/vxgeometry.h"
#include "widgets/vxsurface.h"
#include "widgets/vxwincontrol.h"
#include "widgets/widgetslog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {

const QString mainWindowName = QStringLiteral("mainwinxx");
const QString maximizedKeyPrefix = QStringLiteral("windowMaximized/");

constexpr int shadowInsetPx = 5;
constexpr qreal cornerRadiusPx = 5;
constexpr int sidePanelWidthPx = 282;
constexpr int sidePanelCornerBoxPx = 10;

} // namespace

vxWin2::vxWin2(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
    , m_control(new vxWinControl(this))
    , m_backgroundColour(255, 255, 255, 255)
{
    setContentsMargins(0, 0, 0, 0);
}

void vxWin2::setBackgroundColor(const QColor &colour)
{
    m_backgroundColour = colour;
    update();
}

vxWin2::Placement vxWin2::placementFor(const QRect &saved, const QRect &a, int defaultWidth,
                                       int defaultHeight)
{
    const int mw = std::min(a.width(), minimumWidthCap);
    const int mh = std::min(a.height(), minimumHeightCap);
    const int dw = std::max(mw, std::min(defaultWidth, a.width()));
    const int dh = std::max(mh, std::min(defaultHeight, a.height()));
    const int maxW = std::max(mw, qRound(a.width() * maximumShare));
    const int maxH = std::max(mh, qRound(a.height() * maximumShare));

    QRect rect;
    if (saved.isValid() && saved.width() >= mw && saved.height() >= mh) {
        const QSize size(std::max(mw, std::min(saved.width(), maxW)),
                         std::max(mh, std::min(saved.height(), maxH)));
        const QRect visible = saved.intersected(a);
        if (visible.width() < std::min(saved.width(), minimumVisiblePx)
            || visible.height() < std::min(saved.height(), minimumVisiblePx)) {
            rect = centredRect(a, size);
        } else {
            const int left =
                std::max(a.left(), std::min(saved.left(), a.right() + 1 - size.width()));
            const int top =
                std::max(a.top(), std::min(saved.top(), a.bottom() + 1 - size.height()));
            rect = QRect(QPoint(left, top), size);
        }
    } else {
        rect = centredRect(a, QSize(dw, dh));
    }
    return {rect, QSize(mw, mh)};
}

void vxWin2::initWindow(WinButtons *titleBar, const QString &windowName, bool sidePanelFlag,
                        int defaultWidth, int defaultHeight)
{
    if (titleBar) {
        m_titleBar = titleBar;
    }
    const QString name = windowName.trimmed();
    if (!name.isEmpty()) {
        if (name != mainWindowName) {
            setProperty("workbenchToolWindow", true);
            setProperty("workbenchWindow", true);
        }
        restoreGeometry(name, defaultWidth, defaultHeight);
    }
    m_sidePanelFlag = sidePanelFlag;
    update();
}

void vxWin2::restoreGeometry(const QString &windowName, int defaultWidth, int defaultHeight)
{
    m_windowName = windowName.trimmed();
    if (m_windowName.isEmpty()) {
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry()
                                   : QRect(0, 0, std::max(defaultWidth, fallbackAreaWidth),
                                           std::max(defaultHeight, fallbackAreaHeight));
    const Placement placement =
        placementFor(lmc::storedWindowRect(m_windowName), available, defaultWidth, defaultHeight);
    qCDebug(lcWidgets) << "save rect2:" << m_windowName << placement.rect;
    lmc::SettingsStore *store = lmc::settingsStore();
    m_maximized =
        store ? store->newSetting(maximizedKeyPrefix + m_windowName, false).toBool() : false;
    setGeometry(placement.rect);
    setMinimumHeight(placement.minimum.height());
    setMinimumWidth(placement.minimum.width());
}

void vxWin2::closeEvent(QCloseEvent *event)
{
    qCDebug(lcWidgets) << "save rect:" << m_windowName << geometry();
    event->accept();
    if (m_windowName.isEmpty()) {
        return;
    }
    if (lmc::SettingsStore *store = lmc::settingsStore()) {
        store->setNewSetting(maximizedKeyPrefix + m_windowName, isMaximized());
    }
    if (!isMaximized()) {
        lmc::storeWindowRect(m_windowName, geometry());
    }
}

void vxWin2::paintEvent(QPaintEvent *)
{
    const bool dark = applicationThemeIsDark();
    const bool workbench = property("workbenchWindow").toBool();
    const QColor fill = workbench ? QColor(dark ? "#11151B" : "#F4F6F8") : m_backgroundColour;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), fill);
    if (!workbench) {
        paintSoftRings(painter, rect());
    }
    QPainterPath body;
    body.addRoundedRect(
        QRectF(rect().adjusted(shadowInsetPx, shadowInsetPx, -shadowInsetPx, -shadowInsetPx)),
        cornerRadiusPx, cornerRadiusPx);
    painter.fillPath(body, fill);

    if (!m_sidePanelFlag && !workbench) {
        const QRectF panel(shadowInsetPx, shadowInsetPx, sidePanelWidthPx,
                           height() - 2 * shadowInsetPx);
        const qreal box = sidePanelCornerBoxPx;
        QPainterPath path;
        path.moveTo(panel.right(), panel.top());
        path.lineTo(panel.left() + box / 2, panel.top());
        path.arcTo(QRectF(panel.left(), panel.top(), box, box), 90, 90);
        path.lineTo(panel.left(), panel.bottom() - box / 2);
        path.arcTo(QRectF(panel.left(), panel.bottom() - box, box, box), 180, 90);
        path.lineTo(panel.right(), panel.bottom());
        path.closeSubpath();
        painter.fillPath(path, palette().color(QPalette::Window));
    }
}
