// The T-SQL tokenizer, the translation into the embedded library's SQL with declared column
// types, the text of the translation and the splitting of scripts at GO lines.
#include "FuzzSupport.h"
#include "Platform/database/TsqlLexer.h"
#include "Platform/database/TsqlTranslator.h"

namespace {

// Declared types of T(Name VARCHAR, Num INT, Stamp DATETIME, Amount MONEY), so that typed paths run.
class TCatalog : public ITsqlCatalog {
public:
    QString ColumnType(const QString& table, const QString& column) override
    {
        if (table.compare(u"T", Qt::CaseInsensitive) != 0)
            return {};
        const QString c = column.toLower();
        return c == u"name"     ? QStringLiteral("VARCHAR(30)")
               : c == u"num"    ? QStringLiteral("INT")
               : c == u"stamp"  ? QStringLiteral("DATETIME")
               : c == u"amount" ? QStringLiteral("MONEY")
                                : QString();
    }
};

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = TFuzzInput(data, size).Text();
    Refusable([&] { TsqlTokenize(sql, QStringLiteral("Fuzz.Tag")); });
    Refusable([&] { TsqlSplitScript(sql); });
    Refusable([&] {
        TCatalog catalog;
        TsqlBatchText(*TsqlTranslate(sql, &catalog));
    });
    return 0;
}
