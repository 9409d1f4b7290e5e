// `adb devices -l` listings as the poll and the tracker receive them.
#include "fuzzsupport.h"
#include "roster/adbdevicelisting.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QVector<AdbDeviceEntry> entries = parseAdbDeviceList(text.split(QLatin1Char('\n')));
    for (const AdbDeviceEntry &entry : entries)
        parseAdbDeviceState(entry.serial);
    return 0;
}
