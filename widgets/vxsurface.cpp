#include "widgets/vxsurface.h"

#include "platform/translucency.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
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

namespace {

constexpr qreal cardRadiusPx = 8;
constexpr int ringCount = 5;
constexpr int ringAlphas[ringCount] = {100, 60, 30, 15, 2}; // inset 5 (innermost) to 1
constexpr qreal ringRadiusPx = 5;
constexpr int ringPenPx = 2;

} // namespace

bool applicationThemeIsDark()
{
    return qApp && qApp->property("themeMode").toString() == QLatin1String("dark");
}

void paintThemedCard(QWidget *widget)
{
    const bool dark = applicationThemeIsDark();
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(widget->rect(), QColor(dark ? "#11151B" : "#F4F6F8"));
    painter.setPen(QPen(QColor(dark ? "#303B4A" : "#D0D5DD"), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(widget->rect().adjusted(0, 0, -1, -1), cardRadiusPx, cardRadiusPx);
}

void paintSoftRings(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < ringCount; ++ring) {
        const int inset = ringCount - ring;
        painter.setPen(QPen(QColor(200, 200, 200, ringAlphas[ring]), ringPenPx));
        painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), ringRadiusPx,
                                ringRadiusPx);
    }
    painter.restore();
}
