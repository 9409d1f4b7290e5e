#pragma once

#include <QList>
#include <QObject>

class QPushButton;
class QWidget;

// The group buttons' tips show at once in the shared hover tip, in place of Qt's delayed tool
// tip: entering a push button (or its tool-tip event, which is consumed) shows its tool tip;
// then leaving, a press, hiding, closing or deactivating any watched object (the main window
// included) removes it. Every other event passes through. GUI thread.
class SidebarGroupTipFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isShowingTip() const { return m_showingTip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_showingTip = false;
};

// One filter (child of the window) on the window and on the group buttons, whose style sheets
// are cleared; null buttons are skipped.
SidebarGroupTipFilter *installSidebarGroupTips(QWidget *window,
                                               const QList<QPushButton *> &buttons);
