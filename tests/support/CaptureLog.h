#pragma once
// A log for tests: keeps every entry posted to it, without a writer. TLogScope installs
// one as the process log for the life of a scope.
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
        int Kind;            // the message kind (lmk…)
        QString Text;        // a text entry's lines, or a parameter entry's text
        int LineCount;       // the lines of a text entry
        QStringList Names;   // a parameter entry's names and values
        QStringList Values;
        QString Method;      // the innermost method the entry was logged in
    };
    std::vector<TEntry> Entries;

    QString LastText() const { return Entries.empty() ? QString() : Entries.back().Text; }

    int32_t GetUserNumber() const override { return 0; }
    void SetUserNumber(int32_t) override {}
    QString GetFilePath() const override { return QString(); }
    void SetFilePath(const QString&) override {}
    void DeleteOldLogFiles(int32_t) override {}
    void LogBinder(TLogEntryType, int, std::unique_ptr<TLogMessage>, const QString&) override {}

protected:
    void PostEntry(TLogEntryType AEntryType, int AMessageKind, std::unique_ptr<TLogMessage> AEntry) override
    {
        TEntry e{AEntryType, AMessageKind, {}, 0, {}, {}, MethodCurrent()};
        if (auto* lines = dynamic_cast<TStringListLog*>(AEntry.get())) {
            e.Text = lines->StringList->Text();
            e.LineCount = lines->StringList->Count();
        }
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
