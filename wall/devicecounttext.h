#pragma once

#include <QString>

// The count texts of the wall and the device list that the scope bar shows, in their own
// translation context ("DeviceCountText").

// The wall's text for n cards of which k are selected: no cards, all selected, k selected, or
// none selected.
QString canvasCountText(int cardCount, int selectedCount);
// The ticked phones of the device list: all ticked (only with some ticked), n ticked, or none.
QString listTickCountText(int ticked, bool allTicked);
