#pragma once

#include <QProxyStyle>

// The application's style without focus rectangles: every other element is drawn by the
// wrapped style unchanged.
class WorkbenchFocusStyle : public QProxyStyle
{
public:
    // Takes ownership of the base style (QProxyStyle's rule).
    explicit WorkbenchFocusStyle(QStyle *base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
