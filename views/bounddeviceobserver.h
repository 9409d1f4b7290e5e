#pragma once

#include "core/session/deviceobserver.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class VideoView;

namespace lmc {

// The observer a wall card registers on a session for one binding. It forwards the frame
// operations to the card only while that binding is still the card's current one, and answers
// as an uninterested observer (no frames, 1000 ms) once it is stale, so a session that still
// holds the pointer can never paint another phone into the card or confine the cursor for it.
// The mirrored user actions keep the interface's empty defaults. GUI thread only.
class BoundDeviceObserver : public QObject, public DeviceObserver
{
public:
    // Whether (serial, generation) is still the card's current binding.
    using CurrentTest = std::function<bool(const QString &serial, quint64 generation)>;

    // The interval a stale observer asks for: the session's idle pacing.
    static constexpr int kStaleFrameIntervalMs = 1000;

    BoundDeviceObserver(QObject *parent, VideoView *view, DeviceObserver *target,
                        const QString &serial, quint64 generation, CurrentTest isCurrent);

    // The card cuts the target when it unbinds.
    void setTarget(DeviceObserver *target) { this->target = target; }
    const QString &boundSerial() const { return serial; }
    quint64 boundGeneration() const { return generation; }
    // View alive, target set and the binding still the card's current one.
    bool isCurrentBinding() const;

    bool acceptsFrames() const override;
    int frameIntervalMs() const override;
    void setRenderActive(bool active) override;
    void frameArrived(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                      int linesizeY, int linesizeU, int linesizeV) override;
    void updateFps(uint fps) override;
    void grabCursor(bool grab) override;

private:
    QPointer<VideoView> view;
    DeviceObserver *target = nullptr;
    QString serial;
    quint64 generation = 0;
    CurrentTest isCurrent;
};

} // namespace lmc
