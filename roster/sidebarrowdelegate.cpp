#include "roster/sidebarrowdelegate.h"

#include "roster/adbdevicelisting.h"
#include "roster/devicelistmodel.h"
#include "widgets/workbenchtheme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

constexpr int numberColumn = 1;
constexpr int nameColumn = 2;
constexpr int stateColumn = 3;

constexpr int contentLeftInsetPx = 4;
constexpr int contentRightInsetPx = 3;
constexpr int currentBarWidthPx = 3;
constexpr int badgeMinWidthPx = 24;
constexpr int badgeTextPaddingPx = 8;
constexpr int badgeHeightPx = 20;
constexpr qreal badgeRadiusPx = 4;
constexpr int badgeSelectedAlpha = 48;
constexpr int nameGapPx = 5;
constexpr int nameRightInsetPx = 3;
constexpr int chipSizePx = 16;
constexpr int chipReservePx = 22;
constexpr int glyphSizePx = 16;
constexpr int badgeDigits = 2;
constexpr int chipIconMaxRatio = 3;
constexpr int dividerMinHeightPx = 18;

constexpr qreal glyphPenWidth = 1.6;
constexpr qreal badgePenWidth = 1.5;
constexpr qreal usbPenWidth = 1.6;
constexpr qreal badgeBoxSize = 16;

const QString metaSeparator = QStringLiteral(" · ");

bool isDark()
{
    return WorkbenchTheme::instance()->mode() == WorkbenchTheme::Dark;
}

QColor pick(bool dark, const char *light, const char *darkColor)
{
    return QColor(QLatin1String(dark ? darkColor : light));
}

QPen roundPen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The part of a meta text before its first separator, when that stands at index 1 or later.
QString chipTextOf(const QString &metaText)
{
    const int separator = metaText.indexOf(metaSeparator);
    return separator >= 1 ? metaText.left(separator) : QString();
}

// What a row shows, from the sidebar model's roles or a legacy row's items.
struct RowFacts
{
    int status = DeviceListStatus::Offline;
    bool current = false;
    bool checked = false;
    int number = 0;
    QString name;
    QString metaText;
    ConnectionKind kind = ConnectionKind::Other;
    QColor legacyStateColor;
    bool legacy = false;
};

RowFacts rowFacts(const QModelIndex &index)
{
    RowFacts facts;
    if (index.data(DeviceSerialRole).isValid()) {
        facts.status = index.data(DeviceStatusRole).toInt();
        facts.current = index.data(DeviceCurrentControlRole).toBool();
        facts.checked = index.data(DeviceSelectedRole).toBool();
        facts.number = index.data(DeviceDisplayIndexRole).toInt();
        facts.name = index.data(DeviceDisplayNameRole).toString();
        facts.metaText = index.data(DeviceMetaTextRole).toString();
        facts.kind = connectionKindOfTransport(index.data(DeviceTransportRole).toInt());
        return facts;
    }
    // A legacy row keeps its texts on the name item and its colours on the state item.
    facts.legacy = true;
    const QModelIndex nameItem = index.sibling(index.row(), nameColumn);
    facts.current = nameItem.data(LegacyCurrentControlRole).toBool();
    facts.number = index.sibling(index.row(), numberColumn).data(Qt::DisplayRole).toInt();
    facts.name = nameItem.data(LegacyNameRole).toString();
    facts.metaText = nameItem.data(LegacyMetaTextRole).toString();
    facts.kind = connectionKindOfText(chipTextOf(facts.metaText));
    facts.legacyStateColor =
        QColor(index.sibling(index.row(), stateColumn).data(LegacyStateColorRole).toString());
    return facts;
}

void paintUsbGlyph(QPainter *painter, const QColor &color)
{
    painter->setPen(roundPen(color, usbPenWidth));
    painter->drawLine(QPointF(8, 3), QPointF(8, 13));
    QPainterPath branches;
    branches.moveTo(8, 10);
    branches.lineTo(3.5, 8);
    branches.lineTo(3.5, 5.5);
    branches.moveTo(8, 8);
    branches.lineTo(12.5, 6);
    branches.lineTo(12.5, 3.5);
    painter->drawPath(branches);

    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    const QPointF arrow[] = {QPointF(8, 0.5), QPointF(5.5, 4), QPointF(10.5, 4)};
    painter->drawPolygon(arrow, 3);
    painter->drawEllipse(QPointF(3.5, 5.5), 1.6, 1.6);
    painter->drawRoundedRect(QRectF(11, 2, 3, 3), 0.3, 0.3);
    painter->drawEllipse(QPointF(8, 13.3), 2.2, 2.2);
}

