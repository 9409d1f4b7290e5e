#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// The committed catalogues in resources/i18n must be finished (English and Vietnamese), keep the
// %1..%9 placeholders of every source text, and hold every text that lupdate finds in the sources.
class TestTranslations : public QObject
{
    Q_OBJECT

    struct Message
    {
        QString context;
        QString source;
        QString comment;
        QString type; // "", "unfinished", "vanished", "obsolete"
        QStringList translations;

        QString key() const { return context + QChar(0) + source + QChar(0) + comment; }
        bool isLive() const
        {
            return type != QLatin1String("vanished") && type != QLatin1String("obsolete");
        }
    };

    static QString catalogueFolder() { return QStringLiteral(VANTU_SOURCE_DIR "/resources/i18n"); }

    static bool readCatalogue(const QString &path, QList<Message> *messages, QString *error)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = file.errorString();
            return false;
        }
        QXmlStreamReader xml(&file);
        QString context;
        Message message;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) {
                if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                    messages->append(message);
                }
                continue;
            }
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                message = Message();
                message.context = context;
            } else if (name == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                message.comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                // Plural entries hold one numerusform per form, plain entries the text itself.
                QString text;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isCharacters()) {
                        text += xml.text();
                    } else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                        message.translations.append(xml.readElementText());
                    } else if (xml.isEndElement() && xml.name() == QLatin1String("translation")) {
                        break;
                    }
                }
                if (message.translations.isEmpty()) {
                    message.translations.append(text);
                }
            }
        }
        if (xml.hasError()) {
            *error = xml.errorString();
            return false;
        }
        return true;
    }

    static QSet<QString> placeholders(const QString &text)
    {
        static const QRegularExpression pattern(QStringLiteral("%L?([1-9])"));
        QSet<QString> found;
        auto it = pattern.globalMatch(text);
        while (it.hasNext()) {
            found.insert(it.next().captured(1));
        }
        return found;
    }

    static QString describe(const Message &m)
    {
        return QStringLiteral("[%1] \"%2\"").arg(m.context, m.source);
    }

private Q_SLOTS:
    void catalogueIsConsistent_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("mustBeFinished");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << false;
        QTest::newRow("en_US") << QStringLiteral("en_US") << true;
        QTest::newRow("vi_VN") << QStringLiteral("vi_VN") << true;
    }

    void catalogueIsConsistent()
    {
        QFETCH(QString, language);
        QFETCH(bool, mustBeFinished);
        QList<Message> messages;
        QString error;
        QVERIFY2(
            readCatalogue(catalogueFolder() + QLatin1Char('/') + language + QStringLiteral(".ts"),
                          &messages, &error),
            qPrintable(error));
        QVERIFY(!messages.isEmpty());

        QStringList faults;
        for (const Message &m : qAsConst(messages)) {
            if (!m.isLive()) {
                continue;
            }
            const bool empty = std::all_of(m.translations.cbegin(), m.translations.cend(),
                                           [](const QString &t) { return t.isEmpty(); });
            if (mustBeFinished && (m.type == QLatin1String("unfinished") || empty)) {
                faults << QStringLiteral("unfinished: ") + describe(m);
                continue;
            }
            if (m.type == QLatin1String("unfinished")) {
                continue; // shown as the source text, which has its own placeholders
            }
            for (const QString &translation : m.translations) {
                if (placeholders(translation) != placeholders(m.source)) {
                    faults << QStringLiteral("placeholders differ: %1 -> \"%2\"")
                                  .arg(describe(m), translation);
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A count in an English text goes through Qt's plural forms: no placeholder stands before a
    // noun in the plural, and every plural entry has a singular and a plural form, each with %n.
    void englishCountsUsePluralForms()
    {
        QList<Message> messages;
        QString error;
        QVERIFY2(readCatalogue(catalogueFolder() + QStringLiteral("/en_US.ts"), &messages, &error),
                 qPrintable(error));
        static const QRegularExpression countedNoun(QStringLiteral(
            "%L?[1-9] (?:[A-Za-z-]+ ){0,3}?(?:devices|phones|files|lines|targets|duplicates|"
            "combinations|objects|characters|items|tasks|rows|units)\\b"));
        QStringList faults;
        int plurals = 0;
        for (const Message &m : qAsConst(messages)) {
            if (!m.isLive()) {
                continue;
            }
            for (const QString &translation : m.translations) {
                if (countedNoun.match(translation).hasMatch()) {
                    faults << QStringLiteral("count without plural forms: %1 -> \"%2\"")
                                  .arg(describe(m), translation);
                }
            }
            if (!m.source.contains(QLatin1String("%n"))) {
                continue;
            }
            ++plurals;
            const bool formsOk = m.translations.size() == 2
                && m.translations.first() != m.translations.last()
                && std::all_of(m.translations.cbegin(), m.translations.cend(),
                               [](const QString &t) { return t.contains(QLatin1String("%n")); });
            if (!formsOk) {
                faults << QStringLiteral("plural forms: %1 -> \"%2\"")
                              .arg(describe(m), m.translations.join(QStringLiteral("\" / \"")));
            }
        }
        QVERIFY(plurals > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void cataloguesCoverTheSources()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString scanned = scratch.filePath(QStringLiteral("scan.ts"));

        QStringList arguments = QStringLiteral(VANTU_LUPDATE_OPTIONS).split(QLatin1Char('|'));
        arguments << QStringLiteral("-I") << QStringLiteral(VANTU_SOURCE_DIR);
        const QDir root(QStringLiteral(VANTU_SOURCE_DIR));
        for (const QString &folder :
             QStringLiteral(VANTU_TRANSLATED_FOLDERS).split(QLatin1Char('|'))) {
            if (root.exists(folder)) {
                arguments << root.filePath(folder);
            }
        }
        arguments << QStringLiteral("-ts") << scanned;

        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lupdate.start(QStringLiteral(VANTU_LUPDATE), arguments);
        QVERIFY2(lupdate.waitForFinished(90000), qPrintable(lupdate.errorString()));
        QCOMPARE(lupdate.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lupdate.exitCode(), 0);

        QList<Message> found;
        QString error;
        QVERIFY2(readCatalogue(scanned, &found, &error), qPrintable(error));
        QVERIFY2(!found.isEmpty(), "lupdate found no translatable text at all");

        for (const QString &language : QStringLiteral(VANTU_UI_LANGUAGES).split(QLatin1Char('|'))) {
            QList<Message> committed;
            QVERIFY2(readCatalogue(catalogueFolder() + QLatin1Char('/') + language
                                       + QStringLiteral(".ts"),
                                   &committed, &error),
                     qPrintable(error));
            QSet<QString> known;
            for (const Message &m : qAsConst(committed)) {
                if (m.isLive()) {
                    known.insert(m.key());
                }
            }
            QStringList missing;
            for (const Message &m : qAsConst(found)) {
                if (!known.contains(m.key())) {
                    missing << describe(m);
                }
            }
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QStringLiteral("%1.ts lacks (run the \"translations\" target, then "
                                               "translate):\n")
                                    .arg(language)
                                + missing.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
