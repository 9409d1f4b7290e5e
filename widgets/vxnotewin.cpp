#include "widgets/vxnotewin.h"

#include "widgets/vxinputs.h"
#include "widgets/vxsurface.h"

#include <QApplication>
#include <QDateTime>
#include <QVBoxLayout>

namespace {

constexpr int noteMarginsPx = 2;

QPointer<vxNoteWin> sharedNote;
QPointer<QWidget> noteAnchor;
constexpr int noteRightMarginPx = 10;
constexpr int noteBottomOffsetPx = 49;

} // namespace

QPointer<vxNoteWin> vxNoteWin::instance()
{
    if (!sharedNote) {
        sharedNote = new vxNoteWin(nullptr);
    }
    return sharedNote;
}

vxNoteWin::vxNoteWin(QWidget *parent)
    : QWidget(parent)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setContentsMargins(noteMarginsPx, noteMarginsPx, noteMarginsPx, noteMarginsPx);
    applyTranslucentBackground(this, true);
    setWindowFlags(windowFlags() | Qt::ToolTip | Qt::FramelessWindowHint
                   | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    m_label = new vxLabel(this);
    // The label's fixed light sheet would put grey text on the dark theme's card.
    m_label->setStyleSheet(QString());
    layout->addWidget(m_label);
    m_hideTimer.setInterval(hideTickMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &vxNoteWin::hideTick);
    m_hideTimer.start();
}

void vxNoteWin::markShown()
{
    m_lastShowTime = m_clock();
}

void vxNoteWin::setClock(Clock clock)
{
    if (clock) {
        m_clock = std::move(clock);
    }
}

void vxNoteWin::hideTick()
{
    if (m_clock() - m_lastShowTime >= visibleMs) {
        hide();
    }
}

void vxNoteWin::paintEvent(QPaintEvent *)
{
    paintThemedCard(this);
}

void setNoteAnchor(QWidget *window)
{
    noteAnchor = window;
}

void showNote(const QString &text)
{
    const QPointer<vxNoteWin> note = vxNoteWin::instance();
    if (!note) {
        return;
    }
    note->markShown();
    note->label()->setText(text);
    note->show();
    note->adjustSize();
    QWidget *anchor = noteAnchor ? noteAnchor.data() : QApplication::activeWindow();
    if (anchor) {
        note->move(anchor->mapToGlobal(QPoint(anchor->width() - note->width() - noteRightMarginPx,
                                              anchor->height() - noteBottomOffsetPx)));
    }
    note->raise();
}
