// Measures the sidebar list's rebuild on a large roster: 1000 phones (every fifth offline, in
// four groups and ungrouped, network and USB), 30 of them ticked, shown in the sidebar's list
// view. The list is rebuilt 200 times, each after one link-state change (a ticked phone starts
// or stops casting, so the rows keep their serials and the model updates in place). Each rebuild
// is timed on its own (rows, model, refilter, counters, footer); the events it leaves (view
// layout, the footer's follow-up, painting) run untimed between rebuilds:
//
//     build/bin/bench_roster [rebuilds]
//
// The last line is "rebuild_ms/pacing_tick_ms ratio: R", the mean rebuild over the GUI thread's
// 10 ms frame pacing tick; the goal is R <= 0.5.

#include "core/session/settingsstore.h"
#include "roster/devicelist.h"
#include "roster/groupmembers.h"
#include "roster/groupnames.h"
#include "roster/rosterflags.h"
#include "roster/rosterhost.h"
#include "roster/sidebarlist.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int phoneCount = 1000;
constexpr int offlineEvery = 5;
constexpr int groupCount = 4;
constexpr int tickedCount = 30;
constexpr int defaultRebuilds = 200;
constexpr int maxRebuilds = 100000;
constexpr double pacingTickMs = 10.0;

// Nicknames for a third of the phones, cached as the program's settings cache them.
class BenchSettings : public lmc::SettingsStore
{
public:
    QString configuredAdbPath() const override { return QString(); }
    QVariant newSetting(const QString &, const QVariant &defaultValue) const override
    {
        return defaultValue;
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }
    QString deviceNickName(const QString &serial) override
    {
        QMutexLocker locker(&mutex);
        return nickNames.value(serial, QString::fromLatin1(lmc::kDefaultDeviceNickName));
    }

    QMutex mutex;
    QHash<QString, QString> nickNames;
};

// The ticked phones, kept as group control keeps them.
class BenchMembers : public GroupMembers
{
public:
    QStringList memberSerials() const override { return members; }
    int memberCount() const override { return members.size(); }
    bool containsDevice(const QString &serial) const override { return members.contains(serial); }
    void addDevices(const QStringList &serials) override
    {
        for (const QString &serial : serials) {
            if (!members.contains(serial))
                members << serial;
        }
    }
    void removeDevices(const QStringList &serials) override
    {
        for (const QString &serial : serials)
            members.removeAll(serial);
    }
    void updateDevices(const QStringList &added, const QStringList &removed) override
    {
        removeDevices(removed);
        addDevices(added);
    }

    QStringList members;
};

QString serialOf(int i)
{
    return i % 2 ? QStringLiteral("192.168.%1.%2:5555").arg(i / 250).arg(i % 250)
                 : QStringLiteral("R58M%1").arg(i, 6, 10, QLatin1Char('0'));
}

bool writeRoster(const QString &path)
{
    QJsonArray array;
    for (int i = 0; i < phoneCount; ++i) {
        const bool network = i % 2;
        QJsonObject object;
        object.insert(QStringLiteral("serial"), serialOf(i));
        object.insert(QStringLiteral("serialReal"), network ? QString() : serialOf(i));
        object.insert(QStringLiteral("ip"), network ? serialOf(i).section(':', 0, 0) : QString());
        object.insert(QStringLiteral("port"), network ? QStringLiteral("5555") : QString());
        object.insert(QStringLiteral("isWiFi"), network);
        const int group = i % (groupCount + 1);
        object.insert(QStringLiteral("groupname"),
                      group == groupCount ? QJsonArray()
                                          : QJsonArray {QStringLiteral("group%1").arg(group)});
        object.insert(QStringLiteral("linkStatus"), 0);
        array.append(object);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(array).toJson()) > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    int rebuilds = defaultRebuilds;
    if (argc > 1) {
        bool ok = false;
        rebuilds = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || rebuilds < 1 || rebuilds > maxRebuilds) {
            std::fprintf(stderr, "bench_roster: rebuilds must be 1 to %d\n", maxRebuilds);
            return 2;
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dlist.db"));
    if (!dir.isValid() || !writeRoster(path)) {
        std::fprintf(stderr, "bench_roster: cannot write the roster\n");
        return 1;
    }
    DeviceList list(path);
    list.load();

    BenchSettings settings;
    BenchMembers members;
    QStringList castable;
    for (int i = 0; i < phoneCount; ++i) {
        const QString serial = serialOf(i);
        if (i % 3 == 0)
            settings.nickNames.insert(serial, QStringLiteral("phone %1").arg(i));
        if (i % offlineEvery == 0)
            continue;
        list.setLinkStatus(serial, LinkOnline);
        if (members.members.size() < tickedCount && i % 7 == 1) {
            members.members << serial;
            list.setLinkStatus(serial, LinkCasting);
            castable << serial;
        }
    }
    lmc::installSettingsStore(&settings);

    RosterFlags flags;
    RosterHost host;
    SidebarList sidebar(&list, &flags, &members, &host);

    QWidget window;
    QComboBox combo(&window);
    combo.addItem(QStringLiteral("all"), allGroupsKey);
    QLineEdit search(&window);
    QPushButton all(&window), usb(&window), wireless(&window), clear(&window);
    QLabel footer(&window);
    QTableView view(&window);
    view.setModel(sidebar.proxy());
    view.verticalHeader()->setDefaultSectionSize(40);
    view.verticalHeader()->hide();
    view.horizontalHeader()->hide();
    view.setColumnHidden(1, true);
    view.setColumnHidden(4, true);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setGeometry(0, 0, 280, 700);
    sidebar.setWidgets({&combo, &search, &all, &usb, &wireless, &footer, &clear, &view});
    window.resize(300, 760);
    window.show();

    sidebar.reloadDevice_2(); // the first rebuild resets the model
    app.processEvents();

    QVector<double> times;
    times.reserve(rebuilds);
    QElapsedTimer clock;
    for (int i = 0; i < rebuilds; ++i) {
        const QString &serial = castable.at(i % castable.size());
        list.setLinkStatus(serial,
                           list.linkStatus(serial) == LinkCasting ? LinkOnline : LinkCasting);
        clock.start();
        sidebar.reloadDevice_2();
        times << clock.nsecsElapsed() / 1e6;
        app.processEvents();
    }

    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : qAsConst(times))
        sum += t;
    const double mean = sum / times.size();
    std::printf("phones: %d, shown: %d, ticked: %d, rebuilds: %d\n", phoneCount,
                sidebar.proxy()->rowCount(), members.memberCount(), rebuilds);
    std::printf("rebuild_ms_median: %.3f\n", times.at(times.size() / 2));
    std::printf("rebuild_ms_max: %.3f\n", times.last());
    std::printf("rebuild_ms_mean: %.3f\n", mean);
    std::printf("rebuild_ms/pacing_tick_ms ratio: %.3f\n", mean / pacingTickMs);
    lmc::installSettingsStore(nullptr);
    return 0;
}
