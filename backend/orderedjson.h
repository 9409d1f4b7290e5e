#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// A compact JSON object whose keys keep the given order (QJsonObject sorts them), for the
// request bodies whose key order is part of the API.
using OrderedJsonMembers = QList<QPair<QString, QJsonValue>>;
QByteArray orderedJsonObject(const OrderedJsonMembers &members);
