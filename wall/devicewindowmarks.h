#pragma once

#include <QPointer>
#include <QString>

#include <memory>

// What group control reads and sets on the single device window: which phone it shows and its
// main-control button. GUI thread only.
class DeviceWindowMarks
{
public:
    virtual ~DeviceWindowMarks() = default;

    // False once the window is gone; the other calls are then never made.
    virtual bool exists() const = 0;
    // The serial the window is bound to.
    virtual QString serial() const = 0;
    // The window itself, or null once it is gone.
    virtual QObject *object() const = 0;
    // Shows the main-control state on the window's tool strip button.
    virtual void setMainControl(bool on) = 0;
};

// The marks of any window object with serial() and setMainControl(bool), kept by a guarded
// pointer, so the window may be deleted at any time.
template<class Window> class GuardedDeviceWindowMarks : public DeviceWindowMarks
{
public:
    explicit GuardedDeviceWindowMarks(Window *window)
        : window(window)
    { }

    bool exists() const override { return !window.isNull(); }
    QString serial() const override { return window ? QString(window->serial()) : QString(); }
    QObject *object() const override { return window.data(); }
    void setMainControl(bool on) override
    {
        if (window)
            window->setMainControl(on);
    }

private:
    QPointer<Window> window;
};

template<class Window> std::unique_ptr<DeviceWindowMarks> makeDeviceWindowMarks(Window *window)
{
    return std::make_unique<GuardedDeviceWindowMarks<Window>>(window);
}
