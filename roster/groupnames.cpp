#include "roster/groupnames.h"

#include <QRegularExpression>

const QString allGroupsKey = QStringLiteral("全部");
const QString ungroupedKey = QStringLiteral("未分组");

bool isValidGroupName(const QString &name)
{
    static const QRegularExpression controls(QStringLiteral("[\\r\\n\\t]"));
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed.size() <= maxGroupNameLength && trimmed != allGroupsKey
        && trimmed != ungroupedKey && !trimmed.contains(controls);
}

bool containsGroupName(const QStringList &names, const QString &name)
{
    const QString wanted = name.trimmed();
    for (const QString &element : names) {
        if (element.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool replaceInList(QStringList &list, const QString &from, const QString &to)
{
    const int position = list.indexOf(from);
    if (position < 0)
        return false;
    list[position] = to;
    return true;
}

bool validateGroupNameInput(QString *out, const QMap<QString, QString> &values)
{
    const QString name = values.value(QStringLiteral("gpname")).trimmed();
    if (!isValidGroupName(name))
        return false;
    if (out)
        *out = name;
    return true;
}
