#pragma once

#include "discovery/wifiendpoint.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVector>

// One ticked row of the scan dialog's range table, in the row's own texts and numbers.
struct ScanRangeInput
{
    QString startIp;
    QString endIp;
    int startPort = 0;
    int endPort = 0;
};

// The answer to one range as the user enters it.
struct ScanRangeValidation
{
    bool ok = false;
    int count = 0; // addresses × ports when ok, else 0
    QString error; // the user message when not ok
};

// The numbers of one scan. Every scan runs with exactly these defaults.
struct WifiScanOptions
{
    bool checkLocalNetwork = true; // the local egress check before and during the scan
    int probeConcurrency = 96; // sockets open at once in the first probe pass
    int probeTimeoutMs = 400;
    int retryConcurrency = 40; // sockets open at once in the retry and re-check passes
    int retryTimeoutMs = 1500;
    int retryDelayMs = 250;
    int recheckDelayMs = 1000;
    int connectConcurrency = 8; // adb connect processes at once
    int connectTimeoutMs = 2000;
    int recheckTimeoutMs = 5000;
    int mdnsTimeoutMs = 1500;
    int largeScanThreshold = 4096; // more endpoints than this need the user's confirmation
    int maxTargets = 65536; // the most endpoints one range and the whole plan may hold
};

// The ticked ranges as one ordered list of distinct endpoints, with per-range bookkeeping.
// A plan that is not ok is only read for its error.
struct WifiScanPlan
{
    bool ok = false;
    bool large = false; // more endpoints than largeScanThreshold
    QString error;
    QVector<ScanRangeInput> ranges; // the input rows, in input order
    QVector<WifiEndpoint> endpoints; // ascending, each once
    QVector<int> targetsPerRange; // per input row, counted before deduplication
    QHash<WifiEndpoint, QVector<int>> rangeIndices; // rows holding each endpoint, ascending
};

// The check of one range when the user enters it.
class ScanRangeValidator
{
    Q_DECLARE_TR_FUNCTIONS(ScanRangeValidator)

public:
    // One range may hold at most this many targets, whatever the scan options say.
    static constexpr qint64 kMaxRangeTargets = 65536;

    static ScanRangeValidation validate(const QString &startIp, const QString &endIp, int startPort,
                                        int endPort);
};

// Turns the ticked ranges into the plan of a scan; reads only maxTargets and
// largeScanThreshold of the options. Row numbers in messages count from 1 in the given list.
class WifiScanPlanBuilder
{
    Q_DECLARE_TR_FUNCTIONS(WifiScanPlanBuilder)

public:
    static WifiScanPlan build(const QVector<ScanRangeInput> &ranges,
                              const WifiScanOptions &options);
};
