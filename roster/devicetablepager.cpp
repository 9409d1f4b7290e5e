#include "roster/devicetablepager.h"

#include "roster/sidebarlist.h"
#include "widgets/vxpopups.h"

#include <QAbstractButton>
#include <QMenu>

#include <algorithm>

DeviceTablePager::DeviceTablePager(SidebarList *list, QObject *parent)
    : QObject(parent)
    , m_list(list)
{ }

void DeviceTablePager::setButtons(QAbstractButton *previous, QAbstractButton *page,
                                  QAbstractButton *next)
{
    for (QAbstractButton *old : {m_previous.data(), m_page.data(), m_next.data()}) {
        if (old)
            disconnect(old, nullptr, this, nullptr);
    }
    m_previous = previous;
    m_page = page;
    m_next = next;
    const std::pair<QAbstractButton *, Action> buttons[] = {
        {previous, Previous}, {page, PageMenu}, {next, Next}};
    for (const auto &button : buttons) {
        if (button.first) {
            const int action = button.second;
            connect(button.first, &QAbstractButton::clicked, this,
                    [this, action] { changePage(action, true); });
        }
    }
}

int DeviceTablePager::pageCount() const
{
    if (!m_list || m_list->pageSize() <= 0)
        return 1;
    const int size = m_list->pageSize();
    return std::max(1, (m_list->listedRowCount() + size - 1) / size);
}

void DeviceTablePager::showButtons(bool shown)
{
    for (QAbstractButton *button : {m_previous.data(), m_page.data(), m_next.data()}) {
        if (button)
            button->setVisible(shown);
    }
}

void DeviceTablePager::changePage(int action, bool apply)
{
    if (!m_list)
        return;
    const int size = m_list->pageSize();
    const int total = m_list->listedRowCount();
    const int pages = pageCount();
    int page = m_list->currentPage();
    if (size >= total) {
        m_list->setCurrentPage(1);
        if (apply && page != 1 && m_relayout)
            m_relayout();
        showButtons(false);
        return;
    }
    switch (action) {
    case Previous:
        page = page < 1 ? 1 : page > 1 ? page - 1 : page;
        break;
    case Next:
        page = page < 1 ? 2 : page + 1;
        break;
    case Apply:
        page = std::max(page, 1);
        break;
    case PageMenu:
        openPageMenu(pages);
        break;
    default:
        break;
    }
    if (action != PageMenu)
        page = std::min(page, pages);
    m_list->setCurrentPage(page);
    showButtons(true);
    if (m_page)
        m_page->setText(QString::number(m_list->currentPage()));
    if (apply && m_relayout)
        m_relayout();
}

void DeviceTablePager::openPageMenu(int pages)
{
    if (m_pageMenu)
        m_pageMenu->close();
    auto *menu = new QMenu(m_menuParent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int number = 1; number <= pages; ++number) {
        menu->addAction(QString::number(number), this, [this, number] {
            if (!m_list)
                return;
            m_list->setCurrentPage(number);
            changePage(Apply, true);
        });
    }
    applyWorkbenchMenuStyle(menu);
    m_pageMenu = menu;
    QPoint at;
    if (m_page)
        at = m_page->mapToGlobal(m_page->rect().bottomLeft()) - QPoint(menuOffsetPx, 0);
    menu->popup(at);
}

void DeviceTablePager::followRebuild()
{
    if (!m_list)
        return;
    if (m_list->listedRowCount() > m_list->pageSize()) {
        m_list->setCurrentPage(std::clamp(m_list->currentPage(), 1, pageCount()));
        showButtons(true);
        if (m_page)
            m_page->setText(QString::number(m_list->currentPage()));
    } else {
        m_list->setCurrentPage(1);
        showButtons(false);
    }
}
