#include "roster/groupmanager.h"

#include "platform/damagedfile.h"
#include "roster/devicelist.h"
#include "roster/groupnames.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QtDebug>

namespace {

const QString groupsGroup = QStringLiteral("Groups");
const QString namesKey = QStringLiteral("groupNames");

QString translated(const char *text)
{
    return QCoreApplication::translate("GroupManager", text);
}

QString countedText(const char *bare, const char *counted, int count)
{
    return count >= 1 ? QCoreApplication::translate("GroupManager", counted, nullptr, count)
                      : translated(bare);
}

} // namespace

GroupManager::GroupManager(DeviceList *deviceList, const QString &settingsPath, QComboBox *combo,
                           QObject *parent)
    : QObject(parent)
    , m_deviceList(deviceList)
    , m_path(settingsPath)
    , m_combo(combo)
{
    openSettings();
}

GroupManager::~GroupManager() = default;

void GroupManager::openSettings()
{
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    if (m_settings->status() != QSettings::FormatError)
        return;
    m_settings.reset();
    const DamagedFile::Result aside = DamagedFile::moveAside(m_path);
    if (aside.moved)
        qWarning().noquote() << "Group file is damaged; moved aside:" << m_path << "->"
                             << aside.asidePath;
    else
        qWarning().noquote() << "Group file is damaged and could not be moved aside:" << m_path
                             << aside.error;
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
}

QStringList GroupManager::groupNames() const
{
    m_settings->beginGroup(groupsGroup);
    const QStringList stored = m_settings->value(namesKey).toStringList();
    m_settings->endGroup();
    QStringList names;
    for (const QString &element : stored) {
        const QString name = element.trimmed();
        if (isValidGroupName(name) && !containsGroupName(names, name))
            names.append(name);
    }
    return names;
}

void GroupManager::saveGroups(const QStringList &names)
{
    m_settings->beginGroup(groupsGroup);
    m_settings->setValue(namesKey, names);
    m_settings->endGroup();
    // On disk before a group action writes the membership to the device list.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qWarning().noquote() << "Group list save failed:" << m_path << "QSettings status"
                             << m_settings->status();
}

bool GroupManager::addGroup(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!isValidGroupName(trimmed))
        return false;
    QStringList names = groupNames();
    if (containsGroupName(names, trimmed))
        return false;
    names.append(trimmed);
    saveGroups(names);
    refreshCombo();
    return true;
}

bool GroupManager::renameGroup(const QString &oldName, const QString &newName)
{
    const QString from = oldName.trimmed();
    const QString to = newName.trimmed();
    if (!isValidGroupName(from) || !isValidGroupName(to))
        return false;
    if (from == to)
        return true;
    QStringList names = groupNames();
    if (!containsGroupName(names, from) || containsGroupName(names, to))
        return false;
    replaceInList(names, from, to);
    saveGroups(names);
    refreshCombo();
    return true;
}

bool GroupManager::removeGroup(const QString &name, bool refreshCombo)
{
    const QString trimmed = name.trimmed();
    if (!isValidGroupName(trimmed))
        return false;
    QStringList names = groupNames();
    if (!containsGroupName(names, trimmed))
        return false;
    for (int i = names.size() - 1; i >= 0; --i) {
        if (names.at(i).trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            names.removeAt(i);
    }
    saveGroups(names);
    if (refreshCombo)
        this->refreshCombo();
    return true;
}

void GroupManager::refreshCombo()
{
    if (!m_combo)
        return;
    const QSignalBlocker blocker(m_combo);
    const QString current = m_combo->currentData(Qt::UserRole).toString();
    const QStringList names = groupNames();
    m_combo->clear();

    // One snapshot, so that the counts of one refresh agree with each other.
    const QVector<DeviceRecord> records =
        m_deviceList ? m_deviceList->snapshot() : QVector<DeviceRecord>();
    int online = 0;
    int ungrouped = 0;
    for (const DeviceRecord &record : records) {
        if (record.linkStatus == LinkOffline)
            continue;
        ++online;
        if (record.groupname.isEmpty())
            ++ungrouped;
    }
    m_combo->addItem(countedText(QT_TRANSLATE_NOOP("GroupManager", "全部"),
                                 QT_TRANSLATE_N_NOOP("GroupManager", "全部(%n台)"), online));
    m_combo->setItemData(0, allGroupsKey, Qt::UserRole);
    m_combo->addItem(countedText(QT_TRANSLATE_NOOP("GroupManager", "未分组"),
                                 QT_TRANSLATE_N_NOOP("GroupManager", "未分组(%n台)"), ungrouped));
    m_combo->setItemData(1, ungroupedKey, Qt::UserRole);
    for (const QString &name : names) {
        int count = 0;
        for (const DeviceRecord &record : records) {
            if (record.linkStatus != LinkOffline && record.groupname.contains(name))
                ++count;
        }
        const QString text = count >= 1
            ? QCoreApplication::translate("GroupManager", "%1(%n台)", nullptr, count).arg(name)
            : name;
        m_combo->addItem(text);
        m_combo->setItemData(m_combo->count() - 1, name, Qt::UserRole);
    }

    if (!current.trimmed().isEmpty()) {
        const int position =
            m_combo->findData(current, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (position >= 0)
            m_combo->setCurrentIndex(position);
    }
}
