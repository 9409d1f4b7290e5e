#include "app/clientupdate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>

bool runClientUpdate(BackendClient *client, const QJsonObject &release, bool forced)
{
    Q_UNUSED(client)
    qDebug() << "Client update offered:" << release.value(QStringLiteral("version")).toString()
             << "forced" << forced;
    QMessageBox::critical(
        nullptr, QCoreApplication::translate("main", "无法更新客户端"),
        QCoreApplication::translate("main", "此版本不能自动更新客户端，请手动安装新版本。"));
    return false;
}
