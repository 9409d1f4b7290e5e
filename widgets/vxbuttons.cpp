#include "widgets/vxbuttons.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QHoverEvent>
#include <QStyle>

namespace {

constexpr int buttonFontPoints = 10;
constexpr int colourButtonFontPoints = 14;

QFont antialiasedFont(QFont font, int points)
{
    font.setPointSize(points);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Sets a sheet and re-polishes, so that a look left behind by the previous sheet goes away
// even when the text is the same.
void setSheetAndRepolish(QWidget *widget, const QString &sheet)
{
    widget->setStyleSheet(sheet);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

const char primarySheet[] = "QPushButton{background-color:rgba(245,245,245,255);"
                            "color:rgba(50,50,50,255);border-radius:3px;padding:7px;margin:0px;}"
                            "QPushButton:hover{background-color:#0096FF;"
                            "color:rgba(255,255,255,255);}"
                            "QPushButton:pressed{background-color:#0386E1;color:white;}"
                            "QPushButton:disabled{background-color:lightgray;}";

const char flatSheet[] = "QPushButton{background-color:rgba(255,255,255,0);color:#505050;"
                         "border-radius:4px;padding:7px;}"
                         "QPushButton:hover{background-color:rgba(240,240,240,255);}"
                         "QPushButton:pressed{background-color:rgba(255,255,255,0);}"
                         "QPushButton:disabled{background-color:lightgray;}";

} // namespace

void applyButtonFont(QWidget *widget)
{
    if (widget) {
        widget->setFont(antialiasedFont(widget->font(), buttonFontPoints));
    }
}

void applyColorButtonStyle(QWidget *button, const QString &textColour,
                           const QString &hoverTextColour, const QString &background,
                           const QString &hoverBackground, const QString &padding)
{
    if (!button) {
        return;
    }
    button->setFont(antialiasedFont(button->font(), colourButtonFontPoints));
    const QString sheet =
        QStringLiteral("QPushButton{background-color:%3;color:%1;border-radius:2px;"
                       "padding:%5;margin:0px;}"
                       "QPushButton:hover{background-color:%4;color:%2;}"
                       "QPushButton:pressed{background-color:%3;color:%2;}"
                       "QPushButton:disabled{background-color:lightgray;}")
            .arg(textColour + QLatin1Char(';'), hoverTextColour + QLatin1Char(';'),
                 background + QLatin1Char(';'), hoverBackground + QLatin1Char(';'), padding);
    button->setStyleSheet(sheet);
}

void applyPrimaryButtonStyle(vxBtn3 *button)
{
    if (button) {
        applyButtonFont(button);
        setSheetAndRepolish(button, QString::fromLatin1(primarySheet));
    }
}

void applyFlatButtonStyle(vxBtn4 *button)
{
    if (button) {
        applyButtonFont(button);
        setSheetAndRepolish(button, QString::fromLatin1(flatSheet));
    }
}

vxBtn::vxBtn(QWidget *parent)
    : QPushButton(parent)
{
    setStyleSheet(QString());
}

vxBtn2::vxBtn2(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(sidePx, sidePx);
    applyColorButtonStyle(this, QStringLiteral("rgba(50,50,50,255)"),
                          QStringLiteral("rgba(50,50,50,255)"), QStringLiteral("transparent"),
                          QStringLiteral("rgb(208,208,208)"), QStringLiteral("1px"));
}

vxBtn3::vxBtn3(QWidget *parent)
    : vxBtn(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    applyPrimaryButtonStyle(this);
}

void vxBtn3::leaveEvent(QEvent *event)
{
    QHoverEvent hoverLeave(QEvent::HoverLeave, QPointF(0, 0), QPointF(0, 0));
    QCoreApplication::sendEvent(this, &hoverLeave);
    applyPrimaryButtonStyle(this);
    QWidget::leaveEvent(event);
}

vxBtn4::vxBtn4(QWidget *parent)
    : vxBtn(parent)
{
    applyFlatButtonStyle(this);
}
