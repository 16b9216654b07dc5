#pragma once
// A copy of the small demo hotel for every test of the economy, with its routines, and plain
// SQL on a connection of its own to check what the classes read.
#include "tests/support/DemoDatabaseTest.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Currency.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/startup/UnitTable.h"

#include <set>

class TEconomyDemoTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Economy);
        SetUpDemoPool();
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Economy);
        TDemoDatabaseTest::TearDown();
    }
    // The first column of a plain select's first row; 0 for none or NULL.
    int Int(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 || rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsInteger();
    }
    // The same as text; empty for none or NULL.
    QString TextValue(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 || rs.Value(0, 0).IsNull() ? QString() : rs.Value(0, 0).AsString();
    }
    // The values of the first column, distinct, in ascending order as numbers, joined by ",".
    QString Keys(const QString& ASQL) const
    {
        std::set<long long> keys;
        for (const auto& row : Query(ASQL).Rows)
            if (!row.at(0).IsNull())
                keys.insert(row.at(0).AsInt64());
        QStringList text;
        for (long long key : keys)
            text << QString::number(key);
        return text.join(u',');
    }
    // The same as an amount.
    Currency Money(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 || rs.Value(0, 0).IsNull() ? Currency() : Currency(rs.Value(0, 0).AsFloat());
    }
};

// The itemisation dataset a bill printing keeps: the fields the itemisations write.
inline void DefineItemisation(TClientDataSet& ASpec)
{
    ASpec.FieldDefs().Add(QStringLiteral("Date"), TFieldType::ftDateTime);
    ASpec.FieldDefs().Add(QStringLiteral("Pcs"), TFieldType::ftInteger);
    ASpec.FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString, 250);
    for (const char* money : {"Price", "PriceVat", "PriceXVat", "VatPercent"})
        ASpec.FieldDefs().Add(QString::fromLatin1(money), TFieldType::ftCurrency);
    ASpec.FieldDefs().Add(QStringLiteral("ProductNumber"), TFieldType::ftInteger);
    ASpec.FieldDefs().Add(QStringLiteral("Content"), TFieldType::ftInteger);
    for (const char* number : {"Grp", "No", "GTN"})
        ASpec.FieldDefs().Add(QString::fromLatin1(number), TFieldType::ftInteger);
    ASpec.FieldDefs().Add(QStringLiteral("Note"), TFieldType::ftString, 250);
    ASpec.CreateDataSet();
}
