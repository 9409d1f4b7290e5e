#include "wall/cardorientation.h"

#include "core/session/settingsstore.h"
#include "views/videoform.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "wall/walllog.h"

#include <QDebug>

const QString CardOrientation::landscapeKey = QStringLiteral("mainviewhorizontal");
const QString CardOrientation::followWindowKey = QStringLiteral("indepformautohv");

namespace {

bool storedFlag(const QString &key)
{
    return lmc::storedNewSettingFlag(key, false);
}

} // namespace

CardOrientation::CardOrientation(WallCanvas *canvas, GroupController *group, QObject *parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_group(group)
    , m_landscape(storedFlag(landscapeKey))
{
    if (m_canvas)
        m_canvas->setLandscape(m_landscape);
}

void CardOrientation::toggleCardOrientation()
{
    qCDebug(lcWall).noquote() << (m_landscape ? QStringLiteral("2") : QStringLiteral("1"));
    setLandscape(!m_landscape);
}

void CardOrientation::requestHorizontal(bool horizontal)
{
    if (horizontal != m_landscape)
        toggleCardOrientation();
}

void CardOrientation::followDeviceOrientation(bool isVertical)
{
    if (storedFlag(followWindowKey))
        setLandscape(!isVertical);
}

void CardOrientation::followFormOrientation(bool on)
{
    VideoForm *window = m_group ? m_group->deviceForm() : nullptr;
    if (!on || !window || window->serial().isEmpty())
        return;
    setLandscape(!window->isPortrait());
}

void CardOrientation::setLandscape(bool landscape)
{
    m_landscape = landscape;
    if (lmc::SettingsStore *store = lmc::settingsStore())
        store->setNewSetting(landscapeKey, landscape);
    emit landscapeChanged(landscape);
    if (m_canvas)
        m_canvas->setLandscape(landscape);
}
