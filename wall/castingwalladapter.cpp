#include "wall/castingwalladapter.h"

#include "views/videoform.h"
#include "views/videoview.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"

CastingWallAdapter::CastingWallAdapter(DeviceWall *wall, GroupController *group)
    : wall(wall)
    , group(group)
{ }

void CastingWallAdapter::setDeviceWindow(VideoForm *form)
{
    window = form;
}

void CastingWallAdapter::queueCastStart(const QString &serial)
{
    if (wall)
        wall->queueCastStart(serial);
}

void CastingWallAdapter::cancelQueuedCast(const QString &serial)
{
    if (wall && wall->castStartQueue())
        wall->castStartQueue()->cancel(serial);
}

QStringList CastingWallAdapter::startableSerials(const QStringList &serials) const
{
    return wall ? wall->castActionSerials(serials).startable : QStringList();
}

QStringList CastingWallAdapter::stoppableSerials(const QStringList &serials) const
{
    return wall ? wall->castActionSerials(serials).stoppable : QStringList();
}

void CastingWallAdapter::syncCanvasModel()
{
    if (wall)
        wall->syncCanvasModel();
}

QStringList CastingWallAdapter::canvasSelection() const
{
    return wall ? wall->canvas().selection : QStringList();
}

QStringList CastingWallAdapter::memberSerials() const
{
    return group ? group->memberSerials() : QStringList();
}

void CastingWallAdapter::addMembers(const QStringList &serials)
{
    if (group)
        group->addDevices(serials);
}

void CastingWallAdapter::removeMembers(const QStringList &serials)
{
    if (group)
        group->removeDevices(serials);
}

void CastingWallAdapter::forEachCard(const std::function<void(VideoView *)> &call) const
{
    if (!group)
        return;
    group->forEachDeviceCard([&](QPointer<VideoView> card) {
        if (card)
            call(card.data());
    });
}

void CastingWallAdapter::setCanvas(WallCanvas *wallCanvas)
{
    canvas = wallCanvas;
}

void CastingWallAdapter::showSessionEnded(const QString &serial, const QString &lostText)
{
    if (canvas)
        canvas->onSessionEnded(serial, lostText);
    else if (group)
        WallCanvas::markSessionEnded(group->cards(), serial, lostText);
}

void CastingWallAdapter::setCurrentControlSerial(const QString &serial)
{
    if (canvas)
        canvas->setCurrentControlSerial(serial);
    else if (group)
        WallCanvas::markControlFocus(group->cards(), serial);
}

void CastingWallAdapter::followMainControl(const QString &serial)
{
    if (group)
        group->setMainControlDevice(serial);
}

VideoForm *CastingWallAdapter::deviceWindow() const
{
    return window.data();
}
