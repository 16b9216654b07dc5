// The in-memory client dataset: fields, navigation, editing, filters, indexes, searching,
// clones and the change log with its provider.
#include "DataSetTestSupport.h"
#include "tests/support/ScopedFormatSettings.h"
#include "tests/support/TestFormatSettings.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Rows of a small room list: number, name, type, sub-room, printer, output, date.
struct TRoomRow {
    int Number;
    const char* Name;
    int RoomType;
    int SubRoom;
    int Printer;
    int Output;
    int DateStamp;
};

const TRoomRow kRooms[] = {
    {1, "Alpha", 5, 0, 4, 10, 45000},
    {2, "beta", 5, 2, 9, 11, 45001},
    {3, "Gamma", 3, 1, 4, 12, 45000},
    {4, "delta", 5, 0, 9, 10, 45000},
    {5, "Epsilon", 2, 3, 7, 11, 45002},
};

void MakeRooms(TClientDataSet& ds)
{
    ds.FieldDefs().Add(S("Number"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("Name"), TFieldType::ftString, 10);
    ds.FieldDefs().Add(S("RoomTypeNumber"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("SubRoomNumber"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("PrinterTypeNumber"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("OutputDevice"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("DateStamp"), TFieldType::ftDateTime);
    ds.CreateDataSet();
    for (const TRoomRow& r : kRooms)
        ds.AppendRecord({r.Number, S(r.Name), r.RoomType, r.SubRoom, r.Printer, r.Output, TDateTime(r.DateStamp)});
    ds.MergeChangeLog();
    ds.First();
}

QList<int> Numbers(TDataSet& ds, const char* field = "Number")
{
    QList<int> out;
    ds.First();
    while (!ds.Eof()) {
        out << ds.FieldByName(S(field))->AsInteger();
        ds.Next();
    }
    return out;
}

TEST(ClientDataSetFields, ValuesConvertAndStringsAreCut)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(S("Code"), TFieldType::ftString, 5);
    ds.FieldDefs().Add(S("Amount"), TFieldType::ftCurrency);
    ds.FieldDefs().Add(S("Count"), TFieldType::ftSmallint);
    ds.FieldDefs().Add(S("Flag"), TFieldType::ftBoolean);
    ds.FieldDefs().Add(S("Day"), TFieldType::ftDate);
    ds.FieldDefs().Add(S("Big"), TFieldType::ftLargeint);
    ds.FieldDefs().Add(S("Price"), TFieldType::ftBCD);
    ds.FieldDefs().Add(S("Note"), TFieldType::ftMemo);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(S("code"))->SetAsString(S("ABCDEFG"));
    ds.FieldByName(S("AMOUNT"))->SetAsFloat(12.34567);
    ds.FieldByName(S("Count"))->SetAsString(S("42"));
    ds.FieldByName(S("Flag"))->SetAsBoolean(true);
    ds.FieldByName(S("Day"))->SetAsDateTime(EncodeDate(2024, 3, 1));
    ds.FieldByName(S("Big"))->SetAsLargeInt(int64_t(1) << 40);
    ds.FieldByName(S("Price"))->SetAsCurrency(Currency::FromRaw(15005));
    ds.FieldByName(S("Note"))->SetAsString(S("a long memo text that is not cut"));
    ds.Post();

    EXPECT_EQ(ds.FieldByName(S("Code"))->AsString(), S("ABCDE"));
    EXPECT_EQ(ds.FieldByName(S("Amount"))->AsCurrency(), Currency::FromRaw(123457));
    EXPECT_EQ(ds.FieldByName(S("Count"))->AsInteger(), 42);
    EXPECT_DOUBLE_EQ(ds.FieldByName(S("Count"))->AsFloat(), 42.0);
    EXPECT_TRUE(ds.FieldByName(S("Flag"))->AsBoolean());
    EXPECT_EQ(ds.FieldByName(S("Flag"))->AsString(), S("True"));
    EXPECT_EQ(ds.FieldByName(S("Day"))->AsDateTime().Value(), EncodeDate(2024, 3, 1).Value());
    EXPECT_EQ(ds.FieldByName(S("Big"))->AsLargeInt(), int64_t(1) << 40);
    EXPECT_EQ(ds.FieldByName(S("Price"))->AsCurrency(), Currency::FromRaw(15005));
    EXPECT_EQ(ds.FieldByName(S("Note"))->AsString().size(), 32);
    EXPECT_EQ(ds.FieldValues(S("Count")).AsInteger(), 42);

    ds.Edit();
    ds.FieldByName(S("Count"))->Clear();
    ds.FieldByName(S("Day"))->SetAsString(QString());
    ds.Post();
    EXPECT_TRUE(ds.FieldByName(S("Count"))->IsNull());
    EXPECT_EQ(ds.FieldByName(S("Count"))->AsInteger(), 0);
    EXPECT_EQ(ds.FieldByName(S("Count"))->AsString(), QString());
    EXPECT_TRUE(ds.FieldByName(S("Day"))->AsVariant().IsNull());
    EXPECT_EQ(ds.FindField(S("Missing")), nullptr);
    EXPECT_THROW(ds.FieldByName(S("Missing")), EDataSetError);
    ds.Edit();
    EXPECT_THROW(ds.FieldByName(S("Count"))->SetAsString(S("12abc")), EConvertError);
    ds.Cancel();
}

TEST(ClientDataSetFields, DisplayFormatAndCurrencyFlag)
{
    const TScopedFormatSettings settings(DanishLikeSettings());
    TClientDataSet ds;
    ds.FieldDefs().Add(S("Rate"), TFieldType::ftFloat);
    ds.FieldDefs().Add(S("Money"), TFieldType::ftCurrency);
    ds.FieldDefs().Add(S("When"), TFieldType::ftDateTime);
    ds.CreateDataSet();
    ds.AppendRecord({1234.5, 3.5, EncodeDateTime(2024, 1, 2, 13, 5, 0, 0)});
    ds.FieldByName(S("Rate"))->SetDisplayFormat(S("#,##0.00"));
    ds.FieldByName(S("When"))->SetDisplayFormat(S("yyyy-mm-dd hh:nn"));
    EXPECT_EQ(ds.FieldByName(S("Rate"))->DisplayText(), S("1.234,50"));
    EXPECT_EQ(ds.FieldByName(S("When"))->DisplayText(), S("2024-01-02 13:05"));
    auto* money = dynamic_cast<TFloatField*>(ds.FieldByName(S("Money")));
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(money->Currency());
    EXPECT_EQ(money->DisplayText(), S("kr. 3,50"));
}

TEST(ClientDataSetFields, BlobsGoToAndFromFiles)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(S("in.bin")), out = dir.filePath(S("out.bin"));
    const QByteArray bytes("\x00\x01\xFEzz", 5);
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TClientDataSet ds;
    ds.FieldDefs().Add(S("Data"), TFieldType::ftBlob);
    ds.CreateDataSet();
    ds.Append();
    auto* blob = dynamic_cast<TBlobField*>(ds.FieldByName(S("Data")));
    ASSERT_NE(blob, nullptr);
    blob->LoadFromFile(in);
    ds.Post();
    EXPECT_EQ(blob->AsBytes(), bytes);
    blob->SaveToFile(out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_THROW(blob->SaveToFile(dir.filePath(S("no/such/dir/x"))), EInOutError);
}

TEST(ClientDataSetNavigation, MovesPostsAndKeepsBookmarks)
{
    TClientDataSet ds;
    MakeRooms(ds);
    int scrolls = 0;
    ds.AfterScroll = [&](TDataSet&) { ++scrolls; };
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_TRUE(ds.Bof());
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 5);
    ds.SetRecNo(3);
    EXPECT_EQ(ds.FieldByName(S("Number"))->AsInteger(), 3);
    const TBookmark mark = ds.GetBookmark();
    ds.First();
    ds.GotoBookmark(mark);
    EXPECT_EQ(ds.FieldByName(S("Number"))->AsInteger(), 3);
    EXPECT_GE(scrolls, 4);

    // A pending edit is posted by the next move; an untouched insert is dropped.
    ds.Edit();
    ds.FieldByName(S("Name"))->SetAsString(S("Changed"));
    ds.Next();
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    ds.Prior();
    EXPECT_EQ(ds.FieldByName(S("Name"))->AsString(), S("Changed"));
    ds.Append();
    ds.First();
    EXPECT_EQ(ds.RecordCount(), 5);
    ds.Append();
    ds.FieldByName(S("Number"))->SetAsInteger(6);
    ds.First();
    EXPECT_EQ(ds.RecordCount(), 6);

    // Insert puts the row before the current one.
    ds.SetRecNo(2);
    ds.Insert();
    ds.FieldByName(S("Number"))->SetAsInteger(99);
    ds.Post();
    EXPECT_EQ(Numbers(ds), (QList<int>{1, 99, 2, 3, 4, 5, 6}));
    ds.Locate(S("Number"), 99);
    ds.Delete();
    EXPECT_EQ(ds.FieldByName(S("Number"))->AsInteger(), 2);
    EXPECT_EQ(Numbers(ds), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_THROW(ds.FieldByName(S("Number"))->SetAsInteger(1), EDataSetError);
}

TEST(ClientDataSetNavigation, EventsRunInOrder)
{
    TClientDataSet ds;
    MakeRooms(ds);
    QStringList log;
    ds.BeforePost = [&](TDataSet&) { log << S("BeforePost"); };
    ds.AfterPost = [&](TDataSet&) { log << S("AfterPost"); };
    ds.OnNewRecord = [&](TDataSet& d) {
        log << S("OnNewRecord");
        d.FieldByName(S("RoomTypeNumber"))->SetAsInteger(7);
    };
    ds.Append();
    EXPECT_EQ(ds.FieldByName(S("RoomTypeNumber"))->AsInteger(), 7);
    EXPECT_FALSE(ds.Modified());
    ds.FieldByName(S("Number"))->SetAsInteger(8);
    ds.Post();
    EXPECT_EQ(log, (QStringList{S("OnNewRecord"), S("BeforePost"), S("AfterPost")}));
}

TEST(ClientDataSetFilter, ExamplesSelectTheRightRows)
{
    struct Case {
        const char* Filter;
        QList<int> Expected;
    };
    const Case cases[] = {
        {"SubRoomNumber > 0", {2, 3, 5}},
        {"(PrinterTypeNumber=4 or PrinterTypeNumber=9) and (OutputDevice<>10)", {2, 3}},
        {"RoomTypeNumber = 5 AND DateStamp = 45000", {1, 4}},
        {"not (RoomTypeNumber = 5)", {3, 5}},
        {"name = 'Gamma' or NAME = 'beta'", {2, 3}},
        {"Name = 'G*'", {3}},
        {"DateStamp >= 45001 and Number <= 4", {2}},
        {"SubRoomNumber IS NULL", {}},
        {"Number IS NOT NULL and Number < 3", {1, 2}},
    };
    TClientDataSet ds;
    MakeRooms(ds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Filter);
        ds.SetFilter(S(c.Filter));
        ds.SetFiltered(true);
        EXPECT_EQ(Numbers(ds), c.Expected);
        EXPECT_EQ(ds.RecordCount(), c.Expected.size());
        ds.SetFiltered(false);
    }
    EXPECT_EQ(ds.RecordCount(), 5);
}

TEST(ClientDataSetFilter, CaseInsensitiveOptionAndOnFilterRecord)
{
    TClientDataSet ds;
    MakeRooms(ds);
    ds.SetFilterOptions({TFilterOption::foCaseInsensitive});
    ds.SetFilter(S("Name = 'ALPHA' or Name = 'BETA'"));
    ds.SetFiltered(true);
    EXPECT_EQ(Numbers(ds), (QList<int>{1, 2}));
    ds.SetFilter(QString());
    ds.OnFilterRecord = [](TDataSet& d, bool& accept) { accept = d.FieldByName(S("Number"))->AsInteger() % 2 == 0; };
    ds.SetFiltered(false);
    ds.SetFiltered(true);
    EXPECT_EQ(Numbers(ds), (QList<int>{2, 4}));
    // A row edited out of the filter leaves the view.
    ds.First();
    ds.Edit();
    ds.FieldByName(S("Number"))->SetAsInteger(7);
    ds.Post();
    EXPECT_EQ(Numbers(ds), (QList<int>{4}));
}

TEST(ClientDataSetFilter, BadFilterRaisesAnErrorNamingIt)
{
    const char* bad[] = {"Number >", "(Number = 1", "Nosuch = 1", "Number = 'abc'", "Name = 'open", "Number ! 3"};
    TClientDataSet ds;
    MakeRooms(ds);
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        ds.SetFiltered(false);
        ds.SetFilter(S(text));
        try {
            ds.SetFiltered(true);
            FAIL() << "no error";
        } catch (const EDataSetError& e) {
            EXPECT_TRUE(e.Message().contains(S(text))) << e.Message().toStdString();
        }
        EXPECT_FALSE(ds.Filtered());
        EXPECT_EQ(ds.RecordCount(), 5);
    }
}

TEST(ClientDataSetFilter, DeepNestingRaisesTheFilterErrorAndLongChainsWork)
{
    TClientDataSet ds;
    MakeRooms(ds);
    const auto nested = [](const QString& open, int depth, const QString& inner, const QString& close) {
        return open.repeated(depth) + inner + close.repeated(depth);
    };
    // Each text once ran the parser out of stack.
    for (const QString& text : {nested(S("("), 50000, S("Number = 1"), S(")")), nested(S("not "), 50000, S("Number = 1"), QString())}) {
        ds.SetFiltered(false);
        ds.SetFilter(text);
        try {
            ds.SetFiltered(true);
            FAIL() << "no error";
        } catch (const EDataSetError& e) {
            EXPECT_TRUE(e.Message().startsWith(S("Invalid filter \"") + text.left(40)));
            EXPECT_TRUE(e.Message().endsWith(S("nested too deeply"))) << e.Message().right(80).toStdString();
        }
        EXPECT_FALSE(ds.Filtered());
    }
    // Nesting a person would write still works, and a long chain of ORs is no deep tree.
    ds.SetFilter(nested(S("("), 60, S("Number = 2"), S(")")) + S(" or ") + nested(S("not "), 60, S("Number = 3"), QString()));
    ds.SetFiltered(true);
    EXPECT_EQ(Numbers(ds), (QList<int>{2, 3}));
    ds.SetFiltered(false);
    QStringList terms(100000, S("Number = 9"));
    terms << S("Number = 4");
    ds.SetFilter(terms.join(S(" or ")));
    ds.SetFiltered(true);
    EXPECT_EQ(Numbers(ds), (QList<int>{4}));
}

TEST(ClientDataSetIndex, FieldNamesSortAsNamed)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(S("ArrivalDate"), TFieldType::ftDate);
    ds.FieldDefs().Add(S("UnikArrName"), TFieldType::ftString, 20);
    ds.FieldDefs().Add(S("SortNameToPrint"), TFieldType::ftString, 20);
    ds.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
    ds.CreateDataSet();
    const struct {
        int Day;
        const char* Arr;
        const char* Sort;
        int Id;
    } rows[] = {
        {45002, "B", "x", 1}, {45001, "B", "b", 2}, {45001, "A", "z", 3},
        {45001, "B", "a", 4}, {45000, "C", "c", 5}, {45002, "A", "a", 6},
    };
    for (const auto& r : rows)
        ds.AppendRecord({TDateTime(r.Day), S(r.Arr), S(r.Sort), r.Id});
    ds.SetIndexFieldNames(S("ArrivalDate; UnikArrName;SortNameToPrint"));
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{5, 3, 4, 2, 6, 1}));
    // A row posted later takes its place in the order.
    ds.AppendRecord({TDateTime(45001), S("A"), S("a"), 7});
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{5, 7, 3, 4, 2, 6, 1}));
    ds.SetIndexFieldNames(QString());
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_THROW(ds.SetIndexFieldNames(S("ArrivalDate;Nosuch")), EDataSetError);
}

