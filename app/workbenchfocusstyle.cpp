#include "app/workbenchfocusstyle.h"

WorkbenchFocusStyle::WorkbenchFocusStyle(QStyle *base)
    : QProxyStyle(base)
{ }

void WorkbenchFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                        QPainter *painter, const QWidget *widget) const
{
    if (element == QStyle::PE_FrameFocusRect) {
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
