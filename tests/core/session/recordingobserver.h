#pragma once

#include "core/session/deviceobserver.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QSize>
#include <QStringList>
#include <QWheelEvent>

#include <functional>

// An observer that writes down every call it gets, as "name(arguments)", and counts frames with
// the time each one came. What it answers to the pacing questions is set by the test.
class RecordingObserver : public lmc::DeviceObserver
{
public:
    bool accepts = false;
    int intervalMs = kDefaultFrameIntervalMs;
    QStringList calls;
    QList<bool> renderActive;
    QList<bool> cursorGrabs;
    QList<qint64> frameTimesMs;
    QSize lastFrame;
    // Runs inside frameArrived, for checks that must happen during the call.
    std::function<void(int width, int height, uint8_t *dataY, int linesizeY)> onFrame;
    // Runs inside every mirrored action, after it is written down.
    std::function<void()> onAction;
    QElapsedTimer clock;

    RecordingObserver() { clock.start(); }

    bool acceptsFrames() const override { return accepts; }
    int frameIntervalMs() const override { return intervalMs; }
    void setRenderActive(bool active) override { renderActive.append(active); }
    void frameArrived(int width, int height, uint8_t *dataY, uint8_t *, uint8_t *, int linesizeY,
                      int, int) override
    {
        lastFrame = QSize(width, height);
        frameTimesMs.append(clock.elapsed());
        if (onFrame)
            onFrame(width, height, dataY, linesizeY);
    }
    void updateFps(uint fps) override { record(QStringLiteral("updateFps(%1)").arg(fps)); }
    void grabCursor(bool grab) override { cursorGrabs.append(grab); }

    void mouseEvent(const QMouseEvent *event, const QSize &frame, const QSize &show) override
    {
        record(QStringLiteral("mouseEvent(%1,%2,%3)")
                   .arg(event ? int(event->type()) : -1)
                   .arg(sizeText(frame), sizeText(show)));
    }
    void wheelEvent(const QWheelEvent *event, const QSize &frame, const QSize &show) override
    {
        record(QStringLiteral("wheelEvent(%1,%2,%3)")
                   .arg(event ? event->angleDelta().y() : 0)
                   .arg(sizeText(frame), sizeText(show)));
    }
    void keyEvent(const QKeyEvent *event, const QSize &frame, const QSize &show) override
    {
        record(QStringLiteral("keyEvent(%1,%2,%3)")
                   .arg(event ? event->key() : 0)
                   .arg(sizeText(frame), sizeText(show)));
    }
    void sendBackKey() override { record(QStringLiteral("sendBackKey()")); }
    void sendHomeKey() override { record(QStringLiteral("sendHomeKey()")); }
    void sendMenuKey() override { record(QStringLiteral("sendMenuKey()")); }
    void sendAppSwitchKey() override { record(QStringLiteral("sendAppSwitchKey()")); }
    void sendPowerKey() override { record(QStringLiteral("sendPowerKey()")); }
    void sendVolumeUpKey() override { record(QStringLiteral("sendVolumeUpKey()")); }
    void sendVolumeDownKey() override { record(QStringLiteral("sendVolumeDownKey()")); }
    void sendCopyKey() override { record(QStringLiteral("sendCopyKey()")); }
    void sendCutKey() override { record(QStringLiteral("sendCutKey()")); }
    void setScreenPowerMode(bool on) override
    {
        record(QStringLiteral("setScreenPowerMode(%1)").arg(on));
    }
    void expandNotificationPanel() override { record(QStringLiteral("expandNotificationPanel()")); }
    void collapsePanels() override { record(QStringLiteral("collapsePanels()")); }
    void sendBackOrScreenOn(bool down) override
    {
        record(QStringLiteral("sendBackOrScreenOn(%1)").arg(down));
    }
    void pasteText(const QString &text) override
    {
        record(QStringLiteral("pasteText(%1)").arg(text));
    }
    void fetchDeviceClipboard() override { record(QStringLiteral("fetchDeviceClipboard()")); }
    void sendClipboard(bool paste) override
    {
        record(QStringLiteral("sendClipboard(%1)").arg(paste));
    }
    void pasteClipboard() override { record(QStringLiteral("pasteClipboard()")); }
    void pushFileRequest(QString file, QString path) override
    {
        record(QStringLiteral("pushFileRequest(%1,%2)").arg(file, path));
    }
    void installApkRequest(QString file) override
    {
        record(QStringLiteral("installApkRequest(%1)").arg(file));
    }
    void screenshot() override { record(QStringLiteral("screenshot()")); }
    void showTouch(bool show) override { record(QStringLiteral("showTouch(%1)").arg(show)); }

    static QString sizeText(const QSize &size)
    {
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }

private:
    void record(const QString &call)
    {
        calls.append(call);
        if (onAction)
            onAction();
    }
};