// Every kind of key orders as its values compare: Null first (last when descending),
// money and floats by value, texts with or without regard to case, bytes byte by byte.
TEST(ClientDataSetIndex, KeysOfEveryKindOrderWithNullsFirst)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("Amount"), TFieldType::ftCurrency);
    ds.FieldDefs().Add(S("Rate"), TFieldType::ftFloat);
    ds.FieldDefs().Add(S("Name"), TFieldType::ftString, 10);
    ds.FieldDefs().Add(S("Code"), TFieldType::ftBytes, 4);
    ds.CreateDataSet();
    const Variant null = Variant::Null();
    const QList<QList<Variant>> rows = {
        {1, Currency::FromRaw(25000), 0.5, S("beta"), Variant::AnsiString(S("\x02"))},
        {2, Currency::FromRaw(-10000), null, S("Alpha"), Variant::AnsiString(S("\x01\x05"))},
        {3, Currency::FromRaw(25000), -1.25, null, null},
        {4, null, 0.5, S("alpha"), Variant::AnsiString(S("\x01"))},
        {5, Currency::FromRaw(99), null, S("Beta"), Variant::AnsiString(S("\x03"))},
    };
    for (const auto& row : rows)
        ds.AppendRecord(row);
    struct Case {
        const char* Fields;
        TIndexOptions Options;
        QList<int> Expected;
    };
    const Case cases[] = {
        {"Amount;Id", {}, {4, 2, 5, 1, 3}},
        {"Amount;Id", {TIndexOption::ixDescending}, {3, 1, 5, 2, 4}},
        {"Rate", {}, {2, 5, 3, 1, 4}},
        {"Rate", {TIndexOption::ixDescending}, {1, 4, 3, 2, 5}},
        {"Name", {}, {3, 2, 5, 4, 1}},   // capitals before small letters
        {"Name", {TIndexOption::ixCaseInsensitive}, {3, 2, 4, 1, 5}},
        {"Code", {}, {3, 4, 2, 1, 5}},
        {"Rate;Name;Amount;Code;Id", {TIndexOption::ixDescending}, {1, 4, 3, 5, 2}},   // more keys than the typed sort takes
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Fields) + " " + std::to_string(n));
        const QString name = S("Index%1").arg(++n);
        ds.AddIndex(name, S(c.Fields), c.Options);
        ds.SetIndexName(name);
        EXPECT_EQ(Numbers(ds, "Id"), c.Expected);
    }
}

