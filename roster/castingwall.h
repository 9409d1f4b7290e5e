#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class VideoForm;
class VideoView;

// What casting asks of the wall and group control, which live above the roster: the wall's
// adapter implements it over the wall and the process's group controller. GUI thread.
class CastingWall
{
public:
    virtual ~CastingWall() = default;

    // The cast start queue: queue a start (the queue marks the phone connecting), or drop a
    // pending one.
    virtual void queueCastStart(const QString &serial) = 0;
    virtual void cancelQueuedCast(const QString &serial) = 0;
    // The serials split by link state: online ones (startable), connecting or casting ones
    // (stoppable), trimmed, blank ones dropped, in the given order.
    virtual QStringList startableSerials(const QStringList &serials) const = 0;
    virtual QStringList stoppableSerials(const QStringList &serials) const = 0;

    // Brings the wall's order model up to date, and its current selection.
    virtual void syncCanvasModel() = 0;
    virtual QStringList canvasSelection() const = 0;

    // The ticked phones (group control's members).
    virtual QStringList memberSerials() const = 0;
    virtual void addMembers(const QStringList &serials) = 0;
    virtual void removeMembers(const QStringList &serials) = 0;

    // Every live wall card.
    virtual void forEachCard(const std::function<void(VideoView *)> &call) const = 0;
    // The wall's per-card updates: the serial's session ended (its card shows the text, loses
    // the focus badge and is shown); the current-control phone changed (empty: none).
    virtual void showSessionEnded(const QString &serial, const QString &lostText) = 0;
    virtual void setCurrentControlSerial(const QString &serial) = 0;
    // Group control follows the serial's main-control flag.
    virtual void followMainControl(const QString &serial) = 0;
    // The device window, or null when there is none.
    virtual VideoForm *deviceWindow() const = 0;
};
