#include "wall/cardregistry.h"

#include "views/videoview.h"

bool CardRegistry::append(VideoView *card)
{
    if (!card || find(card))
        return false;
    list.append(card);
    return true;
}

CardRegistry::Card CardRegistry::takeLast()
{
    return list.isEmpty() ? Card() : list.takeLast();
}

bool CardRegistry::remove(const VideoView *card)
{
    bool removed = false;
    for (int i = list.size() - 1; i >= 0; --i) {
        if (card && list.at(i).data() == card) {
            list.removeAt(i);
            removed = true;
        }
    }
    return removed;
}

VideoView *CardRegistry::find(const void *card) const
{
    if (!card)
        return nullptr;
    for (const Card &entry : list) {
        if (static_cast<const void *>(entry.data()) == card)
            return entry.data();
    }
    return nullptr;
}

void CardRegistry::forEach(const std::function<void(Card)> &call) const
{
    const QList<Card> copy = list;
    for (const Card &card : copy) {
        if (card)
            call(card);
    }
}
