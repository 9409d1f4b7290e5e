#include "widgets/vxsurface.h"

#include "platform/translucency.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

bool applyTranslucentBackground(QWidget *window, bool noSystemBackground)
{
    if (!window) {
        return false;
    }
    const bool translucent = Translucency::available();
    window->setAttribute(Qt::WA_TranslucentBackground, translucent);
    if (noSystemBackground || !translucent) {
        window->setAttribute(Qt::WA_NoSystemBackground, translucent && noSystemBackground);
    }
    if (!translucent) {
        window->setAutoFillBackground(true);
    }
    return translucent;
}

void applyTranslucentShadow(QWidget *window, const QPoint &offset, const QColor &colour,
                            qreal blurRadius)
{
    if (!applyTranslucentBackground(window)) {
        window->setGraphicsEffect(nullptr);
        return;
    }
    auto *shadow = new QGraphicsDropShadowEffect(window);
    shadow->setOffset(offset);
    shadow->setColor(colour);
    shadow->setBlurRadius(blurRadius);
    window->setGraphicsEffect(shadow);
}
