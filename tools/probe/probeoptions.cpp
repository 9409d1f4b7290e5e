#include "tools/probe/probeoptions.h"

namespace {

bool parseTap(const QString &text, QPoint *position)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    const int x = parts.at(0).trimmed().toInt(&okX);
    const int y = parts.at(1).trimmed().toInt(&okY);
    if (!okX || !okY || x < 0 || y < 0)
        return false;
    *position = QPoint(x, y);
    return true;
}

// A whole number from 0 to the largest value.
bool parseCount(const QString &name, const QString &text, int largest, int *count, QString *error)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 0 || number > largest) {
        *error = QStringLiteral("%1 takes a whole number from 0 to %2").arg(name).arg(largest);
        return false;
    }
    *count = number;
    return true;
}

} // namespace

QStringList probeKeyNames()
{
    return {
        QStringLiteral("back"),          QStringLiteral("home"),     QStringLiteral("menu"),
        QStringLiteral("app_switch"),    QStringLiteral("power"),    QStringLiteral("volume_up"),
        QStringLiteral("volume_down"),   QStringLiteral("copy"),     QStringLiteral("cut"),
        QStringLiteral("notifications"), QStringLiteral("collapse"), QStringLiteral("screen_on"),
        QStringLiteral("screen_off"),    QStringLiteral("clipboard")};
}

QString probeUsage()
{
    return QStringLiteral(
               "usage: vantu-probe --serial S [--serial S2 ...] [--seconds N] "
               "[--screenshot FOLDER]\n"
               "                   [--tap X,Y] [--text T] [--key NAME] [--forward] [--window]\n"
               "                   [--server-file PATH] [--max-size N] [--group-main S] "
               "[--verbose]\n"
               "Connects the phones through the session manager, prints every event, counts the\n"
               "frames each phone delivers and shuts down. Actions run in the order given, once a\n"
               "phone shows its first frame. --tap takes video pixels. --window asks frames every\n"
               "33 ms (the device window) instead of 100 ms (a wall card). --max-size cuts the\n"
               "video's longer side (0: the screen's size). --group-main makes phone S main "
               "control\n"
               "and the other phones its targets; once every phone shows a frame, the actions run\n"
               "on S alone and group control repeats them on the others. Keys: ")
        + probeKeyNames().join(QStringLiteral(", ")) + QLatin1Char('\n');
}

bool parseProbeArguments(const QStringList &arguments, ProbeOptions *options, QString *error)
{
    *options = ProbeOptions();
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        auto value = [&](QString *out) {
            if (i + 1 >= arguments.size()) {
                *error = name + QStringLiteral(" needs a value");
                return false;
            }
            *out = arguments.at(++i);
            return true;
        };
        QString text;
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            options->help = true;
        } else if (name == QLatin1String("--serial")) {
            if (!value(&text))
                return false;
            if (text.trimmed().isEmpty()) {
                *error = QStringLiteral("--serial needs a serial");
                return false;
            }
            if (!options->serials.contains(text))
                options->serials.append(text);
        } else if (name == QLatin1String("--seconds")) {
            if (!value(&text)
                || !parseCount(name, text, ProbeOptions::kMaxSeconds, &options->seconds, error))
                return false;
        } else if (name == QLatin1String("--screenshot")) {
            if (!value(&options->screenshotFolder))
                return false;
        } else if (name == QLatin1String("--tap")) {
            ProbeOptions::Action action;
            action.kind = ProbeOptions::Action::Tap;
            if (!value(&text))
                return false;
            if (!parseTap(text, &action.position)) {
                *error = QStringLiteral("--tap takes X,Y (whole numbers, 0 or more)");
                return false;
            }
            options->actions.append(action);
        } else if (name == QLatin1String("--text")) {
            ProbeOptions::Action action;
            action.kind = ProbeOptions::Action::Text;
            if (!value(&action.text))
                return false;
            options->actions.append(action);
        } else if (name == QLatin1String("--key")) {
            ProbeOptions::Action action;
            action.kind = ProbeOptions::Action::Key;
            if (!value(&action.text))
                return false;
            if (!probeKeyNames().contains(action.text)) {
                *error = QStringLiteral("unknown key \"%1\"; known: %2")
                             .arg(action.text, probeKeyNames().join(QStringLiteral(", ")));
                return false;
            }
            options->actions.append(action);
        } else if (name == QLatin1String("--forward")) {
            options->forward = true;
        } else if (name == QLatin1String("--window")) {
            options->windowInterval = true;
        } else if (name == QLatin1String("--server-file")) {
            if (!value(&options->serverFile))
                return false;
        } else if (name == QLatin1String("--max-size")) {
            if (!value(&text)
                || !parseCount(name, text, ProbeOptions::kMaxVideoSize, &options->maxSize, error))
                return false;
        } else if (name == QLatin1String("--group-main")) {
            if (!value(&text))
                return false;
            if (text.trimmed().isEmpty()) {
                *error = QStringLiteral("--group-main needs a serial");
                return false;
            }
            options->groupMain = text;
        } else if (name == QLatin1String("--verbose")) {
            options->verbose = true;
        } else {
            *error = QStringLiteral("unknown argument \"%1\"").arg(name);
            return false;
        }
    }
    // The main-control phone is one of the phones.
    if (!options->groupMain.isEmpty() && !options->serials.contains(options->groupMain))
        options->serials.append(options->groupMain);
    if (!options->help && options->serials.isEmpty()) {
        *error = QStringLiteral("at least one --serial is needed");
        return false;
    }
    return true;
}
