#include "widgets/namedlabel.h"

#include <QLabel>

QLabel *namedLabel(const QString &text, const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}
