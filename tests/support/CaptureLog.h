#pragma once
// A process-wide log for tests: keeps the parameter entries posted to it, and installs
// itself as the process log for the life of a scope.
#include "Units/foundation/FileLog.h"
#include "Platform/rtl/StringList.h"
#include "Units/foundation/ProcessLog.h"

#include <QStringList>
#include <memory>
#include <vector>

class TCaptureLog : public TLogBase {
public:
    // Whether an entry's text contains AText.
    bool Contains(const QString& AText) const
    {
        for (const TEntry& e : Entries)
            if (e.Text.contains(AText))
                return true;
        return false;
    }

    struct TEntry {
        TLogEntryType Type;
        QString Text;
        QStringList Names;
        QStringList Values;
    };
    std::vector<TEntry> Entries;

    int32_t GetUserNumber() const override { return 0; }
    void SetUserNumber(int32_t) override {}
    QString GetFilePath() const override { return QString(); }
    void SetFilePath(const QString&) override {}
    void DeleteOldLogFiles(int32_t) override {}
    void LogBinder(TLogEntryType, int, std::unique_ptr<TLogMessage>, const QString&) override {}

protected:
    void PostEntry(TLogEntryType AEntryType, int, std::unique_ptr<TLogMessage> AEntry) override
    {
        TEntry e{AEntryType, {}, {}, {}};
        if (auto* lines = dynamic_cast<TStringListLog*>(AEntry.get()))
            e.Text = lines->StringList->Text();
        if (auto* p = dynamic_cast<TParameterList*>(AEntry.get())) {
            e.Text = p->Text;
            e.Names = p->ParamNameArray;
            for (const TLogValue& v : p->ConstArray)
                e.Values << v.ValueText();
        }
        Entries.push_back(std::move(e));
    }
};

class TLogScope {
public:
    TLogScope() : FPrevious(SetProcessLog(&Log)) {}
    ~TLogScope() { SetProcessLog(FPrevious); }
    TLogScope(const TLogScope&) = delete;
    TLogScope& operator=(const TLogScope&) = delete;
    TCaptureLog Log;

private:
    TAbstractLogBase* FPrevious;
};
