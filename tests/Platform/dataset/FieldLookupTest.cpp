// Fields found by name: the dataset's index of its field names and the lookups that keep
// the fields they found, both after the fields change (renamed, remade at an open, cleared).
#include "DataSetTestSupport.h"
#include "Platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

void MakeRooms(TClientDataSet& ds, const QStringList& AIntegerFields)
{
    ds.Close();
    ds.FieldDefs().Clear();
    for (const QString& name : AIntegerFields)
        ds.FieldDefs().Add(name, TFieldType::ftInteger);
    ds.FieldDefs().Add(S("Größe"), TFieldType::ftString, 20);
    ds.CreateDataSet();
    ds.Append();
    for (int i = 0; i < ds.FieldCount() - 1; ++i)
        ds.Fields(i)->SetAsInteger(i + 1);
    ds.FieldByName(S("Größe"))->SetAsString(S("groß"));
    ds.Post();
}

TEST(FieldsByName, FoundWithoutRegardToCaseAndAfterTheFieldsChange)
{
    TClientDataSet ds;
    MakeRooms(ds, {S("Number"), S("RoomType"), S("SubRoom")});
    // Each name in another case finds its field; a name beyond ASCII too.
    const struct {
        const char* Asked;
        int Index;
    } cases[] = {{"number", 0}, {"ROOMTYPE", 1}, {"subroom", 2}, {"GRÖßE", 3}, {"größe", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        EXPECT_EQ(ds.FindField(S(c.Asked)), ds.Fields(c.Index));
    }
    EXPECT_EQ(ds.FindField(S("Numbers")), nullptr);
    EXPECT_EQ(ds.FindField(S("Grosse")), nullptr);

    // A renamed field answers to its new name only.
    ds.FieldByName(S("SubRoom"))->SetFieldName(S("MasterRoom"));
    EXPECT_EQ(ds.FindField(S("SubRoom")), nullptr);
    EXPECT_EQ(ds.FindField(S("masterroom")), ds.Fields(2));

    // Fields made again at the next open are found, not those of the previous one.
    MakeRooms(ds, {S("Sector"), S("Number")});
    EXPECT_EQ(ds.FindField(S("RoomType")), nullptr);
    ASSERT_NE(ds.FindField(S("NUMBER")), nullptr);
    EXPECT_EQ(ds.FindField(S("NUMBER")), ds.Fields(1));
    EXPECT_EQ(ds.FindField(S("Number"))->AsInteger(), 2);
}

TEST(FieldsByName, LookupFindsTheFieldsOfTheOpenItServes)
{
    TClientDataSet ds;
    MakeRooms(ds, {S("Number"), S("RoomType")});
    const TFieldLookup lookup(ds);
    EXPECT_EQ(lookup.Find("RoomType"), ds.FindField(S("RoomType")));
    EXPECT_EQ(lookup.Find("Sector"), nullptr);
    EXPECT_THROW(lookup.Get("Sector"), EDataSetError);

    // Closed, defined again and opened: the lookup finds the new fields, also a name that
    // was missing before and is there now, and no longer one that went.
    MakeRooms(ds, {S("Sector"), S("Number")});
    EXPECT_EQ(lookup.Get("Number"), ds.FindField(S("Number")));
    EXPECT_EQ(lookup.Get("Number")->AsInteger(), 2);
    EXPECT_EQ(lookup.Find("Sector"), ds.Fields(0));
    EXPECT_EQ(lookup.Find("RoomType"), nullptr);

    // A field renamed after it was found.
    ds.FieldByName(S("Sector"))->SetFieldName(S("Floor"));
    EXPECT_EQ(lookup.Find("Sector"), nullptr);
    EXPECT_EQ(lookup.Find("Floor"), ds.Fields(0));
}

// Fields made from definitions whose names repeat in another case all stand for the first
// definition of the name: a value written through one is read through the others. Names of
// ASCII alone and names beyond it.
TEST(FieldsByName, FieldsOfDefinitionsOfOneNameShareTheFirstDefinitionsValue)
{
    const struct {
        QStringList Names;
        QList<int> First;   // for each field, the field of the first definition of its name
    } cases[] = {
        {{S("Number"), S("Type"), S("NUMBER"), S("type"), S("Rooms"), S("number")}, {0, 1, 0, 1, 4, 0}},
        {{S("Größe"), S("Number"), S("GRÖßE"), S("number")}, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Names.join(u',').toStdString());
        TClientDataSet ds;
        for (const QString& name : c.Names)
            ds.FieldDefs().Add(name, TFieldType::ftInteger);
        ds.CreateDataSet();
        ASSERT_EQ(ds.FieldCount(), c.Names.size());
        ds.Append();
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (c.First[i] == i)
                ds.Fields(i)->SetAsInteger(10 + i);
        ds.Post();
        for (int i = 0; i < ds.FieldCount(); ++i)
            EXPECT_EQ(ds.Fields(i)->AsInteger(), 10 + c.First[i]) << i;
        // Written through a later field of the name, read through the first.
        const int last = int(c.Names.size()) - 1;
        ds.Edit();
        ds.Fields(last)->SetAsInteger(99);
        ds.Post();
        EXPECT_EQ(ds.Fields(c.First[last])->AsInteger(), 99);
    }
}

} // namespace
