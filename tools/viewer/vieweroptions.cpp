#include "tools/viewer/vieweroptions.h"

namespace {

bool takeValue(const QStringList &arguments, int *index, QString *value, QString *error)
{
    const QString &name = arguments.at(*index);
    if (*index + 1 >= arguments.size()) {
        *error = QStringLiteral("%1 needs a value").arg(name);
        return false;
    }
    *value = arguments.at(++*index);
    return true;
}

bool takeNumber(const QString &name, const QString &text, int low, int high, int *number,
                QString *error)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) {
        *error = QStringLiteral("%1 must be a number from %2 to %3").arg(name).arg(low).arg(high);
        return false;
    }
    *number = value;
    return true;
}

} // namespace

bool parseViewerArguments(const QStringList &arguments, ViewerOptions *options, QString *error)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        QString value;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options->help = true;
        } else if (arg == QLatin1String("--cards")) {
            if (!takeValue(arguments, &i, &value, error)) {
                return false;
            }
            for (const QString &serial : value.split(QLatin1Char(','))) {
                const QString trimmed = serial.trimmed();
                if (trimmed.isEmpty()) {
                    *error = QStringLiteral("--cards has an empty serial");
                    return false;
                }
                if (options->cardSerials.contains(trimmed)) {
                    *error = QStringLiteral("--cards names %1 twice").arg(trimmed);
                    return false;
                }
                options->cardSerials.append(trimmed);
            }
        } else if (arg == QLatin1String("--card-width")) {
            if (!takeValue(arguments, &i, &value, error)
                || !takeNumber(arg, value, ViewerOptions::kMinCardWidth,
                               ViewerOptions::kMaxCardWidth, &options->cardWidth, error)) {
                return false;
            }
        } else if (arg == QLatin1String("--window")) {
            if (!takeValue(arguments, &i, &value, error)) {
                return false;
            }
            if (value.trimmed().isEmpty()) {
                *error = QStringLiteral("--window needs a serial");
                return false;
            }
            options->windowSerial = value.trimmed();
        } else if (arg == QLatin1String("--window-width")) {
            if (!takeValue(arguments, &i, &value, error)
                || !takeNumber(arg, value, 1, ViewerOptions::kMaxWindowWidth, &options->windowWidth,
                               error)) {
                return false;
            }
        } else if (arg == QLatin1String("--small-window-control")) {
            options->smallWindowControl = true;
        } else if (arg == QLatin1String("--theme")) {
            if (!takeValue(arguments, &i, &value, error)) {
                return false;
            }
            if (value != QLatin1String("light") && value != QLatin1String("dark")) {
                *error = QStringLiteral("--theme is light or dark");
                return false;
            }
            options->theme = value;
        } else if (arg == QLatin1String("--seconds")) {
            if (!takeValue(arguments, &i, &value, error)
                || !takeNumber(arg, value, 1, ViewerOptions::kMaxSeconds, &options->seconds,
                               error)) {
                return false;
            }
        } else if (arg == QLatin1String("--server-file")) {
            if (!takeValue(arguments, &i, &options->serverFile, error)) {
                return false;
            }
        } else if (arg == QLatin1String("--screenshot")) {
            if (!takeValue(arguments, &i, &options->screenshotPath, error)) {
                return false;
            }
        } else if (arg == QLatin1String("--forward")) {
            options->forward = true;
        } else {
            *error = QStringLiteral("unknown argument %1").arg(arg);
            return false;
        }
    }
    if (!options->help && options->cardSerials.isEmpty() && options->windowSerial.isEmpty()) {
        *error = QStringLiteral("nothing to show: give --cards or --window");
        return false;
    }
    return true;
}

QString viewerUsage()
{
    return QStringLiteral(
        "usage: vantu-viewer [--cards S1,S2,...] [--window S] [options]\n"
        "Connects the phones through the session manager and shows them as wall cards in a\n"
        "scroll area, bound in the given order, and one of them in the device window, bound as\n"
        "the main window binds it. Every card and window signal is printed as a line.\n"
        "  --cards S1,S2,...       the phones' serials\n"
        "  --card-width N          card width in pixels (60..1000, default 200)\n"
        "  --window S              the phone of the device window\n"
        "  --window-width N        its width setting, applied as the main window does\n"
        "                          (480..1080, default 480)\n"
        "  --small-window-control  the cards take input (main control, focus badge)\n"
        "  --theme light|dark      the workbench theme (default light)\n"
        "  --seconds N             quit after N seconds (default: when the windows close)\n"
        "  --server-file PATH      the device-side server file (default: beside the program)\n"
        "  --forward               forward tunnel instead of reverse\n"
        "  --screenshot PATH       after a second, save the screen as PNG and print each\n"
        "                          card's rectangle on it\n");
}
