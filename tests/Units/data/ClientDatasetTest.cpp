#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/data/ClientDatasetCL.h"

#include <gtest/gtest.h>

namespace {

Variant S(const char* AText)
{
    return Variant(QString::fromLatin1(AText));
}

std::unique_ptr<TClientDataSet> Sales()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("Room"), TFieldType::ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("Month"), TFieldType::ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("Nights"), TFieldType::ftInteger);
    ds->CreateDataSet();
    return ds;
}

TEST(TTClientDatasetTest, LookUpDatasetKeysTextsByIndex)
{
    const auto ds = TTClientDataset::CreateLookUpDataset({QStringLiteral("Single"), QStringLiteral("Double room"),
                                                          QStringLiteral("")},
                                                         QStringLiteral("Key"), QStringLiteral("Text"));
    ASSERT_TRUE(ds->Active());
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Key"))->DataType(), TFieldType::ftInteger);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Text"))->Size(), 11);
    EXPECT_EQ(ds->Lookup(QStringLiteral("Key"), Variant(1), QStringLiteral("Text")).AsString(), QStringLiteral("Double room"));
    EXPECT_EQ(ds->Lookup(QStringLiteral("Key"), Variant(2), QStringLiteral("Text")).AsString(), QString());
}

TEST(TTClientDatasetTest, PivotHasOneColumnPerHorizontalValue)
{
    auto source = Sales();
    {
        const auto empty = TTClientDataset::CreatePivotDataset(QStringLiteral("Room"), QStringLiteral("Month"),
                                                               QStringLiteral("Nights"), *source);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->FieldCount(), 1);
        EXPECT_TRUE(empty->IsEmpty());
    }
    source->AppendRecord({S("A"), S("X"), Variant(1)});
    source->AppendRecord({S("A"), S("Y"), Variant(2)});
    source->AppendRecord({S("B"), S("X"), Variant(3)});
    // A later row of the same pair overwrites; the vertical value matches in any case.
    source->AppendRecord({S("b"), S("X"), Variant(4)});
    const auto pivot = TTClientDataset::CreatePivotDataset(QStringLiteral("Room"), QStringLiteral("Month"),
                                                           QStringLiteral("Nights"), *source);
    ASSERT_NE(pivot, nullptr);
    ASSERT_EQ(pivot->FieldCount(), 3);
    EXPECT_EQ(pivot->Fields(0)->FieldName(), QStringLiteral("Room"));
    EXPECT_EQ(pivot->Fields(1)->FieldName(), QStringLiteral("X"));
    EXPECT_EQ(pivot->Fields(2)->FieldName(), QStringLiteral("Y"));
    EXPECT_EQ(pivot->RecNo(), 1);
    QStringList rows;
    for (pivot->First(); !pivot->Eof(); pivot->Next())
        rows << QStringLiteral("%1,%2,%3").arg(pivot->Fields(0)->AsString(), pivot->Fields(1)->AsString(),
                                               pivot->Fields(2)->AsString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("A,1,2"), QStringLiteral("B,4,0")}));
    EXPECT_FALSE(source->ControlsDisabled());

    source->Close();
    EXPECT_EQ(TTClientDataset::CreatePivotDataset(QStringLiteral("Room"), QStringLiteral("Month"), QStringLiteral("Nights"),
                                                  *source),
              nullptr);
}

TEST(TTClientDatasetTest, ToggleBooleanValue)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Done"), TFieldType::ftBoolean);
    ds.CreateDataSet();
    ds.AppendRecord({Variant(false)});
    struct TCase {
        TToggleType Type;
        bool Expected;
    };
    const TCase cases[] = {{TToggleType::ttToggle, true}, {TToggleType::ttToggle, false}, {TToggleType::ttTrue, true},
                           {TToggleType::ttTrue, true},   {TToggleType::ttFalse, false}, {TToggleType::ttFalse, false}};
    int step = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(step++);
        TTClientDataset::ToggleBooleanValue(ds, QStringLiteral("Done"), c.Type);
        EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Done"))->AsBoolean(), c.Expected);
    }
}

TEST(TTClientDatasetTest, CopyRecordTakesMatchingWritableDataFields)
{
    TClientDataSet source;
    source.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
    source.FieldDefs().Add(QStringLiteral("Count"), TFieldType::ftString, 5);
    source.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftFloat);
    source.FieldDefs().Add(QStringLiteral("Arrival"), TFieldType::ftDateTime);
    source.FieldDefs().Add(QStringLiteral("Locked"), TFieldType::ftString, 5);
    source.FieldDefs().Add(QStringLiteral("OnlyHere"), TFieldType::ftInteger);
    source.CreateDataSet();
    const TDateTime arrival(45000.75);
    source.AppendRecord({S("Hansen"), S("12"), Variant(1.0 / 3.0), Variant(arrival), S("new"), Variant(5)});

    TClientDataSet target;
    target.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
    target.FieldDefs().Add(QStringLiteral("Count"), TFieldType::ftInteger);
    target.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftFloat);
    target.FieldDefs().Add(QStringLiteral("Arrival"), TFieldType::ftDateTime);
    target.FieldDefs().Add(QStringLiteral("Locked"), TFieldType::ftString, 5);
    target.CreateDataSet();
    target.FieldByName(QStringLiteral("Locked"))->SetReadOnly(true);
    target.Append();
    TTClientDataset::CopyRecord(source, target);
    EXPECT_EQ(target.State(), TDataSetState::dsInsert);
    EXPECT_EQ(target.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Hansen"));
    EXPECT_EQ(target.FieldByName(QStringLiteral("Count"))->AsInteger(), 12);
    EXPECT_DOUBLE_EQ(target.FieldByName(QStringLiteral("Amount"))->AsFloat(), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(target.FieldByName(QStringLiteral("Arrival"))->AsDateTime().Value(), arrival.Value());
    EXPECT_TRUE(target.FieldByName(QStringLiteral("Locked"))->IsNull());

    // NULLs of the same type stay NULL.
    source.Edit();
    source.FieldByName(QStringLiteral("Amount"))->Clear();
    source.Post();
    TTClientDataset::CopyRecord(source, target);
    EXPECT_TRUE(target.FieldByName(QStringLiteral("Amount"))->IsNull());
    target.Post();
}

}   // namespace
