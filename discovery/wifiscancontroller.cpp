#include "discovery/wifiscancontroller.h"

#include "discovery/adbmdnsdiscovery.h"
#include "discovery/localnetworkpolicy.h"

#include <algorithm>

WifiScanController::WifiScanController(const QString &adbPath, QObject *parent)
    : WifiScanController(WifiScanWorkers {new TcpProbeExecutor,
                                          new AdbConnectExecutor(adbPath),
                                          new AdbMdnsDiscovery(adbPath),
                                          {}},
                         parent)
{ }

WifiScanController::WifiScanController(WifiScanWorkers workers, QObject *parent)
    : QObject(parent)
    , m_probe(workers.probe)
    , m_verifier(workers.verifier)
    , m_mdns(workers.mdns)
    , m_egress(std::move(workers.egress))
{
    qRegisterMetaType<WifiScanPhase>("WifiScanPhase");
    qRegisterMetaType<WifiScanProgress>("WifiScanProgress");
    m_probe->setParent(this);
    m_verifier->setParent(this);
    m_mdns->setParent(this);
    if (!m_egress) {
        m_policy = std::make_unique<LocalNetworkPolicy>();
        m_egress = [this](const QVector<WifiEndpoint> &endpoints, QString *description) {
            return m_policy->check(endpoints, description);
        };
    }
    m_passTimer.setSingleShot(true);
    // The delays are minimums: a coarse timer could start a pass up to 5 % early.
    m_passTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_passTimer, &QTimer::timeout, this, &WifiScanController::onPassTimer);
    m_egressTimer.setInterval(kEgressIntervalMs);
    connect(&m_egressTimer, &QTimer::timeout, this, &WifiScanController::onEgressTimer);
    connectWorkers();
}

WifiScanController::~WifiScanController()
{
    // The workers go with us; their last signals must not reach a half-destroyed controller.
    m_probe->disconnect(this);
    m_verifier->disconnect(this);
    m_mdns->disconnect(this);
}

void WifiScanController::connectWorkers()
{
    connect(m_probe, &TcpProbeExecutor::endpointFinished, this,
            &WifiScanController::onProbeFinished);
    connect(m_probe, &TcpProbeExecutor::finished, this, &WifiScanController::onProbeBatchFinished);
    connect(m_verifier, &AdbConnectExecutor::endpointFinished, this,
            &WifiScanController::onVerified);
    connect(m_verifier, &AdbConnectExecutor::endpointRetrying, this,
            &WifiScanController::onRetrying);
    connect(m_verifier, &AdbConnectExecutor::activeCountChanged, this, [this](int active) {
        if (m_running) {
            m_progress.verifying = active;
            Q_EMIT summaryProgressChanged(m_progress);
        }
    });
    connect(m_verifier, &AdbConnectExecutor::onlineEndpointObserved, this,
            &WifiScanController::onObservedOnline);
    connect(m_verifier, &AdbConnectExecutor::finished, this,
            &WifiScanController::onVerifierFinished);
    connect(m_mdns, &AdbMdnsDiscovery::endpointDiscovered, this,
            &WifiScanController::onMdnsEndpoint);
    connect(m_mdns, &AdbMdnsDiscovery::pairingEndpointDiscovered, this,
            &WifiScanController::onMdnsPairing);
    connect(m_mdns, &AdbMdnsDiscovery::finished, this, &WifiScanController::onMdnsFinished);
}

void WifiScanController::setPhase(WifiScanPhase phase)
{
    if (phase != m_phase) {
        m_phase = phase;
        Q_EMIT phaseChanged(phase);
    }
}

void WifiScanController::start(const WifiScanPlan &plan, const WifiScanOptions &options)
{
    if (m_running) {
        return;
    }
    m_ranges = plan.ranges;
    m_endpoints = plan.endpoints;
    m_targetsPerRange = plan.targetsPerRange;
    m_rangeIndices = plan.rangeIndices;
    m_options = options;
    m_rangeBounds.clear();
    for (const ScanRangeInput &range : qAsConst(m_ranges)) {
        quint32 first = 0;
        quint32 last = 0;
        if (!WifiEndpoint::parseAddress(range.startIp, &first)) {
            first = 0;
        }
        if (!WifiEndpoint::parseAddress(range.endIp, &last)) {
            last = 0;
        }
        m_rangeBounds.append({first, last});
    }
    m_targetsPerRange.resize(m_ranges.size());

    m_passTimer.stop();
    m_retryList.clear();
    m_passList.clear();
    m_recheck.clear();
    m_known = m_onlineEndpoints;
    m_probed.clear();
    m_onlineSerials.clear();
    m_queued.clear();
    m_progress = WifiScanProgress();
    m_progress.total = m_endpoints.size();
    m_rangeCompleted = QVector<int>(m_ranges.size(), 0);
    m_probingDone = false;
    m_mdnsDone = false;
    m_stopping = false;
    m_running = true;
    m_networkError.clear();

    if (m_options.checkLocalNetwork) {
        QString description;
        m_networkError = m_egress(m_endpoints, &description);
        if (!m_networkError.isEmpty()) {
            m_running = false;
            setPhase(WifiScanPhase::Stopped);
            Q_EMIT scanFinished(true, 0);
            return;
        }
        Q_EMIT networkStatusChanged(description);
        m_egressTimer.start();
    }
    Q_EMIT progressChanged(0, m_endpoints.size());
    Q_EMIT summaryProgressChanged(m_progress);
    for (int i = 0; i < m_ranges.size(); ++i) {
        Q_EMIT rangeProgressChanged(i, 0, m_targetsPerRange.at(i));
    }
    m_verifier->start(m_options.connectConcurrency, m_options.connectTimeoutMs,
                      m_options.recheckTimeoutMs);
    m_mdns->start(m_options.mdnsTimeoutMs);
    if (!m_running || m_stopping) {
        return; // a handler ended the scan already
    }
    setPhase(WifiScanPhase::Probing);
    m_probe->start(m_endpoints, m_options.probeConcurrency, m_options.probeTimeoutMs, true);
}

