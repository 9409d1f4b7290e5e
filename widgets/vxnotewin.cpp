#include "widgets/vxnotewin.h"

#include "widgets/vxinputs.h"
#include "widgets/vxsurface.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int noteMarginsPx = 2;
constexpr qreal noteRadiusPx = 8;

QPointer<vxNoteWin> sharedNote;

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
    const bool dark = qApp->property("themeMode").toString() == QLatin1String("dark");
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(dark ? "#11151B" : "#F4F6F8"));
    painter.setPen(QPen(QColor(dark ? "#303B4A" : "#D0D5DD"), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), noteRadiusPx, noteRadiusPx);
}
