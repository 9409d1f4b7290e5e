#include "views/bounddeviceobserver.h"

#include "views/videoview.h"

namespace lmc {

BoundDeviceObserver::BoundDeviceObserver(QObject *parent, VideoView *view, DeviceObserver *target,
                                         const QString &serial, quint64 generation,
                                         CurrentTest isCurrent)
    : QObject(parent)
    , view(view)
    , target(target)
    , serial(serial)
    , generation(generation)
    , isCurrent(std::move(isCurrent))
{ }

bool BoundDeviceObserver::isCurrentBinding() const
{
    return view && target && isCurrent && isCurrent(serial, generation);
}

bool BoundDeviceObserver::acceptsFrames() const
{
    return isCurrentBinding() && target->acceptsFrames();
}

int BoundDeviceObserver::frameIntervalMs() const
{
    return isCurrentBinding() ? target->frameIntervalMs() : kStaleFrameIntervalMs;
}

void BoundDeviceObserver::setRenderActive(bool active)
{
    if (isCurrentBinding()) {
        target->setRenderActive(active);
    }
}

void BoundDeviceObserver::frameArrived(int width, int height, uint8_t *dataY, uint8_t *dataU,
                                       uint8_t *dataV, int linesizeY, int linesizeU, int linesizeV)
{
    if (isCurrentBinding()) {
        target->frameArrived(width, height, dataY, dataU, dataV, linesizeY, linesizeU, linesizeV);
    }
}

void BoundDeviceObserver::updateFps(uint fps)
{
    if (isCurrentBinding()) {
        target->updateFps(fps);
    }
}

void BoundDeviceObserver::grabCursor(bool grab)
{
    if (isCurrentBinding()) {
        target->grabCursor(grab);
    }
}

} // namespace lmc
