#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QMenu;
class QTableWidget;

// The check box of a table row: the widget of column 0 when it is a QCheckBox, else the first
// QCheckBox inside it (at any depth); null when the table is null, the row is out of range or
// has none.
QCheckBox *tableRowCheckBox(QTableWidget *table, int row);

// The kit's table: a read-only QTableWidget with a context menu, a built-in light look (or the
// workbench sheet's table look), column widths remembered in the user settings under the table's
// name (group UserStr, widths joined with ","), and a JSON row file (widgets/rowfile.h).
// GUI thread only.
class vxTable : public QWidget
{
    Q_OBJECT

public:
    explicit vxTable(QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    QMenu *menu() const { return m_menu; }

    QString rowFile() const { return m_rowFile; }
    void setRowFile(const QString &path) { m_rowFile = path; }

    // Drops the built-in look for the workbench sheet's (property workbenchTable).
    void useWorkbenchStyle();
    // Names the table, applies the widths stored under the name and stores them again on every
    // column resize.
    void setTableName(const QString &name);
    // Appends an action to the context menu.
    void addMenuAction(const QString &text, const std::function<void()> &action);

    // Sets the widths from "w0,w1,...": an empty or non-numeric part gives 0; extra parts are
    // ignored, extra columns keep their widths; text of nothing but commas and blanks does
    // nothing.
    static void applyColumnWidths(QTableWidget *table, const QString &widths);
    // The widths of all columns joined with ","; "" without columns.
    static QString columnWidthsText(QTableWidget *table);

    // Reads the row file into the table: as many rows as the file holds; with checkColumn,
    // column 0 gets a check box ("1" ticks it) whose click saves the file; the listed blank
    // columns (decimal numbers) are saved empty. A file that cannot be read leaves the table as it
    // was; one that is not a row file is also moved aside (platform/damagedfile.h).
    void loadRows(QTableWidget *table, bool checkColumn, const QStringList &blankColumns);
    // Writes every row and column to the row file through a temporary file.
    void saveRows(QTableWidget *table, bool checkColumn, const QStringList &blankColumns);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showContextMenu(const QPoint &pos);
    void storeColumnWidths();

    QTableWidget *m_table;
    QMenu *m_menu;
    QString m_rowFile;
    QString m_protectedRowFile; // a damaged row file that stayed in place
    bool m_widthsConnected = false;
};
