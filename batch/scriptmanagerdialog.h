#pragma once

#include "widgets/vxdialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The library of AutoX.js scripts: one UTF-8 file "<name>.js" per script, directly in the script
// folder. The window lists them, edits, creates, renames, saves and deletes them, and asks for
// the current one to be run on the ticked phones (executeScript, after saving it). The folder
// is the only store. GUI thread only.
class ScriptManagerDialog : public vxDialog
{
    Q_OBJECT

public:
    static constexpr int defaultWidthPx = 840;
    static constexpr int defaultHeightPx = 580;
    static constexpr int maxNameLength = 40; // UTF-16 code units, after trimming
    static inline const QString scriptSuffix = QStringLiteral(".js");

    // Keeps the folder, making it with its parents when missing, and lists it.
    explicit ScriptManagerDialog(const QString &scriptDir, QWidget *parent = nullptr);

    // A name a script may have once trimmed: 1 to 40 units, each a letter or digit of any
    // script, "_", "-" or a space.
    static bool isValidName(const QString &name);

    QString scriptDir() const { return m_scriptDir; }
    // The current script's file, or "" when no script is current.
    QString currentScriptPath() const;

    QListWidget *scriptList() const { return m_list; }
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QPlainTextEdit *editor() const { return m_editor; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *newButton() const { return m_newButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *runButton() const { return m_runButton; }

public Q_SLOTS:
    // Lists the folder again, keeping the current script when it is still there.
    void reloadScripts();
    void loadCurrentScript();
    // A new unsaved script "新脚本" with the template; no script is current.
    void newScript();
    // Writes the editor under the trimmed name (renaming the current script when the name
    // changed); false with an error status when the name or the write is refused.
    bool saveScript();
    // Asks first; removes the current script's file.
    void deleteCurrentScript();
    // Saves, then emits executeScript for the saved file.
    void runCurrentScript();
    void setStatus(const QString &text, bool error);

Q_SIGNALS:
    // name: the script's complete base name; path: its absolute file path.
    void executeScript(const QString &name, const QString &path);

private:
    QString pathOf(const QString &name) const;
    void selectScript(const QString &name);

    QString m_scriptDir;
    QListWidget *m_list = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_newButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_runButton = nullptr;
};
