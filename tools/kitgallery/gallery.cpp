#include "tools/kitgallery/gallery.h"

#include "widgets/vxbuttons.h"
#include "widgets/vxinputs.h"
#include "widgets/vxnotewin.h"
#include "widgets/vxpopups.h"
#include "widgets/vxwin2.h"
#include "widgets/vxwincontrol.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QMenu>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

const QPoint pageOrigin(100, 100);
const QSize controlsPageSize(640, 420);
constexpr int mainWindowWidth = 1200;
constexpr int mainWindowHeight = 1000;
constexpr int popListRows = 5;
constexpr int toastMarginPx = 16;

// A frameless window with a controller: a plain dialog-like surface for the kit's controls.
QWidget *controlsPage(Gallery *gallery)
{
    const QString page = QStringLiteral("controls");
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("galleryControls"));
    new vxWinControl(window);
    window->setAutoFillBackground(true);

    auto *grid = new QGridLayout(window);
    grid->setContentsMargins(16, 16, 16, 16);
    auto *plain = new vxBtn(window);
    plain->setText(QStringLiteral("vxBtn"));
    auto *strip = new vxBtn2(window);
    strip->setText(QStringLiteral("2"));
    auto *primary = new vxBtn3(window);
    primary->setText(QStringLiteral("vxBtn3"));
    auto *flat = new vxBtn4(window);
    flat->setText(QStringLiteral("vxBtn4"));
    int column = 0;
    for (QPushButton *button :
         {static_cast<QPushButton *>(plain), static_cast<QPushButton *>(strip),
          static_cast<QPushButton *>(primary), static_cast<QPushButton *>(flat)}) {
        grid->addWidget(button, 0, column++);
        QObject::connect(button, &QPushButton::clicked, gallery, [gallery, page, button] {
            gallery->report(page, QStringLiteral("clicked"), button->text());
        });
    }

    auto *label = new vxLabel(window);
    label->setText(QStringLiteral("vxLabel"));
    grid->addWidget(label, 1, 0);
    auto *edit = new vxLineEditor(window);
    grid->addWidget(edit, 1, 1, 1, 2);
    QObject::connect(edit, &QLineEdit::returnPressed, gallery, [gallery, page, edit] {
        gallery->report(page, QStringLiteral("returnPressed"), edit->text());
    });
    auto *check = new vxCheckBox(window);
    check->setText(QStringLiteral("vxCheckBox"));
    grid->addWidget(check, 1, 3);
    QObject::connect(check, &QCheckBox::toggled, gallery, [gallery, page](bool on) {
        gallery->report(page, QStringLiteral("toggled"),
                        on ? QStringLiteral("true") : QStringLiteral("false"));
    });

    auto *combo = new vxComboBox(window);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    grid->addWidget(combo, 2, 0, 1, 2);
    QObject::connect(combo, &vxComboBox::aboutToShowPopup, gallery, [gallery, page] {
        gallery->report(page, QStringLiteral("aboutToShowPopup"));
    });
    QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), gallery,
                     [gallery, page, combo](int) {
                         gallery->report(page, QStringLiteral("currentIndexChanged"),
                                         combo->currentText());
                     });

    auto *menuButton = new vxBtn4(window);
    menuButton->setText(QStringLiteral("menu"));
    grid->addWidget(menuButton, 2, 2);
    auto *menu = new QMenu(window);
    menu->addAction(QStringLiteral("first"));
    QMenu *submenu = menu->addMenu(QStringLiteral("more"));
    submenu->addAction(QStringLiteral("second"));
    applyWorkbenchMenuStyle(menu);
    QObject::connect(menu, &QMenu::triggered, gallery, [gallery, page](QAction *action) {
        gallery->report(page, QStringLiteral("triggered"), action->text());
    });
    QObject::connect(menuButton, &QPushButton::clicked, menu, [menu, menuButton] {
        menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });

    auto *toastButton = new vxBtn4(window);
    toastButton->setText(QStringLiteral("toast"));
    grid->addWidget(toastButton, 2, 3);
    QObject::connect(toastButton, &QPushButton::clicked, window, [window] {
        QPointer<vxNoteWin> note = vxNoteWin::instance();
        note->markShown();
        note->label()->setText(QStringLiteral("vxNoteWin"));
        note->adjustSize();
        note->show();
        const QRect area = window->geometry();
        note->move(area.right() - note->width() - toastMarginPx,
                   area.bottom() - note->height() - toastMarginPx);
        note->raise();
    });
    grid->setRowStretch(3, 1);

    window->setGeometry(QRect(pageOrigin, controlsPageSize));
    return window;
}

QWidget *mainWindowPage(Gallery *)
{
    auto *window = new vxWin2;
    window->setObjectName(QStringLiteral("mainwin"));
    window->initWindow(nullptr, QStringLiteral("mainwinxx"), false, mainWindowWidth,
                       mainWindowHeight);
    window->setProperty("workbenchWindow", true);
    if (window->restoredMaximized()) {
        window->showMaximized();
    }
    return window;
}

QWidget *popListPage(Gallery *gallery)
{
    auto *list = new vxPopList;
    list->table()->setRowCount(popListRows);
    for (int row = 0; row < popListRows; ++row) {
        list->table()->setItem(row, 0,
                               new QTableWidgetItem(QStringLiteral("item %1").arg(row + 1)));
    }
    QObject::connect(list, &vxPopList::itemClick, gallery, [gallery](const QString &text) {
        gallery->report(QStringLiteral("poplist"), QStringLiteral("itemClick"), text);
    });
    list->adjustSize();
    list->move(pageOrigin);
    return list;
}

} // namespace

Gallery::Gallery()
{
    registerKitPages();
    registerDialogPages();
    registerCommandPages();
    registerHeaderPages();
}

void Gallery::registerKitPages()
{
    addPage(QStringLiteral("controls"), controlsPage);
    addPage(QStringLiteral("mainwinxx"), mainWindowPage);
    addPage(QStringLiteral("poplist"), popListPage);
}

void Gallery::addPage(const QString &name, PageFactory factory)
{
    m_order << name;
    m_pages.insert(name, std::move(factory));
}

QStringList Gallery::pageNames() const
{
    return m_order;
}

QWidget *Gallery::createPage(const QString &name)
{
    const auto it = m_pages.constFind(name);
    QWidget *window = it == m_pages.constEnd() ? nullptr : (*it)(this);
    if (window) {
        // The title names the page, so X11 tools find its window.
        window->setWindowTitle(QStringLiteral("vantu-kitgallery ") + name);
    }
    return window;
}

void Gallery::report(const QString &page, const QString &what, const QString &details)
{
    QString line = page + QLatin1Char(' ') + what;
    if (!details.isEmpty()) {
        line += QLatin1Char(' ') + details;
    }
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
