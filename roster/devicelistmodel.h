#pragma once

#include "roster/adbdevicelisting.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The device list's columns, as the sidebar view and the legacy table lay them out.
namespace DeviceListColumns {
constexpr int checkColumn = 0;
constexpr int numberColumn = 1;
constexpr int nameColumn = 2;
constexpr int stateColumn = 3;
constexpr int transportColumn = 4;
} // namespace DeviceListColumns

// The state a sidebar row shows. Unauthorized has a look of its own; the rebuild never makes it.
struct DeviceListStatus
{
    enum Value : int {
        Offline = 0,
        Connecting = 1,
        Online = 2, // online, or casting without being ticked
        Casting = 3, // casting and ticked (on the wall)
        Error = 4,
        Unauthorized = 5,
    };
};

// One row of the sidebar list, a plain value.
struct DeviceListEntry
{
    QString serial; // the adb serial, the row's key
    QString serialReal; // the phone's own serial number, may be empty
    QString ip; // address of a network phone, else empty
    quint16 port = 0;
    int transport = TransportUnknown; // DeviceTransport
    int status = DeviceListStatus::Offline;
    QString model; // never filled by the list
    QString alias; // the phone's nickname
    QStringList groups; // in roster order
    int displayIndex = 0; // the device number (the record's position in the roster)

    bool operator==(const DeviceListEntry &other) const;
    bool operator!=(const DeviceListEntry &other) const { return !(*this == other); }
};

// The item roles of the list model, beside the display and check state roles.
enum DeviceListRole : int {
    DeviceSerialRole = 257,
    DeviceDisplayNameRole = 258,
    DeviceMetaTextRole = 259, // "<transport text> · <serial>"
    DeviceTransportRole = 260,
    DeviceStatusRole = 261,
    DeviceGroupsRole = 262,
    DeviceSelectedRole = 263, // ticked
    DeviceDisplayIndexRole = 264,
    DeviceOfflineRole = 265,
    DeviceCurrentControlRole = 266,
};

// The sidebar's rows in roster order, five columns (check box, number, serial, status text,
// transport text), with the set of ticked serials and the current-control serial beside them.
// Only online and casting rows can be ticked. GUI thread.
class DeviceListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int columns = 5;

    explicit DeviceListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Column 0 with the check state role (2 checked) or the selected role (bool) ticks or unticks
    // the row's serial; true also when nothing changed. Anything else is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // A copy of the row, or a default entry (empty serial) out of range.
    DeviceListEntry entryAt(int row) const;
    const QVector<DeviceListEntry> &entries() const { return m_rows; }

    // Same serials in the same order: the changed rows are overwritten in place with one
    // dataChanged over the stretch from the first to the last changed row. Otherwise a reset,
    // which also drops ticked serials that no longer have a row.
    void setDevices(const QVector<DeviceListEntry> &rows);

    QSet<QString> selectedSerials() const { return m_checked; }
    // An equal set changes nothing; otherwise one dataChanged over every row.
    void setSelectedSerials(const QSet<QString> &serials);

    QString currentControlSerial() const { return m_currentControl; }
    // Repaints only the rows of the old and the new serial.
    void setCurrentControlSerial(const QString &serial);

    // The alias, else a network phone's address, else a USB phone's own serial number, else
    // the serial, else "Android 设备".
    static QString displayName(const DeviceListEntry &entry);
    // "USB", "OTG", "模拟器" or "未知".
    static QString transportText(const DeviceListEntry &entry);
    static QString statusText(int status);
    // "<transport text> · <serial>".
    static QString metaText(const DeviceListEntry &entry);

private:
    void emitRowChanged(int row, const QVector<int> &roles);

    QVector<DeviceListEntry> m_rows;
    QSet<QString> m_checked;
    QString m_currentControl;
};
