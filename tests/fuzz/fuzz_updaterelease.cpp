// The backend's release object, read before any update byte is fetched. Whatever passes must
// name an https URL, a full digest, a 64-byte signature and a file name without a path.
#include "backend/updaterelease.h"
#include "fuzzsupport.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytes(data, size));
    const UpdatePackageSpec spec = UpdatePackageSpec::fromRelease(document.object());
    if (!spec.ok())
        return 0;
    if (spec.url.scheme() != QLatin1String("https") || spec.sha256.size() != 64
        || spec.signature.size() != 64 || !spec.fileName.startsWith(QLatin1String("Vantu-"))
        || spec.fileName.contains(QLatin1Char('/')) || spec.fileName.contains(QLatin1Char('\\')))
        __builtin_trap();
    UpdatePackageSpec::isExecutablePackage(spec.fileName);
    return 0;
}
