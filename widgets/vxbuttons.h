#pragma once

#include <QPushButton>
#include <QString>

class QEvent;
class QWidget;

// The kit's push buttons. Each carries a fixed inline look that overrides the workbench sheets
// for that button; a caller that wants the theme clears the button's sheet.

// A push button with an empty style sheet: the message-box buttons and the base of the styled
// buttons below.
class vxBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit vxBtn(QWidget *parent = nullptr);
};

// The 28 x 28 buttons of the device window's tool strip: dark text, transparent, grey on hover.
class vxBtn2 : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int sidePx = 28;
    explicit vxBtn2(QWidget *parent = nullptr);
};

// The primary look: light grey, blue on hover. Leaving the button clears a hover look that the
// style left behind.
class vxBtn3 : public vxBtn
{
    Q_OBJECT

public:
    explicit vxBtn3(QWidget *parent = nullptr);

protected:
    void leaveEvent(QEvent *event) override;
};

// The flat look: transparent, light grey on hover.
class vxBtn4 : public vxBtn
{
    Q_OBJECT

public:
    explicit vxBtn4(QWidget *parent = nullptr);
};

// The widget's own font at 10 points, normal weight, antialiased.
void applyButtonFont(QWidget *widget);

// A 14 point font and a sheet of the given colours (normal, hover and pressed; light grey when
// disabled), radius 2px, the given padding and no margins.
void applyColorButtonStyle(QWidget *button, const QString &textColour,
                           const QString &hoverTextColour, const QString &background,
                           const QString &hoverBackground, const QString &padding);

void applyPrimaryButtonStyle(vxBtn3 *button);
void applyFlatButtonStyle(vxBtn4 *button);
