// The kernel's routing-socket answers as the egress check reads them: an input is a run of
// datagrams, each a 16-bit little-endian length and its bytes, handed out one per receive in
// answer to the requests in their order (routes, rules, links, addresses, then the lookups).
#include "discovery/localnetworkpolicy.h"
#include "fuzzsupport.h"

#include <cstring>

namespace {

class ReplayChannel : public NetlinkChannel
{
public:
    ReplayChannel(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    { }

    bool send(const void *, int) override { return true; }

    qint64 receive(char *buffer, int capacity) override
    {
        if (m_size - m_at < 2)
            return 0;
        size_t length = size_t(m_data[m_at]) | size_t(m_data[m_at + 1]) << 8;
        m_at += 2;
        length = qMin(qMin(length, m_size - m_at), size_t(capacity));
        std::memcpy(buffer, m_data + m_at, length);
        m_at += length;
        return qint64(length);
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

class ReplayFacts : public NetworkFactsProvider
{
public:
    ReplayFacts(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    { }

    NetworkSnapshot snapshot(const QVector<quint32> &addresses) override
    {
        ReplayChannel channel(m_data, m_size);
        return NetworkTables::read(channel, addresses);
    }

private:
    const uint8_t *m_data;
    size_t m_size;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ReplayFacts facts(data, size);
    LocalNetworkPolicy policy(&facts);
    // Targets on a typical home network, on another private range and on the loopback.
    const QVector<WifiEndpoint> targets = {
        {0xC0A80114, 5555}, {0x0A000005, 5555}, {0xC0A80115, 5555}, {0x7F000001, 5037}};
    QString description;
    policy.check(targets, &description);
    return 0;
}
