#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class FakeDevice;
struct YuvTestFrame;

// Paces many fakes from one 10 ms timer, as the core paces its decoders: every 200 ms it runs a
// pacing pass on each fake, and on each tick every fake whose observers want frames and whose
// interval is due delivers its next frame. The fakes' phases are staggered over the interval,
// so that not all of them deliver on the same tick.
class FramePacer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 10;
    static constexpr int kPacingPassMs = 200;

    // Gives the frame a fake delivers as its n-th one (counted from 0).
    using FrameSource = std::function<const YuvTestFrame &(int frameNumber)>;

    explicit FramePacer(QObject *parent = nullptr);

    // Adds the fake; its phase is its position among the fakes times the tick.
    void addSource(FakeDevice *fake, FrameSource frames);
    // Overrides the observers' interval for every fake (0: follow the observers).
    void setIntervalMs(int intervalMs) { fixedIntervalMs = intervalMs; }

    void start();
    void stop();
    bool isRunning() const { return timer.isActive(); }

    // Frames handed to observers (each observer reached counts once) since start.
    qint64 deliveries() const { return delivered; }
    // Frames the fakes produced since start (reached anybody or not).
    qint64 framesProduced() const { return produced; }
    // Wall time spent handing frames over (the observers' frameArrived included) since start.
    qint64 deliveryNanoseconds() const { return deliveryNs; }
    void resetDeliveryTime() { deliveryNs = 0; }

private:
    struct Source
    {
        QPointer<FakeDevice> fake;
        FrameSource frames;
        int nextFrame = 0;
        qint64 dueMs = 0;
        int phaseMs = 0;
    };

    void tick();
    void pacingPass();
    int intervalOf(const Source &source) const;

    QList<Source> sources;
    QTimer timer;
    QElapsedTimer clock;
    qint64 lastPassMs = 0;
    qint64 delivered = 0;
    qint64 produced = 0;
    qint64 deliveryNs = 0;
    int fixedIntervalMs = 0;
};
