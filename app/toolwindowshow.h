#pragma once

class QWidget;
class vxBtnBox2;

// Sizes a tool window for its screen (the parent's, else the one under the cursor, else the
// primary one), centres it over its visible parent, shows, raises and activates it, and once
// more on the next pass of the event loop. Its geometry is stored when it is a dialog with a key.
void placeToolWindow(QWidget *window);

// Sizes the quick-command window for the screen at the anchor button and shows it under the
// button, or above it when there is no room below. A null anchor does nothing.
void showQuickCommandWindow(vxBtnBox2 *window, QWidget *anchor);
