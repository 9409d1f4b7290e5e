#pragma once

#include "app/workbenchtoolpanels.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs open(), which shows a modal menu, and returns the menu's entries as shown ("-" for a
// separator), with the menu's accessible name first. The entry whose text is pick is chosen with
// the keyboard; without one the menu is closed. Nothing is read when no menu opens.
inline QStringList menuEntriesWhile(const std::function<void()> &open,
                                    const QString &pick = QString())
{
    QStringList entries;
    QTimer reader;
    reader.setSingleShot(true);
    QObject::connect(&reader, &QTimer::timeout, [&entries, &pick] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        entries << menu->accessibleName();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!pick.isEmpty() && action->text() == pick) {
                chosen = action;
            }
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    reader.start(0);
    open();
    QCoreApplication::processEvents();
    return entries;
}

// What the toolbar's actions were called with, in order: "cast:<anchor>", "terminal:<anchor>",
// "presets:<anchor>", "command:<text>", "sidebar:<0|1>"; and whether the anchor was checked
// while its action ran.
struct ActionLog
{
    QStringList calls;
    bool anchorCheckedDuringCall = true;
};

inline WorkbenchToolActions recordingActions(ActionLog *log)
{
    auto anchored = [log](const QString &name) {
        return [log, name](QAbstractButton *anchor) {
            log->calls << name + QLatin1Char(':') + anchor->objectName();
            log->anchorCheckedDuringCall = log->anchorCheckedDuringCall && anchor->isChecked();
        };
    };
    WorkbenchToolActions actions;
    actions.openCastSettings = anchored(QStringLiteral("cast"));
    actions.openAdbTerminal = anchored(QStringLiteral("terminal"));
    actions.openAdbPresets = anchored(QStringLiteral("presets"));
    actions.runQuickCommand = [log](const QString &command) {
        log->calls << QStringLiteral("command:") + command;
    };
    actions.sidebarToggled = [log](bool expanded) {
        log->calls << QStringLiteral("sidebar:%1").arg(int(expanded));
    };
    return actions;
}
