#include "views/inputlog.h"

#include <QLocale>
#include <QPoint>
#include <QSize>
#include <QString>

void logPressPosition(const QPoint &onPicture, const QSize &pictureSize)
{
    if (pictureSize.isEmpty() || !lcInputPosition().isInfoEnabled()) {
        return;
    }
    const double x = double(onPicture.x()) / pictureSize.width();
    const double y = double(onPicture.y()) / pictureSize.height();
    qCInfo(lcInputPosition).noquote()
        << QStringLiteral("\"pos\": {\"x\": %1, \"y\": %2}")
               .arg(QString::number(x, 'g', QLocale::FloatingPointShortest),
                    QString::number(y, 'g', QLocale::FloatingPointShortest));
}
