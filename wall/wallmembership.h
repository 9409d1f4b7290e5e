#pragma once

#include <QString>
#include <QStringList>

// What the wall's order model needs of group control: the ticked phones it shows, and where it
// hands the wall's selection (the phones group control repeats input on). GUI thread only.
class WallMembership
{
public:
    virtual ~WallMembership() = default;

    // The ticked phones, in the order they were ticked.
    virtual QStringList memberSerials() const = 0;
    // The wall's selection, in selection order.
    virtual void setTargetSerials(const QStringList &serials) = 0;
};