// A list filtered by each of its groups in turn under one index shows each group's rows in
// the index's order, equal keys in the order posted, the filter seeing the rows in that
// order too; after a row changes its key, a row is deleted or another index is set, each
// filter again shows what that index and the rows then give, and the same index set again
// under a filter event shows what the event then accepts.
TEST(ClientDataSetIndex, EachFilterOfTheSameRowsShowsItsRowsInTheIndexOrder)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("Grp"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("Name"), TFieldType::ftString, 10);
    ds.CreateDataSet();
    const struct {
        int Id, Group;
        const char* Name;
    } rows[] = {{1, 1, "d"}, {2, 2, "b"}, {3, 1, "a"}, {4, 2, "B"}, {5, 1, "d"}, {6, 2, "a"}, {7, 1, "c"}, {8, 2, "b"}};
    for (const auto& r : rows)
        ds.AppendRecord({r.Id, r.Group, S(r.Name)});
    ds.AddIndex(S("ByName"), S("Name"), {TIndexOption::ixCaseInsensitive});
    const auto ofGroup = [&ds](int AGroup) {
        ds.SetFiltered(false);
        ds.SetFilter(S("Grp = %1").arg(AGroup));
        ds.SetFiltered(true);
        return Numbers(ds, "Id");
    };
    ds.SetIndexName(S("ByName"));
    EXPECT_EQ(ofGroup(1), (QList<int>{3, 7, 1, 5}));
    EXPECT_EQ(ofGroup(2), (QList<int>{6, 2, 4, 8}));
    EXPECT_EQ(ofGroup(1), (QList<int>{3, 7, 1, 5}));
    // The filter sees the rows in the order posted.
    QList<int> seen;
    ds.SetFilter(QString());
    ds.OnFilterRecord = [&seen](TDataSet& d, bool& accept) {
        seen << d.FieldByName(S("Id"))->AsInteger();
        accept = d.FieldByName(S("Grp"))->AsInteger() == 2;
    };
    ds.SetFiltered(false);
    ds.SetFiltered(true);
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{6, 2, 4, 8}));
    EXPECT_EQ(seen.mid(0, 8), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    ds.OnFilterRecord = nullptr;
    // A row's new key, a deleted row, another index.
    ds.SetFiltered(false);
    ASSERT_TRUE(ds.Locate(S("Id"), Variant(7)));
    ds.Edit();
    ds.FieldByName(S("Name"))->SetAsString(S("e"));
    ds.Post();
    EXPECT_EQ(ofGroup(1), (QList<int>{3, 1, 5, 7}));
    ds.SetFiltered(false);
    ASSERT_TRUE(ds.Locate(S("Id"), Variant(2)));
    ds.Delete();
    EXPECT_EQ(ofGroup(2), (QList<int>{6, 4, 8}));
    ds.SetIndexFieldNames(S("Grp;Id"));
    EXPECT_EQ(ofGroup(1), (QList<int>{1, 3, 5, 7}));
    ds.SetIndexName(S("ByName"));
    EXPECT_EQ(ofGroup(2), (QList<int>{6, 4, 8}));
    EXPECT_EQ(ofGroup(1), (QList<int>{3, 1, 5, 7}));
    // The same index set again remakes the view of a filter event, which may read what has
    // changed since.
    int wanted = 1;
    ds.SetFilter(QString());
    ds.OnFilterRecord = [&wanted](TDataSet& d, bool& accept) { accept = d.FieldByName(S("Grp"))->AsInteger() == wanted; };
    ds.SetFiltered(false);
    ds.SetFiltered(true);
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{3, 1, 5, 7}));
    wanted = 2;
    ds.SetIndexName(S("ByName"));
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{6, 4, 8}));
    ds.OnFilterRecord = nullptr;
}