void paintOtgGlyph(QPainter *painter, const QColor &color)
{
    constexpr qreal nodeRadius = 0.7;
    painter->setPen(roundPen(color, badgePenWidth));
    painter->drawLine(QPointF(8, 5), QPointF(8, 8.5));
    painter->drawLine(QPointF(3, 8.5), QPointF(13, 8.5));
    painter->drawLine(QPointF(3, 8.5), QPointF(3, 11));
    painter->drawLine(QPointF(13, 8.5), QPointF(13, 11));
    painter->drawRoundedRect(QRectF(5.5, 1, 5, 4), nodeRadius, nodeRadius);
    painter->drawRoundedRect(QRectF(1, 11, 4, 4), nodeRadius, nodeRadius);
    painter->drawRoundedRect(QRectF(11, 11, 4, 4), nodeRadius, nodeRadius);
}

} // namespace

ConnectionKind connectionKindOfText(const QString &text)
{
    if (text == QLatin1String("USB"))
        return ConnectionKind::Usb;
    if (text == QLatin1String("OTG"))
        return ConnectionKind::Network;
    const QString emulator = QStringLiteral("模拟器");
    if (text == emulator || text == QCoreApplication::translate("DeviceListModel", "模拟器"))
        return ConnectionKind::Emulator;
    return ConnectionKind::Other;
}

ConnectionKind connectionKindOfTransport(int transport)
{
    switch (transport) {
    case TransportUsb:
        return ConnectionKind::Usb;
    case TransportNetwork:
        return ConnectionKind::Network;
    case TransportEmulator:
        return ConnectionKind::Emulator;
    default:
        return ConnectionKind::Other;
    }
}

QColor connectionChipColors(ConnectionKind kind, bool dark)
{
    switch (kind) {
    case ConnectionKind::Usb:
        return pick(dark, "#0E6A46", "#6FE0A6");
    case ConnectionKind::Network:
        return pick(dark, "#1D4ED8", "#8CB5FF");
    case ConnectionKind::Emulator:
        return pick(dark, "#6D28D9", "#C4B5FD");
    case ConnectionKind::Other:
        break;
    }
    return pick(dark, "#8A5B12", "#F0C36A");
}

QColor connectionChipColors(const QString &text, bool dark)
{
    return connectionChipColors(connectionKindOfText(text), dark);
}

void paintStatusGlyph(QPainter *painter, const QRect &rect, int status, const QColor &color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(roundPen(color, glyphPenWidth));
    painter->setBrush(Qt::NoBrush);
    const QPoint c = rect.center();
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();
    switch (status) {
    case DeviceListStatus::Connecting: {
        constexpr int arcStart = 35 * 16;
        constexpr int arcSpan = 285 * 16;
        constexpr qreal dotRadius = 1.5;
        painter->drawArc(rect.adjusted(2, 2, -2, -2), arcStart, arcSpan);
        painter->setBrush(color);
        painter->drawEllipse(QPointF(right - 3, top + 3), dotRadius, dotRadius);
        break;
    }
    case DeviceListStatus::Online:
        painter->drawLine(QPoint(left + 2, c.y()), QPoint(c.x() - 1, bottom - 3));
        painter->drawLine(QPoint(c.x() - 1, bottom - 3), QPoint(right - 2, top + 3));
        break;
    case DeviceListStatus::Casting: {
        const QPoint play[] = {QPoint(left + 3, top + 2), QPoint(right - 2, c.y()),
                               QPoint(left + 3, bottom - 2)};
        painter->setBrush(color);
        painter->drawPolygon(play, 3);
        break;
    }
    case DeviceListStatus::Error: {
        const QPoint warning[] = {QPoint(c.x(), top + 2), QPoint(right - 2, bottom - 2),
                                  QPoint(left + 2, bottom - 2)};
        painter->drawPolygon(warning, 3);
        painter->drawLine(QPoint(c.x(), top + 5), QPoint(c.x(), c.y() + 1));
        painter->drawPoint(QPoint(c.x(), bottom - 4));
        break;
    }
    case DeviceListStatus::Unauthorized: {
        constexpr qreal lockRadius = 2;
        painter->drawRoundedRect(rect.adjusted(3, 6, -3, -2), lockRadius, lockRadius);
        painter->drawArc(rect.adjusted(5, 2, -5, -3), 0, 180 * 16);
        break;
    }
    default: {
        constexpr qreal dotRadius = 3;
        painter->setBrush(color);
        painter->drawEllipse(QPointF(c), dotRadius, dotRadius);
        break;
    }
    }
    painter->restore();
}

