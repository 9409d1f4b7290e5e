#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QEvent;
class QWidget;

// The process-wide hover tip of the device window's buttons (tool strip, title bar) and of the
// sidebar's group tips: one frameless tool-tip label, shown beside its anchor in place of Qt's
// tool tip. Callers hide it with castHoverTipLabel()->hide(). GUI thread only.

// The label (object name "castHoverTip", plain text, never takes the mouse or the focus),
// created on the first call and never deleted.
QWidget *castHoverTipLabel();

// Shows the text beside the anchor: to its right, or to its left when the screen's right edge
// would cut it, vertically centred on it, kept on the anchor's screen. Nothing for a null anchor
// or an empty text.
void showCastHoverTip(QWidget *anchor, const QString &text);

// What a button with the hover tip does with its events: a press, leaving or hiding hides the
// tip, entering shows the button's tool tip, and a tool-tip event shows it too and is consumed
// (true), so that Qt's own tool tip never shows.
bool filterCastHoverTipEvent(QWidget *button, QEvent *event);

// Where the tip goes, for an anchor at anchorGlobal on a screen whose available area is screen.
QPoint castHoverTipPosition(const QRect &anchorGlobal, const QSize &tip, const QRect &screen);
