#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label with that text and object name (the name the style sheets and the tests find it by).
QLabel *namedLabel(const QString &text, const char *objectName, QWidget *parent);
