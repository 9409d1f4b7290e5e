#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class GroupController;
class WallCanvas;

// The orientation of the wall's cards: all portrait or all landscape, stored as
// "mainviewhorizontal" (group "newsetting", default false) and read at construction. It is
// toggled from a card or the scope bar, or follows the device window's picture while
// "indepformautohv" is on. Every change is stored, reported through landscapeChanged (the scope
// bar's segment follows it without asking again) and applied to the wall, whose grid is then
// laid out again. GUI thread only.
class CardOrientation : public QObject
{
    Q_OBJECT

public:
    static const QString landscapeKey; // "mainviewhorizontal"
    static const QString followWindowKey; // "indepformautohv"

    // The wall takes the stored orientation at once. group is where the device window is found;
    // either may be null (then there is nothing to apply to, or no window to follow).
    CardOrientation(WallCanvas *canvas, GroupController *group, QObject *parent = nullptr);

    bool isLandscape() const { return m_landscape; }

public Q_SLOTS:
    // Flips the orientation (a card's rotate button).
    void toggleCardOrientation();
    // The scope bar's request: a toggle when it asks for the other orientation.
    void requestHorizontal(bool horizontal);
    // The device window's picture turned (VideoForm::hvChange): with "indepformautohv" on, the
    // cards become landscape exactly when the picture is not portrait.
    void followDeviceOrientation(bool isVertical);
    // "indepformautohv" was switched: switched on, the cards take the orientation of the
    // picture the device window shows, when the window is bound to a phone.
    void followFormOrientation(bool on);

Q_SIGNALS:
    // The orientation was set (changed or not); the scope bar's setHorizontal.
    void landscapeChanged(bool landscape);

private:
    void setLandscape(bool landscape);

    QPointer<WallCanvas> m_canvas;
    QPointer<GroupController> m_group;
    bool m_landscape = false;
};
