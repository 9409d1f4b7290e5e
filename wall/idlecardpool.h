#pragma once

#include "wall/msclock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

// Parks cards the wall no longer needs, so that a later relayout can reuse them, and gives up
// the cards that were not reused within the idle time, and those beyond the capacity, to a
// release function. Deletes no card itself: parked cards die with their parent. GUI thread only.
template<class Card> class IdleCardPool : public QObject
{
public:
    using CardPointer = QPointer<Card>;
    using ReleaseFunction = std::function<void(const QList<CardPointer> &)>;

    // Most cards the pool ever keeps, whatever the budget.
    static constexpr int kMaxParked = 128;

    struct Parked
    {
        CardPointer card;
        qint64 expiryMs = 0; // on the pool clock
    };

    // An idle time below 1 ms counts as 1 ms. An empty clock is a steady clock started now.
    IdleCardPool(QObject *parent, ReleaseFunction release, int idleMs, MsClock clock = {})
        : QObject(parent)
        , release(std::move(release))
        , now(clockOrSteady(std::move(clock)))
        , idle(std::max(1, idleMs))
    {
        expiryTimer.setSingleShot(true);
        expiryTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&expiryTimer, &QTimer::timeout, this, [this] { evictExpired(); });
    }
    ~IdleCardPool() override = default;

    int idleMs() const { return idle; }
    int capacity() const { return cap; }
    int parkedCount() const { return parked.size(); }
    const QList<Parked> &parkedCards() const { return parked; }
    bool expiryTimerActive() const { return expiryTimer.isActive(); }
    int expiryIntervalMs() const { return expiryTimer.interval(); }

    // Parks a card until the pool clock plus the idle time. A card already parked, or null, is
    // not parked again.
    void park(Card *card)
    {
        if (!card || isParked(card))
            return;
        parked.append({CardPointer(card), now() + idle});
        rearmExpiry();
    }
    bool isParked(const Card *card) const
    {
        return std::any_of(parked.cbegin(), parked.cend(),
                           [card](const Parked &entry) { return entry.card.data() == card; });
    }
    // Takes the most recently parked card out for reuse (it may be gone: a null pointer then).
    CardPointer takeNewest()
    {
        if (parked.isEmpty())
            return {};
        const CardPointer card = parked.takeLast().card;
        rearmExpiry();
        return card;
    }
    // The end of the wall: stops the timer and forgets every parked card without releasing it.
    void clear()
    {
        expiryTimer.stop();
        parked.clear();
        cap = 0;
    }

    // Gives up every card that is gone or whose expiry has come.
    void evictExpired()
    {
        const qint64 at = now();
        QList<CardPointer> evicted;
        for (int i = parked.size() - 1; i >= 0; --i) {
            if (parked.at(i).card.isNull() || parked.at(i).expiryMs <= at)
                evicted.append(parked.takeAt(i).card);
        }
        rearmExpiry();
        releaseEvicted(evicted);
    }

    // Capacity = min(budget, kMaxParked) - inUse, each term at least 0; the oldest cards beyond
    // it are given up.
    void setCapacity(int inUse, int budget)
    {
        evictExpired();
        cap = std::max(0, std::min(std::max(0, budget), kMaxParked) - std::max(0, inUse));
        QList<CardPointer> evicted;
        while (parked.size() > cap)
            evicted.append(parked.takeFirst().card);
        rearmExpiry();
        releaseEvicted(evicted);
    }

    // Arms the timer for the earliest expiry (at least 1 ms ahead), or stops it.
    void rearmExpiry()
    {
        if (parked.isEmpty()) {
            expiryTimer.stop();
            return;
        }
        qint64 earliest = parked.first().expiryMs;
        for (const Parked &entry : qAsConst(parked))
            earliest = std::min(earliest, entry.expiryMs);
        expiryTimer.start(int(std::max<qint64>(1, earliest - now())));
    }

    void releaseEvicted(const QList<CardPointer> &cards)
    {
        if (!cards.isEmpty() && release)
            release(cards);
    }

private:
    ReleaseFunction release;
    QList<Parked> parked; // oldest first
    QTimer expiryTimer;
    MsClock now;
    int cap = 0;
    int idle;
};