void WifiScanController::handToVerifier(const WifiEndpoint &endpoint, bool priority)
{
    m_queued.insert(endpoint);
    ++m_progress.pendingVerification;
    m_verifier->enqueue(endpoint, priority);
}

void WifiScanController::onProbeFinished(const WifiEndpoint &endpoint, TcpProbeOutcome outcome)
{
    if (!m_running || m_stopping || outcome == TcpProbeOutcome::Cancelled) {
        return;
    }
    if (m_phase == WifiScanPhase::Probing
        && (outcome == TcpProbeOutcome::Timeout || outcome == TcpProbeOutcome::Error)) {
        m_retryList.append(endpoint);
        return;
    }
    const bool known = m_known.contains(endpoint) || m_onlineEndpoints.contains(endpoint);
    if (outcome == TcpProbeOutcome::Open) {
        ++m_progress.adbCandidates;
        if (!m_queued.contains(endpoint)) {
            handToVerifier(endpoint, known);
        }
    } else if (known && m_phase != WifiScanPhase::RecheckingKnown) {
        m_recheck.insert(endpoint);
        return;
    } else if (outcome == TcpProbeOutcome::Timeout) {
        ++m_progress.probeTimeouts;
    }
    if (m_running && !m_stopping) {
        markProbed(endpoint);
    }
}

void WifiScanController::markProbed(const WifiEndpoint &endpoint)
{
    if (m_probed.contains(endpoint)) {
        return;
    }
    m_probed.insert(endpoint);
    m_progress.probed = m_probed.size();
    const QVector<int> indices = m_rangeIndices.value(endpoint);
    for (const int r : indices) {
        if (r >= 0 && r < m_rangeCompleted.size()) {
            ++m_rangeCompleted[r];
            Q_EMIT rangeProgressChanged(r, m_rangeCompleted.at(r), m_targetsPerRange.at(r));
        }
    }
    Q_EMIT progressChanged(m_progress.probed, m_endpoints.size());
    Q_EMIT summaryProgressChanged(m_progress);
}

void WifiScanController::onProbeBatchFinished()
{
    if (!m_running || m_stopping) {
        return;
    }
    if (m_phase == WifiScanPhase::Probing && !m_retryList.isEmpty()) {
        const QVector<WifiEndpoint> retry = std::exchange(m_retryList, {});
        schedulePass(WifiScanPhase::RetryingUnreachable, retry, qMax(1, m_options.retryConcurrency),
                     qMax(1, m_options.retryTimeoutMs), qMax(0, m_options.retryDelayMs));
        return;
    }
    if ((m_phase == WifiScanPhase::Probing || m_phase == WifiScanPhase::RetryingUnreachable)
        && !m_recheck.isEmpty()) {
        QVector<WifiEndpoint> recheck(m_recheck.cbegin(), m_recheck.cend());
        std::sort(recheck.begin(), recheck.end());
        m_recheck.clear();
        schedulePass(WifiScanPhase::RecheckingKnown, recheck, qMax(1, m_options.retryConcurrency),
                     qMax(1, m_options.retryTimeoutMs), qMax(0, m_options.recheckDelayMs));
        return;
    }
    if (m_probingDone) {
        return;
    }
    m_probingDone = true;
    setPhase(WifiScanPhase::Verifying);
    if (m_mdnsDone) {
        m_verifier->closeInput();
    }
    endTest();
}

void WifiScanController::schedulePass(WifiScanPhase phase, const QVector<WifiEndpoint> &endpoints,
                                      int concurrency, int timeoutMs, int delayMs)
{
    if (!m_running || m_stopping || endpoints.isEmpty()) {
        return;
    }
    m_passList = endpoints;
    m_passConcurrency = concurrency;
    m_passTimeoutMs = timeoutMs;
    setPhase(phase);
    m_passTimer.start(delayMs);
}

void WifiScanController::onPassTimer()
{
    if (!m_running || m_stopping || m_passList.isEmpty()) {
        return;
    }
    const QVector<WifiEndpoint> pass = std::exchange(m_passList, {});
    m_probe->start(pass, m_passConcurrency, m_passTimeoutMs, true);
}

