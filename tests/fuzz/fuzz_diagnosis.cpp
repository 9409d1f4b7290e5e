// A phone's answer to the fault diagnosis command, judged and put in the report. The first byte
// says whether adb ended normally.
#include "batch/faultdiagnosis.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool ok = (data[0] & 1) != 0;
    const QString output =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const DiagnosticVerdict verdict = FaultDiagnosis::classify(ok, output);
    FaultDiagnosis::report(
        {{QStringLiteral("FUZZPHONE01"), verdict.stateText, verdict.summary, verdict.rawResult}},
        QDateTime::fromSecsSinceEpoch(0));
    return 0;
}
