#include "widgets/vxdialog.h"

#include "core/session/settingsstore.h"
#include "widgets/vxgeometry.h"
#include "widgets/vxinputs.h"
#include "widgets/vxsurface.h"
#include "widgets/vxwincontrol.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int declareMarginsPx = 2;
constexpr int declareRingInsetPx = 5;
constexpr qreal declareRadiusPx = 5;

} // namespace

vxDialog::vxDialog(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags())
{
    m_control = new vxWinControl(this);
    setProperty("workbenchDialog", true);
    setProperty("workbenchWindow", true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_StyledBackground);

    m_closeButton = new QPushButton(QString(QChar(0x00D7)), this);
    m_closeButton->setObjectName(QStringLiteral("dialogCloseButton"));
    m_closeButton->setAccessibleName(tr("关闭窗口"));
    m_closeButton->setToolTip(tr("关闭窗口"));
    m_closeButton->setFixedSize(closeButtonSidePx, closeButtonSidePx);
    m_closeButton->setFocusPolicy(Qt::TabFocus);
    connect(m_closeButton, &QPushButton::clicked, this, &vxDialog::onCloseRequested);
    m_closeButton->raise();
}

void vxDialog::onCloseRequested()
{
    releaseMouse();
    storeGeometry();
    if (windowModality() != Qt::NonModal) {
        done(0);
        return;
    }
    close();
    if (QWidget *parent = parentWidget()) {
        parent->raise();
        parent->activateWindow();
    }
}

void vxDialog::storeGeometry()
{
    if (m_geometryKey.isEmpty()) {
        return;
    }
    const QRect rect = (isMinimized() || isMaximized()) ? normalGeometry() : geometry();
    if (rect.isValid()) {
        lmc::storeWindowRect(m_geometryKey, rect);
    }
}

void vxDialog::closeEvent(QCloseEvent *event)
{
    releaseMouse();
    storeGeometry();
    if (windowModality() != Qt::NonModal) {
        event->accept();
        done(0);
        return;
    }
    QDialog::closeEvent(event);
}

void vxDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        onCloseRequested();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void vxDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_closeButton->move(
        std::max(width() - m_closeButton->width() - closeButtonInsetPx, closeButtonInsetPx),
        closeButtonInsetPx);
    m_closeButton->raise();
}

void vxDialog::paintEvent(QPaintEvent *)
{
    paintThemedCard(this);
}

QRect vxDialog::toolWindowGeometry(const QRect &saved, const QRect &a, bool tool,
                                   bool expandableHeight, int defaultWidth, int defaultHeight)
{
    const qreal k = tool ? toolWindowShare : dialogShare;
    const int mw = std::min(a.width(), minimumWidthCap);
    const int mh = std::min(a.height(), minimumHeightCap);
    const int maxW =
        std::max(mw, std::min(tool ? toolWindowMaxWidth : dialogMaxWidth, qRound(a.width() * k)));
    const int maxH = expandableHeight
        ? std::max(mh, a.height() - expandableHeightMarginPx)
        : std::max(mh,
                   std::min(tool ? toolWindowMaxHeight : dialogMaxHeight, qRound(a.height() * k)));
    if (saved.isValid() && saved.width() >= mw && saved.height() >= mh) {
        const int width = std::max(mw, std::min(saved.width(), maxW));
        const int height = std::max(mh, std::min(saved.height(), maxH));
        const int left = std::max(a.left(), std::min(saved.left(), a.right() + 1 - width));
        const int top = std::max(a.top(), std::min(saved.top(), a.bottom() + 1 - height));
        return QRect(left, top, width, height);
    }
    return centredRect(a,
                       QSize(std::max(mw, std::min(maxW, defaultWidth)),
                             std::max(mh, std::min(maxH, defaultHeight))));
}

void vxDialog::setupToolWindow(QWidget *, const QString &key, bool, int defaultWidth,
                               int defaultHeight)
{
    if ((windowFlags() & Qt::WindowType_Mask) == Qt::Popup) {
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        hide();
    }
    m_geometryKey = key.trimmed();
    if (m_geometryKey.isEmpty()) {
        resize(defaultWidth, defaultHeight);
        return;
    }
    setProperty("workbenchDialog", true);
    const QRect saved = lmc::storedWindowRect(m_geometryKey);

    const QScreen *screen = nullptr;
    if (parentWidget()) {
        screen = parentWidget()->screen();
    } else if (saved.isValid()) {
        screen = QGuiApplication::screenAt(saved.center());
    }
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect available = screen ? screen->availableGeometry()
                                   : QRect(0, 0, std::max(defaultWidth, fallbackAreaWidth),
                                           std::max(defaultHeight, fallbackAreaHeight));
    setGeometry(toolWindowGeometry(saved, available, property("workbenchToolWindow").toBool(),
                                   property("workbenchExpandableHeight").toBool(), defaultWidth,
                                   defaultHeight));
    lmc::storeWindowRect(m_geometryKey, geometry());
}

