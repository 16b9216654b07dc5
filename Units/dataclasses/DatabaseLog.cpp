#include "Units/dataclasses/DatabaseLog.h"

#include "Platform/os/Paths.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/DbLogWriter.h"
#include "Units/foundation/ProcessLog.h"

#include <QFileInfo>
#include <cstdio>
#include <mutex>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Every line followed by CR LF, whatever breaks the text had.
QString CRLFLines(const QString& AText)
{
    TStringList lines;
    lines.SetText(AText);
    QString result;
    for (int i = 0; i < lines.Count(); ++i)
        result += lines.Strings(i) + CRLF;
    return result;
}

QString CRLFLines(const TStrings& ALines)
{
    QString result;
    for (int i = 0; i < ALines.Count(); ++i)
        result += ALines.Strings(i) + CRLF;
    return result;
}

// "TFoo.Bar" gives class TFoo and procedure Bar, "Bar" the procedure alone; further parts
// are dropped.
void SplitMethodName(const QString& AMethodName, QString& AClassName, QString& AProcedureName)
{
    AClassName.clear();
    AProcedureName.clear();
    if (AMethodName.isEmpty())
        return;
    const QStringList parts = AMethodName.split(QLatin1Char('.'));
    if (parts.size() == 1) {
        AProcedureName = parts.at(0);
        return;
    }
    AClassName = parts.at(0);
    AProcedureName = parts.at(1);
}

QString ProgramName()
{
    return QFileInfo(os::ExecutablePath()).completeBaseName();
}

}   // namespace

// The file log that takes the rows the database refused; made on the first refusal.
struct TDatabaseLog::TFallback {
    explicit TFallback(const QString& AGuid) : Guid(AGuid) {}

    void Keep(const TVelkadoExecuterLogFieldsRec& ARow, const QString& AError)
    {
        std::lock_guard guard(Lock);
        if (!Log) {
            Log = std::make_unique<TLog>(Guid, ARow.UserIDNumber, TFileNameFormat{TFileNameSetting::fnsDate}, QString(),
                                         true, true, QString());
            Log->Add(TLogEntryType::letError, QStringLiteral("TDatabaseLog.Write"),
                     QStringLiteral("The database log cannot write its rows (%1); they follow here.").arg(AError));
        }
        const QString method = ARow.ClassName.isEmpty() ? ARow.ProcedureName
                                                          : ARow.ClassName + QLatin1Char('.') + ARow.ProcedureName;
        Log->Add(ARow.LogType, method, ARow.LogText);
    }

    bool Flush()
    {
        std::lock_guard guard(Lock);
        return !Log || Log->Flush();
    }

    QString Folder()
    {
        std::lock_guard guard(Lock);
        return Log ? Log->FilePath() : QString();
    }

    std::mutex Lock;
    const QString Guid;
    std::unique_ptr<TLog> Log;
};

TDatabaseLog::TDatabaseLog(const QString& AGuid, int32_t AUserNumber)
    : FUserNumber(AUserNumber),
      FGuid(AGuid),
      FModuleName(ProgramName()),
      FFallback(std::make_shared<TFallback>(AGuid))
{
}

TDatabaseLog::~TDatabaseLog()
{
    ReleaseProcessLog(this);
}

void TDatabaseLog::Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString)
{
    QString className;
    QString procedureName;
    SplitMethodName(AMethodName, className, procedureName);
    Write(AEntryType, className, procedureName, AString, FUserNumber.load(), FGuid);
}

void TDatabaseLog::Add(TLogEntryType AEntryType, const QString& AString)
{
    Add(AEntryType, QString(), AString);
}

void TDatabaseLog::Add(TLogEntryType AEntryType, const TStrings& AStringList)
{
    Add(AEntryType, QString(), CRLFLines(AStringList));
}

void TDatabaseLog::Add(TLogEntryType AEntryType, const QString& AMethodName, const TStrings& AStringList)
{
    Add(AEntryType, AMethodName, CRLFLines(AStringList));
}

void TDatabaseLog::Add(TLogEntryType AEntryType, const QString& AString, const QString& AParamNames,
                       const TConstArray& AConstArray, TParamPrintStyle AStyle)
{
    Add(AEntryType, QString(), AString, AParamNames, AConstArray, AStyle);
}

