#include "Units/schema/DataClasses.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const TOperatorInWhereSet EqualsOnly{TOperatorInWhere::oiwEquals};

// A small definition in the form the table definitions have: two key columns, a column,
// a currency column and a lookup entry.
std::unique_ptr<TTableDef> MakeCustomerLike()
{
    auto t = std::make_unique<TTableDef>(true);
    t->SetTableName(QStringLiteral("Customer"));
    t->Add(QStringLiteral("CustomerNumber"), TFieldType::ftInteger, 4, true, false, true, 0, 0, {}, {}, {}, {});
    t->Add(QStringLiteral("HotelNumber"), TFieldType::ftSmallint, 2, true, false, true, 0, 0, {}, {}, {}, {});
    t->Add(QStringLiteral("LastName"), TFieldType::ftString, 60, false, true, false, 0, 0, {}, {}, {}, {});
    t->Add(QStringLiteral("Discount"), true, 10, TFieldType::ftBCD, 4, false, true, false, 0, 0, {}, {}, {}, {});
    t->Add(QStringLiteral("COUNTRIES"), TFieldType::ftString, 30, false, false, false, 0, 0,
           QStringLiteral("CountryNumber"), QStringLiteral("CountryNumber"), QStringLiteral("Countries"),
           QStringLiteral("CountryName"));
    return t;
}

std::unique_ptr<TStringList> Values(std::initializer_list<const char*> texts)
{
    auto list = std::make_unique<TStringList>();
    for (const char* t : texts)
        list->Add(QLatin1String(t));
    return list;
}

// Each case changes a fresh definition and checks what it left.
struct Case {
    const char* Name;
    std::function<void(TTableDef&)> Check;
};