void paintConnectionBadge(QPainter *painter, const QRect &rect, ConnectionKind kind,
                          const QColor &color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    if (kind != ConnectionKind::Usb && kind != ConnectionKind::Network) {
        constexpr qreal dotRadius = 1;
        painter->setPen(roundPen(color, badgePenWidth));
        painter->drawRect(rect.adjusted(3, 3, -3, -3));
        painter->drawEllipse(QPointF(rect.adjusted(3, 3, -3, -3).center()), dotRadius, dotRadius);
        painter->restore();
        return;
    }
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / badgeBoxSize, rect.height() / badgeBoxSize);
    if (kind == ConnectionKind::Usb)
        paintUsbGlyph(painter, color);
    else
        paintOtgGlyph(painter, color);
    painter->restore();
}

void paintConnectionBadge(QPainter *painter, const QRect &rect, const QString &text,
                          const QColor &color)
{
    paintConnectionBadge(painter, rect, connectionKindOfText(text), color);
}

QIcon connectionChipIcon(ConnectionKind kind, bool dark)
{
    const QColor color = connectionChipColors(kind, dark);
    QIcon icon;
    for (int ratio = 1; ratio <= chipIconMaxRatio; ++ratio) {
        QPixmap pixmap(chipSizePx * ratio, chipSizePx * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paintConnectionBadge(&painter, QRect(0, 0, chipSizePx, chipSizePx), kind, color);
        }
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
            for (QIcon::State state : {QIcon::Off, QIcon::On})
                icon.addPixmap(pixmap, mode, state);
        }
    }
    return icon;
}

void updateConnectionFilterIcons(QAbstractButton *usbChip, QAbstractButton *otgChip, bool dark)
{
    const std::pair<QAbstractButton *, ConnectionKind> chips[] = {
        {usbChip, ConnectionKind::Usb}, {otgChip, ConnectionKind::Network}};
    for (const auto &chip : chips) {
        if (!chip.first)
            continue;
        chip.first->setIcon(connectionChipIcon(chip.second, dark));
        chip.first->setIconSize(QSize(chipSizePx, chipSizePx));
        chip.first->setLayoutDirection(Qt::LeftToRight);
    }
}

void installConnectionFilterIcons(QAbstractButton *usbChip, QAbstractButton *otgChip)
{
    updateConnectionFilterIcons(usbChip, otgChip, isDark());
    QObject *context = usbChip ? static_cast<QObject *>(usbChip) : otgChip;
    if (!context)
        return;
    const QPointer<QAbstractButton> usb(usbChip);
    const QPointer<QAbstractButton> otg(otgChip);
    QObject::connect(WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, context,
                     [usb, otg](WorkbenchTheme::ThemeMode mode) {
                         updateConnectionFilterIcons(usb, otg, mode == WorkbenchTheme::Dark);
                     });
}

