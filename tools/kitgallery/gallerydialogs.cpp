#include "tools/kitgallery/gallery.h"

#include "widgets/vxbuttons.h"
#include "widgets/vxdialog.h"
#include "widgets/vxmsgbox.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

// The pages of the kit's dialogs: the usage declaration (run with exec, as start-up does), a
// launcher of the message boxes, and a tool window.

namespace {

constexpr int toolDefaultWidth = 840;
constexpr int toolDefaultHeight = 580;
const QSize launcherSize(360, 280);

QString centreOf(const QWidget *widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    return QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y());
}

QWidget *declarationPage(Gallery *gallery)
{
    const QString page = QStringLiteral("declare");
    auto *declare = new vxWinDeclare(nullptr);
    declare->setProperty("galleryShowsItself", true);
    const QStringList lines =
        declare->declarationText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QTimer::singleShot(0, declare, [gallery, page, declare, lines] {
        // Once exec shows it: where its buttons are, for driving it from outside.
        QTimer::singleShot(0, declare, [gallery, page, declare, lines] {
            gallery->report(page, QStringLiteral("title"), lines.value(0));
            gallery->report(page, QStringLiteral("button"),
                            QStringLiteral("accept ") + centreOf(declare->acceptButton()));
            gallery->report(page, QStringLiteral("button"),
                            QStringLiteral("closeProgram ")
                                + centreOf(declare->closeProgramButton()));
            gallery->report(page, QStringLiteral("button"),
                            QStringLiteral("x ") + centreOf(declare->closeButton()));
        });
        const int result = declare->exec();
        gallery->report(page, QStringLiteral("result"),
                        result == QDialog::Accepted ? QStringLiteral("Accepted")
                                                    : QStringLiteral("Rejected"));
    });
    return declare;
}

QWidget *messageBoxPage(Gallery *gallery)
{
    const QString page = QStringLiteral("msgbox");
    auto *launcher = new vxDialog;
    auto *layout = new QVBoxLayout(launcher);
    layout->setContentsMargins(24, 48, 24, 24);
    const auto addButton = [launcher, layout](const QString &text, std::function<void()> run) {
        auto *button = new vxBtn(launcher);
        button->setText(text);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, launcher, run);
    };
    addButton(QStringLiteral("inform"), [launcher, gallery, page] {
        vxMsgBox::inform(launcher, QStringLiteral("vxMsgBox::inform"),
                         QStringLiteral("A notice with one button."), vxMsgBox::tr("确定"));
        gallery->report(page, QStringLiteral("inform"), QStringLiteral("closed"));
    });
    addButton(QStringLiteral("showInfoMessage"), [launcher, gallery, page] {
        showInfoMessage(QString(), launcher);
        gallery->report(page, QStringLiteral("showInfoMessage"), QStringLiteral("closed"));
    });
    for (bool danger : {false, true}) {
        addButton(danger ? QStringLiteral("confirm (danger)") : QStringLiteral("confirm"),
                  [launcher, gallery, page, danger] {
                      const bool yes = vxMsgBox::confirm(
                          launcher, QStringLiteral("vxMsgBox::confirm"), QStringLiteral("Go on?"),
                          QStringLiteral("Yes"), QStringLiteral("No"), danger);
                      gallery->report(page, QStringLiteral("confirm"),
                                      yes ? QStringLiteral("true") : QStringLiteral("false"));
                  });
    }
    addButton(QStringLiteral("promptForm"), [launcher, gallery, page] {
        // The group name must not be "bad": a refusal keeps the box open.
        const bool accepted =
            promptForm(QStringLiteral("promptForm"), launcher,
                       {{QStringLiteral("gpname"), QStringLiteral("Group"), QStringLiteral("text"),
                         QStringLiteral("group1")},
                        {QStringLiteral("count"), QStringLiteral("Count"),
                         QStringLiteral("integer"), QStringLiteral("3")}},
                       [](const QMap<QString, QString> &values) {
                           return values.value(QStringLiteral("gpname")) != QLatin1String("bad");
                       });
        gallery->report(page, QStringLiteral("promptForm"),
                        accepted ? QStringLiteral("true") : QStringLiteral("false"));
    });
    launcher->resize(launcherSize);
    return launcher;
}

QWidget *toolWindowPage(Gallery *gallery)
{
    auto *tool = new vxDialog;
    tool->setProperty("workbenchToolWindow", true);
    tool->setupToolWindow(nullptr, QStringLiteral("galleryTool"), true, toolDefaultWidth,
                          toolDefaultHeight);
    QObject::connect(tool, &QDialog::finished, gallery, [gallery](int result) {
        gallery->report(QStringLiteral("tool"), QStringLiteral("finished"),
                        QString::number(result));
    });
    return tool;
}

} // namespace

void Gallery::registerDialogPages()
{
    addPage(QStringLiteral("declare"), declarationPage);
    addPage(QStringLiteral("msgbox"), messageBoxPage);
    addPage(QStringLiteral("tool"), toolWindowPage);
}
