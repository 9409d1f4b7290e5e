#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

// Who holds the process-wide cursor confinement, and to which rectangle. At most one widget
// owns it; a capture by another widget simply takes it over (the old owner is not told). The
// owner's destruction releases it. GUI thread only.
class CursorCaptureOwner : public QObject
{
public:
    // Sets or removes the platform clip: (rectangle, true) confines, (null rectangle, false)
    // frees the cursor. Its result is ignored.
    using ClipFunction = std::function<bool(const QRect &rect, bool enable)>;

    explicit CursorCaptureOwner(ClipFunction clip);
    ~CursorCaptureOwner() override;

    // Takes the confinement for the widget to the rectangle (global device pixels) or moves it
    // there. False for a null widget, an empty rectangle, or the same live owner with the same
    // rectangle while active; the platform is not called then.
    bool capture(QWidget *widget, const QRect &rect);
    // Gives the confinement back; nothing when none is held.
    void release();
    // release() only when the widget is the live owner of an active confinement.
    void releaseFor(QWidget *widget);

    bool isActive() const { return active; }
    // Null when nobody holds it or the owner is gone.
    QWidget *owner() const { return ownerWidget.data(); }
    // The confined rectangle; null while not active.
    QRect rect() const { return clipRect; }

private:
    ClipFunction clip;
    QPointer<QWidget> ownerWidget;
    QMetaObject::Connection ownerDestroyed;
    QRect clipRect;
    bool active = false;
};

// The cursor-confinement service: the platform's clip and the one capture owner over it.
class MouseTap
{
public:
    MouseTap();
    virtual ~MouseTap();

    MouseTap(const MouseTap &) = delete;
    MouseTap &operator=(const MouseTap &) = delete;

    // Called around the event loop by the program.
    virtual void start() = 0;
    virtual void stop() = 0;
    // (rectangle, true) confines the cursor, (any, false) frees it; false when refused.
    virtual bool setCursorClip(const QRect &rect, bool enable) = 0;

    CursorCaptureOwner &captureOwner() { return owner; }

private:
    CursorCaptureOwner owner;
};

// The desktop's implementation (PointerConfinement on X11). start and stop have nothing to do.
class WinMouseTap : public MouseTap
{
public:
    // The process-wide service: a tap installed by a test, else the desktop's, created on first
    // use and never deleted.
    static MouseTap *instance();
    // For tests: makes instance() answer the tap (not owned) until nullptr is installed.
    static void installTestTap(MouseTap *tap);

    void start() override;
    void stop() override;
    // An empty rectangle with enable answers true without touching the cursor.
    bool setCursorClip(const QRect &rect, bool enable) override;
    ~WinMouseTap() override;
};