TEST(ClientDataSetIndex, NamedIndexesWithOptions)
{
    struct Case {
        const char* Name;
        TIndexOptions Options;
        const char* DescFields;
        const char* CaseInsFields;
        QList<int> Expected;
    };
    const Case cases[] = {
        {"ByName", {}, "", "", {1, 5, 3, 2, 4}},
        {"ByNameCI", {TIndexOption::ixCaseInsensitive}, "", "", {1, 2, 4, 5, 3}},
        {"ByNameDesc", {TIndexOption::ixDescending}, "", "", {4, 2, 3, 5, 1}},
        {"ByTypeDescName", {}, "RoomTypeNumber", "Name", {1, 2, 4, 3, 5}},
    };
    TClientDataSet ds;
    MakeRooms(ds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString fields = QString::fromLatin1(c.Name) == S("ByTypeDescName") ? S("RoomTypeNumber;Name") : S("Name");
        ds.AddIndex(S(c.Name), fields, c.Options, S(c.DescFields), S(c.CaseInsFields));
        ds.SetIndexName(S(c.Name));
        EXPECT_EQ(Numbers(ds), c.Expected);
    }
    EXPECT_THROW(ds.SetIndexName(S("Nosuch")), EDataSetError);
}

TEST(ClientDataSetSearch, LocateAndLookup)
{
    struct Case {
        const char* Fields;
        QList<Variant> Values;
        TLocateOptions Options;
        int Expected;   // Number of the row found, 0 for none
    };
    const Case cases[] = {
        {"Number", {4}, {}, 4},
        {"Number", {S("3")}, {}, 3},
        {"Number", {S("x")}, {}, 0},
        {"Name", {S("GAMMA")}, {}, 0},
        {"Name", {S("GAMMA")}, {TLocateOption::loCaseInsensitive}, 3},
        {"Name;RoomTypeNumber", {S("DELTA"), 5}, {TLocateOption::loCaseInsensitive}, 4},
        {"name; roomtypenumber", {S("DELTA"), 3}, {TLocateOption::loCaseInsensitive}, 0},
        {"Name", {S("Eps")}, {TLocateOption::loPartialKey}, 5},
        {"Name", {S("eps")}, {TLocateOption::loPartialKey, TLocateOption::loCaseInsensitive}, 5},
        {"Name", {S("eps")}, {TLocateOption::loPartialKey}, 0},
    };
    TClientDataSet ds;
    MakeRooms(ds);
    for (const bool indexed : {false, true}) {
        ds.SetIndexFieldNames(indexed ? S("Number") : QString());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Fields) + (indexed ? " indexed" : ""));
            ds.First();
            const bool found = ds.Locate(S(c.Fields), c.Values, c.Options);
            EXPECT_EQ(found, c.Expected != 0);
            EXPECT_EQ(ds.FieldByName(S("Number"))->AsInteger(), c.Expected ? c.Expected : 1);
        }
    }
    ds.SetIndexFieldNames(S("Name"));
    ds.First();
    EXPECT_EQ(ds.Lookup(S("Number"), 5, S("Name")).AsString(), S("Epsilon"));
    EXPECT_TRUE(ds.Lookup(S("Number"), 50, S("Name")).IsNull());
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST(ClientDataSetFields, CalculatedAndLookupFields)
{
    TClientDataSet types;
    types.FieldDefs().Add(S("TypeNumber"), TFieldType::ftInteger);
    types.FieldDefs().Add(S("Text"), TFieldType::ftString, 20);
    types.CreateDataSet();
    types.AppendRecord({5, S("Double")});
    types.AppendRecord({3, S("Single")});

    TClientDataSet ds;
    for (const char* name : {"Number", "RoomTypeNumber"})
        ds.CreateField<TIntegerField>(S(name));
    auto* twice = ds.CreateField<TIntegerField>(S("Twice"), TFieldKind::fkCalculated);
    auto* typeText = ds.CreateField<TStringField>(S("TypeText"), TFieldKind::fkLookup);
    typeText->SetKeyFields(S("RoomTypeNumber"));
    typeText->SetLookupDataSet(&types);
    typeText->SetLookupKeyFields(S("TypeNumber"));
    typeText->SetLookupResultField(S("Text"));
    ds.OnCalcFields = [&](TDataSet& d) { twice->SetAsInteger(d.FieldByName(S("Number"))->AsInteger() * 2); };
    ds.CreateDataSet();
    ds.AppendRecord({1, 5});
    ds.AppendRecord({2, 3});
    ds.AppendRecord({3, 9});
    ds.First();
    EXPECT_EQ(twice->AsInteger(), 2);
    EXPECT_EQ(typeText->AsString(), S("Double"));
    ds.Next();
    EXPECT_EQ(typeText->AsString(), S("Single"));
    ds.Next();
    EXPECT_TRUE(typeText->IsNull());
    EXPECT_THROW(twice->SetAsInteger(1), EDataSetError);
    ds.SetFilter(S("Twice > 2"));
    ds.SetFiltered(true);
    EXPECT_EQ(Numbers(ds), (QList<int>{2, 3}));
}

