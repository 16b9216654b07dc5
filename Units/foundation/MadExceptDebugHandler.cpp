#include "Units/foundation/MadExceptDebugHandler.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/ProcessLog.h"

void TMadExceptDebugHandler::InvokeSilently(const std::exception& AException, const QString& AExtraLogging)
{
    const auto* ex = dynamic_cast<const Exception*>(&AException);
    const QString className = ex ? ex->ClassName() : ClassNameOf(AException);
    const QString message = ExceptionMessage(AException);
    QString text = className + QStringLiteral(": ") + message;
    if (!AExtraLogging.isEmpty())
        text += QStringLiteral("\r\n") + AExtraLogging;
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, QStringLiteral("TMadExceptDebugHandler.InvokeSilently"), text, QString(), {},
                 TParamPrintStyle::ppsBasic);
    else
        ProcessLogError(QStringLiteral("TMadExceptDebugHandler.InvokeSilently ") + text, QString(), {},
                        TParamPrintStyle::ppsBasic);
}
