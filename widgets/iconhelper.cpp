#include "widgets/iconhelper.h"

#include "resources/resources.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace {

const QString fontResource = QStringLiteral(":/font/fontawesome-webfont.ttf");

std::atomic<IconHelper *> helper {nullptr};
QMutex creationMutex;

} // namespace

IconHelper *IconHelper::instance()
{
    if (IconHelper *existing = helper.load()) {
        return existing;
    }
    QMutexLocker lock(&creationMutex);
    if (!helper.load()) {
        auto *created = new IconHelper;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            // Made on another thread: hand it to the application's thread before parenting it.
            created->moveToThread(app->thread());
            created->setParent(app);
        }
        helper.store(created);
    }
    return helper.load();
}

IconHelper::IconHelper(QObject *parent)
    : QObject(parent)
{
    initVantuResources();
    const int id = QFontDatabase::addApplicationFont(fontResource);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qWarning() << "Failed to register the icon font" << fontResource;
        return;
    }
    m_font = QFont(families.first());
}

IconHelper::~IconHelper()
{
    // Dies with the application; a later instance() makes a new one.
    IconHelper *self = this;
    helper.compare_exchange_strong(self, nullptr);
}

void IconHelper::setIcon(QAbstractButton *button, QChar glyph, int pointSize)
{
    if (!button) {
        return;
    }
    m_font.setPointSize(pointSize);
    button->setFont(m_font);
    button->setProperty("iconFont", true);
    button->setText(QString(glyph));
}