TEST(ClientDataSetClone, KeepsItsOwnIndexWhileTheOriginalMoves)
{
    TClientDataSet ds;
    MakeRooms(ds);
    TClientDataSet clone;
    clone.CloneCursor(ds);
    clone.SetIndexFieldNames(S("Name"));
    clone.SetFilter(S("RoomTypeNumber = 5"));
    clone.SetFiltered(true);
    clone.First();
    EXPECT_EQ(clone.FieldByName(S("Number"))->AsInteger(), 1);
    ds.Last();
    ds.Prior();
    EXPECT_EQ(clone.FieldByName(S("Number"))->AsInteger(), 1);
    EXPECT_EQ(Numbers(clone), (QList<int>{1, 2, 4}));
    EXPECT_EQ(ds.FieldByName(S("Number"))->AsInteger(), 4);
    EXPECT_TRUE(ds.IndexFieldNames().isEmpty());
    // Rows changed through one cursor show in the other.
    ds.AppendRecord({6, S("Aaa"), 5, 0, 1, 1, TDateTime(1)});
    EXPECT_EQ(Numbers(clone), (QList<int>{6, 1, 2, 4}));
    clone.Locate(S("Number"), 2);
    clone.Delete();
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_EQ(Numbers(ds), (QList<int>{1, 3, 4, 5, 6}));
}

