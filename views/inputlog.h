#pragma once

#include <QLoggingCategory>

class QPoint;
class QSize;

// Where a press landed on a phone's picture ("pos" lines, normalised to the picture). Off
// unless enabled through QT_LOGGING_RULES ("vantu.input.position.info=true"): the taps on a
// phone's PIN pad would give the code away.
Q_DECLARE_LOGGING_CATEGORY(lcInputPosition)

// Writes the "pos" line of a press at that point of a picture of that size, x and y as shares
// of the width and height; nothing for an empty size.
void logPressPosition(const QPoint &onPicture, const QSize &pictureSize);
