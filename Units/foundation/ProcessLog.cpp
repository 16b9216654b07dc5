#include "Units/foundation/ProcessLog.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<TAbstractLogBase*> TheLog{nullptr};
}

TAbstractLogBase* ProcessLog()
{
    return TheLog.load(std::memory_order_acquire);
}

TAbstractLogBase* SetProcessLog(TAbstractLogBase* ALog)
{
    return TheLog.exchange(ALog, std::memory_order_acq_rel);
}

bool ReleaseProcessLog(TAbstractLogBase* ALog)
{
    TAbstractLogBase* expected = ALog;
    return ALog && TheLog.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void ProcessLogError(const QString& AString, const QString& AParamNames, const TConstArray& AConstArray,
                     TParamPrintStyle AStyle)
{
    if (TAbstractLogBase* log = ProcessLog()) {
        log->Add(TLogEntryType::letError, AString, AParamNames, AConstArray, AStyle);
        return;
    }
    QString line = LogEntryTypeLabel(TLogEntryType::letError) + AString;
    const QStringList names = AParamNames.split(QLatin1Char(';'));
    for (int i = 0; i < AConstArray.size(); ++i) {
        QString value;
        try {
            value = AConstArray.at(i).ValueText();
        } catch (...) {
            value = QStringLiteral("?");
        }
        line += QStringLiteral("; %1 = %2").arg(i < names.size() ? names.at(i).trimmed() : QString(), value);
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}
