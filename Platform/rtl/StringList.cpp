#include "Platform/rtl/StringList.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Keeps a list in update state for a scope, also when an exception leaves it.
class TUpdateScope {
public:
    explicit TUpdateScope(TStrings& list) : FList(list) { FList.BeginUpdate(); }
    ~TUpdateScope() { FList.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TStrings& FList;
};

QString QuoteItem(const QString& s, QChar quote)
{
    QString result;
    result.reserve(s.size() + 2);
    result += quote;
    for (QChar c : s) {
        result += c;
        if (c == quote)
            result += quote;
    }
    result += quote;
    return result;
}

bool IsBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

[[noreturn]] void SortedListError()
{
    throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
}

} // namespace

// ---------------------------------------------------------------------------------------
// TStrings

void TStrings::ListIndexError(int index)
{
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int TStrings::AddObject(const QString& s, TObject* object)
{
    const int index = Count();
    InsertObject(index, s, object);
    return index;
}

void TStrings::Put(int index, const QString& s)
{
    TUpdateScope update(*this);
    TObject* object = GetObject(index);
    PutObject(index, nullptr);
    Delete(index);
    InsertObject(index, s, object);
}

void TStrings::Exchange(int index1, int index2)
{
    TUpdateScope update(*this);
    const QString s1 = Get(index1);
    TObject* o1 = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s1);
    PutObject(index2, o1);
}

void TStrings::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    TUpdateScope update(*this);
    const QString s = Get(curIndex);
    TObject* object = GetObject(curIndex);
    PutObject(curIndex, nullptr);
    Delete(curIndex);
    InsertObject(newIndex, s, object);
}

void TStrings::AddStrings(const TStrings& strings)
{
    TUpdateScope update(*this);
    const int n = strings.Count();   // fixed first: the list may be this one
    for (int i = 0; i < n; ++i)
        AddObject(strings.Get(i), strings.GetObject(i));
}

void TStrings::Assign(const TStrings& source)
{
    if (&source == this)
        return;
    TUpdateScope update(*this);
    Clear();
    FDelimiter = source.FDelimiter;
    FQuoteChar = source.FQuoteChar;
    FNameValueSeparator = source.FNameValueSeparator;
    FStrictDelimiter = source.FStrictDelimiter;
    FLineBreak = source.FLineBreak;
    AddStrings(source);
}

