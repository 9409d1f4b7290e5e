#pragma once

#include "widgets/vxdialog.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpacerItem;
class vxBtn;

// The one dialog for notices (one button), confirmations (optionally with a red "danger" accept
// button) and small forms of labelled line edits that the caller validates before the box may
// close. Its widgets carry the object names the workbench sheets style. The box centres itself
// over its parent's window, one third down. Typed texts are only returned, never logged.
class vxMsgBox : public vxDialog
{
    Q_OBJECT

public:
    static constexpr int compactMaxWidth = 560;
    static constexpr int compactMaxHeight = 320;
    static constexpr int groupNameMaxLength = 8;

    explicit vxMsgBox(QWidget *parent = nullptr);

    // A labelled line edit in the next form row, reachable under the name: "text" takes the
    // value as it is, "integer" accepts 0..2147483647, "double" decimals; any other type gives a
    // plain edit without the value.
    void addLineEdit(const QString &name, const QString &label, const QString &type,
                     const QString &value, bool readOnly);
    // A text row across both columns.
    void addMessage(const QString &text, bool centred);
    void focusField(const QString &name, bool selectAll);
    // Every field's text by name: line edits, then check boxes and radio buttons ("true" or
    // "false") and sliders (decimal), a later kind overwriting an earlier one.
    QMap<QString, QString> values() const;
    // The first grid row below every form item.
    int nextFreeRow();
    // Moves the validation label and the button row below the form, resizes and centres the box.
    void relayout();
    void setCompact(bool on);
    void setConfirmButton(const QString &text, bool danger);
    // Shows the validation label with the text ("输入有错误..." when empty).
    void showError(const QString &text);
    // Runs the box until it is accepted with values the validator takes (true) or closed
    // otherwise (false); each refused accept shows "输入有错误..." and runs the box again. The
    // box deletes itself later in both cases.
    bool execWithValidator(const std::function<bool()> &validator);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    QLabel *validationLabel() const { return m_validationLabel; }
    vxBtn *primaryButton() const { return m_primaryButton; }
    vxBtn *secondaryButton() const { return m_secondaryButton; }
    QLineEdit *lineEdit(const QString &name) const { return m_lineEdits.value(name); }

    // A modal compact notice with one button; returns when it is closed.
    static void inform(QWidget *parent, const QString &title, const QString &text,
                       const QString &buttonText);
    // A modal compact question; true when accepted.
    static bool confirm(QWidget *parent, const QString &title, const QString &text,
                        const QString &acceptText, const QString &cancelText, bool danger);

public Q_SLOTS:
    void onOkClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void takeTrailingRows();
    // Horizontally centred on the parent's window, its vertical centre a third of the way down.
    void centreOverParentWindow();
    void prepareCompactBox(QWidget *parent, const QString &title, const QString &text);

    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QWidget *m_body = nullptr;
    QGridLayout *m_grid = nullptr;
    vxBtn *m_primaryButton = nullptr;
    vxBtn *m_secondaryButton = nullptr;
    QSpacerItem *m_bottomSpacer = nullptr;
    QMap<QString, QLineEdit *> m_lineEdits;
    QMap<QString, QCheckBox *> m_checkBoxes;
    QMap<QString, QRadioButton *> m_radioButtons;
    QMap<QString, QSlider *> m_sliders;
    QPointer<QWidget> m_parent;
    QLabel *m_validationLabel = nullptr;
    QWidget *m_buttonRow = nullptr;
    QHBoxLayout *m_buttonRowLayout = nullptr;
};

// vxMsgBox::inform with the title "提示" and the button "确定".
void showInfoMessage(const QString &text, QWidget *parent);

// A form box of fields, each [name, label, type, default value, read-only "1"] (entries with
// fewer than three items are skipped). A "gpname" field makes a compact group-name box (at most
// 8 characters, its default selected). The box stays open until the validator accepts the
// values (true) or the user cancels (false).
bool promptForm(const QString &title, QWidget *parent, const QList<QStringList> &fields,
                const std::function<bool(const QMap<QString, QString> &)> &validator);
