#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// The kit's label, line edit, combo box and check box. The first three carry fixed light inline
// sheets, which override the workbench sheets; a caller that wants the theme clears them.

// Grey 13px text.
class vxLabel : public QLabel
{
    Q_OBJECT

public:
    explicit vxLabel(QWidget *parent = nullptr);
};

// White field with a light blue border, radius 5px, padding 5px, the button font.
class vxLineEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit vxLineEditor(QWidget *parent = nullptr);
};

// A combo box whose list opens in a floating frameless window with a soft shadow, 8 px wider
// than the box and starting 4 px to its left.
class vxComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int popupExtraWidthPx = 8;
    static constexpr int popupLeftShiftPx = 4;

    explicit vxComboBox(QWidget *parent = nullptr);

    // Emits aboutToShowPopup (callers refill the list there), opens the list, then widens and
    // shifts its window.
    void showPopup() override;

Q_SIGNALS:
    void aboutToShowPopup();
};

// A check box with no behaviour of its own.
class vxCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit vxCheckBox(QWidget *parent = nullptr);
};
