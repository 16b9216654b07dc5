// Dataset utilities: rows into list entries with keys, separator-joined lines, reordering
// a list by a dataset, text blobs, and the database's objects.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataSetCL.h"
#include "Units/foundation/StringsCL.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace {

Variant S(const char* AText)
{
    return Variant(QString::fromLatin1(AText));
}

// Rooms: Id, Name, Code (a one-character key), Sort, Floor, Active.
std::unique_ptr<TClientDataSet> Rooms()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("Id"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("Code"), TFieldType::ftString, 5);
    ds->FieldDefs().Add(QStringLiteral("Sort"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Notes"), TFieldType::ftMemo);
    ds->FieldDefs().Add(QStringLiteral("Active"), TFieldType::ftBoolean);
    ds->CreateDataSet();
    ds->AppendRecord({Variant(3), S("Single"), S("B"), Variant(7), S("quiet"), Variant(true)});
    ds->AppendRecord({Variant(1), S("Double"), S(""), Variant(1234), S("view"), Variant(false)});
    ds->AppendRecord({Variant(5), S(" Suite "), S("C"), Variant(12), S(""), Variant(true)});
    return ds;
}

// The entries as "text=object".
QStringList Entries(const TStrings& AList)
{
    QStringList entries;
    for (int i = 0; i < AList.Count(); ++i)
        entries << QStringLiteral("%1=%2").arg(AList.Strings(i)).arg(TTStrings::ObjectToInt(AList.Objects(i)));
    return entries;
}

QStringList Lines(const TStrings& AList)
{
    QStringList lines;
    for (int i = 0; i < AList.Count(); ++i)
        lines << AList.Strings(i);
    return lines;
}

TEST(TTDataSetTest, ToStringsMakesOneEntryPerRowWithItsKey)
{
    auto rooms = Rooms();
    TStringList list;
    list.AddObject(QStringLiteral("kept"), TTStrings::IntToObject(99));
    struct TCase {
        const char* Name;
        std::function<void(TToStringsParams&)> Set;
        QStringList Entries;
    };
    const std::vector<TCase> cases = {
        {"the all entry first",
         [](TToStringsParams& p) { p.Types = {TExtQueryAsStringsType::eqastAll}; },
         {"<All>=-4", "Single=3", "Double=1", " Suite =5"}},
        {"sort texts padded or cut to three",
         [](TToStringsParams& p) { p.SortFieldName = QStringLiteral("Sort"); },
         {"  7. Single=3", "123. Double=1", " 12.  Suite =5"}},
        {"a character key; rows without one are skipped",
         [](TToStringsParams& p) { p.CharKey = true; p.KeyField = QStringLiteral("Code"); },
         {"Single=66", " Suite =67"}},
        {"the previous entries kept first",
         [](TToStringsParams& p) { p.ClearStrings = false; },
         {"kept=99", "Single=3", "Double=1", " Suite =5"}},
        {"a second text after the delimiter",
         [](TToStringsParams& p) { p.ResultField2 = QStringLiteral("Code"); p.Delimiter = QStringLiteral(" / "); },
         {"Single / B=3", "Double / =1", " Suite  / C=5"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringList strings;
        strings.Assign(list);
        TToStringsParams p;
        p.DataSet = rooms.get();
        p.KeyField = QStringLiteral("Id");
        p.ResultField = QStringLiteral("Name");
        p.Strings = &strings;
        c.Set(p);
        rooms->Last();
        TTDataSet::ToStrings(p);
        EXPECT_EQ(Entries(strings), c.Entries);
        EXPECT_TRUE(rooms->Eof());
    }

    // From the current row on; a missing field raises and the list keeps what it had.
    rooms->First();
    rooms->MoveBy(2);
    const std::unique_ptr<TStringList> tail = TTDataSet::ToStringList(rooms.get(), QStringLiteral("Id"), QStringLiteral("Name"), false);
    EXPECT_EQ(Entries(*tail), QStringList{QStringLiteral(" Suite =5")});
    TStringList strings;
    strings.Assign(list);
    TToStringsParams p;
    p.DataSet = rooms.get();
    p.ResultField = QStringLiteral("Missing");
    p.Strings = &strings;
    p.ClearStrings = false;
    EXPECT_ANY_THROW(TTDataSet::ToStrings(p));
    EXPECT_EQ(Entries(strings), QStringList{QStringLiteral("kept=99")});
}

TEST(TTDataSetTest, CSVLinesStartAtTheCurrentRowAndLeaveMemosOut)
{
    auto rooms = Rooms();
    TStringList all;
    rooms->First();
    TTDataSet::ToCSVFieldStrings(*rooms, all, QStringLiteral(";"));
    EXPECT_EQ(Lines(all), (QStringList{QStringLiteral("Id;Name;Code;Sort;Active"), QStringLiteral("3;Single;B;7;True"),
                                       QStringLiteral("1;Double;;1234;False"), QStringLiteral("5;Suite;C;12;True")}));
    TStringList last;
    rooms->First();
    rooms->MoveBy(2);
    TTDataSet::ToCSVFieldStrings(*rooms, last, QStringLiteral(";"));
    EXPECT_EQ(Lines(last), (QStringList{QStringLiteral("Id;Name;Code;Sort;Active"), QStringLiteral("5;Suite;C;12;True")}));
    TStringList none;
    rooms->Next();
    ASSERT_TRUE(rooms->Eof());
    TTDataSet::ToCSVFieldStrings(*rooms, none, QStringLiteral(";"));
    EXPECT_EQ(none.Count(), 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rooms.csv"));
    rooms->First();
    TTDataSet::ToFileAsCsvStrings(*rooms, file);
    TStringList read;
    read.LoadFromFile(file);
    EXPECT_EQ(Lines(read).first(), QStringLiteral("Id|Name|Code|Sort|Active"));
    EXPECT_EQ(read.Count(), 4);
}

TEST(TTDataSetTest, ColumnsJoinedSortingByADatasetAndFilters)
{
    auto rooms = Rooms();
    EXPECT_EQ(TTDataSet::ToString(*rooms, QStringLiteral("Code")), QStringLiteral("BC"));
    auto floors = std::make_unique<TClientDataSet>();
    floors->FieldDefs().Add(QStringLiteral("RoomId"), TFieldType::ftInteger);
    floors->CreateDataSet();
    floors->AppendRecord({Variant(5)});
    floors->AppendRecord({Variant(4)});
    floors->AppendRecord({Variant(3)});
    EXPECT_EQ(TTDataSet::ToStringByHelper(*floors, *rooms, QStringLiteral("RoomId"), QStringLiteral("Id"), QStringLiteral("Code")),
              QStringLiteral("CB"));

    auto order = std::make_unique<TClientDataSet>();
    order->FieldDefs().Add(QStringLiteral("Key"), TFieldType::ftInteger);
    order->CreateDataSet();
    order->AppendRecord({Variant(3)});
    order->AppendRecord({Variant(1)});
    TStringList list;
    for (int key : {1, 2, 3})
        list.AddObject(QString::number(key), TTStrings::IntToObject(key));
    TTDataSet::SortByDataset(*order, list, QStringLiteral("Key"));
    EXPECT_EQ(Lines(list), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));

    rooms->Last();
    TTDataSet::FilterSetAndEnable(*rooms, QStringLiteral("Sort > 10"), true);
    EXPECT_EQ(rooms->RecordCount(), 2);
    EXPECT_EQ(rooms->FieldByName(QStringLiteral("Id"))->AsInteger(), 1);
    EXPECT_TRUE(TTDataSet::CheckIfFieldExists(QStringLiteral("notes"), rooms.get()));
    EXPECT_FALSE(TTDataSet::CheckIfFieldExists(QStringLiteral("Notes"), nullptr));
    EXPECT_TRUE(TTDataSet::CheckIfFieldDefExists(QStringLiteral("ACTIVE"), *rooms));
    EXPECT_FALSE(TTDataSet::CheckIfFieldDefExists(QStringLiteral("Floor"), *rooms));
}

TEST(TTDataSetTest, TextBlobsRoundTripAsUtf16AndBlobsCopy)
{
    auto rooms = Rooms();
    TField* notes = rooms->FieldByName(QStringLiteral("Notes"));
    rooms->Edit();
    notes->SetAsString(QStringLiteral("Æblegrød\nand more"));
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    ASSERT_TRUE(TTDataSet::LoadFromBlob(notes, &stream));
    EXPECT_EQ(stream.pos(), 0);
    EXPECT_EQ(bytes.size(), 2 * QStringLiteral("Æblegrød\nand more").size());
    notes->SetAsString(QString());
    ASSERT_TRUE(TTDataSet::SaveToBlob(&stream, notes));
    EXPECT_EQ(notes->AsString(), QStringLiteral("Æblegrød\nand more"));
    EXPECT_FALSE(TTDataSet::LoadFromBlob(nullptr, &stream));
    EXPECT_FALSE(TTDataSet::SaveToBlob(&stream, nullptr));

    auto copy = std::make_unique<TClientDataSet>();
    copy->FieldDefs().Add(QStringLiteral("Notes"), TFieldType::ftMemo);
    copy->FieldDefs().Add(QStringLiteral("Id"), TFieldType::ftInteger);
    copy->CreateDataSet();
    copy->Append();
    EXPECT_TRUE(TTDataSet::CopyBlob(*notes, *copy->FieldByName(QStringLiteral("Notes"))));
    EXPECT_EQ(copy->FieldByName(QStringLiteral("Notes"))->AsString(), notes->AsString());
    EXPECT_THROW(TTDataSet::CopyBlob(*notes, *copy->FieldByName(QStringLiteral("Id"))), EInvalidCast);
}

class TTDataSetDbTest : public TPoolTest {};

TEST_F(TTDataSetDbTest, TheDatabaseTellsWhichObjectsExist)
{
    TDbState* state = TXState::Get(QStringLiteral("TTDataSetDbTest.Objects"));
    EXPECT_TRUE(TTDataSet::SQLObjectExists(QStringLiteral("Note"), TSQLObjectType::sotUserTable, state));
    EXPECT_FALSE(TTDataSet::SQLObjectExists(QStringLiteral("Note"), TSQLObjectType::sotView, state));
    EXPECT_FALSE(TTDataSet::SQLObjectExists(QStringLiteral("No'te"), TSQLObjectType::sotUserTable, state));
    TXState::Drop(state, true);
    EXPECT_TRUE(TTDataSet::CheckIfFieldExistsSQL(QStringLiteral("Text"), QStringLiteral("Note")));
    EXPECT_FALSE(TTDataSet::CheckIfFieldExistsSQL(QStringLiteral("Missing"), QStringLiteral("Note")));
}

}   // namespace
