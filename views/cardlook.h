#pragma once

#include <QColor>

// The colours of a device card for a theme and the card's state. Connection lost goes before
// main control; selection adds to a lost card (a lost card shows the selected frame with its
// red text and dot) and yields to main control (a main-control card stays amber).
struct CardLook
{
    QColor cardBorder;
    QColor cardFill;
    QColor headerFill;
    QColor headerText;
    QColor statusDot;
    QColor buttonText;
    QColor buttonHover;
    QColor headerBottomLine;
    int borderWidth = 1;

    static CardLook of(bool dark, bool connectionLost, bool mainControl, bool selected);
};
