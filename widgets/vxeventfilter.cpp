#include "widgets/vxeventfilter.h"

vxEventFilter::vxEventFilter(QObject *parent)
    : QObject(parent)
{ }

bool vxEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    return filterFunction ? filterFunction(watched, event) : false;
}
