#pragma once

#include "roster/castingwall.h"

#include <QPointer>

class DeviceWall;
class GroupController;
class VideoForm;
class WallCanvas;

// Casting's view of the wall: the cast start queue and the split of serials from the wall,
// members, cards and main control from group control. Neither is owned; a gone one does
// nothing. GUI thread.
class CastingWallAdapter : public CastingWall
{
public:
    CastingWallAdapter(DeviceWall *wall, GroupController *group);

    // The main window's device window, once it exists.
    void setDeviceWindow(VideoForm *form);
    // The wall's canvas, once it exists: the per-card updates then go through it, so that its
    // passes bind the cards the same way; before, they go to group control's cards.
    void setCanvas(WallCanvas *canvas);

    void queueCastStart(const QString &serial) override;
    void cancelQueuedCast(const QString &serial) override;
    QStringList startableSerials(const QStringList &serials) const override;
    QStringList stoppableSerials(const QStringList &serials) const override;
    void syncCanvasModel() override;
    QStringList canvasSelection() const override;
    QStringList memberSerials() const override;
    void addMembers(const QStringList &serials) override;
    void removeMembers(const QStringList &serials) override;
    void forEachCard(const std::function<void(VideoView *)> &call) const override;
    void showSessionEnded(const QString &serial, const QString &lostText) override;
    void setCurrentControlSerial(const QString &serial) override;
    void followMainControl(const QString &serial) override;
    VideoForm *deviceWindow() const override;

private:
    static QPointer<VideoForm> windowPointer(VideoForm *form);

    QPointer<DeviceWall> wall;
    QPointer<GroupController> group;
    QPointer<VideoForm> window;
    QPointer<WallCanvas> canvas;
};
