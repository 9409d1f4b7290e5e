#pragma once

#include <QSortFilterProxyModel>
#include <QString>

// Hides sidebar rows by search text, group and connection kind, and always the offline rows. It
// never sorts, and filters again only when told to (setFilter with a change, or refilter), not
// when row data changes. Reads the device list model's roles. GUI thread.
class DeviceFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr int anyTransport = -1;

    explicit DeviceFilterProxyModel(QObject *parent = nullptr);

    // Both texts are trimmed. Filters again only when one of the three changed.
    void setFilter(const QString &search, const QString &group, int transport);
    // Filters again now (after the rows' data changed).
    void refilter();

    QString searchText() const { return m_search; }
    QString groupFilter() const { return m_group; }
    int transportFilter() const { return m_transport; }
    bool hidesOffline() const { return m_hideOffline; }

    // The number text the search matches: "#" and the number, at least two digits ("#07").
    static QString numberText(int number);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_search;
    QString m_group;
    int m_transport = anyTransport;
    bool m_hideOffline = true;
};
