#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The byte form of a button box's command file (adbCmd.db): a QDataStream of version 19
// (big-endian) holding the name -> value hash, then the display order. The hash is a quint32
// count and that many pairs of QString name and QVariant value; the order a quint32 count and
// that many QStrings. A QString is a quint32 byte length (0xFFFFFFFF for a null string) and
// UTF-16BE code units; a string QVariant is quint32 type 10, a null-flag byte, then the QString.
// The file has no header of its own.
//
// Only QtCore is used, so the build's generator of the bundled default file shares this code.
namespace PresetFile {

// Every value is written as a string variant, the hash sorted by name so equal models give equal
// bytes. An empty model is eight zero bytes.
QByteArray encode(const QHash<QString, QVariant> &values, const QStringList &order);

struct Decoded
{
    bool ok = false;
    QString error; // why the bytes are not a command file, when !ok
    QHash<QString, QVariant> values;
    QStringList order;
};

// Reads the bytes without trusting them: every count and length is checked against the bytes
// left before anything is allocated, every value must be a string variant, a repeated name keeps
// the later value and bytes after the order are ignored. No bytes at all is an empty model.
Decoded decode(const QByteArray &bytes);

} // namespace PresetFile
