// The card's colours, its header fitting and its frame.
#include "core/session/settingsstore.h"
#include "views/cardlook.h"
#include "views/videoview.h"
#include "views/videoviewmetrics.h"
#include "views/wallpicturesurface.h"
#include "widgets/workbenchtheme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPen>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>

using namespace videoviewmetrics;

namespace {

constexpr int badgePaddingPx = 8;
constexpr int mainControlTextPaddingPx = 16;
constexpr int mainControlMinimumWidth = 54;
// Room the header keeps beside the badge slot before the open (54) or main-control (30)
// button must go.
constexpr int headerModeReservePx = 54;
constexpr int headerModeNarrowReservePx = 30;
constexpr qreal cardCornerRadiusPx = 7.0;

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

void VideoView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The style sheet's background and border first, then the card's own rounded frame.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A picture drawn by the wall's surface below shows through the video area.
    if (m_video && m_video->isVisible() && qobject_cast<WallPictureArea *>(m_video.data())) {
        painter.setClipRegion(QRegion(rect()).subtracted(m_video->geometry()));
    }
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
