#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QMenu;
class QTableWidget;

// A one-column pop-up list 270 px wide in a frameless tool-tip window (the search pop-up). A
// click on a row emits itemClick with the row's text.
class vxPopList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int widthPx = 270;

    explicit vxPopList(QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    QString themeModeName() const { return m_themeMode; }

    // "dark" in any letter case means dark, anything else light. Restyles the list (property
    // themeMode and the theme's sheet on the whole tree) when the mode changed or with force.
    void setThemeMode(const QString &mode, bool force = false);

Q_SIGNALS:
    void itemClick(const QString &text);

private:
    QString m_themeMode;
    QTableWidget *m_table = nullptr;
};

// The surface of a pop-up panel: marks itself and the pop-up window it sits in as workbench
// tool windows and paints its style-sheet background.
class vxPopWin_MainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit vxPopWin_MainWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Draws the style's widget primitive on the widget, so that style-sheet backgrounds and
// borders show on plain QWidget subclasses. Call from paintEvent.
void paintStyledBackground(QWidget *widget);

// The position of a pop-up opened at an anchor: below is the anchor's bottom centre and above its
// top centre (global), area the available geometry of the screen at below. The pop-up is
// centred under the anchor, opens above it when it does not fit below, and keeps margin free
// inside the area; where the bounds conflict the left and top ones win.
QPoint clampedPopupPosition(const QPoint &below, const QPoint &above, const QSize &popup,
                            const QRect &area, int margin);
// Moves the pop-up to that position.
void clampPopupPosition(const QPoint &below, const QPoint &above, QWidget *popup, const QRect &area,
                        int margin);

// Gives a menu and all its submenus the theme's sheet (again on every theme change; each menu
// is connected once), frameless see-through windows and a drop shadow.
void applyWorkbenchMenuStyle(QMenu *menu);
// Appends the submenus of the menu's actions, each followed by its own submenus, depth first.
void collectSubmenus(QMenu *menu, QList<QMenu *> &menus);
