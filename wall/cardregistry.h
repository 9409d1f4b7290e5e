#pragma once

#include <QList>
#include <QPointer>

#include <functional>

class VideoView;

// Every card the wall has created, in the wall's order. The wall appends the cards it creates,
// puts them in its order after a relayout, takes surplus cards out and empties the list when it
// shuts down; everybody else only walks it. Cards are kept by guarded pointers, so a card that
// is gone stays in the list as an empty entry until the wall drops it. GUI thread only.
class CardRegistry
{
public:
    using Card = QPointer<VideoView>;

    // Appends a card; null or already registered cards are not added. True when added.
    bool append(VideoView *card);
    // Replaces the whole list, in the given order (the wall's order after a relayout).
    void replaceOrder(const QList<Card> &cards) { list = cards; }
    // Takes the last entry out (it may be gone); an empty pointer when the list is empty.
    Card takeLast();
    // Takes every entry of the card out; true when there was one.
    bool remove(const VideoView *card);
    void clear() { list.clear(); }

    int size() const { return list.size(); }
    bool isEmpty() const { return list.isEmpty(); }
    // A copy of the entries, gone cards included.
    QList<Card> cards() const { return list; }
    // The registered card at that address, or null; never reads through the address itself.
    VideoView *find(const void *card) const;

    // Calls the function for every card that still exists, walking a copy of the list, so the
    // function may change the list.
    void forEach(const std::function<void(Card)> &call) const;

private:
    QList<Card> list;
};
