#include "widgets/casthovertip.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int anchorGapPx = 8;
const QRect fallbackScreen(0, 0, 1920, 1080);
} // namespace

QWidget *castHoverTipLabel()
{
    static QLabel *label = [] {
        auto *created = new QLabel;
        created->setObjectName(QStringLiteral("castHoverTip"));
        created->setTextFormat(Qt::PlainText);
        created->setAttribute(Qt::WA_TransparentForMouseEvents);
        created->setAttribute(Qt::WA_ShowWithoutActivating);
        created->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                | Qt::NoDropShadowWindowHint);
        return created;
    }();
    return label;
}

QPoint castHoverTipPosition(const QRect &anchorGlobal, const QSize &tip, const QRect &screen)
{
    const QPoint p = anchorGlobal.topLeft();
    int x = p.x() + anchorGlobal.width() + anchorGapPx;
    if (screen.right() < x + tip.width()) {
        x = p.x() - tip.width() - anchorGapPx;
    }
    x = std::max(screen.left(), std::min(x, std::max(screen.left(), screen.right() - tip.width())));
    int y = p.y() + anchorGlobal.height() / 2 - tip.height() / 2;
    y = std::max(screen.top(), std::min(y, std::max(screen.top(), screen.bottom() - tip.height())));
    return QPoint(x, y);
}

void showCastHoverTip(QWidget *anchor, const QString &text)
{
    if (!anchor || text.isEmpty()) {
        return;
    }
    auto *label = static_cast<QLabel *>(castHoverTipLabel());
    label->setText(text);
    label->adjustSize();

    QRect screen = fallbackScreen;
    if (QScreen *anchorScreen = anchor->screen()) {
        screen = anchorScreen->availableGeometry();
    } else if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screen = primary->availableGeometry();
    }
    const QRect anchorGlobal(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    label->move(castHoverTipPosition(anchorGlobal, label->size(), screen));
    label->raise();
    label->show();
}

bool filterCastHoverTipEvent(QWidget *button, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Leave:
    case QEvent::Hide:
        castHoverTipLabel()->hide();
        return false;
    case QEvent::Enter:
        showCastHoverTip(button, button->toolTip());
        return false;
    case QEvent::ToolTip:
        showCastHoverTip(button, button->toolTip());
        return true;
    default:
        return false;
    }
}
