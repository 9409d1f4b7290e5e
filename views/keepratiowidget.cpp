#include "views/keepratiowidget.h"

#include <QtMath>

namespace {
constexpr float ratioEpsilon = 1e-6f;
// Sides below this collapse to one pixel.
constexpr int smallestPlacedSidePx = 2;
constexpr int collapsedSidePx = 1;
} // namespace

KeepRatioWidget::KeepRatioWidget(QWidget *parent)
    : QWidget(parent)
{ }

KeepRatioWidget::~KeepRatioWidget() = default;

void KeepRatioWidget::setChild(QWidget *child)
{
    if (!child)
        return;
    child->setParent(this);
    m_child = child;
}

void KeepRatioWidget::setAspectRatio(float ratio)
{
    if (qAbs(ratio - m_ratio) < ratioEpsilon)
        return;
    m_ratio = ratio;
    placeChild();
}

void KeepRatioWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

void KeepRatioWidget::placeChild()
{
    if (!m_child)
        return;
    const int frameWidth = width();
    const int frameHeight = height();
    int x = 0;
    int y = 0;
    int childWidth = frameWidth;
    int childHeight = frameHeight;
    if (m_ratio > 1.0f) {
        childHeight = qRound(frameWidth / m_ratio);
        y = (frameHeight - childHeight) / 2;
    } else if (m_ratio > 0.0f) {
        childWidth = qRound(frameHeight * m_ratio);
        x = (frameWidth - childWidth) / 2;
    }
    if (childWidth < smallestPlacedSidePx)
        childWidth = collapsedSidePx;
    if (childHeight < smallestPlacedSidePx)
        childHeight = collapsedSidePx;
    m_child->setGeometry(x, y, childWidth, childHeight);
}