void WifiScanController::endTest()
{
    if (!m_running || !m_probingDone || !m_mdnsDone || m_verifier->isRunning()) {
        return;
    }
    m_running = false;
    m_egressTimer.stop();
    setPhase(WifiScanPhase::Finished);
    Q_EMIT scanFinished(false, m_onlineSerials.size());
}

bool WifiScanController::addOnlineSerial(const WifiEndpoint &endpoint)
{
    const QString serial = endpoint.toString();
    if (m_onlineSerials.contains(serial)) {
        return false;
    }
    m_onlineSerials.insert(serial);
    m_progress.online = m_onlineSerials.size();
    return true;
}

void WifiScanController::onVerified(const WifiEndpoint &endpoint, AdbConnectOutcome outcome,
                                    const QString &details)
{
    if (!m_running) {
        return;
    }
    m_progress.pendingVerification = qMax(0, m_progress.pendingVerification - 1);
    switch (outcome) {
    case AdbConnectOutcome::Timeout:
        ++m_progress.adbTimeouts;
        break;
    case AdbConnectOutcome::Unauthorized:
        ++m_progress.unauthorized;
        break;
    case AdbConnectOutcome::Offline:
    case AdbConnectOutcome::Failed:
        ++m_progress.failed;
        break;
    default:
        break;
    }
    Q_EMIT endpointStatusChanged(endpoint, outcome, details);
    if (outcome == AdbConnectOutcome::Online) {
        m_onlineEndpoints.insert(endpoint);
        m_known.insert(endpoint);
        if (addOnlineSerial(endpoint)) {
            Q_EMIT onlineDeviceDiscovered(endpoint.toString());
        }
    }
    Q_EMIT summaryProgressChanged(m_progress);
}

void WifiScanController::onRetrying(const WifiEndpoint &endpoint, const QString &details)
{
    if (!m_running || m_stopping) {
        return;
    }
    ++m_progress.recheckScheduled;
    Q_EMIT endpointStatusChanged(endpoint, AdbConnectOutcome::RecheckScheduled, details);
    Q_EMIT summaryProgressChanged(m_progress);
}

void WifiScanController::onObservedOnline(const WifiEndpoint &endpoint)
{
    if (!m_running || m_stopping || m_queued.contains(endpoint)
        || !m_rangeIndices.contains(endpoint)) {
        return;
    }
    m_queued.insert(endpoint);
    m_onlineEndpoints.insert(endpoint);
    m_known.insert(endpoint);
    const bool added = addOnlineSerial(endpoint);
    Q_EMIT endpointStatusChanged(endpoint, AdbConnectOutcome::Online, tr("ADB 已在线"));
    if (added) {
        Q_EMIT onlineDeviceDiscovered(endpoint.toString());
    }
    Q_EMIT summaryProgressChanged(m_progress);
}

void WifiScanController::onVerifierFinished()
{
    if (!m_running) {
        return;
    }
    if (m_stopping) {
        if (!m_verifier->isRunning()) {
            m_running = false;
            Q_EMIT scanFinished(true, m_onlineSerials.size());
        }
        return;
    }
    endTest();
}

bool WifiScanController::inPlannedRange(const WifiEndpoint &endpoint) const
{
    return std::any_of(m_rangeBounds.cbegin(), m_rangeBounds.cend(), [&](const auto &bounds) {
        return bounds.first <= endpoint.ipv4 && endpoint.ipv4 <= bounds.second;
    });
}

void WifiScanController::onMdnsEndpoint(const WifiEndpoint &endpoint)
{
    if (!m_running || m_stopping || !inPlannedRange(endpoint)) {
        return;
    }
    if (m_queued.contains(endpoint)) {
        if (!m_onlineSerials.contains(endpoint.toString())) {
            m_verifier->enqueue(endpoint, true);
        }
        return;
    }
    m_known.insert(endpoint);
    handToVerifier(endpoint, true);
    Q_EMIT summaryProgressChanged(m_progress);
}

void WifiScanController::onMdnsPairing(const WifiEndpoint &endpoint)
{
    if (m_running && inPlannedRange(endpoint)) {
        Q_EMIT pairingDeviceDiscovered(endpoint);
    }
}

void WifiScanController::onMdnsFinished()
{
    m_mdnsDone = true;
    if (!m_running || m_stopping) {
        return;
    }
    if (m_probingDone) {
        m_verifier->closeInput();
    }
    endTest();
}

void WifiScanController::onEgressTimer()
{
    if (!m_running || m_stopping || !m_options.checkLocalNetwork) {
        return;
    }
    m_networkError = m_egress(m_endpoints, nullptr);
    if (!m_networkError.isEmpty() && m_running && !m_stopping) {
        stop();
    }
}

void WifiScanController::stop()
{
    if (!m_running || m_stopping) {
        return;
    }
    m_stopping = true;
    m_egressTimer.stop();
    m_passTimer.stop();
    m_passList.clear();
    setPhase(WifiScanPhase::Stopped);
    m_probe->cancel();
    m_mdns->stop();
    m_verifier->cancel();
    if (!m_verifier->isRunning() && m_running) {
        m_running = false;
        Q_EMIT scanFinished(true, m_onlineSerials.size());
    }
}
