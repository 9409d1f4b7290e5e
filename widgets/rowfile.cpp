#include "widgets/rowfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVariant>

namespace RowFile {

QByteArray encode(const Rows &rows)
{
    QJsonArray array;
    for (const QStringList &row : rows) {
        array.append(QJsonArray::fromStringList(row));
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

Decoded decode(const QByteArray &bytes)
{
    Decoded decoded;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        decoded.error = error.errorString();
        return decoded;
    }
    if (!document.isArray()) {
        decoded.error = QStringLiteral("not a JSON array");
        return decoded;
    }
    const QJsonArray array = document.array();
    for (const QJsonValue &rowValue : array) {
        QStringList row;
        for (const QJsonValue &cell : rowValue.toArray()) {
            row.append(cell.isString() || cell.isDouble() || cell.isBool()
                           ? cell.toVariant().toString()
                           : QString());
        }
        decoded.rows.append(row);
    }
    decoded.ok = true;
    return decoded;
}

} // namespace RowFile
