#include "widgets/vxdata.h"

#include "platform/damagedfile.h"
#include "widgets/presetfile.h"
#include "widgets/widgetslog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// A command file is a few kilobytes; anything beyond this is not one.
constexpr qint64 maxFileBytes = 16 * 1024 * 1024;
} // namespace

vxData::vxData(QObject *parent)
    : QObject(parent)
{ }

bool vxData::setItems(const QStringList &keys, const QStringList &newValues)
{
    if (keys.isEmpty() || keys.size() != newValues.size()) {
        return false;
    }
    values.clear();
    order = keys;
    for (int i = 0; i < keys.size(); ++i) {
        values.insert(keys.at(i), newValues.at(i));
    }
    return true;
}

bool vxData::load(const QString &path)
{
    values.clear();
    order.clear();
    if (path.trimmed().isEmpty()) {
        return false;
    }
    QFile file(path);
    if (!file.exists()) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            qWarning() << "Cannot create the command file" << path << created.errorString();
            return false;
        }
        created.close();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Cannot open the command file" << path << file.errorString();
        return false;
    }
    filePath = path;
    qCDebug(lcWidgets) << "load2";
    PresetFile::Decoded decoded;
    if (file.size() > maxFileBytes) {
        decoded.error = QStringLiteral("%1 bytes is too large").arg(file.size());
    } else {
        decoded = PresetFile::decode(file.readAll());
    }
    file.close();
    if (decoded.ok) {
        values = decoded.values;
        order = decoded.order;
        if (m_protectedPath == path) {
            m_protectedPath.clear();
        }
        return true;
    }
    const DamagedFile::Result aside = DamagedFile::moveAside(path);
    if (aside.moved) {
        qWarning() << "The command file" << path << "is damaged (" << decoded.error
                   << "); it was moved to" << aside.asidePath;
        if (m_protectedPath == path) {
            m_protectedPath.clear();
        }
    } else {
        qWarning() << "The command file" << path << "is damaged (" << decoded.error
                   << ") and could not be moved aside (" << aside.error
                   << "); it will not be overwritten";
        m_protectedPath = path;
    }
    return false;
}

bool vxData::save()
{
    qCDebug(lcWidgets) << "save1";
    if (!m_protectedPath.isEmpty() && m_protectedPath == filePath) {
        qWarning() << "Not saving over the damaged command file" << filePath;
        return false;
    }
    const QDir folder = QFileInfo(filePath).absoluteDir();
    if (!folder.exists() && !folder.mkpath(QStringLiteral("."))) {
        return false;
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    qCDebug(lcWidgets) << "save2";
    file.write(PresetFile::encode(values, order));
    return file.commit();
}
