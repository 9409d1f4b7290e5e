#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

class QAbstractButton;
class QBoxLayout;
class QFrame;
class QPainter;
class QWidget;

// The item roles of a legacy table row, beside the sidebar model's own.
enum LegacyDeviceRole : int {
    LegacyNameRole = 357, // on the name item (column 2), as all below unless said
    LegacyMetaTextRole = 358,
    LegacyOfflineRole = 359,
    LegacyCurrentControlRole = 360,
    LegacyStatusTextColorRole = 361, // on the state item (column 3)
    LegacyStateColorRole = 362, // on the state item (column 3)
    LegacyRecolorKeyRole = 363,
    LegacyContentKeyRole = 364,
    LegacyListStatusRole = 365,
};

// The connection kinds a row's chip shows. Usb draws the plug, Network the "OTG" tree.
enum class ConnectionKind { Usb, Network, Emulator, Other };

// The kind of a chip text: "USB", "OTG" (both fixed in every language), the emulator's text
// ("模拟器" or its translation), anything else Other.
ConnectionKind connectionKindOfText(const QString &text);
// The kind of a sidebar row's transport (DeviceTransport).
ConnectionKind connectionKindOfTransport(int transport);

// The chip's foreground: USB #0E6A46 / #6FE0A6, OTG #1D4ED8 / #8CB5FF, emulator #6D28D9 /
// #C4B5FD, else #8A5B12 / #F0C36A (light / dark).
QColor connectionChipColors(ConnectionKind kind, bool dark);
QColor connectionChipColors(const QString &text, bool dark);

// The state glyph of a list status in the rectangle (16 x 16 in the list): a play mark for
// casting, a tick for online, an open arc for connecting, a warning triangle for errors, a
// padlock for unauthorized phones and a dot for anything else.
void paintStatusGlyph(QPainter *painter, const QRect &rect, int status, const QColor &color);
// The connection glyph in the rectangle, drawn in a 16 x 16 box scaled to it: the USB plug, the
// OTG tree, or a framed dot for other kinds.
void paintConnectionBadge(QPainter *painter, const QRect &rect, ConnectionKind kind,
                          const QColor &color);
void paintConnectionBadge(QPainter *painter, const QRect &rect, const QString &text,
                          const QColor &color);

// The chip icon of a connection kind in the theme: 16 x 16 at device pixel ratios 1, 2 and 3,
// for the modes Normal and Active and the states Off and On.
QIcon connectionChipIcon(ConnectionKind kind, bool dark);
// Gives the USB and OTG filter chips their icons (16 x 16, left to right); either may be null.
void updateConnectionFilterIcons(QAbstractButton *usbChip, QAbstractButton *otgChip, bool dark);
// Gives the chips their icons in the current theme now and again on every theme change, for as
// long as the chips live.
void installConnectionFilterIcons(QAbstractButton *usbChip, QAbstractButton *otgChip);

// Appends to the chip row a vertical divider "deviceFilterDivider" (1 px wide, at least 18
// high) with the parent.
QFrame *addFilterDivider(QBoxLayout *chipRow, QWidget *parent);

// The background of a sidebar row, each later rule winning: base, offline, error or
// unauthorized, hovered, checked, current. Selection is the caller's (the highlight colour).
QColor sidebarRowBackground(int status, bool hovered, bool checked, bool current, bool dark);
// The state glyph's colour by list status.
QColor sidebarStatusColor(int status, bool dark);
// The name's colour: offline rows are dimmed.
QColor sidebarNameColor(bool offline, bool dark);

// Where the name cell's parts go: the number badge at the left, the name beside it, elided to
// its width, and the connection chip (16 x 16) at the right edge when the meta text names one
// (the text before its first " · ").
struct SidebarNameLayout
{
    QRect badge;
    QString badgeText; // the number, at least two digits
    QRect name;
    QString elidedName;
    QRect chip; // empty without a chip text
    QString chipText;
};
SidebarNameLayout sidebarNameLayout(const QRect &cell, const QFont &font, int number,
                                    const QString &name, const QString &metaText);

// Paints each row of the device list as a card line in the workbench theme's palette: the check
// box (column 0), the number badge, the name and the connection chip (column 2), and the state
// glyph (column 3). Reads the sidebar model's roles; rows of the legacy table, which has none of
// them, through the legacy roles. Check gestures of sidebar rows belong to the view, so the
// delegate never edits their check state itself.
class DeviceSidebarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