// A resolver that records what it receives, fails chosen rows and hands out identities.
class TRecordingProvider : public TCustomProvider {
public:
    void ApplyRecord(TDeltaRecord& r) override
    {
        const Variant name = r.UpdateKind() == TUpdateKind::ukDelete ? r.OldValue(S("Name")) : r.NewValue(S("Name"));
        Log << QStringLiteral("%1:%2").arg(int(r.UpdateKind())).arg(VarToStr(name));
        if (r.UpdateKind() == TUpdateKind::ukModify)
            OldNames << VarToStr(r.OldValue(S("Name")));
        if (FailName == VarToStr(name))
            throw Exception(S("Violation of PRIMARY KEY constraint"));
        if (r.UpdateKind() == TUpdateKind::ukInsert) {
            r.SetNewValue(S("Id"), NextIdentity++);
            Keys << QStringLiteral("%1>%2").arg(r.PostedValue(S("Id")).AsInteger()).arg(r.NewValue(S("Id")).AsInteger());
        }
    }
    void EndUpdates(bool commit) override { Committed = commit; }

    QStringList Log, OldNames, Keys;
    QString FailName;
    int NextIdentity = 1001;
    bool Committed = false;
};

void MakeKeyed(TClientDataSet& ds)
{
    ds.FieldDefs().Add(S("Id"), TFieldType::ftAutoInc);
    ds.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
    ds.CreateDataSet();
}

