#pragma once

#include "tests/fakephone/device/phoneprofile.h"

#include <QList>
#include <QObject>
#include <QTcpServer>

class QThread;

namespace fakephone {

class FakePhone;

// Runs many fake phones in one process, each on a thread of its own, and the admin socket
// through which a test sets their fault switches while they run. The admin socket speaks lines:
//   fault PHONE NAME VALUE      -> "ok" or "error TEXT"
//   trigger PHONE ACTION [VALUE] -> "ok" or "error TEXT"
//   phones                      -> one "phone INDEX SERIAL STATEDIR" line each, then "end"
// PHONE is an index, a serial or a port; VALUE is percent-encoded.
class PhoneHost : public QObject
{
    Q_OBJECT

public:
    struct InitialFault
    {
        int phone = -1; // -1: every phone
        QString name;
        QString value;
    };

    explicit PhoneHost(QObject *parent = nullptr);
    ~PhoneHost() override;

    bool start(const QList<PhoneProfile> &profiles, const QString &stateRoot,
               const QList<InitialFault> &faults, QString *error);
    quint16 adminPort() const { return m_admin.serverPort(); }
    // "phone INDEX SERIAL STATEDIR" lines, then "admin PORT".
    QString describe() const;

private:
    struct Entry
    {
        FakePhone *phone = nullptr;
        QThread *thread = nullptr;
        QString serial;
        QString stateDir;
        quint16 port = 0;
    };

    void onAdminConnection();
    QByteArray handleAdminLine(const QString &line);
    int findPhone(const QString &key) const;
    bool setFault(int index, const QString &name, const QString &value, QString *error);

    QList<Entry> m_phones;
    QTcpServer m_admin;
};

} // namespace fakephone