vxWinDeclare::vxWinDeclare(QWidget *parent)
    : vxDialog(parent)
{
    m_text = tr("\n软件使用声明\n"
                "欢迎使用本软件（以下简称“软件”）。在使用本软件前，请仔细阅读以下声明。一旦安装"
                "或使用本软件，即视为您已了解并同意以下条款。\n\n"
                "软件定位与功能\n"
                "本软件旨在为用户提供多设备管理工具，以便于提高操作效率和便捷性。本软件仅为辅助"
                "工具，不对用户具体使用场景提供任何保证。\n\n"
                "用户责任\n"
                "用户需自行承担使用本软件所产生的所有风险和后果，包括但不限于设备问题、数据损失"
                "或其他意外情况。本软件开发者不对用户的直接或间接损失承担责任。\n\n"
                "合法合规使用\n"
                "用户应严格遵守所在区域的相关法律法规，并确保使用本软件的行为符合当地法律要求。"
                "如用户将本软件用于任何非法目的，产生的后果由用户自行承担。\n\n"
                "禁止不当使用\n"
                "用户不得利用本软件从事任何破坏性、未经授权或违法的行为，包括但不限于未经许可的"
                "系统访问、数据篡改或侵犯他人权益的操作。\n\n"
                "开发者免责\n"
                "对于因用户违反本声明、法律或其他规定而导致的任何争议、损失或损害，本软件开发者"
                "不承担任何责任。\n\n"
                "声明的修改\n"
                "本声明可能根据需要进行调整，更新内容将在相关渠道发布，无需另行通知。用户继续使"
                "用本软件即表示接受最新的声明条款。\n\n"
                "法律适用\n"
                "本声明适用中华人民共和国法律。因使用本软件产生的争议，均由开发者所在地的法院管"
                "辖。\n\n"
                "通过下载或使用本软件，您已确认同意本声明的所有条款。如您不同意，请立即停止使用"
                "本软件。\n\n");

    setContentsMargins(declareMarginsPx, declareMarginsPx, declareMarginsPx, declareMarginsPx);
    applyTranslucentBackground(this, true);
    // A dialog that is also a tool tip is a splash-type window on X11: frameless, on top, yet
    // managed and focusable, so Escape and the buttons work.
    setWindowFlags(windowFlags() | Qt::ToolTip | Qt::FramelessWindowHint
                   | Qt::WindowStaysOnTopHint);

    auto *layout = new QVBoxLayout(this);
    m_label = new vxLabel(this);
    m_label->setText(m_text);
    // Wrapped, so that the long lines of a translation keep the window (and its "×") on screen,
    // and scrollable, so that every term stays readable in a window that fits the screen.
    m_label->setWordWrap(true);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("declarationScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(m_label);
    layout->addWidget(scroll, 1);
    m_acceptButton = new QPushButton(tr("我同意以上条款"), this);
    connect(m_acceptButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_acceptButton);
    m_closeProgramButton = new QPushButton(tr("关闭程序"), this);
    connect(m_closeProgramButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_closeProgramButton);

    // As large as the text needs, centred within the screen (the theme fits it further when
    // shown).
    const int textWidth =
        m_label->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout->contentsMargins() + contentsMargins();
    QSize size(textWidth + margins.left() + margins.right(),
               m_label->heightForWidth(m_label->sizeHint().width()) + margins.top()
                   + margins.bottom() + 2 * layout->spacing() + m_acceptButton->sizeHint().height()
                   + m_closeProgramButton->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        setGeometry(centredRect(available, size.boundedTo(available.size())));
    } else {
        resize(size);
    }
}

void vxWinDeclare::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSoftRings(painter, rect());
    QPainterPath body;
    body.addRoundedRect(QRectF(rect().adjusted(declareRingInsetPx, declareRingInsetPx,
                                               -declareRingInsetPx, -declareRingInsetPx)),
                        declareRadiusPx, declareRadiusPx);
    painter.fillPath(body, palette().color(QPalette::Window));
}
