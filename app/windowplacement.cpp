#include "app/windowplacement.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace WindowPlacement {

namespace {

int rounded(double value)
{
    // Halves away from zero.
    return int(std::round(value));
}

} // namespace

QSize toolWindowSize(const QSize &current, const QRect &available, bool tool, bool expandableHeight)
{
    const double share = tool ? toolWindowShare : dialogShare;
    const int minW = std::min(available.width(), minimumWidth);
    const int minH = std::min(available.height(), minimumHeight);
    const int capW = std::max(
        minW,
        std::min(tool ? toolWindowMaxWidth : dialogMaxWidth, rounded(available.width() * share)));
    int capH = expandableHeight ? available.height() - expandableHeightMarginPx
                                : std::min(tool ? toolWindowMaxHeight : dialogMaxHeight,
                                           rounded(available.height() * share));
    capH = std::max(minH, capH);
    return QSize(std::max(minW, std::min(capW, current.width())),
                 std::max(minH, std::min(capH, current.height())));
}

QPoint centredPosition(const QSize &size, const QPoint &centre, const QRect &available)
{
    const int x =
        std::max(available.left(),
                 std::min(available.right() + 1 - size.width(), centre.x() - size.width() / 2));
    const int y =
        std::max(available.top(),
                 std::min(available.bottom() + 1 - size.height(), centre.y() - size.height() / 2));
    return QPoint(x, y);
}

QPoint frameCorrectedPosition(const QRect &frame, const QPoint &position, const QPoint &centre,
                              const QRect &available)
{
    const QPoint wanted = centre + position - frame.center();
    const int maxX = std::max(available.left(), available.right() + 1 - frame.width());
    const int maxY = std::max(available.top(), available.bottom() + 1 - frame.height());
    return QPoint(qBound(available.left(), wanted.x(), maxX),
                  qBound(available.top(), wanted.y(), maxY));
}

QuickCommandWidths quickCommandWidths(int availableWidth)
{
    const int width = std::max(availableWidth - quickAreaInsetPx, quickNarrowestWidth);
    return {std::min(width, quickWidth), std::min(width, quickMinimumWidth)};
}

QPoint quickCommandPosition(const QPoint &below, int anchorTop, const QSize &size,
                            const QRect &available)
{
    const int x = std::max(available.left() + quickMarginPx,
                           std::min(available.right() - size.width() - (quickMarginPx - 1),
                                    below.x() - size.width() / 2));
    int y = below.y();
    if (available.bottom() + 1 < below.y() + size.height() + quickMarginPx) {
        y = anchorTop - size.height();
    }
    y = std::max(available.top() + quickMarginPx,
                 std::min(available.bottom() - size.height() - (quickMarginPx - 1), y));
    return QPoint(x, y);
}

QSize workbenchMinimumSize(const std::optional<QRect> &available)
{
    const QSize area = available ? available->size() : workbenchFallbackArea;
    return QSize(std::min(area.width(), workbenchMinimumWidthCap),
                 std::min(area.height(), workbenchMinimumHeightCap));
}

} // namespace WindowPlacement