void TDatabaseLog::Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString,
                       const QString& AParamNames, const TConstArray& AConstArray, TParamPrintStyle AStyle)
{
    try {
        TParameterList entry;
        entry.ParamNameArray = SplitParamNames(AParamNames);
        entry.ConstArray = AConstArray;
        entry.Style = AStyle;
        // As in the file log, a mismatch of names and values writes nothing.
        if (entry.ParamNameArray.size() != entry.ConstArray.size())
            return;
        const std::unique_ptr<TStringList> rendered = entry.ParseConstArray();
        const QString text = AString + (AStyle == TParamPrintStyle::ppsBasic ? QString() : CRLF) + rendered->Text();
        Add(AEntryType, AMethodName,
            CRLFLines(TParser::ParsePost(AEntryType, text, AMethodName, FUserNumber.load(), QString())));
    } catch (const std::exception& e) {
        Add(AEntryType, AMethodName, AString + CRLF + ExceptionMessage(e));
    }
}

void TDatabaseLog::LogBinder(TLogEntryType AEntryType, int AMessageType, std::unique_ptr<TLogMessage> AAddress,
                             const QString& AMethodStack)
{
    if (!AAddress)
        return;
    try {
        QString text;
        if (AMessageType == lmkStringList) {
            auto* entry = dynamic_cast<TStringListLog*>(AAddress.get());
            if (!entry)
                return;
            text = CRLFLines(*entry->StringList);
        } else if (AMessageType == lmkParameterList) {
            auto* entry = dynamic_cast<TParameterList*>(AAddress.get());
            if (!entry)
                return;
            text = CRLFLines(*entry->ParseConstArray());
        } else {
            return;
        }
        QString className;
        QString procedureName;
        SplitMethodName(AAddress->MethodName, className, procedureName);
        if (className.isEmpty() || procedureName.isEmpty()) {
            // The innermost name of the stack text "\"TFoo.Bar\";\"...\"".
            QString first = AMethodStack.section(QLatin1Char(';'), 0, 0);
            if (first.size() >= 2 && first.startsWith(QLatin1Char('"')) && first.endsWith(QLatin1Char('"')))
                first = first.mid(1, first.size() - 2);
            QString stackClass;
            QString stackProcedure;
            SplitMethodName(first, stackClass, stackProcedure);
            if (className.isEmpty())
                className = stackClass;
            if (procedureName.isEmpty())
                procedureName = stackProcedure;
        }
        const int32_t user = AAddress->UserNumber >= 1 ? AAddress->UserNumber : FUserNumber.load();
        const QString guid = AAddress->GUID.isEmpty() ? FGuid : AAddress->GUID;
        Write(AEntryType, className, procedureName, text, user, guid);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "TDatabaseLog.LogBinder: %s\n", e.what());
    }
}

bool TDatabaseLog::Flush(int ATimeoutMs)
{
    const bool written = TDbLogWriter::Shared().Flush(ATimeoutMs);
    return FFallback->Flush() && written;
}

QString TDatabaseLog::FallbackFolder() const
{
    return FFallback->Folder();
}

void TDatabaseLog::Write(TLogEntryType AEntryType, const QString& AClassName, const QString& AProcedureName,
                         const QString& AText, int32_t AUserNumber, const QString& AGuid)
{
    TVelkadoExecuterLogFieldsRec row;
    row.Clear();
    row.LogType = AEntryType;
    row.ClassName = AClassName;
    row.ProcedureName = AProcedureName;
    row.UserIDNumber = AUserNumber;
    row.LogText = AText;
    row.ModuleName = FModuleName;
    row.Guid = AGuid;
    const std::shared_ptr<TFallback> fallback = FFallback;
    try {
        TDbLogWriter::Shared().Post(
            StateName(),
            [row](TDbState* AState) {
                if (!TVelkadoExecuterLogFX::WriteToLog(AState, row))
                    throw Exception(QStringLiteral("The executer log took no row"));
            },
            [row, fallback](bool AWritten, const QString& AError) {
                if (!AWritten)
                    fallback->Keep(row, AError);
            });
    } catch (const std::exception& e) {
        fallback->Keep(row, ExceptionMessage(e));
    }
}
