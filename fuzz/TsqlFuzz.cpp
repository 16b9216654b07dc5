// The T-SQL tokenizer, the translation into the embedded library's SQL with the translation
// tests' catalogue, the text of the translation and the splitting of scripts at GO lines.
#include "FuzzSupport.h"
#include "Platform/database/TsqlLexer.h"
#include "Platform/database/TsqlTranslator.h"
#include "tests/Platform/database/TsqlTestCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = TFuzzInput(data, size).Text();
    Refusable([&] { TsqlTokenize(sql, QStringLiteral("Fuzz.Tag")); });
    Refusable([&] { TsqlSplitScript(sql); });
    Refusable([&] {
        TTsqlTestCatalog catalog;
        TsqlBatchText(*TsqlTranslate(sql, &catalog));
    });
    return 0;
}
