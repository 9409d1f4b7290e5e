#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;
class SidebarList;

// The hidden pager of the legacy device table: previous, page and next buttons over the list's
// page size, page and row count (kept by the rebuild). The page is never used by the wall; a
// page change only asks for a wall relayout. GUI thread.
class DeviceTablePager : public QObject
{
    Q_OBJECT

public:
    enum Action : int { Previous = 1, PageMenu = 2, Next = 3, Apply = 4 };
    // The page menu opens this far left of the page button's bottom-left corner.
    static constexpr int menuOffsetPx = 12;

    explicit DeviceTablePager(SidebarList *list, QObject *parent = nullptr);

    // Any may be null. The buttons' clicks run the previous, page menu and next actions.
    void setButtons(QAbstractButton *previous, QAbstractButton *page, QAbstractButton *next);
    // The page menu's parent (the legacy table).
    void setMenuParent(QWidget *parent) { m_menuParent = parent; }
    // Raises the wall's relayout flag.
    void setRelayoutRequest(std::function<void()> request) { m_relayout = std::move(request); }

    // With the page size at or above the row count: page 1, buttons hidden. Otherwise moves the
    // page (previous, next, apply; clamped to 1..pages) or opens the page menu, shows the
    // buttons with the page number, and with apply asks for a relayout.
    void changePage(int action, bool apply);
    // The rebuild's update: the page clamped into 1..pages with the buttons shown, or page 1
    // with them hidden; no relayout.
    void followRebuild();

    int pageCount() const;
    // The page menu last opened (items "1" to the page count), while it is open.
    QMenu *pageMenu() const { return m_pageMenu; }

private:
    void showButtons(bool shown);
    void openPageMenu(int pages);

    SidebarList *m_list;
    QPointer<QAbstractButton> m_previous;
    QPointer<QAbstractButton> m_page;
    QPointer<QAbstractButton> m_next;
    QPointer<QWidget> m_menuParent;
    QPointer<QMenu> m_pageMenu;
    std::function<void()> m_relayout;
};