const Case Cases[] = {
    {"main form appends a new name with precision 0 and the set of equals",
     [](TTableDef& t) {
         EXPECT_EQ(t.Add(QStringLiteral("Note"), TFieldType::ftMemo, -1, false, true, false, 2, 3, {}, {}, {}, {}), 5);
         const TAttribute* a = t.Items(5);
         EXPECT_TRUE(a->Original);
         EXPECT_EQ(a->FieldSize, -1);
         EXPECT_EQ(a->SortNumber, 2);
         EXPECT_EQ(a->GroupNumber, 3);
         EXPECT_EQ(a->Precision, 0);
         EXPECT_FALSE(a->IsSpecial);
         EXPECT_TRUE(a->FieldValue.IsNull());
         EXPECT_EQ(a->FieldOperator, EqualsOnly);
     }},
    {"main form on a name in another case changes only type and key names",
     [](TTableDef& t) {
         EXPECT_EQ(t.Add(QStringLiteral("lastname"), TFieldType::ftUnknown, 0, true, false, true, 7, 8,
                         QStringLiteral("K"), QStringLiteral("FK"), QStringLiteral("Other"), QStringLiteral("R")),
                   2);
         EXPECT_EQ(t.Count(), 5);
         const TAttribute* a = t.Items(2);
         EXPECT_EQ(a->FieldName, QStringLiteral("LastName"));
         EXPECT_EQ(a->DataType, TFieldType::ftUnknown);
         EXPECT_EQ(a->KeyNames, QStringLiteral("K"));
         EXPECT_EQ(a->FKeyNames, QStringLiteral("FK"));
         EXPECT_EQ(a->FieldSize, 60);
         EXPECT_FALSE(a->Required);
         EXPECT_TRUE(a->Visible);
         EXPECT_FALSE(a->KeyField);
         EXPECT_EQ(a->SortNumber, 0);
         EXPECT_TRUE(a->FTableName.isEmpty());
         EXPECT_TRUE(a->ResultField.isEmpty());
     }},
    {"currency form on an existing name keeps size and flags but turns on IsSpecial",
     [](TTableDef& t) {
         EXPECT_EQ(t.Add(QStringLiteral("LASTNAME"), false, 6, TFieldType::ftBCD, 4, true, false, true, 0, 0, {}, {}, {}, {}), 2);
         const TAttribute* a = t.Items(2);
         EXPECT_EQ(a->DataType, TFieldType::ftBCD);
         EXPECT_EQ(a->FieldSize, 60);
         EXPECT_TRUE(a->Visible);
         EXPECT_FALSE(a->Required);
         EXPECT_TRUE(a->IsSpecial);
         EXPECT_FALSE(a->IsCurrency);
         EXPECT_EQ(a->Precision, 6);
     }},
    {"currency form on a new name",
     [](TTableDef& t) {
         const TAttribute* a = t.Items(3);
         EXPECT_TRUE(a->IsSpecial);
         EXPECT_TRUE(a->IsCurrency);
         EXPECT_EQ(a->Precision, 10);
         EXPECT_EQ(a->DataType, TFieldType::ftBCD);
     }},
    {"copy form on a new name keeps IsSpecial, clears Original and the query state",
     [](TTableDef& t) {
         TAttribute* source = t.Items(3);
         source->FieldValue = Variant(5);
         source->SortNumber = 4;
         EXPECT_EQ(t.Add(*source, QStringLiteral("Discount2")), 5);
         const TAttribute* a = t.Items(5);
         EXPECT_EQ(a->FieldName, QStringLiteral("Discount2"));
         EXPECT_FALSE(a->Original);
         EXPECT_TRUE(a->IsSpecial);
         EXPECT_TRUE(a->IsCurrency);
         EXPECT_EQ(a->SortNumber, 4);
         EXPECT_TRUE(a->FieldValue.IsNull());
         EXPECT_EQ(a->FieldOperator, EqualsOnly);
     }},
    {"copy form with an empty new name uses the source's name",
     [](TTableDef& t) {
         TTableDef other(true);
         EXPECT_EQ(other.Add(*t.Items(4), QString()), 0);
         EXPECT_EQ(other.Items(0)->FieldName, QStringLiteral("COUNTRIES"));
         EXPECT_EQ(other.Items(0)->ResultField, QStringLiteral("CountryName"));
         EXPECT_FALSE(other.Items(0)->Original);
     }},
    {"copy form on an existing name clears IsSpecial and takes type and key names",
     [](TTableDef& t) {
         EXPECT_EQ(t.Add(*t.Items(4), QStringLiteral("discount")), 3);
         EXPECT_EQ(t.Count(), 5);
         const TAttribute* a = t.Items(3);
         EXPECT_FALSE(a->IsSpecial);
         EXPECT_EQ(a->DataType, TFieldType::ftString);
         EXPECT_EQ(a->KeyNames, QStringLiteral("CountryNumber"));
         EXPECT_EQ(a->FieldName, QStringLiteral("Discount"));
         EXPECT_EQ(a->FieldSize, 4);
         EXPECT_TRUE(a->Original);
     }},
    {"value form sets the value of an existing name",
     [](TTableDef& t) {
         EXPECT_EQ(t.Add(QStringLiteral("HOTELNUMBER"), Variant(3)), 1);
         EXPECT_EQ(t.GetValues(QStringLiteral("HotelNumber")).AsInteger(), 3);
         EXPECT_EQ(t.Count(), 5);
     }},
    {"value form on a new name adds a synchronised attribute of unknown type",
     [](TTableDef& t) {
         EXPECT_EQ(t.Add(QStringLiteral("Master"), Variant(QStringLiteral("x"))), 5);
         const TAttribute* a = t.Items(5);
         EXPECT_TRUE(a->Original);
         EXPECT_TRUE(a->Syncronized);
         EXPECT_EQ(a->DataType, TFieldType::ftUnknown);
         EXPECT_TRUE(a->FieldOperator.IsEmpty());
         EXPECT_EQ(a->Precision, -1);
         EXPECT_EQ(a->FieldValue.AsString(), QStringLiteral("x"));
     }},
    {"value-list form copies the list, on a new and on an existing name",
     [](TTableDef& t) {
         auto first = Values({"1", "2"});
         EXPECT_EQ(t.Add(QStringLiteral("Keys"), *first), 5);
         const TAttribute* a = t.Items(5);
         EXPECT_TRUE(a->Syncronized);
         EXPECT_TRUE(a->FieldValue.IsEmpty());
         ASSERT_NE(a->FieldValues, nullptr);
         first->Add(QStringLiteral("3"));
         EXPECT_EQ(a->FieldValues->CommaText(), QStringLiteral("1,2"));
         auto second = Values({"7"});
         EXPECT_EQ(t.Add(QStringLiteral("keys"), *second), 5);
         EXPECT_EQ(a->FieldValues->CommaText(), QStringLiteral("7"));
         EXPECT_EQ(t.Add(QStringLiteral("CustomerNumber"), *second), 0);
         EXPECT_EQ(t.Items(0)->FieldValues->CommaText(), QStringLiteral("7"));
     }},
    {"Exist matches an empty name only with an empty name and folds ASCII letters only",
     [](TTableDef& t) {
         EXPECT_EQ(t.Exist(QString()), -1);
         t.Add(QString(), Variant(1));
         EXPECT_EQ(t.Exist(QString()), 5);
         EXPECT_EQ(t.Exist(QStringLiteral("cOUNTRIES")), 4);
         t.Add(QStringLiteral("Ærø"), Variant(1));
         EXPECT_EQ(t.Exist(QStringLiteral("Ærø")), 6);
         EXPECT_EQ(t.Exist(QStringLiteral("æRØ")), -1);
     }},
    {"DeleteAttribute returns the former index and moves the later ones down",
     [](TTableDef& t) {
         EXPECT_EQ(t.DeleteAttribute(QStringLiteral("hotelnumber")), 1);
         EXPECT_EQ(t.Count(), 4);
         EXPECT_EQ(t.Exist(QStringLiteral("LastName")), 1);
         EXPECT_EQ(t.DeleteAttribute(QStringLiteral("HotelNumber")), -1);
     }},
    {"RenameAttribute renames, clears Original and does not check for a clash",
     [](TTableDef& t) {
         t.RenameAttribute(QStringLiteral("lastname"), QStringLiteral("CustomerNumber"));
         const TAttribute* a = t.Items(2);
         EXPECT_EQ(a->FieldName, QStringLiteral("CustomerNumber"));
         EXPECT_FALSE(a->Original);
         EXPECT_EQ(t.Exist(QStringLiteral("CustomerNumber")), 0);
         EXPECT_THROW(t.RenameAttribute(QStringLiteral("LastName"), QStringLiteral("X")), Exception);
     }},
    {"Convert changes type and size only",
     [](TTableDef& t) {
         TTableDef::Convert(*t.Items(2), TFieldType::ftWideMemo, -1);
         EXPECT_EQ(t.Items(2)->DataType, TFieldType::ftWideMemo);
         EXPECT_EQ(t.Items(2)->FieldSize, -1);
         EXPECT_TRUE(t.Items(2)->Visible);
     }},
    {"ClearAttrValues without full clear keeps sort numbers and empties value lists",
     [](TTableDef& t) {
         auto list = Values({"1"});
         t.Add(QStringLiteral("HotelNumber"), *list);
         t.SetValues(QStringLiteral("CustomerNumber"), Variant(9));
         t.SetNullExt(QStringLiteral("CustomerNumber"), TNullInWhere::niwOR);
         t.SetOperatorExt(QStringLiteral("CustomerNumber"), TOperatorInWhereSet{TOperatorInWhere::oiwLIKE});
         t.Items(0)->SortNumber = -2;
         t.ClearAttrValues(false);
         EXPECT_TRUE(t.GetValues(QStringLiteral("CustomerNumber")).IsNull());
         EXPECT_EQ(t.GetNullExt(QStringLiteral("CustomerNumber")), TNullInWhere::niwNone);
         EXPECT_EQ(t.GetOperatorExt(QStringLiteral("CustomerNumber")), EqualsOnly);
         EXPECT_EQ(t.Items(0)->SortNumber, -2);
         ASSERT_NE(t.Items(1)->FieldValues, nullptr);
         EXPECT_EQ(t.Items(1)->FieldValues->Count(), 0);
     }},
    {"ClearAttrValues with full clear also resets sort numbers",
     [](TTableDef& t) {
         t.Items(0)->SortNumber = -2;
         t.Items(2)->SortNumber = 1;
         t.ClearAttrValues(true);
         EXPECT_EQ(t.Items(0)->SortNumber, 0);
         EXPECT_EQ(t.Items(2)->SortNumber, 0);
     }},
    {"Assign resets the query state but leaves value list, prefix and Syncronized alone",
     [](TTableDef& t) {
         TAttribute* source = t.Items(4);
         source->FieldValue = Variant(1);
         source->FieldNull = TNullInWhere::niwAND;
         source->FieldOperator = TOperatorInWhereSet{TOperatorInWhere::oiwIN};
         source->BasicTab = source;
         source->FieldNamePrefix = QStringLiteral("S");
         source->Syncronized = true;
         TAttribute target;
         target.FieldValues = Values({"a"});
         target.FieldNamePrefix = QStringLiteral("T");
         target.Assign(*source);
         EXPECT_EQ(target.FieldName, QStringLiteral("COUNTRIES"));
         EXPECT_EQ(target.ResultField, QStringLiteral("CountryName"));
         EXPECT_TRUE(target.Original);
         EXPECT_TRUE(target.FieldValue.IsNull());
         EXPECT_EQ(target.FieldNull, TNullInWhere::niwNone);
         EXPECT_EQ(target.FieldOperator, EqualsOnly);
         EXPECT_EQ(target.BasicTab, nullptr);
         EXPECT_EQ(target.FieldValues->CommaText(), QStringLiteral("a"));
         EXPECT_EQ(target.FieldNamePrefix, QStringLiteral("T"));
         EXPECT_FALSE(target.Syncronized);
     }},
    {"PrefixAllAttr and ClearPrefixes touch every attribute",
     [](TTableDef& t) {
         t.PrefixAllAttr(QStringLiteral("c"));
         for (const TAttribute* a : t)
             EXPECT_EQ(a->FieldNamePrefix, QStringLiteral("c"));
         t.ClearPrefixes();
         for (const TAttribute* a : t)
             EXPECT_TRUE(a->FieldNamePrefix.isEmpty());
     }},
    {"GetAssignedFieldValues lists values and value lists",
     [](TTableDef& t) {
         EXPECT_EQ(t.GetAssignedFieldValues(), QStringLiteral("Customer params: "));
         t.SetValues(QStringLiteral("CustomerNumber"), Variant(5));
         auto list = Values({"1", "2"});
         t.Add(QStringLiteral("HotelNumber"), *list);
         EXPECT_EQ(t.GetAssignedFieldValues(),
                   QStringLiteral("Customer params: CustomerNumber=5;,\"HotelNumber=1,2;\""));
     }},
    {"an unassigned value counts as a value",
     [](TTableDef& t) {
         t.SetValues(QStringLiteral("LastName"), Variant());
         EXPECT_EQ(t.GetAssignedFieldValues(), QStringLiteral("Customer params: LastName=;"));
     }},
    {"access by name or index outside the definition raises",
     [](TTableDef& t) {
         EXPECT_THROW(t.SetValues(QStringLiteral("Nope"), Variant(1)), Exception);
         EXPECT_THROW(t.GetNullExt(QStringLiteral("Nope")), Exception);
         EXPECT_THROW(t.SetOperatorExt(QStringLiteral("Nope"), EqualsOnly), Exception);
         EXPECT_THROW(t.GetValuesIdx(5), EListError);
         EXPECT_THROW(t.SetValuesIdx(-1, Variant(1)), EListError);
         t.SetValuesIdx(4, Variant(2));
         EXPECT_EQ(t.GetValuesIdx(4).AsInteger(), 2);
         try {
             t.GetItem(QStringLiteral("Nope"));
             FAIL();
         } catch (const Exception& e) {
             EXPECT_EQ(e.Message(), QStringLiteral("TTableDef.GetItem: TableDef 'Customer' does not contain an item named 'Nope'!"));
         }
     }},
};

