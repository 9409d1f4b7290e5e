// vantu-kitgallery [--dark] page...: shows one window of the widget kit per page name and reports
// on stdout every signal it receives. Ctrl+Q closes the window it is pressed in.

#include "app/uilanguage.h"
#include "core/session/settingsstore.h"
#include "resources/resources.h"
#include "tools/kitgallery/gallery.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QShortcut>
#include <QTimer>
#include <QTranslator>
#include <QVariantMap>

#include <cstdio>

namespace {

// Settings in memory, reported instead of written: the gallery never touches the user's files.
class ReportingStore : public lmc::SettingsStore
{
public:
    explicit ReportingStore(Gallery *gallery)
        : m_gallery(gallery)
    { }

    QString configuredAdbPath() const override { return {}; }
    QVariant newSetting(const QString &key, const QVariant &defaultValue) const override
    {
        return m_values.value(key, defaultValue);
    }
    bool setNewSetting(const QString &key, const QVariant &value) override
    {
        m_values.insert(key, value);
        m_gallery->report(QStringLiteral("settings"), QStringLiteral("newSetting"),
                          key + QLatin1Char('=') + value.toString());
        return true;
    }
    QRect savedWindowRect(const QString &key) const override { return m_rects.value(key); }
    void saveWindowRect(const QString &key, const QRect &rect) override
    {
        m_rects.insert(key, rect);
        m_gallery->report(QStringLiteral("settings"), QStringLiteral("windowRect"),
                          QStringLiteral("%1=%2,%3,%4,%5")
                              .arg(key)
                              .arg(rect.x())
                              .arg(rect.y())
                              .arg(rect.width())
                              .arg(rect.height()));
    }
    QString userString(const QString &key) const override { return m_strings.value(key); }
    void setUserString(const QString &key, const QString &value) override
    {
        m_strings.insert(key, value);
    }

private:
    Gallery *m_gallery;
    QVariantMap m_values;
    QHash<QString, QRect> m_rects;
    QHash<QString, QString> m_strings;
};

// Reports a page window's first show (with its X11 id and geometry) and its close.
class WindowReporter : public QObject
{
public:
    WindowReporter(Gallery *gallery, const QString &page, QWidget *window)
        : QObject(window)
        , m_gallery(gallery)
        , m_page(page)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            window->setProperty("galleryShown", true);
            const QRect g = window->geometry();
            m_gallery->report(m_page, QStringLiteral("shown"),
                              QStringLiteral("0x%1 %2 %3 %4 %5")
                                  .arg(window->winId(), 0, 16)
                                  .arg(g.x())
                                  .arg(g.y())
                                  .arg(g.width())
                                  .arg(g.height()));
        } else if (event->type() == QEvent::Close) {
            m_gallery->report(m_page, QStringLiteral("closed"));
        }
        return false;
    }

private:
    Gallery *m_gallery;
    QString m_page;
    bool m_shown = false;
};

void printUsage(const Gallery &gallery)
{
    std::fprintf(stderr, "usage: vantu-kitgallery [--dark] page...\npages: %s\n",
                 qPrintable(gallery.pageNames().join(QLatin1Char(' '))));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initVantuResources();
    Gallery gallery;
    ReportingStore store(&gallery);
    lmc::installSettingsStore(&store);
    // The system's language, as the program's "system" choice gives it; the gallery keeps away
    // from the user's settings files.
    QTranslator translator;
    if (translator.load(QStringLiteral(":/i18n/%1.qm").arg(systemUiLanguage()))) {
        QCoreApplication::installTranslator(&translator);
    }
    WorkbenchTheme::instance()->install();

    QStringList pages;
    bool dark = false;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--dark")) {
            dark = true;
        } else {
            pages << argument;
        }
    }
    if (pages.isEmpty()) {
        printUsage(gallery);
        return 2;
    }
    WorkbenchTheme::instance()->applyMode(dark ? WorkbenchTheme::Dark : WorkbenchTheme::Light);

    QList<QPointer<QWidget>> windows;
    for (const QString &page : qAsConst(pages)) {
        QWidget *window = gallery.createPage(page);
        if (!window) {
            std::fprintf(stderr, "unknown page: %s\n", qPrintable(page));
            printUsage(gallery);
            return 2;
        }
        new WindowReporter(&gallery, page, window);
        auto *quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), window);
        QObject::connect(quit, &QShortcut::activated, window, &QWidget::close);
        windows << window;
        if (!window->isVisible() && !window->property("galleryShowsItself").toBool()) {
            window->show();
        }
    }
    // Pop-ups and tool-tip windows do not count as last windows, so the gallery ends itself once
    // every page window is closed or hidden.
    app.setQuitOnLastWindowClosed(false);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&windows] {
        for (const QPointer<QWidget> &window : qAsConst(windows)) {
            if (window && (window->isVisible() || !window->property("galleryShown").toBool())) {
                return;
            }
        }
        QCoreApplication::quit();
    });
    watch.start(200);
    const int code = app.exec();
    for (const QPointer<QWidget> &window : qAsConst(windows)) {
        delete window.data();
    }
    lmc::installSettingsStore(nullptr);
    return code;
}
