#pragma once

#include <QRect>
#include <QSize>

// A rectangle of the size centred in the area (integer halves, rounded towards the top left).
inline QRect centredRect(const QRect &area, const QSize &size)
{
    return QRect(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}
