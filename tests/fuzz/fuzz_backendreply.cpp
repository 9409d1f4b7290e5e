// The backend's replies as the client reads them: an HTTP status and a JSON body. The first two
// bytes give the status, the rest is the body.
#include "backend/backendclient.h"
#include "fuzzsupport.h"

#include <QJsonArray>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int status = (int(data[0]) << 8 | data[1]) % 600;
    const BackendReply reply = BackendClient::replyFrom(
        status, fuzz::bytes(data + 2, size - 2), status == 0 ? QStringLiteral("down") : QString());
    // What the callers read from a reply.
    if (reply.ok == !reply.error.isEmpty() || (reply.ok && (status < 200 || status > 299)))
        __builtin_trap();
    reply.json.value(QStringLiteral("access_token")).toString();
    reply.json.value(QStringLiteral("member")).toObject().value(QStringLiteral("role"));
    reply.json.value(QStringLiteral("devices")).toArray().size();
    return 0;
}
