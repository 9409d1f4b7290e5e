#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The longest group name, in UTF-16 code units.
constexpr int maxGroupNameLength = 8;

// The two built-in entries of the group combo, which can never be group names.
extern const QString allGroupsKey; // "全部"
extern const QString ungroupedKey; // "未分组"

// On the trimmed name: not empty, at most maxGroupNameLength, no CR, LF or tab, not a built-in.
bool isValidGroupName(const QString &name);
// Some element, trimmed, equals the trimmed name in any letter case.
bool containsGroupName(const QStringList &names, const QString &name);
// Replaces the first element exactly equal to from; false when there is none.
bool replaceInList(QStringList &list, const QString &from, const QString &to);
// The validator of the group-name prompts: the trimmed field "gpname" when it is a valid name
// (written to out); false keeps the prompt open. Duplicates are not its concern.
bool validateGroupNameInput(QString *out, const QMap<QString, QString> &values);
