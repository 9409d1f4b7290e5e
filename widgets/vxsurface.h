#pragma once

#include <QColor>
#include <QPoint>

class QWidget;

// Makes a frameless window's margins see-through and gives it a drop shadow (a new effect on
// every call) when the window system can show translucent pixels. Elsewhere the window stays
// opaque, without shadow, and its margins show the theme's window colour: without a
// compositing manager, transparent pixels would show black.
void applyTranslucentShadow(QWidget *window, const QPoint &offset, const QColor &colour,
                            qreal blurRadius);

// WA_TranslucentBackground (and, with noSystemBackground, WA_NoSystemBackground) when the window
// system can show translucent pixels; otherwise the window is filled with the palette's window
// colour. Returns whether the window is translucent.
bool applyTranslucentBackground(QWidget *window, bool noSystemBackground = false);

class QPainter;
class QRect;

// Whether the application's themeMode property is "dark"; the painting kit classes read it.
bool applicationThemeIsDark();

// The themed card of the toast and the dialogs: rect() filled with the theme's window colour,
// and a 1 px rounded border (radius 8) inside the right and bottom edge.
void paintThemedCard(QWidget *widget);

// Five soft grey rings inside the rectangle, 5 px to 1 px in from its edge (innermost the
// strongest), corner radius 5: the painted shadow of windows without a system one.
void paintSoftRings(QPainter &painter, const QRect &rect);
