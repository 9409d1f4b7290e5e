#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where the main window's tool windows and its quick-command window go on a screen's available
// area. Pure functions of rectangles and sizes, so that every case can be checked by table.
namespace WindowPlacement {

// Tool windows: the share of the area and the caps of a workbench tool window, else of a dialog.
constexpr double toolWindowShare = 0.72;
constexpr double dialogShare = 0.82;
constexpr int toolWindowMaxWidth = 960;
constexpr int dialogMaxWidth = 1100;
constexpr int toolWindowMaxHeight = 680;
constexpr int dialogMaxHeight = 760;
constexpr int minimumWidth = 420;
constexpr int minimumHeight = 300;
constexpr int expandableHeightMarginPx = 16;

// The quick-command window: margin kept to the area's edges, its widths.
constexpr int quickMarginPx = 8;
constexpr int quickAreaInsetPx = 16;
constexpr int quickNarrowestWidth = 320;
constexpr int quickMinimumWidth = 520;
constexpr int quickWidth = 640;

// The main window's minimum size: the available area capped, or the fallback area's.
constexpr int workbenchMinimumWidthCap = 960;
constexpr int workbenchMinimumHeightCap = 560;
const QSize workbenchFallbackArea(1280, 720);

// The size of a tool window of the current size on the area: shrunk to the caps, grown to at
// least min(area, 420 x 300), otherwise kept. tool: the workbenchToolWindow property;
// expandableHeight: workbenchExpandableHeight (the height cap is then the area's height - 16).
QSize toolWindowSize(const QSize &current, const QRect &available, bool tool,
                     bool expandableHeight);

// The top-left corner that centres a window of the size on the centre point, kept on the area.
QPoint centredPosition(const QSize &size, const QPoint &centre, const QRect &available);

// After the show: the position that puts the centre of the window's frame on the centre point,
// kept on the area (by the frame's size). frame is the frame geometry, position the window's
// position.
QPoint frameCorrectedPosition(const QRect &frame, const QPoint &position, const QPoint &centre,
                              const QRect &available);

// Width and minimum width of the quick-command window on an area of that width.
struct QuickCommandWidths
{
    int width = 0;
    int minimum = 0;
};
QuickCommandWidths quickCommandWidths(int availableWidth);

// The quick-command window's top-left corner: centred under the anchor's bottom centre below
// (global), or above the anchor (whose top edge is at anchorTop) when it does not fit below,
// kept 8 px inside the area.
QPoint quickCommandPosition(const QPoint &below, int anchorTop, const QSize &size,
                            const QRect &available);

// The main window's minimum size for the primary screen's available area, or for none.
QSize workbenchMinimumSize(const std::optional<QRect> &available);

} // namespace WindowPlacement
