// Writes a button box's command file from a readable table: one command a line, the name, one
// tab, the value; blank lines and lines starting with "#" are skipped.
//
//   vantu-presetgen <table> <output>

#include "widgets/presetfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vantu-presetgen <table> <output>\n");
        return 2;
    }
    QFile table(args.at(1));
    if (!table.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QHash<QString, QVariant> values;
    QStringList order;
    const QStringList lines = QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0 || tab == line.size() - 1) {
            std::fprintf(stderr, "%s:%d: expected a name, a tab and a value\n",
                         qPrintable(args.at(1)), i + 1);
            return 1;
        }
        const QString name = line.left(tab).trimmed();
        if (values.contains(name)) {
            std::fprintf(stderr, "%s:%d: the name is repeated\n", qPrintable(args.at(1)), i + 1);
            return 1;
        }
        values.insert(name, line.mid(tab + 1).trimmed());
        order.append(name);
    }
    QSaveFile output(args.at(2));
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    output.write(PresetFile::encode(values, order));
    return output.commit() ? 0 : 1;
}
