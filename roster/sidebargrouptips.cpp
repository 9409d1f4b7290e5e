#include "roster/sidebargrouptips.h"

#include "widgets/casthovertip.h"

#include <QEvent>
#include <QPushButton>

bool SidebarGroupTipFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button && (type == QEvent::Enter || type == QEvent::ToolTip)) {
        showCastHoverTip(button, button->toolTip());
        m_showingTip = true;
        return type == QEvent::ToolTip;
    }
    if (m_showingTip) {
        switch (type) {
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::WindowDeactivate:
            castHoverTipLabel()->hide();
            m_showingTip = false;
            break;
        default:
            break;
        }
    }
    return false;
}

SidebarGroupTipFilter *installSidebarGroupTips(QWidget *window, const QList<QPushButton *> &buttons)
{
    auto *filter = new SidebarGroupTipFilter(window);
    if (window)
        window->installEventFilter(filter);
    for (QPushButton *button : buttons) {
        if (!button)
            continue;
        button->setStyleSheet(QString());
        button->installEventFilter(filter);
    }
    return filter;
}