TEST(ClientDataSetChangeLog, TemporaryKeysBecomeIdentities)
{
    TClientDataSet ds;
    MakeKeyed(ds);
    TRecordingProvider provider;
    ds.SetProvider(&provider);
    for (const char* name : {"First", "Second"}) {
        ds.Append();
        ds.FieldByName(S("Name"))->SetAsString(S(name));
        ds.Post();
    }
    EXPECT_EQ(ds.ChangeCount(), 2);
    EXPECT_TRUE(ds.UpdatesPending());
    ds.First();
    EXPECT_EQ(ds.FieldByName(S("Id"))->AsInteger(), -1);
    EXPECT_EQ(ds.UpdateStatus(), TUpdateStatus::usInserted);
    ds.Next();
    EXPECT_EQ(ds.FieldByName(S("Id"))->AsInteger(), -2);

    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(provider.Log, (QStringList{S("1:First"), S("1:Second")}));
    EXPECT_TRUE(provider.Committed);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{1001, 1002}));
    EXPECT_EQ(ds.UpdateStatus(), TUpdateStatus::usUnmodified);
    // The record still tells which temporary key the identity replaced.
    EXPECT_EQ(provider.Keys, (QStringList{S("-1>1001"), S("-2>1002")}));
}

TEST(ClientDataSetChangeLog, DeltaInOrderWithOldValues)
{
    TClientDataSet ds;
    MakeKeyed(ds);
    ds.AppendRecord({1, S("A")});
    ds.AppendRecord({2, S("B")});
    ds.AppendRecord({3, S("C")});
    ds.MergeChangeLog();
    ds.Locate(S("Id"), 2);
    ds.Edit();
    ds.FieldByName(S("Name"))->SetAsString(S("B2"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(S("Name"))->OldValue().AsString(), S("B"));
    ds.Locate(S("Id"), 3);
    ds.Delete();
    ds.AppendRecord({Variant::Null(), S("D")});
    ds.Locate(S("Id"), 2);
    ds.Edit();
    ds.FieldByName(S("Name"))->SetAsString(S("B3"));
    ds.Post();

    const std::vector<TDeltaRecord> delta = ds.Delta();
    ASSERT_EQ(delta.size(), 3u);
    struct Expect {
        TUpdateKind Kind;
        const char* Old;
        const char* New;
    };
    const Expect expected[] = {
        {TUpdateKind::ukModify, "B", "B3"},
        {TUpdateKind::ukDelete, "C", ""},
        {TUpdateKind::ukInsert, "", "D"},
    };
    for (size_t i = 0; i < delta.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(delta[i].UpdateKind(), expected[i].Kind);
        EXPECT_EQ(VarToStr(delta[i].OldValue(S("Name"))), S(expected[i].Old));
        EXPECT_EQ(VarToStr(delta[i].NewValue(S("Name"))), S(expected[i].New));
    }
    EXPECT_TRUE(delta[0].Changed(delta[0].IndexOf(S("Name"))));
    EXPECT_FALSE(delta[0].Changed(delta[0].IndexOf(S("Id"))));
}

TEST(ClientDataSetChangeLog, FailingRowIsReportedAndTheOthersApplied)
{
    TClientDataSet ds;
    MakeKeyed(ds);
    TRecordingProvider provider;
    provider.FailName = S("Bad");
    ds.SetProvider(&provider);
    for (const char* name : {"Good1", "Bad", "Good2"}) {
        ds.Append();
        ds.FieldByName(S("Name"))->SetAsString(S(name));
        ds.Post();
    }
    QStringList reported;
    ds.OnReconcileError = [&](TClientDataSet&, const Exception& e, TUpdateKind kind, const TDeltaRecord& r) {
        reported << VarToStr(r.NewValue(S("Name"))) + S(": ") + e.Message();
        EXPECT_EQ(kind, TUpdateKind::ukInsert);
        return TReconcileAction::raSkip;
    };
    EXPECT_EQ(ds.ApplyUpdates(-1), 1);
    EXPECT_EQ(reported, (QStringList{S("Bad: Violation of PRIMARY KEY constraint")}));
    EXPECT_EQ(provider.Log, (QStringList{S("1:Good1"), S("1:Bad"), S("1:Good2")}));
    EXPECT_EQ(ds.ChangeCount(), 1);
    ds.Locate(S("Name"), S("Bad"));
    EXPECT_EQ(ds.UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_EQ(ds.FieldByName(S("Id"))->AsInteger(), -2);
    ds.Locate(S("Name"), S("Good2"));
    EXPECT_EQ(ds.FieldByName(S("Id"))->AsInteger(), 1002);

    // Beyond the error limit nothing leaves the log; a cancel action drops the failed change.
    ds.OnReconcileError = [](TClientDataSet&, const Exception&, TUpdateKind, const TDeltaRecord&) {
        return TReconcileAction::raCancel;
    };
    ds.AppendRecord({Variant::Null(), S("Good3")});
    provider.Log.clear();
    EXPECT_EQ(ds.ApplyUpdates(0), 1);
    EXPECT_FALSE(provider.Committed);
    EXPECT_FALSE(ds.Locate(S("Name"), S("Bad")));
    EXPECT_EQ(ds.ChangeCount(), 1);   // Good3 was rolled back with the failure
}

TEST(ClientDataSetChangeLog, CancelRevertMergeAndLogChangesOff)
{
    TClientDataSet ds;
    MakeKeyed(ds);
    ds.AppendRecord({1, S("A")});
    ds.AppendRecord({2, S("B")});
    ds.MergeChangeLog();
    EXPECT_EQ(ds.ChangeCount(), 0);

    ds.First();
    ds.Edit();
    ds.FieldByName(S("Name"))->SetAsString(S("A2"));
    ds.Post();
    ds.Last();
    ds.Delete();
    ds.AppendRecord({3, S("C")});
    EXPECT_EQ(ds.ChangeCount(), 3);
    ds.CancelUpdates();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{1, 2}));
    ds.First();
    EXPECT_EQ(ds.FieldByName(S("Name"))->AsString(), S("A"));

    ds.Edit();
    ds.FieldByName(S("Name"))->SetAsString(S("A3"));
    ds.Post();
    ds.RevertRecord();
    EXPECT_EQ(ds.FieldByName(S("Name"))->AsString(), S("A"));
    EXPECT_EQ(ds.ChangeCount(), 0);

    ds.SetLogChanges(false);
    ds.AppendRecord({4, S("D")});
    ds.First();
    ds.Delete();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(Numbers(ds, "Id"), (QList<int>{2, 4}));
    ds.EmptyDataSet();
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.IsEmpty());
}

