#include "wall/guiobjectreaper.h"

#include <algorithm>
#include <utility>

GuiObjectReaper::GuiObjectReaper(const QList<QPointer<QObject>> &objects, ProgressFunction progress,
                                 FinishedFunction finished, QObject *parent, Predicate predicate,
                                 MsClock clock, ReaperTiming timing)
    : QObject(parent)
    , objects(objects)
    , progress(std::move(progress))
    , finished(std::move(finished))
    , predicate(std::move(predicate))
    , now(clockOrSteady(std::move(clock)))
    , timing(timing)
{
    startedMs = now();
    sliceTimer.setSingleShot(false);
    connect(&sliceTimer, &QTimer::timeout, this, [this] { processSlice(); });
    sliceTimer.start(0);
}

GuiObjectReaper::~GuiObjectReaper() = default;

void GuiObjectReaper::processSlice()
{
    const qint64 sliceStart = now();
    int budget = objects.size();
    bool refused = false;
    while (!objects.isEmpty()) {
        QPointer<QObject> entry = objects.takeLast();
        if (entry && predicate && !predicate(entry.data())) {
            objects.prepend(entry);
            refused = true;
        } else if (entry) {
            delete entry.data();
        }
        --budget;
        if (budget <= 0 || now() - sliceStart >= timing.sliceBudgetMs)
            break;
    }
    sliceTimer.setInterval(refused ? timing.refusalPauseMs : 0);
    const qint64 end = now();
    longestSlice = std::max(longestSlice, end - sliceStart);

    const qint64 lifetime = end - startedMs;
    if (objects.isEmpty() || lifetime - lastReportMs >= timing.reportIntervalMs) {
        lastReportMs = lifetime;
        if (progress)
            progress(objects.size(), lifetime, longestSlice);
    }
    if (!objects.isEmpty())
        return;
    sliceTimer.stop();
    const FinishedFunction done = std::exchange(finished, FinishedFunction());
    if (done)
        done();
    deleteLater();
}
