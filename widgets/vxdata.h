#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// The model of a button box: commands by name and their display order, with the file they are
// loaded from and saved to (format in widgets/presetfile.h). Owners may edit values and order
// directly and then call save(). GUI thread only.
class vxData : public QObject
{
    Q_OBJECT

public:
    explicit vxData(QObject *parent = nullptr);

    // name -> value (a QString in every use: an adb command or a script path)
    QHash<QString, QVariant> values;
    // the display order of the names
    QStringList order;
    // the file last loaded from, or to save to
    QString filePath;

    // With keys not empty and as many values: replaces the model by keys[i] -> values[i] in that
    // order (a repeated key keeps the last value and stays twice in the order). Otherwise nothing
    // changes and the result is false.
    bool setItems(const QStringList &keys, const QStringList &newValues);

    // Empties the model and, for a non-blank path, reads the file read-only; a missing file is
    // created empty. The path becomes filePath when the file could be opened. A file that is not
    // a command file is moved aside (see platform/damagedfile.h) with a warning and the model stays
    // empty; when it cannot be moved, save() refuses to write over it. False when the file could
    // not be opened or was damaged.
    bool load(const QString &path);

    // Writes the model to filePath through a temporary file, creating the folder when needed.
    // False when the folder or the file cannot be written, or when filePath is a damaged file that
    // could not be moved aside.
    bool save();

private:
    QString m_protectedPath; // a damaged file that stayed in place
};
