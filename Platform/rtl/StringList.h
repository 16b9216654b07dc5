#pragma once
// The platform's string lists: ordered texts, each with one attached object reference
// (callers also keep small integers there), name=value access, comma and delimited
// text, and the whole list as lines of text.
#include "Platform/rtl/Object.h"

#include <QChar>
#include <QList>
#include <QString>
#include <functional>
#include <iterator>

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// Abstract base: the storage primitives are virtual, everything else is built on them.
class TStrings : public TObject {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    ~TStrings() override = default;

    virtual int Count() const = 0;
    QString Strings(int index) const { return Get(index); }
    void SetStrings(int index, const QString& s) { Put(index, s); }
    QString operator[](int index) const { return Get(index); }
    TObject* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, TObject* object) { PutObject(index, object); }

    int Add(const QString& s) { return AddObject(s, nullptr); }
    virtual int AddObject(const QString& s, TObject* object);
    void Insert(int index, const QString& s) { InsertObject(index, s, nullptr); }
    virtual void InsertObject(int index, const QString& s, TObject* object) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int index1, int index2);
    virtual void Move(int curIndex, int newIndex);
    // Adds every item of the other list with its object.
    virtual void AddStrings(const TStrings& strings);
    // Replaces the items by those of the other list and takes over its delimiters,
    // quote character, name-value separator and line break.
    virtual void Assign(const TStrings& source);
    // Same count and the same texts, with case; objects are not compared.
    bool Equals(const TStrings& other) const;

    virtual int IndexOf(const QString& s) const;
    int IndexOfObject(const TObject* object) const;
    int IndexOfName(const QString& name) const;

    // Name-value access: "name" NameValueSeparator "value". Names(i) and ValueFromIndex(i)
    // are "" for an item without separator; setting an empty value deletes the item.
    QString Names(int index) const;
    QString Values(const QString& name) const;
    void SetValues(const QString& name, const QString& value);
    QString ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, const QString& value);

    // CommaText is DelimitedText with ',' and '"' and without StrictDelimiter.
    QString CommaText() const;
    void SetCommaText(const QString& text);
    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);
    // Every item followed by LineBreak; reading splits at CR LF, LF and CR.
    QString Text() const;
    void SetText(const QString& text);

    // UTF-8 files; a byte-order mark is honoured on reading, none is written.
    // Saving replaces the file whole. Raise EFOpenError / EFCreateError.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar c) { FDelimiter = c; }
    QChar QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(QChar c) { FQuoteChar = c; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool v) { FStrictDelimiter = v; }
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar c) { FNameValueSeparator = c; }
    const QString& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const QString& s) { FLineBreak = s; }

    // Nested updates: the list reports one change when the outermost update ends.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Iteration over the texts.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QString;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = QString;
        const_iterator(const TStrings* list, int index) : FList(list), FIndex(index) {}
        QString operator*() const { return FList->Get(FIndex); }
        const_iterator& operator++() { ++FIndex; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++FIndex; return old; }
        bool operator==(const const_iterator& o) const { return FIndex == o.FIndex && FList == o.FList; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }
    private:
        const TStrings* FList;
        int FIndex;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, Count()); }

protected:
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& s);
    virtual TObject* GetObject(int index) const = 0;
    virtual void PutObject(int index, TObject* object) = 0;
    // Compares two texts as IndexOf and IndexOfName do: without regard to case here.
    virtual int CompareStrings(const QString& a, const QString& b) const;
    // Called with True when the first BeginUpdate starts and with False when the
    // last EndUpdate finishes.
    virtual void SetUpdateState(bool updating) {}
    [[noreturn]] static void ListIndexError(int index);

private:
    QChar FDelimiter = QLatin1Char(',');
    QChar FQuoteChar = QLatin1Char('"');
    QChar FNameValueSeparator = QLatin1Char('=');
    bool FStrictDelimiter = false;
    QString FLineBreak = QStringLiteral("\n");
    int FUpdateCount = 0;
};

class TStringList;
// Returns <0, 0 or >0 for the items at index1 and index2 of the list.
using TStringListSortCompare = std::function<int(TStringList& list, int index1, int index2)>;

class TStringList : public TStrings {
public:
    TStringList() = default;
    explicit TStringList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}
    ~TStringList() override;

    int Count() const override { return int(FList.size()); }
    int AddObject(const QString& s, TObject* object) override;
    void InsertObject(int index, const QString& s, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    void Move(int curIndex, int newIndex) override;
    // Also takes over CaseSensitive, Sorted and Duplicates from another TStringList.
    void Assign(const TStrings& source) override;
    int IndexOf(const QString& s) const override;

    // Binary search on a sorted list: True when found; index is the position of the
    // match or where s would be inserted. On an unsorted list it searches linearly
    // (index is Count() when not found).
    bool Find(const QString& s, int& index) const;
    // Sorting keeps equal items in their order. Both do nothing while Sorted is set.
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }
    // Without: AnsiCompareText; with: AnsiCompareStr.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    // Owned objects are deleted when their item is deleted or the list cleared or freed.
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool value) { FOwnsObjects = value; }

    std::function<void(TObject* sender)> OnChange;

protected:
    QString Get(int index) const override;
    void Put(int index, const QString& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    int CompareStrings(const QString& a, const QString& b) const override;
    void SetUpdateState(bool updating) override;
    virtual void Changed();

private:
    struct TStringItem {
        QString FString;
        TObject* FObject = nullptr;
    };
    void CheckIndex(int index) const;
    void InsertItem(int index, const QString& s, TObject* object);

    QList<TStringItem> FList;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
};