QFrame *addFilterDivider(QBoxLayout *chipRow, QWidget *parent)
{
    auto *divider = new QFrame(parent);
    divider->setObjectName(QStringLiteral("deviceFilterDivider"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedWidth(1);
    divider->setMinimumHeight(dividerMinHeightPx);
    if (chipRow)
        chipRow->addWidget(divider);
    return divider;
}

QColor sidebarRowBackground(int status, bool hovered, bool checked, bool current, bool dark)
{
    if (current)
        return pick(dark, "#E7EFF5", "#172A46");
    if (checked)
        return pick(dark, "#F0F5F8", "#172A35");
    if (hovered)
        return pick(dark, "#EEF1F4", "#202832");
    if (status == DeviceListStatus::Error || status == DeviceListStatus::Unauthorized)
        return pick(dark, "#FBF1F0", "#321F24");
    if (status == DeviceListStatus::Offline)
        return pick(dark, "#F7F8F9", "#151A21");
    return pick(dark, "#FFFFFF", "#181E26");
}

QColor sidebarStatusColor(int status, bool dark)
{
    switch (status) {
    case DeviceListStatus::Casting:
        return pick(dark, "#2563EB", "#6EA8FF");
    case DeviceListStatus::Online:
        return pick(dark, "#438261", "#4DB68A");
    case DeviceListStatus::Connecting:
        return QColor(QLatin1String("#B48435"));
    case DeviceListStatus::Error:
    case DeviceListStatus::Unauthorized:
        return pick(dark, "#B0524C", "#E56B72");
    default:
        return pick(dark, "#7B858D", "#64748B");
    }
}

QColor sidebarNameColor(bool offline, bool dark)
{
    return offline ? pick(dark, "#667085", "#94A3B8") : pick(dark, "#344054", "#F1F5F9");
}

SidebarNameLayout sidebarNameLayout(const QRect &cell, const QFont &font, int number,
                                    const QString &name, const QString &metaText)
{
    SidebarNameLayout layout;
    const QRect content = cell.adjusted(contentLeftInsetPx, 0, -contentRightInsetPx, 0);
    const QFontMetrics metrics(font);
    layout.badgeText = QStringLiteral("%1").arg(number, badgeDigits, 10, QLatin1Char('0'));
    const int badgeWidth =
        std::max(metrics.horizontalAdvance(layout.badgeText) + badgeTextPaddingPx, badgeMinWidthPx);
    layout.badge =
        QRect(content.left(), content.center().y() - badgeHeightPx / 2, badgeWidth, badgeHeightPx);

    layout.name = content.adjusted(badgeWidth + nameGapPx, 0, -nameRightInsetPx, 0);
    layout.chipText = chipTextOf(metaText);
    if (!layout.chipText.isEmpty()) {
        layout.name.setRight(content.right() - chipReservePx);
        layout.chip = QRect(content.right() - chipSizePx, content.center().y() - chipSizePx / 2,
                            chipSizePx, chipSizePx);
    }
    QFont nameFont(font);
    nameFont.setWeight(QFont::Normal);
    layout.elidedName =
        QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, std::max(0, layout.name.width()));
    return layout;
}

void DeviceSidebarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const bool dark = isDark();
    const RowFacts facts = rowFacts(index);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor highlightedText = option.palette.color(QPalette::HighlightedText);
    const QColor background = selected
        ? option.palette.color(QPalette::Highlight)
        : sidebarRowBackground(facts.status, option.state & QStyle::State_MouseOver, facts.checked,
                               facts.current, dark);

    const int column = index.column();
    if (column != nameColumn && column != stateColumn) {
        // The check box column: the style's indicator on the row's background.
        QStyleOptionViewItem copy(option);
        initStyleOption(&copy, index);
        copy.backgroundBrush = background;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &copy, painter, widget);
        return;
    }

    painter->save();
    painter->fillRect(option.rect, background);
    if (column == nameColumn) {
        if (facts.current) {
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), currentBarWidthPx,
                                    option.rect.height()),
                              pick(dark, "#2563EB", "#4F8CFF"));
        }
        const SidebarNameLayout layout =
            sidebarNameLayout(option.rect, option.font, facts.number, facts.name, facts.metaText);

        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(selected ? QColor(255, 255, 255, badgeSelectedAlpha)
                                   : pick(dark, "#1479C9", "#1D73C9"));
        painter->drawRoundedRect(layout.badge, badgeRadiusPx, badgeRadiusPx);
        painter->setPen(selected ? highlightedText : QColor(Qt::white));
        painter->setFont(option.font);
        painter->drawText(layout.badge, Qt::AlignCenter, layout.badgeText);

        QFont nameFont(option.font);
        nameFont.setWeight(QFont::Normal);
        painter->setFont(nameFont);
        painter->setPen(selected
                            ? highlightedText
                            : sidebarNameColor(facts.status == DeviceListStatus::Offline, dark));
        painter->drawText(layout.name, Qt::AlignLeft | Qt::AlignVCenter, layout.elidedName);

        if (!layout.chipText.isEmpty()) {
            paintConnectionBadge(painter, layout.chip, facts.kind,
                                 selected ? highlightedText
                                          : connectionChipColors(facts.kind, dark));
        }
    } else {
        QColor color =
            facts.legacy ? facts.legacyStateColor : sidebarStatusColor(facts.status, dark);
        if (selected)
            color = highlightedText;
        QRect glyph(0, 0, glyphSizePx, glyphSizePx);
        glyph.moveCenter(option.rect.center());
        paintStatusGlyph(painter, glyph, facts.status, color);
    }

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect.adjusted(1, 1, -1, -1);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = background;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

bool DeviceSidebarDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    // A sidebar row is ticked through the view's check gestures and group control only; the
    // legacy table's check boxes are edited as usual.
    if (index.data(DeviceSerialRole).isValid())
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
