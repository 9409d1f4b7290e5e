#include "wall/caststartwatch.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcCastStart, "vantu.wall.caststart", QtWarningMsg)

CastStartWatch::CastStartWatch(StillConnecting stillConnecting, QObject *parent, MsClock clock)
    : QObject(parent)
    , stillConnecting(std::move(stillConnecting))
    , now(clockOrSteady(std::move(clock)))
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(kTickMs);
    connect(&timer, &QTimer::timeout, this, [this] { tick(); });
}

void CastStartWatch::queued(const QString &serial)
{
    if (serial.isEmpty())
        return;
    if (!timer.isActive()) {
        phones = 0;
        largestLatenessMs = 0;
        ticks = 0;
        connecting.clear();
        startMs = now();
        lastTickMs = startMs;
        timer.start();
    }
    if (!connecting.contains(serial)) {
        connecting.insert(serial);
        ++phones;
    }
}

CastStartWatch::Run CastStartWatch::current() const
{
    return {phones, now() - startMs, largestLatenessMs};
}

void CastStartWatch::tick()
{
    const qint64 nowMs = now();
    largestLatenessMs = std::max(largestLatenessMs, nowMs - lastTickMs - kTickMs);
    lastTickMs = nowMs;
    if (++ticks % kCheckEveryTicks != 0)
        return;
    for (auto it = connecting.begin(); it != connecting.end();) {
        if (stillConnecting && stillConnecting(*it))
            ++it;
        else
            it = connecting.erase(it);
    }
    if (connecting.isEmpty())
        finish();
}

void CastStartWatch::finish()
{
    timer.stop();
    const Run run = current();
    qCInfo(lcCastStart).nospace() << "cast start of " << run.phones << " phones over "
                                  << run.durationMs << " ms: largest GUI lateness "
                                  << run.largestLatenessMs << " ms";
    if (finished)
        finished(run);
}
