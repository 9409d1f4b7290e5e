#pragma once

#include <Qt>

class QString;
class QWidget;

// What the scan dialog's two source files share: the result table's columns and roles and two
// small helpers.
namespace vxscanwifiparts {

constexpr int kStatusColumn = 5;
constexpr int kDoneRole = Qt::UserRole;

// Lets the style sheets see a changed object name or property.
void repolish(QWidget *widget);

// The port of a table cell; 0 when the text is no number.
int portNumber(const QString &text);

} // namespace vxscanwifiparts
