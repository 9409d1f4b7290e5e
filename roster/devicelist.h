#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

// The link state of a phone; held in memory only, every phone starts offline after a load.
enum LinkStatus : int {
    LinkOffline = 0, // not in the last adb listing
    LinkConnecting = 1, // a cast start is queued or a connect is under way
    LinkCasting = 2, // a mirroring session is connected
    LinkOnline = 3, // listed by adb in state "device", not casting
    LinkError = 4, // never assigned; readers map it
};

// One phone of the roster.
struct DeviceRecord
{
    QString serial; // the adb serial, the key; never empty in a stored record
    QString serialReal; // ro.serialno; empty until the probe answers
    QString ip; // address of a network phone, as text
    QString port;
    bool isWiFi = false; // reached over the network
    QStringList groupname; // the phone's groups, exact and case-sensitive
    int linkStatus = LinkOffline;
    QString transportId; // adb transport_id of the last listing; "0" once offline; not saved
    bool formOpen = false; // nothing sets it
    int number = 0; // the record's position in the roster, shown as the device number
};

// The persistent roster of every phone seen, in the order first seen, stored in dlist.db (a JSON
// array, one object of seven keys per record). GUI thread.
//
// Locking: every operation takes the list's mutex for its whole run, except record(), save()
// and savePending(), whose caller holds it (lock mutex() around them). The mutex is not
// recursive: never call a locking operation while holding it.
//
// A damaged dlist.db (one that is not a JSON array) is moved aside at load as
// "dlist.db.corrupt-<yyyyMMdd-hhmmss>" and the roster starts empty; while it cannot be moved
// aside, saves fail instead of replacing it.
class DeviceList
{
public:
    explicit DeviceList(const QString &path);

    QString path() const { return m_path; }
    QMutex &mutex() const { return m_mutex; }

    // Replaces the records from the file; a missing file gives an empty roster.
    void load();
    // Writes the file, or inside a batch only marks the save pending. Caller holds the mutex.
    // On failure the previous file stays, the save stays pending and lastError() tells why.
    bool save();
    // Caller holds the mutex.
    bool savePending() const { return m_savePending; }
    // Locks and saves when a save is pending (for the end of the program).
    bool saveIfPending();
    QString lastError() const;

    // Batches nest; the outermost end writes once when anything asked for a save.
    void beginBatch();
    void endBatch();

    bool contains(const QString &serial) const;
    // The serial's record, or a shared empty record for an unknown serial. Caller holds the
    // mutex; the reference is valid until the caller unlocks.
    const DeviceRecord &record(const QString &serial) const;
    QVector<DeviceRecord> snapshot() const;
    int count() const;

    int linkStatus(const QString &serial) const;
    // No save: the link state is not stored. Unknown serials are ignored.
    void setLinkStatus(const QString &serial, int status);
    // Probe answers kept in the file: a changed value marks the save pending without writing
    // (the next save of anything, saveIfPending or the end of a batch writes it). True when the
    // value changed. Unknown serials are ignored.
    bool setSerialReal(const QString &serial, const QString &serialReal);
    bool setIp(const QString &serial, const QString &ip);
    // Listing data, not stored; no save.
    void setTransportId(const QString &serial, const QString &transportId);

    // Appends a new offline record and saves; nothing for a known serial.
    void addRecord(const QString &serial);
    // Sets the network fields of a known serial and saves.
    void setNetworkInfo(const QString &serial, bool isWiFi, const QString &ip, const QString &port);
    // Turns every record not in the list and not offline offline (transport "0"); no save.
    // Returns the serials it turned offline, in roster order.
    QStringList markOfflineExcept(const QStringList &onlineSerials);
    // Removes the offline records, renumbers and saves when any was removed. Returns how many.
    int purgeOffline();

    // Records in the group (exact) that are not offline.
    int onlineCountInGroup(const QString &name) const;

    // The membership side of the group actions.
    bool renameGroup(const QString &oldName, const QString &newName);
    void removeGroup(const QString &name);
    // Makes the group the only group of every listed phone and saves; on a failed save every
    // change is rolled back and errorText is lastError(). saved tells whether anything was
    // written. Refused with an empty list, a blank group, an open batch or an unknown serial.
    bool moveToGroup(const QStringList &serials, const QString &group, QString *errorText,
                     bool *saved);

    // Renumbers and re-indexes. Caller holds the mutex.
    void rebuildIndex();

private:
    DeviceRecord *findLocked(const QString &serial);
    // Sets a field that the file keeps and marks the save pending; true when it changed.
    bool setStoredField(const QString &serial, QString DeviceRecord::*field, const QString &value);
    bool writeFileLocked(QString *error) const;
    bool moveDamagedFileAsideLocked(QString *error);
    void reportSaveFailureLocked(const QString &error);

    QString m_path;
    mutable QMutex m_mutex;
    QVector<DeviceRecord> m_records;
    QHash<QString, int> m_index;
    int m_batchDepth = 0;
    bool m_savePending = false;
    QString m_lastError;
    // A damaged file still at m_path: saves first move it aside, and fail while they cannot.
    bool m_damagedFileInPlace = false;
};
