#pragma once

#include "wall/msclock.h"

#include <QLoggingCategory>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

// "vantu.wall.caststart" (info, off by default): one line per mass start with the largest
// lateness of the GUI thread's event loop while it ran.
Q_DECLARE_LOGGING_CATEGORY(lcCastStart)

// Watches the GUI thread while the phones of a cast start come up: from the first request the
// cast start queue accepts until none of the phones it took is connecting any more, a 10 ms
// timer notes by how much its ticks came late; then the run is reported (and logged under
// lcCastStart). Phones queued while a run is under way join it. GUI thread only.
class CastStartWatch : public QObject
{
public:
    static constexpr int kTickMs = 10;
    // The phones still connecting are looked at this often.
    static constexpr int kCheckEveryTicks = 10;

    struct Run
    {
        int phones = 0;
        qint64 durationMs = 0;
        qint64 largestLatenessMs = 0;
    };
    using StillConnecting = std::function<bool(const QString &serial)>;
    using Finished = std::function<void(const Run &run)>;

    // An empty clock is a steady clock started now.
    CastStartWatch(StillConnecting stillConnecting, QObject *parent, MsClock clock = {});

    // The queue accepted a request for the serial.
    void queued(const QString &serial);
    void setFinishedHandler(Finished handler) { finished = std::move(handler); }

    bool isRunning() const { return timer.isActive(); }
    Run current() const;
    // One tick, as the timer runs it every kTickMs.
    void tick();

private:
    void finish();

    StillConnecting stillConnecting;
    Finished finished;
    MsClock now;
    QTimer timer;
    QSet<QString> connecting;
    int phones = 0;
    qint64 startMs = 0;
    qint64 lastTickMs = 0;
    qint64 largestLatenessMs = 0;
    int ticks = 0;
};
