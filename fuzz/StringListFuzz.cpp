// String-list texts: each input is read as lines, as comma text and as delimited text with
// the delimiter, quote and options its first bytes pick, then written back and looked up
// by name and in a sorted copy. Delimited text that a list writes must read back as the
// same items (a character 0 ends such a text by design, so items holding one are left out).
#include "FuzzSupport.h"
#include "Platform/rtl/StringList.h"

#include <cstdlib>

namespace {

bool Blank(QChar c)
{
    return c.unicode() <= 32;
}

// Writing and reading back gives the same items.
void ExpectRoundTrip(const TStringList& list)
{
    for (const QString& s : list)
        if (s.contains(QChar(0)))
            return;
    TStringList back;
    back.SetDelimiter(list.Delimiter());
    back.SetQuoteChar(list.QuoteChar());
    back.SetStrictDelimiter(list.StrictDelimiter());
    back.SetDelimitedText(list.DelimitedText());
    if (!back.Equals(list))
        std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput input(data, size);
    const uint8_t flags = input.Byte();
    const QChar delimiter = QChar(input.Byte() & 0x7F);
    const QChar quote = QChar(input.Byte() & 0x7F);
    const QString text = input.Text();

    TStringList list;
    list.SetText(text);
    list.Text();
    list.SetCommaText(text);
    list.CommaText();
    ExpectRoundTrip(list);
    list.SetStrictDelimiter(flags & 1);
    const bool sane = !Blank(delimiter) && !Blank(quote) && delimiter != quote;
    if (sane) {
        list.SetDelimiter(delimiter);
        list.SetQuoteChar(quote);
    }
    list.SetDelimitedText(text);
    if (sane)
        ExpectRoundTrip(list);
    for (int i = 0; i < list.Count(); ++i) {
        list.Values(list.Names(i));
        list.ValueFromIndex(i);
    }
    TStringList sorted;
    sorted.SetCaseSensitive(flags & 2);
    sorted.SetDuplicates(TDuplicates((flags >> 2) % 3));
    sorted.SetSorted(true);
    Refusable([&] {
        for (const QString& s : list)
            sorted.Add(s);
    });
    int index = 0;
    for (const QString& s : list)
        sorted.Find(s, index);
    sorted.IndexOfName(text);
    return 0;
}
