#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class vxLabel;

// The shared toast: one label in a small frameless window that stays on top. Its 500 ms timer
// runs all the time and hides the toast at the first tick that comes at least 1500 ms after the
// last show time, so a new show during the display restarts the countdown. Showing (text, place)
// is up to the note service, which calls markShown() as it shows the toast.
class vxNoteWin : public QWidget
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    static constexpr int hideTickMs = 500;
    static constexpr qint64 visibleMs = 1500;

    // The one toast, created without parent when there is none (or the last one was destroyed).
    static QPointer<vxNoteWin> instance();

    explicit vxNoteWin(QWidget *parent = nullptr);

    vxLabel *label() const { return m_label; }
    qint64 lastShowTime() const { return m_lastShowTime; }
    // Records the current time as the last show time.
    void markShown();

    // The clock that show times and the hide check read; the system clock by default.
    void setClock(Clock clock);
    // The hide timer (running from construction); tests stop it and call hideTick themselves.
    QTimer *hideTimer() { return &m_hideTimer; }

public Q_SLOTS:
    // Hides the toast when at least 1500 ms have passed since the last show.
    void hideTick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_lastShowTime = 0;
    vxLabel *m_label = nullptr;
    QTimer m_hideTimer;
    Clock m_clock;
};

// The window that showNote places the toast on: the main window, set once it is built. Without
// one, the active window serves.
void setNoteAnchor(QWidget *window);
// Shows the text in the shared toast, its top-left corner at (anchor width - toast width - 10,
// anchor height - 49) of the anchor window, raised; it hides itself 1500 ms after the last show.
void showNote(const QString &text);
