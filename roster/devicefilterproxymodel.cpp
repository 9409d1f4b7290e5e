#include "roster/devicefilterproxymodel.h"

#include "roster/devicelistmodel.h"
#include "roster/groupnames.h"

namespace {

constexpr int numberDigits = 2;

} // namespace

DeviceFilterProxyModel::DeviceFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
}

void DeviceFilterProxyModel::setFilter(const QString &search, const QString &group, int transport)
{
    const QString trimmedSearch = search.trimmed();
    const QString trimmedGroup = group.trimmed();
    if (trimmedSearch == m_search && trimmedGroup == m_group && transport == m_transport)
        return;
    m_search = trimmedSearch;
    m_group = trimmedGroup;
    m_transport = transport;
    invalidateFilter();
}

void DeviceFilterProxyModel::refilter()
{
    invalidateFilter();
}

QString DeviceFilterProxyModel::numberText(int number)
{
    return QStringLiteral("#%1").arg(number, numberDigits, 10, QLatin1Char('0'));
}

bool DeviceFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);

    if (m_hideOffline && index.data(DeviceOfflineRole).toBool())
        return false;

    if (!m_search.isEmpty()) {
        const auto has = [this](const QString &text) {
            return text.contains(m_search, Qt::CaseInsensitive);
        };
        if (!has(index.data(DeviceSerialRole).toString())
            && !has(index.data(DeviceDisplayNameRole).toString())
            && !has(numberText(index.data(DeviceDisplayIndexRole).toInt()))
            && !has(index.data(DeviceMetaTextRole).toString())) {
            return false;
        }
    }

    if (m_group == ungroupedKey) {
        if (!index.data(DeviceGroupsRole).toStringList().isEmpty())
            return false;
    } else if (!m_group.isEmpty() && m_group != allGroupsKey) {
        if (!index.data(DeviceGroupsRole).toStringList().contains(m_group, Qt::CaseSensitive))
            return false;
    }

    if (m_transport >= 0 && index.data(DeviceTransportRole).toInt() != m_transport)
        return false;
    return true;
}
