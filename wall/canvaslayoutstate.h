#pragma once

#include "roster/devicelist.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// One phone on the wall.
struct CanvasEntry
{
    QString serial; // never empty on the wall
    int number = 0; // the phone's device number at the last synchronisation
    bool casting = false; // the phone was casting at the last synchronisation
};

// The default wall order of the members: members without a number (no device-list record) and
// empty serials are left out; the rest sorted by number, equal numbers by serial.
QVector<CanvasEntry> buildDeviceOrder(const QStringList &members,
                                      const QHash<QString, int> &numbers,
                                      const QSet<QString> &castingSerials);
// The same over device-list records: numbers from the records in record order (a later record
// of a serial replaces an earlier one), casting = a record of the serial is casting.
QVector<CanvasEntry> buildDeviceOrder(const QStringList &members,
                                      const QVector<DeviceRecord> &records);

// The wall's layout state: which phones are on the wall, in which order, which are selected, and
// the grid metrics. Not stored: every run starts with the default order. GUI thread only.
//
// After every merge and move: entries and canvasSerials match position by position, no serial
// is empty or repeated, positionIndex maps exactly the canvas serials to their positions, the
// selection holds only canvas serials, the anchor is empty or a canvas serial, and customOrder is
// false while the wall is empty.
struct CanvasLayoutState
{
    QVector<CanvasEntry> entries;
    QStringList canvasSerials;
    QStringList selection; // in selection order
    QString anchor; // start of a Shift range, or empty
    QHash<QString, int> positionIndex;
    bool customOrder = false; // the user has reordered the wall
    QSize cellSize; // invalid until the first relayout
    int columns = 0;
    int horizontalSpacing = 0;
    int verticalSpacing = 0;

    // Reconciles the wall with a new entry list (the first entry of a repeated serial counts).
    // Without a custom order the wall takes the given order; with one, the phones still on the
    // wall keep their places and new ones are appended in the given order. Numbers and casting
    // flags always come from the new list. Prunes the selection and the anchor.
    void merge(const QVector<CanvasEntry> &newEntries);
    // Places source right before target and sets the custom order; false when either is not on
    // the wall or source already stands right before target (or is target).
    bool move(const QString &source, const QString &target);
    // Rebuilds the position index; returns the number of canvas serials.
    int reindex();

    // The selection rules (canvasselection.cpp). Serials not on the wall are ignored.
    // A click (toggleSingle, one serial) or a band: Ctrl toggles each hit and moves the anchor
    // to the last hit (Ctrl wins over Shift); Shift adds the display-order range from the anchor
    // to the last hit and keeps the anchor (without an anchor or hits it replaces); a plain
    // click deselects a selected card or selects an unselected one alone; otherwise the hits
    // replace the selection. A click that hits nothing changes nothing.
    void applySelection(const QStringList &serials, Qt::KeyboardModifiers modifiers,
                        bool toggleSingle);
    // Selects exactly the canvas serials that were not selected, in display order; the anchor
    // becomes the last of them (empty when none).
    void invertSelection();
    // Selects every canvas serial in display order; the anchor becomes the last one.
    void selectAll();
    // Empties the selection and the anchor; false when both were empty already.
    bool clearSelection();
};
