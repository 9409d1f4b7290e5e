#include "backend/orderedjson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The compact text of one value, through a one-element array so that strings are escaped the
// way the JSON writer does it.
QByteArray valueText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QByteArray orderedJsonObject(const OrderedJsonMembers &members)
{
    QByteArray text = "{";
    for (int i = 0; i < members.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += valueText(members.at(i).first) + ':' + valueText(members.at(i).second);
    }
    return text + '}';
}
