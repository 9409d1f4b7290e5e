#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The byte form of a table's row file: UTF-8 JSON, one array with one element per row, each row
// an array of strings, one per column. Only QtCore is used.
namespace RowFile {

using Rows = QList<QStringList>;

// The indented JSON of the rows.
QByteArray encode(const Rows &rows);

struct Decoded
{
    bool ok = false;
    QString error; // why the bytes are not a row file, when !ok
    Rows rows;
};

// Not ok unless the bytes are a JSON array. A row that is not an array counts as empty; a cell
// that is not a string gives its JSON number or boolean as text, anything else "".
Decoded decode(const QByteArray &bytes);

} // namespace RowFile
