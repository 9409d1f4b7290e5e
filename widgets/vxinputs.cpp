#include "widgets/vxinputs.h"

#include "widgets/vxbuttons.h"
#include "widgets/vxsurface.h"

#include <QListView>

namespace {

constexpr int comboShadowBlur = 10;
constexpr int comboPopupMarginsPx = 5;
constexpr int comboViewMarginsPx = 3;

const char labelSheet[] =
    "QLabel {    color: #505050;    font-size: 13px;    font-weight: normal;}";
const char lineEditSheet[] = "QLineEdit {    background-color: #FFFFFF;    border: 1px solid "
                             "#CFDCE5;    border-radius: 5px;    padding: 5px;}";
const char comboSheet[] =
    "QComboBox{background-color:#ffffff;border:1px solid #cccccc;border-radius:4px;"
    "padding:4px;color:#505050;font-size:13px;min-height:18px;}"
    "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position:top right;width:20px;"
    "border-left:1px solid #cccccc;border-top-right-radius:4px;border-bottom-right-radius:4px;}"
    "QComboBox QAbstractItemView{background-color:#ffffff;color:#505050;border-radius:4px;"
    "margin-top:2px;padding:5px;}"
    "QComboBox QAbstractItemView::item{min-height:24px;min-width:20px;color:#505050;}";

} // namespace

vxLabel::vxLabel(QWidget *parent)
    : QLabel(parent)
{
    setStyleSheet(QString::fromLatin1(labelSheet));
}

vxLineEditor::vxLineEditor(QWidget *parent)
    : QLineEdit(parent)
{
    setStyleSheet(QString::fromLatin1(lineEditSheet));
    applyButtonFont(this);
}

vxComboBox::vxComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setView(new QListView(this));
    QWidget *popup = view()->window();
    popup->setWindowFlags(popup->windowFlags() | Qt::Popup | Qt::FramelessWindowHint
                          | Qt::NoDropShadowWindowHint);
    applyTranslucentShadow(popup, QPoint(0, 0), QColor(QStringLiteral("#CCCCCC")), comboShadowBlur);
    popup->setContentsMargins(comboPopupMarginsPx, comboPopupMarginsPx, comboPopupMarginsPx,
                              comboPopupMarginsPx);
    setStyleSheet(QString::fromLatin1(comboSheet));
    view()->setContentsMargins(comboViewMarginsPx, comboViewMarginsPx, comboViewMarginsPx,
                               comboViewMarginsPx);
}

void vxComboBox::showPopup()
{
    Q_EMIT aboutToShowPopup();
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    if (popup && popup != window()) {
        popup->setFixedWidth(width() + popupExtraWidthPx);
        popup->move(popup->x() - popupLeftShiftPx, popup->y());
    }
}

vxCheckBox::vxCheckBox(QWidget *parent)
    : QCheckBox(parent)
{ }
