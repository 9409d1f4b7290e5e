#include "platform/translucency.h"

#include <QX11Info>

namespace {

enum class Override { None, Available, Unavailable };
Override currentOverride = Override::None;

} // namespace

bool Translucency::available()
{
    if (currentOverride != Override::None) {
        return currentOverride == Override::Available;
    }
    if (!QX11Info::isPlatformX11()) {
        return true;
    }
    return QX11Info::isCompositingManagerRunning();
}

void Translucency::setOverride(bool available)
{
    currentOverride = available ? Override::Available : Override::Unavailable;
}

void Translucency::clearOverride()
{
    currentOverride = Override::None;
}