// An internal-calculated field is kept in the rows but refuses values unless it says so.
class TEditableCalc : public TStringField {
public:
    bool CanModify() const override { return true; }
};

TEST(ClientDataSetStructure, InternalCalcFieldsAreStoredAndEditableOnlyWhenAllowed)
{
    TClientDataSet ds;
    ds.CreateField<TIntegerField>(S("Id"));
    auto* page = ds.CreateField<TEditableCalc>(S("PageName"), TFieldKind::fkInternalCalc);
    auto* locked = ds.CreateField<TStringField>(S("Locked"), TFieldKind::fkInternalCalc);
    ds.CreateDataSet();
    EXPECT_EQ(ds.FieldDefs().Count(), 1);
    ds.Append();
    ds.FieldByName(S("Id"))->SetAsInteger(1);
    page->SetAsString(S("Main"));
    EXPECT_THROW(locked->SetAsString(S("x")), EDataSetError);
    ds.Post();
    ds.AppendRecord({2});
    ds.First();
    EXPECT_EQ(page->AsString(), S("Main"));
    ds.Next();
    EXPECT_TRUE(page->IsNull());
}

TEST(ClientDataSetStructure, CopyFromAndEditStringAndRequired)
{
    TClientDataSet src;
    MakeRooms(src);
    src.SetIndexFieldNames(S("Name"));
    src.SetFilter(S("RoomTypeNumber = 5"));
    src.SetFiltered(true);
    TClientDataSet copy;
    copy.CopyFrom(src);
    EXPECT_EQ(copy.FieldDefs().Count(), src.FieldDefs().Count());
    EXPECT_EQ(copy.FieldByName(S("Name"))->Size(), 10);
    EXPECT_EQ(Numbers(copy), (QList<int>{1, 2, 4}));
    EXPECT_EQ(copy.ChangeCount(), 0);

    TClientDataSet req;
    req.FieldDefs().Add(S("Key"), TFieldType::ftInteger, 0, true);
    req.CreateDataSet();
    req.Append();
    EXPECT_THROW(req.Post(), EDataSetError);
    req.Cancel();
    EXPECT_TRUE(req.IsEmpty());
}

} // namespace
