#include "batch/jsonarrayfile.h"

#include "platform/damagedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace JsonArrayFile {

namespace {

void moveAside(const QString &path)
{
    const DamagedFile::Result aside = DamagedFile::moveAside(path);
    if (aside.moved) {
        qWarning() << "Not a JSON array; moved aside as" << aside.asidePath;
    } else {
        qWarning() << "Not a JSON array and could not be moved aside:" << path;
    }
}

} // namespace

QJsonArray read(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QJsonDocument document;
    if (file.size() <= maxFileBytes) {
        document = QJsonDocument::fromJson(file.readAll());
    }
    file.close();
    if (!document.isArray()) {
        moveAside(path);
        return {};
    }
    return document.array();
}

QByteArray toJson(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

bool write(const QString &path, const QByteArray &content, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // An unfinished QSaveFile is discarded, so a short write leaves the old file in place.
    if (file.write(content) != content.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace JsonArrayFile
