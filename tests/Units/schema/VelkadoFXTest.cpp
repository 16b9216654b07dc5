#include "Units/schema/VelkadoFX.h"
#include "Units/startup/UnitTable.h"

#include "Platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The database definition exists for the whole test program: the units up to the schema
// start from the program's table, as they do for the program.
class VelkadoDefEnvironment : public ::testing::Environment {
public:
    void SetUp() override { UnitTable::StartUnits(UnitTable::TLayer::Schema); }
    void TearDown() override { UnitTable::StopUnits(UnitTable::TLayer::Schema); }
};
const auto* const TheEnvironment = ::testing::AddGlobalTestEnvironment(new VelkadoDefEnvironment);

// Columns plus entries of all table listings, less the second add of Templates.Invoice,
// plus CustomerFieldsPerHotel.AllotmentNumber1, which the hotel selects read.
constexpr int ListedAttributeCount = 4774;

TEST(VelkadoDefTest, HoldsEveryTableInListingOrderAsItsOwnProperty)
{
    ASSERT_NE(VelkadoDef, nullptr);
    ASSERT_EQ(VelkadoDef->Count(), 456);

    struct Case {
        int Index;
        const TTableDef* Property;
        const char* Name;
    };
    const Case cases[] = {
        {0, VelkadoDef->AccountDaily(), "AccountDaily"},
        {1, VelkadoDef->AccountDepartmentXtab(), "AccountDepartmentXtab"},
        {31, VelkadoDef->Availability(), "Availability"},
        {32, VelkadoDef->Norvanto(), "Norvanto"},
        {33, VelkadoDef->NorvantoTierLevel(), "NorvantoTierLevel"},
        {34, VelkadoDef->BillCardInfo(), "BillCardInfo"},
        {162, VelkadoDef->HotelSetup(), "HotelSetup"},
        {163, VelkadoDef->HotelSetup_DefaultValues(), "HotelSetup_DefaultValues"},
        {164, VelkadoDef->HotelSetupLog(), "HotelSetupLog"},
        {240, VelkadoDef->OTARequestor(), "OTARequestor"},
        {241, VelkadoDef->OTAAliases(), "OTAAliases"},
        {260, VelkadoDef->VelkadoExecuterLog(), "VelkadoExecuterLog"},
        {404, VelkadoDef->Templates(), "Templates"},
        {455, VelkadoDef->ZipCodes(), "ZipCodes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(VelkadoDef->Items(c.Index), c.Property);
        EXPECT_EQ(c.Property->TableName(), QLatin1String(c.Name));
        EXPECT_EQ(VelkadoDef->GetTableByName(QLatin1String(c.Name)), c.Property);
    }

    // Every definition is a distinct object that owns its attributes.
    QSet<const TTableDef*> seen;
    for (const TTableDef* table : *VelkadoDef) {
        EXPECT_TRUE(table->OwnsObjects()) << table->TableName().toStdString();
        seen.insert(table);
    }
    EXPECT_EQ(seen.size(), 456);
}

TEST(VelkadoDefTest, HoldsEveryListedAttribute)
{
    int total = 0;
    for (const TTableDef* table : *VelkadoDef)
        total += table->Count();
    EXPECT_EQ(total, ListedAttributeCount);
}

TEST(VelkadoDefTest, FindsTablesWithoutRegardToCase)
{
    EXPECT_EQ(VelkadoDef->GetTableByName(QStringLiteral("BillTypes")), VelkadoDef->BILLTYPES());
    EXPECT_EQ(VelkadoDef->GetTableByName(QStringLiteral("bILLtYPES")), VelkadoDef->BILLTYPES());
    EXPECT_EQ(VelkadoDef->BILLTYPES()->TableName(), QStringLiteral("BILLTYPES"));
    EXPECT_EQ(VelkadoDef->GetTableByName(QStringLiteral("PacketItem_NEW")), VelkadoDef->PacketItem_New());
    // Relation entries may name tables that have no definition.
    const TAttribute* entry = VelkadoDef->ConferenceRooms()->GetItem(QStringLiteral("OnlineHallImagesXTab"));
    EXPECT_EQ(VelkadoDef->GetTableByName(entry->FTableName), nullptr);
    EXPECT_EQ(VelkadoDef->GetTableByName(QString()), nullptr);
}

TEST(VelkadoDefTest, TemplatesAddsInvoiceTwice)
{
    const TTemplatesDef* templates = VelkadoDef->Templates();
    ASSERT_EQ(templates->Count(), 31);
    EXPECT_EQ(templates->Exist(QStringLiteral("Invoice")), 9);
    const TAttribute* invoice = templates->Items(9);
    EXPECT_EQ(invoice->FieldName, templates->Invoice());
    EXPECT_EQ(invoice->FieldName, QStringLiteral("Invoice"));
    // Type and key names from the relation entry, everything else from the column.
    EXPECT_EQ(invoice->DataType, TFieldType::ftUnknown);
    EXPECT_EQ(invoice->KeyNames, QStringLiteral("TemplateNumber"));
    EXPECT_EQ(invoice->FKeyNames, QStringLiteral("FkTemplate"));
    EXPECT_EQ(invoice->FieldSize, 1);
    EXPECT_FALSE(invoice->Required);
    EXPECT_TRUE(invoice->Visible);
    EXPECT_FALSE(invoice->KeyField);
    EXPECT_TRUE(invoice->FTableName.isEmpty());
    EXPECT_TRUE(invoice->ResultField.isEmpty());
    EXPECT_EQ(templates->Items(30)->FieldName, QStringLiteral("TemplateProductXtab"));
    EXPECT_EQ(templates->Exist(QStringLiteral("TemplateProductXtab")), 30);
}

TEST(VelkadoDefTest, LookupRelationAndCurrencyAttributesCarryEveryField)
{
    struct Case {
        const char* Trace;
        const TAttribute* Attribute;
        const char* FieldName;
        TFieldType DataType;
        int FieldSize;
        bool Required, Visible, KeyField;
        const char* KeyNames;
        const char* FKeyNames;
        const char* FTableName;
        const char* ResultField;
        bool IsSpecial, IsCurrency;
        int Precision;
    };
    const Case cases[] = {
        {"lookup", VelkadoDef->AccountDaily()->GetItem(QStringLiteral("departments")), "DEPARTMENTS",
         TFieldType::ftString, 50, false, false, false, "FK_DepartmentNumber", "PK_Department",
         "Departments", "Name", false, false, 0},
        {"relation", VelkadoDef->Accounts()->GetItem(QStringLiteral("WareBalanceAccountNumber")),
         "WareBalanceAccountNumber", TFieldType::ftUnknown, 0, false, false, false, "AccountNumber",
         "BalanceAccountNumber", "Ware", "", false, false, 0},
        {"relation on two columns", VelkadoDef->Reservations()->GetItem(QStringLiteral("RESERVATIONS_RESERVATIONS")),
         "RESERVATIONS_RESERVATIONS", TFieldType::ftUnknown, 0, false, false, false,
         "ReferenceNumber;GuestNumber", "ReferenceNumber;GuestNumber", "Reservations", "", false, false, 0},
        {"currency", VelkadoDef->ReservationAddress()->GetItem(QStringLiteral("DISCOUNTRATE")), "DISCOUNTRATE",
         TFieldType::ftBCD, 4, false, true, false, "", "", "", "", true, true, 10},
        {"plain column", VelkadoDef->ReservationAddress()->GetItem(QStringLiteral("AddressNumber")),
         "AddressNumber", TFieldType::ftInteger, 4, true, false, true, "", "", "", "", false, false, 0},
        {"auto-increment key", VelkadoDef->CashBox()->GetItem(QStringLiteral("PK_CashBox")), "PK_CashBox",
         TFieldType::ftAutoInc, 4, false, false, true, "", "", "", "", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Trace);
        const TAttribute& a = *c.Attribute;
        EXPECT_TRUE(a.Original);
        EXPECT_EQ(a.FieldName, QLatin1String(c.FieldName));
        EXPECT_EQ(a.DataType, c.DataType);
        EXPECT_EQ(a.FieldSize, c.FieldSize);
        EXPECT_EQ(a.Required, c.Required);
        EXPECT_EQ(a.Visible, c.Visible);
        EXPECT_EQ(a.KeyField, c.KeyField);
        EXPECT_EQ(a.SortNumber, 0);
        EXPECT_EQ(a.GroupNumber, 0);
        EXPECT_EQ(a.KeyNames, QLatin1String(c.KeyNames));
        EXPECT_EQ(a.FKeyNames, QLatin1String(c.FKeyNames));
        EXPECT_EQ(a.FTableName, QLatin1String(c.FTableName));
        EXPECT_EQ(a.ResultField, QLatin1String(c.ResultField));
        EXPECT_EQ(a.IsSpecial, c.IsSpecial);
        EXPECT_EQ(a.IsCurrency, c.IsCurrency);
        EXPECT_EQ(a.Precision, c.Precision);
        EXPECT_TRUE(a.FieldValue.IsNull());
        EXPECT_EQ(a.FieldNull, TNullInWhere::niwNone);
        EXPECT_EQ(a.FieldOperator, TOperatorInWhereSet{TOperatorInWhere::oiwEquals});
        EXPECT_EQ(a.FieldValues, nullptr);
        EXPECT_EQ(a.BasicTab, nullptr);
        EXPECT_TRUE(a.FieldNamePrefix.isEmpty());
        EXPECT_FALSE(a.Syncronized);
    }
}

TEST(VelkadoDefTest, GetItemOfAMissingNameRaises)
{
    try {
        VelkadoDef->Customer()->GetItem(QStringLiteral("NoSuchColumn"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TTableDef.GetItem: TableDef 'Customer' does not contain an item named 'NoSuchColumn'!"));
    }
    EXPECT_THROW(VelkadoDef->Customer()->GetValues(QStringLiteral("NoSuchColumn")), Exception);
}

TEST(VelkadoDefTest, NameConstantsOfTheDefinitions)
{
    struct Case {
        const char* Trace;
        QString Constant;
        const char* Expected;
    };
    const Case cases[] = {
        {"column", VelkadoDef->Customer()->CustomerNumber(), "CustomerNumber"},
        {"table case kept", VelkadoDef->stock()->TableName(), "stock"},
        {"column named Type", VelkadoDef->RoomTypes()->Type_(), "Type"},
        {"entry", VelkadoDef->AccountDaily()->DEPARTMENTS(), "DEPARTMENTS"},
        // Added under a literal name; its constant is never given a value.
        {"Customer FK_CUSTOMER_LANGUAGE", VelkadoDef->Customer()->FK_CUSTOMER_LANGUAGE(), ""},
        {"Templates Invoice", VelkadoDef->Templates()->Invoice(), "Invoice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Trace);
        EXPECT_EQ(c.Constant, QLatin1String(c.Expected));
    }
    EXPECT_NE(VelkadoDef->Customer()->Exist(QStringLiteral("FK_CUSTOMER_LANGUAGE")), -1);
    EXPECT_NE(VelkadoDef->Customer()->Exist(QStringLiteral("zzzCompanyForm")), -1);
}

TEST(VelkadoDefTest, KeyFieldNames)
{
    struct Case {
        const TTableDef* Table;
        const char* Expected;
    };
    const Case cases[] = {
        {VelkadoDef->CustomerFieldsPerHotel(), "CustomerNumber;HotelNumber"},
        {VelkadoDef->RateLevelChannelCustomerXTab(), "FKCustomerNumber;FKRateLevelChannelId"},
        {VelkadoDef->RateLevelRoomTypeXTab_Hist(), ""},
        {VelkadoDef->TicketLog(), ""},
        {VelkadoDef->AccountDaily(), "AccountNumber;Date;FK_DepartmentNumber;HotelCustomerNumber"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table->TableName().toStdString());
        EXPECT_EQ(c.Table->GetKeyFieldNames(), QLatin1String(c.Expected));
    }
}

// Rules the whole schema keeps; a slip in the data file breaks one of them.
TEST(VelkadoDefTest, EveryDefinitionKeepsTheSchemaRules)
{
    for (const TTableDef* table : *VelkadoDef) {
        SCOPED_TRACE(table->TableName().toStdString());
        for (const TAttribute* a : *table) {
            SCOPED_TRACE(a->FieldName.toStdString());
            if (a->KeyField) {
                EXPECT_FALSE(a->Visible);
                EXPECT_EQ(a->Required, a->DataType != TFieldType::ftAutoInc);
            }
            if (!a->FTableName.isEmpty()) {
                EXPECT_FALSE(a->Required || a->Visible || a->KeyField);
                EXPECT_EQ(a->KeyNames.count(QLatin1Char(';')), a->FKeyNames.count(QLatin1Char(';')));
                for (const QString& key : a->KeyNames.split(QLatin1Char(';')))
                    EXPECT_NE(table->Exist(key), -1) << key.toStdString();
                if (a->ResultField.isEmpty()) {
                    EXPECT_EQ(a->DataType, TFieldType::ftUnknown);
                    EXPECT_EQ(a->FieldSize, 0);
                }
            }
        }
    }
}

} // namespace
