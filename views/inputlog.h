#pragma once

#include "core/control/inputlog.h"

class QPoint;
class QSize;

// Where a press landed on a phone's picture, to the category lcInputPosition: the "pos" line of
// a press at that point of a picture of that size, x and y as shares of the width and height;
// nothing for an empty size.
void logPressPosition(const QPoint &onPicture, const QSize &pictureSize);
