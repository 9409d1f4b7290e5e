// Key-map files: JSON texts binding keys and mouse buttons to touches.
#include "core/control/keymap.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    lmc::KeyMap map;
    map.loadKeyMap(QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)));
    map.nodeForKey(Qt::Key_A);
    map.nodeForMouseButton(Qt::LeftButton);
    map.mouseMoveNode();
    return 0;
}
