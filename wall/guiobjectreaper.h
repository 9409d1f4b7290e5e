#pragma once

#include "wall/msclock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// The time limits of a GuiObjectReaper.
struct ReaperTiming
{
    int sliceBudgetMs = 4; // no new deletion once a slice has run this long
    int refusalPauseMs = 16; // pause after a slice that met a refusal
    int reportIntervalMs = 250; // least time between two progress reports
};

// Deletes a list of GUI objects in time-boxed slices on a 0 ms timer, so that deleting many
// cards never keeps the event loop from running for long. A predicate may refuse an object for
// now: it goes to the front of the list, and the next slice comes after a pause. Reports its
// progress, calls its finished function once the list is empty and then deletes itself later.
// Objects deleted elsewhere meanwhile are skipped. GUI thread only.
class GuiObjectReaper : public QObject
{
public:
    using ProgressFunction =
        std::function<void(int remaining, qint64 elapsedMs, qint64 maxSliceMs)>;
    using FinishedFunction = std::function<void()>;
    using Predicate = std::function<bool(QObject *)>;

    // Starts at once: the first slice runs on the next turn of the event loop. An empty clock is
    // a steady clock started now.
    GuiObjectReaper(const QList<QPointer<QObject>> &objects, ProgressFunction progress,
                    FinishedFunction finished, QObject *parent, Predicate predicate = {},
                    MsClock clock = {}, ReaperTiming timing = ReaperTiming());
    // Deletes none of the objects still in the list.
    ~GuiObjectReaper() override;

    // One slice; runs on every timeout of the slice timer.
    void processSlice();

    int remaining() const { return objects.size(); }
    qint64 longestSliceMs() const { return longestSlice; }
    bool sliceTimerActive() const { return sliceTimer.isActive(); }
    int sliceIntervalMs() const { return sliceTimer.interval(); }

private:
    QList<QPointer<QObject>> objects; // taken from the end
    ProgressFunction progress;
    FinishedFunction finished;
    Predicate predicate;
    QTimer sliceTimer;
    MsClock now;
    ReaperTiming timing;
    qint64 startedMs = 0;
    qint64 lastReportMs = 0;
    qint64 longestSlice = 0;
};