bool TStrings::Equals(const TStrings& other) const
{
    const int n = Count();
    if (n != other.Count())
        return false;
    for (int i = 0; i < n; ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

int TStrings::CompareStrings(const QString& a, const QString& b) const
{
    return AnsiCompareText(a, b);
}

int TStrings::IndexOf(const QString& s) const
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (CompareStrings(Get(i), s) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

int TStrings::IndexOfName(const QString& name) const
{
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const QString s = Get(i);
        const qsizetype p = s.indexOf(FNameValueSeparator);
        if (p >= 0 && CompareStrings(s.left(p), name) == 0)
            return i;
    }
    return -1;
}

QString TStrings::Names(int index) const
{
    const QString s = Get(index);
    const qsizetype p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString TStrings::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

void TStrings::SetValues(const QString& name, const QString& value)
{
    const int i = IndexOfName(name);
    if (!value.isEmpty()) {
        // A new entry is added whole, so that a sorted list takes it at its place.
        if (i < 0)
            Add(name + FNameValueSeparator + value);
        else
            Put(i, name + FNameValueSeparator + value);
    } else if (i >= 0) {
        Delete(i);
    }
}

QString TStrings::ValueFromIndex(int index) const
{
    if (index < 0)
        return QString();
    const QString s = Get(index);
    const qsizetype p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.mid(p + 1) : QString();
}

void TStrings::SetValueFromIndex(int index, const QString& value)
{
    if (!value.isEmpty()) {
        if (index < 0)
            Add(FNameValueSeparator + value);
        else
            Put(index, Names(index) + FNameValueSeparator + value);
    } else if (index >= 0) {
        Delete(index);
    }
}

QString TStrings::DelimitedText() const
{
    const int n = Count();
    if (n == 1 && Get(0).isEmpty())
        return QString(2, FQuoteChar);
    QString result;
    for (int i = 0; i < n; ++i) {
        const QString s = Get(i);
        const bool quote = std::any_of(s.begin(), s.end(), [this](QChar c) {
            return c == FQuoteChar || c == FDelimiter || (!FStrictDelimiter && IsBlank(c));
        });
        if (i > 0)
            result += FDelimiter;
        result += quote ? QuoteItem(s, FQuoteChar) : s;
    }
    return result;
}

void TStrings::SetDelimitedText(const QString& text)
{
    TUpdateScope update(*this);
    Clear();
    const qsizetype n = text.size();
    // A character 0 ends the text, as the end does.
    auto at = [&](qsizetype i) { return i < n ? text.at(i) : QChar(); };
    qsizetype p = 0;
    if (!FStrictDelimiter)
        while (IsBlank(at(p)))
            ++p;
    while (!at(p).isNull()) {
        QString s;
        if (at(p) == FQuoteChar) {
            ++p;
            while (!at(p).isNull()) {
                if (at(p) == FQuoteChar) {
                    ++p;
                    if (at(p) != FQuoteChar)
                        break;
                }
                s += at(p);
                ++p;
            }
        } else {
            const qsizetype start = p;
            while (!at(p).isNull() && at(p) != FDelimiter && (FStrictDelimiter || at(p).unicode() > 32))
                ++p;
            s = text.mid(start, p - start);
        }
        Add(s);
        if (!FStrictDelimiter)
            while (IsBlank(at(p)))
                ++p;
        if (at(p) == FDelimiter) {
            if (at(p + 1).isNull())
                Add(QString());   // a trailing delimiter ends with an empty item
            do
                ++p;
            while (!FStrictDelimiter && IsBlank(at(p)));
        }
    }
}

QString TStrings::CommaText() const
{
    auto& self = const_cast<TStrings&>(*this);
    const QChar oldDelimiter = FDelimiter;
    const QChar oldQuote = FQuoteChar;
    const bool oldStrict = FStrictDelimiter;
    self.FDelimiter = QLatin1Char(',');
    self.FQuoteChar = QLatin1Char('"');
    self.FStrictDelimiter = false;
    QString result;
    try {
        result = DelimitedText();
    } catch (...) {
        self.FDelimiter = oldDelimiter;
        self.FQuoteChar = oldQuote;
        self.FStrictDelimiter = oldStrict;
        throw;
    }
    self.FDelimiter = oldDelimiter;
    self.FQuoteChar = oldQuote;
    self.FStrictDelimiter = oldStrict;
    return result;
}

void TStrings::SetCommaText(const QString& text)
{
    const QChar oldDelimiter = FDelimiter;
    const QChar oldQuote = FQuoteChar;
    const bool oldStrict = FStrictDelimiter;
    FDelimiter = QLatin1Char(',');
    FQuoteChar = QLatin1Char('"');
    FStrictDelimiter = false;
    try {
        SetDelimitedText(text);
    } catch (...) {
        FDelimiter = oldDelimiter;
        FQuoteChar = oldQuote;
        FStrictDelimiter = oldStrict;
        throw;
    }
    FDelimiter = oldDelimiter;
    FQuoteChar = oldQuote;
    FStrictDelimiter = oldStrict;
}

QString TStrings::Text() const
{
    const int n = Count();
    QString result;
    for (int i = 0; i < n; ++i) {
        result += Get(i);
        result += FLineBreak;
    }
    return result;
}

void TStrings::SetText(const QString& text)
{
    TUpdateScope update(*this);
    Clear();
    const qsizetype n = text.size();
    auto at = [&](qsizetype i) { return i < n ? text.at(i).unicode() : char16_t(0); };
    qsizetype p = 0;
    while (at(p) != 0) {
        const qsizetype start = p;
        while (at(p) != 0 && at(p) != u'\r' && at(p) != u'\n')
            ++p;
        Add(text.mid(start, p - start));
        if (at(p) == u'\r')
            ++p;
        if (at(p) == u'\n')
            ++p;
    }
}

void TStrings::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const auto encoding = QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    SetText(decoder.decode(data));
}

void TStrings::SaveToFile(const QString& fileName) const
{
    QSaveFile file(fileName);
    const QByteArray data = Text().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

void TStrings::BeginUpdate()
{
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    --FUpdateCount;
    if (FUpdateCount == 0)
        SetUpdateState(false);
}

// ---------------------------------------------------------------------------------------
// TStringList

TStringList::~TStringList()
{
    OnChange = nullptr;
    if (FOwnsObjects)
        for (const TStringItem& item : FList)
            delete item.FObject;
}

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= FList.size())
        ListIndexError(index);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::SetUpdateState(bool updating)
{
    if (!updating)
        Changed();
}

QString TStringList::Get(int index) const
{
    CheckIndex(index);
    return FList.at(index).FString;
}

void TStringList::Put(int index, const QString& s)
{
    if (FSorted)
        SortedListError();
    CheckIndex(index);
    FList[index].FString = s;
    Changed();
}

TObject* TStringList::GetObject(int index) const
{
    CheckIndex(index);
    return FList.at(index).FObject;
}

void TStringList::PutObject(int index, TObject* object)
{
    CheckIndex(index);
    FList[index].FObject = object;
    Changed();
}

int TStringList::CompareStrings(const QString& a, const QString& b) const
{
    return FCaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::InsertItem(int index, const QString& s, TObject* object)
{
    FList.insert(index, TStringItem{s, object});
    Changed();
}

int TStringList::AddObject(const QString& s, TObject* object)
{
    int index = Count();
    if (FSorted && Find(s, index)) {
        switch (FDuplicates) {
        case TDuplicates::dupIgnore:
            return index;
        case TDuplicates::dupError:
            throw EStringListError(QStringLiteral("String list does not allow duplicates"));
        case TDuplicates::dupAccept:
            break;
        }
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::InsertObject(int index, const QString& s, TObject* object)
{
    if (FSorted)
        SortedListError();
    if (index < 0 || index > FList.size())
        ListIndexError(index);
    InsertItem(index, s, object);
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    TObject* object = FList.at(index).FObject;
    FList.removeAt(index);
    if (FOwnsObjects)
        delete object;
    Changed();
}

void TStringList::Clear()
{
    if (FList.isEmpty())
        return;
    QList<TStringItem> old;
    old.swap(FList);
    if (FOwnsObjects)
        for (const TStringItem& item : old)
            delete item.FObject;
    Changed();
}

void TStringList::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    FList.swapItemsAt(index1, index2);
    Changed();
}

void TStringList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    // Checked before anything moves, so that a refused move loses no item.
    if (FSorted)
        SortedListError();
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    FList.move(curIndex, newIndex);
    Changed();
}

void TStringList::Assign(const TStrings& source)
{
    if (&source == this)
        return;
    const auto* list = dynamic_cast<const TStringList*>(&source);
    if (!list) {
        TStrings::Assign(source);
        return;
    }
    // An exact copy: the items as they are, then the source's order settings.
    TUpdateScope update(*this);
    FSorted = false;
    TStrings::Assign(source);
    FCaseSensitive = list->FCaseSensitive;
    FDuplicates = list->FDuplicates;
    FSorted = list->FSorted;
}

bool TStringList::Find(const QString& s, int& index) const
{
    if (!FSorted) {
        const int n = Count();
        for (int i = 0; i < n; ++i)
            if (CompareStrings(FList.at(i).FString, s) == 0) {
                index = i;
                return true;
            }
        index = n;
        return false;
    }
    bool found = false;
    int l = 0;
    int h = Count() - 1;
    while (l <= h) {
        const int i = (l + h) / 2;
        const int c = CompareStrings(FList.at(i).FString, s);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                // With duplicates accepted the search goes on to the first equal item.
                if (FDuplicates != TDuplicates::dupAccept)
                    l = i;
            }
        }
    }
    index = l;
    return found;
}

int TStringList::IndexOf(const QString& s) const
{
    if (!FSorted) {
        const int n = Count();
        for (int i = 0; i < n; ++i)
            if (CompareStrings(FList.at(i).FString, s) == 0)
                return i;
        return -1;
    }
    int index = -1;
    return Find(s, index) ? index : -1;
}

void TStringList::Sort()
{
    CustomSort([](TStringList& list, int a, int b) {
        return list.CompareStrings(list.FList.at(a).FString, list.FList.at(b).FString);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& compare)
{
    if (FSorted || FList.size() < 2)
        return;
    // Sort a permutation while the list stays untouched, so that the comparison may
    // read the items by their index.
    std::vector<int> order(FList.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    QList<TStringItem> sorted;
    sorted.reserve(FList.size());
    for (int i : order)
        sorted.append(FList.at(i));
    FList.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool value)
{
    if (FSorted == value)
        return;
    if (value)
        Sort();
    FSorted = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (FCaseSensitive == value)
        return;
    FCaseSensitive = value;
    if (FSorted) {
        FSorted = false;
        SetSorted(true);
    }
}
