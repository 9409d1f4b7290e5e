#include "wall/devicecounttext.h"

#include <QCoreApplication>

QString canvasCountText(int cardCount, int selectedCount)
{
    if (cardCount <= 0)
        return QCoreApplication::translate("DeviceCountText", "暂无画布设备");
    if (selectedCount > 0 && selectedCount == cardCount)
        return QCoreApplication::translate("DeviceCountText", "画布已全选");
    if (selectedCount > 0)
        return QCoreApplication::translate("DeviceCountText", "画布选中 %1 台").arg(selectedCount);
    return QCoreApplication::translate("DeviceCountText", "画布未选中");
}

QString listTickCountText(int ticked, bool allTicked)
{
    if (allTicked && ticked > 0)
        return QCoreApplication::translate("DeviceCountText", "列表已全选");
    if (ticked > 0)
        return QCoreApplication::translate("DeviceCountText", "已勾选 %1 台").arg(ticked);
    return QCoreApplication::translate("DeviceCountText", "列表未勾选");
}
