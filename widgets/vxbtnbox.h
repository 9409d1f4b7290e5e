#pragma once

#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class FlowLayout;
class QMenu;
class QScrollArea;
class QToolButton;
class vxData;

// One command of a button box: a push button showing the command's name. A right press opens a
// menu with "删除该项" (unless the menu is off); the "×" in the top-right corner, shown when the
// box is deletable, deletes it too. Dynamic properties the style sheets select on:
// commandPreset (always true), commandKey (the name in the model), dangerAction,
// deletableCommand.
class vxBtnItem : public QPushButton
{
    Q_OBJECT

public:
    explicit vxBtnItem(const QString &text, QWidget *parent = nullptr);

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }
    bool noMenu() const { return m_noMenu; }
    void setNoMenu(bool on) { m_noMenu = on; }
    QToolButton *deleteButton() const { return m_deleteButton; }
    QMenu *menu() const { return m_menu; }

Q_SIGNALS:
    // The item asked to be deleted; it deletes itself later.
    void btnDelete(vxBtnItem *btn);
    void btnClick(vxBtnItem *btn);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void deleteSelf();

    QMenu *m_menu;
    QToolButton *m_deleteButton;
    QVariant m_value;
    bool m_noMenu = false;
};

// A flow of command buttons over a vxData model, one button per name in the display order.
// Deleting a button removes its command from the model and saves the model's file at once.
class vxBtnBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultDeleteButtonSize = 18;

    explicit vxBtnBox(QWidget *parent = nullptr);

    vxData *model() const { return m_data; }
    FlowLayout *flowLayout() const { return m_layout; }
    QList<vxBtnItem *> items() const { return m_items; }

    // When set, the items open no menu on a right press (applies from the next rebuild).
    bool noMenu() const { return m_noMenu; }
    void setNoMenu(bool on) { m_noMenu = on; }
    // 0: buttons at their natural widths; N > 0: N equal columns (applyColumnWidths).
    int columns() const { return m_columns; }
    void setColumns(int columns) { m_columns = columns; }
    bool isDeletable() const { return m_deletable; }
    // With it the eight built-in preset names are shown translated (applies from the next
    // rebuild); load() turns it off.
    bool translatePresets() const { return m_translatePresets; }
    void setTranslatePresets(bool on) { m_translatePresets = on; }
    int deleteButtonSize() const { return m_deleteButtonSize; }
    void setDeleteButtonSize(int size) { m_deleteButtonSize = size; }

    // Empties the model, reads the file when the path is not blank (vxData::load) and rebuilds.
    void load(const QString &path);
    // Replaces every button by one per name of the model's order.
    void rebuild();
    // Takes the item out, removes its command from the model and saves the model.
    void removeItem(QWidget *item);
    // Shows or hides every item's delete button.
    void setDeletable(bool on);
    // Sizes the items for the box's width: equal columns, or free widths when columns is 0.
    void applyColumnWidths(int width);
    // The height of rows lines of items at the width; 0 without rows or items.
    int heightForRows(int width, int rows);

Q_SIGNALS:
    void btnClick(const QString &k, const QVariant &v);
    // The buttons were rebuilt or one was removed.
    void contentChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int spacingOrStyle(int spacing, Qt::Orientation orientation) const;

    FlowLayout *m_layout;
    bool m_noMenu = false;
    vxData *m_data;
    QList<vxBtnItem *> m_items;
    int m_columns = 0;
    bool m_deletable = false;
    bool m_translatePresets = false;
    int m_deleteButtonSize = defaultDeleteButtonSize;
};

// The script pop-up: one box of script names -> file paths, filled by its owner before each
// showing, in a frameless pop-up window.
class vxBtnBox1 : public QWidget
{
    Q_OBJECT

public:
    explicit vxBtnBox1(QWidget *parent = nullptr);

    // Once after construction: builds the window, hidden, for the scripts folder.
    void init(const QString &scriptDir);
    // "dark" (in any letter case) or "light"; restyles when forced or changed.
    void setThemeMode(const QString &mode, bool force);

    vxBtnBox *box() const { return m_box; }
    QString scriptDir() const { return m_scriptDir; }
    QString themeMode() const { return m_themeMode; }

Q_SIGNALS:
    void btnClick(const QString &k, const QVariant &v);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    vxBtnBox *m_box = nullptr;
    QString m_scriptDir;
    QString m_themeMode;
};

// The quick-command window: the built-in device-control presets above the saved favourite
// commands, in a frameless pop-up window. The owner reloads the favourites from the file before
// each showing and then calls fitContent().
class vxBtnBox2 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultHeight = 220;

    explicit vxBtnBox2(QWidget *parent = nullptr);

    // Once after construction: builds the window, hidden, with the presets (shown translated);
    // the favourites are not read here.
    void init(const QString &dataFile, const QStringList &presetKeys,
              const QStringList &presetCommands);
    // Sizes the boxes for the window's width: the favourites scroll only beyond two rows.
    // Nothing before init().
    void fitContent();
    // "dark" (in any letter case) or "light"; restyles only when it changed.
    void setThemeMode(const QString &mode);

    vxBtnBox *favourites() const { return m_favourites; }
    vxBtnBox *presets() const { return m_presets; }
    QScrollArea *favouritesScroll() const { return m_favouritesScroll; }
    QString dataFile() const { return m_dataFile; }
    QString themeMode() const { return m_themeMode; }

Q_SIGNALS:
    // A preset was clicked.
    void btnClick(const QString &k, const QVariant &v);
    // A favourite was clicked.
    void btnClick2(const QString &k, const QVariant &v);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    vxBtnBox *m_favourites = nullptr;
    vxBtnBox *m_presets = nullptr;
    QScrollArea *m_favouritesScroll = nullptr;
    QString m_dataFile;
    QString m_themeMode;
};
