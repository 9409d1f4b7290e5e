#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class DeviceList;
class QComboBox;
class QSettings;

// The ordered user-defined group names in gpdata.db (INI, "Groups/groupNames") and the sidebar's
// group combo: "全部", "未分组", then one item per group, each with the number of its phones that
// are not offline; item data (Qt::UserRole) is the key. Which phone is in which group lives in the
// device list. GUI thread.
//
// Every change of the list is synced to disk at once. A gpdata.db that QSettings cannot parse is
// moved aside as "gpdata.db.corrupt-<yyyyMMdd-hhmmss>" and the list starts empty.
class GroupManager : public QObject
{
    Q_OBJECT

public:
    GroupManager(DeviceList *deviceList, const QString &settingsPath, QComboBox *combo,
                 QObject *parent = nullptr);
    ~GroupManager() override;

    // The stored names, trimmed, without invalid names and case-insensitive repeats.
    QStringList groupNames() const;
    void saveGroups(const QStringList &names);

    // Each refuses (false, no message) an invalid name, and addGroup and renameGroup a name that
    // exists in any letter case. A rename to the identical name succeeds without writing.
    bool addGroup(const QString &name);
    bool renameGroup(const QString &oldName, const QString &newName);
    bool removeGroup(const QString &name, bool refreshCombo);

    // Rebuilds the combo with its counts without emitting its signals, keeping the current item
    // by its data, else item 0.
    void refreshCombo();

private:
    void openSettings();

    DeviceList *m_deviceList;
    QString m_path;
    std::unique_ptr<QSettings> m_settings;
    QPointer<QComboBox> m_combo;
};
