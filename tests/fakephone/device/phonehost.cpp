#include "tests/fakephone/device/phonehost.h"

#include "tests/fakephone/device/fakephone.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

namespace fakephone {

namespace {

constexpr int kMaxAdminLineBytes = 1024 * 1024;

} // namespace

PhoneHost::PhoneHost(QObject *parent)
    : QObject(parent)
{ }

PhoneHost::~PhoneHost()
{
    for (Entry &entry : m_phones) {
        FakePhone *phone = entry.phone;
        QMetaObject::invokeMethod(
            phone, [phone] { delete phone; }, Qt::BlockingQueuedConnection);
        entry.thread->quit();
        entry.thread->wait();
        delete entry.thread;
    }
}

bool PhoneHost::start(const QList<PhoneProfile> &profiles, const QString &stateRoot,
                      const QList<InitialFault> &faults, QString *error)
{
    QSet<QString> names;
    for (const PhoneProfile &profile : profiles) {
        if (names.contains(profile.name)) {
            *error = QStringLiteral("two phones are named %1").arg(profile.name);
            return false;
        }
        names.insert(profile.name);
    }
    for (const PhoneProfile &profile : profiles) {
        Entry entry;
        entry.stateDir = QDir(stateRoot).absoluteFilePath(profile.name);
        entry.phone = new FakePhone(profile, entry.stateDir);
        entry.thread = new QThread;
        entry.thread->setObjectName(profile.name);
        entry.phone->moveToThread(entry.thread);
        entry.thread->start();
        bool ok = false;
        QString startError;
        FakePhone *phone = entry.phone;
        QMetaObject::invokeMethod(
            phone, [&] { ok = phone->start(&startError); }, Qt::BlockingQueuedConnection);
        entry.port = phone->port();
        entry.serial = phone->serial();
        m_phones.append(entry);
        if (!ok) {
            *error = QStringLiteral("%1: %2").arg(profile.name, startError);
            return false;
        }
    }
    for (const InitialFault &fault : faults) {
        for (int i = 0; i < m_phones.size(); ++i) {
            if ((fault.phone < 0 || fault.phone == i)
                && !setFault(i, fault.name, fault.value, error)) {
                return false;
            }
        }
        if (fault.phone >= m_phones.size()) {
            *error = QStringLiteral("no phone %1 for fault %2").arg(fault.phone).arg(fault.name);
            return false;
        }
    }
    connect(&m_admin, &QTcpServer::newConnection, this, &PhoneHost::onAdminConnection);
    if (!m_admin.listen(QHostAddress::LocalHost, 0)) {
        *error = QStringLiteral("cannot open the admin socket: %1").arg(m_admin.errorString());
        return false;
    }
    return true;
}

QString PhoneHost::describe() const
{
    QString text;
    for (int i = 0; i < m_phones.size(); ++i) {
        text +=
            QStringLiteral("phone %1 %2 %3\n").arg(i).arg(m_phones[i].serial, m_phones[i].stateDir);
    }
    text += QStringLiteral("admin %1\n").arg(adminPort());
    return text;
}

bool PhoneHost::setFault(int index, const QString &name, const QString &value, QString *error)
{
    FakePhone *phone = m_phones[index].phone;
    bool ok = false;
    QMetaObject::invokeMethod(
        phone, [&] { ok = phone->setFault(name, value, error); }, Qt::BlockingQueuedConnection);
    return ok;
}

int PhoneHost::findPhone(const QString &key) const
{
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    for (int i = 0; i < m_phones.size(); ++i) {
        if (m_phones[i].serial == key || (isNumber && m_phones[i].port == number && number > 0)) {
            return i;
        }
    }
    if (isNumber && number >= 0 && number < m_phones.size()) {
        return number;
    }
    return -1;
}

void PhoneHost::onAdminConnection()
{
    while (QTcpSocket *socket = m_admin.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                if (!line.isEmpty()) {
                    socket->write(handleAdminLine(line));
                }
            }
            if (socket->bytesAvailable() > kMaxAdminLineBytes) {
                socket->abort();
            }
        });
    }
}

QByteArray PhoneHost::handleAdminLine(const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    if (verb == QLatin1String("phones")) {
        QString text = describe();
        text.remove(QRegularExpression(QStringLiteral("admin [0-9]+\n")));
        return (text + QStringLiteral("end\n")).toUtf8();
    }
    if ((verb != QLatin1String("fault") && verb != QLatin1String("trigger")) || words.size() < 3) {
        return "error usage: fault PHONE NAME VALUE | trigger PHONE ACTION [VALUE] | phones\n";
    }
    const int index = findPhone(words[1]);
    if (index < 0) {
        return "error no phone " + words[1].toUtf8() + '\n';
    }
    const QString name = words[2];
    const QString value = QUrl::fromPercentEncoding(words.value(3).toUtf8());
    QString error;
    bool ok = false;
    if (verb == QLatin1String("fault")) {
        ok = setFault(index, name, value, &error);
    } else {
        FakePhone *phone = m_phones[index].phone;
        QMetaObject::invokeMethod(
            phone, [&] { ok = phone->trigger(name, value, &error); }, Qt::BlockingQueuedConnection);
    }
    return ok ? QByteArray("ok\n") : "error " + error.toUtf8() + '\n';
}

} // namespace fakephone
