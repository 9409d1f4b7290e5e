#pragma once

#include <QString>

class QWidget;

// Pop-up panels of the wall (the options pop-up), opened from a button. GUI thread only.

// The margin a pop-up keeps inside the screen's available area.
constexpr int kPopupScreenMarginPx = 8;

// Themes a pop-up: "dark" in any letter case gives the dark mode, anything else the light one.
// When force is set or the mode differs from the one last applied to this pop-up, the mode is
// remembered (property appliedThemeMode), set as the property themeMode and the theme's sheet is
// applied to the pop-up and all its children. A null pop-up does nothing.
void setThemeMode(QWidget *popup, const QString &mode, bool force);

// The mode last applied by setThemeMode, or "" when none was.
QString appliedThemeMode(const QWidget *popup);

// Shows the pop-up centred below the anchor, or above it when it does not fit below, kept
// kPopupScreenMarginPx inside the available area of the anchor's screen. The pop-up takes the
// current theme first and its size hint (at least its minimum size hint); once shown it is laid
// out again and, when its wanted size changed by that, resized and placed once more. Nothing
// without an anchor or a pop-up.
void showPopupBelow(QWidget *popup, QWidget *anchor);