TEST(DataClassesTest, TableDefinitionOperations)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Name);
        auto t = MakeCustomerLike();
        c.Check(*t);
    }
}

TEST(DataClassesTest, ALookupServedByADatasetTakesItsResultFieldsTypeAndSize)
{
    TClientDataSet hotels;
    hotels.FieldDefs().Add(QStringLiteral("HotelNumber"), TFieldType::ftInteger);
    hotels.FieldDefs().Add(QStringLiteral("HotelName"), TFieldType::ftString, 40);
    hotels.CreateDataSet();
    auto t = MakeCustomerLike();
    const int count = t->Count();

    TAttribute* lookup = t->AddLookup(QStringLiteral("HotelNameLookup"), &hotels, QStringLiteral("HotelNumber"),
                                      QStringLiteral("HotelNumber"), QStringLiteral("HotelName"));
    ASSERT_EQ(t->Count(), count + 1);
    EXPECT_EQ(t->Items(count), lookup);
    EXPECT_EQ(lookup->FieldName, QStringLiteral("HotelNameLookup"));
    EXPECT_EQ(lookup->DataType, TFieldType::ftString);
    EXPECT_EQ(lookup->FieldSize, 40);
    EXPECT_FALSE(lookup->Required);
    EXPECT_TRUE(lookup->Visible);
    EXPECT_FALSE(lookup->KeyField);
    EXPECT_FALSE(lookup->Original);
    EXPECT_EQ(lookup->KeyNames, QStringLiteral("HotelNumber"));
    EXPECT_EQ(lookup->FKeyNames, QStringLiteral("HotelNumber"));
    EXPECT_EQ(lookup->FTableName, QStringLiteral("virtuel"));
    EXPECT_EQ(lookup->ResultField, QStringLiteral("HotelName"));
    EXPECT_EQ(lookup->BasicTab, &hotels);

    // An existing name keeps its flags and size but takes the type, the keys and the dataset.
    TAttribute* existing = t->AddLookup(QStringLiteral("lastname"), &hotels, QStringLiteral("A"), QStringLiteral("B"),
                                        QStringLiteral("HotelNumber"));
    EXPECT_EQ(t->Count(), count + 1);
    EXPECT_EQ(existing->FieldName, QStringLiteral("LastName"));
    EXPECT_EQ(existing->DataType, TFieldType::ftInteger);
    EXPECT_EQ(existing->FieldSize, 60);
    EXPECT_EQ(existing->KeyNames, QStringLiteral("A"));
    EXPECT_TRUE(existing->FTableName.isEmpty());
    EXPECT_EQ(existing->BasicTab, &hotels);
    EXPECT_FALSE(existing->Original);

    EXPECT_ANY_THROW(t->AddLookup(QStringLiteral("X"), &hotels, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Missing")));
    EXPECT_EQ(t->Count(), count + 1);
}

TEST(DataClassesTest, NewAttributeDefaults)
{
    TAttribute a;
    EXPECT_FALSE(a.Original);
    EXPECT_EQ(a.DataType, TFieldType::ftUnknown);
    EXPECT_TRUE(a.FieldValue.IsEmpty());
    EXPECT_FALSE(a.FieldValue.IsNull());
    EXPECT_TRUE(a.FieldOperator.IsEmpty());
    EXPECT_EQ(a.FieldNull, TNullInWhere::niwNone);
    EXPECT_EQ(a.Precision, -1);
    EXPECT_FALSE(a.IsSpecial);
    EXPECT_EQ(a.FieldValues, nullptr);
}

TEST(DataClassesTest, DatabaseDefinitionFindsTheFirstTableOfAName)
{
    TDatabaseDef database(true);
    auto* first = new TTableDef(true);
    first->SetTableName(QStringLiteral("BILLTYPES"));
    auto* second = new TTableDef(true);
    second->SetTableName(QStringLiteral("billtypes"));
    database.AddObject(first);
    database.AddObject(second);
    EXPECT_EQ(database.GetTableByName(QStringLiteral("BillTypes")), first);
    EXPECT_EQ(database.GetTableByName(QStringLiteral("Bill")), nullptr);
}

TEST(DataClassesTest, ConstantTables)
{
    struct ObjectCase {
        TSQLObjectType Type;
        const char* Code;
    };
    const ObjectCase objects[] = {
        {TSQLObjectType::sotCHECKConstraint, "C"},   {TSQLObjectType::sotPRIMARYKEYConstraint, "PK"},
        {TSQLObjectType::sotTrigger, "TR"},          {TSQLObjectType::sotUserTable, "U"},
        {TSQLObjectType::sotExtendedStoredProcedure, "X"},
    };
    for (const ObjectCase& c : objects)
        EXPECT_EQ(SQLObjectTypeCode(c.Type), QLatin1String(c.Code));

    EXPECT_EQ(SQLDataTypeName(0), QStringLiteral("Binary"));
    EXPECT_EQ(SQLDataTypeName(29), QStringLiteral("varbinary(MAX)"));
    EXPECT_EQ(SQLDataTypeNumber(QStringLiteral("NVARCHAR(max)")), 25);
    EXPECT_EQ(SQLDataTypeNumber(QStringLiteral("SMALLINT")), 15);
    EXPECT_EQ(SQLDataTypeNumber(QStringLiteral("xml")), -1);

    EXPECT_EQ(ExtQueryAsStringsNumber(TExtQueryAsStringsType::eqastNone), -1);
    EXPECT_EQ(ExtQueryAsStringsNumber(TExtQueryAsStringsType::eqastAll), -4);
    EXPECT_EQ(ExtQueryAsStringsText(TExtQueryAsStringsType::eqastDefault), QStringLiteral("<None>"));
    EXPECT_EQ(ExtQueryAsStringsText(TExtQueryAsStringsType::eqastAll), QStringLiteral("<All>"));
}

} // namespace
