// The channel partners: requestors by code and by known name, their hotel keys and their new
// numbers; the code aliases in both directions, their auxiliary texts, the booking status of
// a channel's name and payment type, the display texts of the hotel's records, the alias
// set-up's selects and the prioritised room types, on a small alias fixture in the demo.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"
#include "Units/data/BaseX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/ota/OTAAliasesFX.h"
#include "Units/ota/OTARequestorFX.h"
#include "Units/startup/UnitTable.h"

#include <functional>

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

QStringList Column(TExtQuery& AFx, const QString& AColumn)
{
    AFx.Open();
    QStringList values;
    for (AFx.First(); !AFx.Eof(); AFx.Next())
        values << AFx.FieldByName(AColumn)->AsString();
    return values;
}

// The demo with the number series' units; the alias cases replace the demo's aliases by
// their own: requestor R's room-type code "DBL" top-level (key 10) for T1 with the children
// 11 (T2, sort 3) and 12 (T3, sort 2), "TWN" (13, reference 0) also for T1, "SGL" only as a
// child of 13 (T2); a booking status by channel name and payment type; a rate with six
// auxiliary texts; and requestor R2's "DBL" for T3.
class TChannelPartnersTest : public TDemoDatabaseTest {
protected:
    static constexpr int R = 7, R2 = 8;

    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::NumberSeries);
        SetUpDemoPool();
        if (HasFatalFailure())
            return;
        const TDbResultSet types = Query(S("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = 1 ORDER BY 1"));
        ASSERT_GE(types.RowCount(), 3);
        T1 = types.Value(0, 0).AsInteger();
        T2 = types.Value(1, 0).AsInteger();
        T3 = types.Value(2, 0).AsInteger();
        Product = Query(S("SELECT MIN(ProductNumber) FROM Products")).Value(0, 0).AsInteger();
        Execute(S("DELETE FROM OTAAliases"));
        Alias(10, TOTAAliasKind::oakRoomType, R, T1, "DBL", TDbValue(), 1);
        Alias(11, TOTAAliasKind::oakRoomType, R, T2, "DBL", 10, 3);
        Alias(12, TOTAAliasKind::oakRoomType, R, T3, "DBL", 10, 2);
        Alias(13, TOTAAliasKind::oakRoomType, R, T1, "TWN", 0, TDbValue());
        Alias(14, TOTAAliasKind::oakRoomType, R, T2, "SGL", 13, 1);
        Alias(15, TOTAAliasKind::oakBookStatusType, R, int(TReservationStatus::rsGuaranteed), "Portal X", TDbValue(), TDbValue(),
              {{S("Aux1"), S("CC")}});
        Alias(16, TOTAAliasKind::oakRate, R, Product, "BAR", TDbValue(), TDbValue(),
              {{S("Aux1"), S("a")}, {S("Aux2"), S("b")}, {S("Aux3"), S("c")}, {S("Aux4"), S("d")}, {S("Aux5"), S("e")}, {S("Aux6"), S("f")}});
        Alias(17, TOTAAliasKind::oakRoomType, R2, T3, "DBL", TDbValue(), TDbValue());
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::NumberSeries);
        TPoolTest::TearDown();
    }

    void Alias(int AKey, TOTAAliasKind AKind, int ARequestor, int ALookup, const char* AAlias, const TDbValue& AReference,
               const TDbValue& ASort, const QList<std::pair<QString, TDbValue>>& AAuxes = {}) const
    {
        QList<std::pair<QString, TDbValue>> row{{S("PK_ID"), AKey},           {S("Kind"), int(AKind)},
                                                {S("FK_RequestorID"), ARequestor}, {S("FK_LookupID"), ALookup},
                                                {S("Alias"), S(AAlias)},      {S("FK_ReferenceID"), AReference},
                                                {S("SortOrder"), ASort}};
        row << AAuxes;
        Insert(S("OTAAliases"), row);
    }
    QString First(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 ? QString() : rs.Value(0, 0).AsString();
    }
    int SeriesValue(TIdentityType AType) const
    {
        return Query(S("SELECT ISNULL(MAX(IdentityField), 0) FROM IdentityFields WHERE DBTableName = :N"),
                     {{S("N"), IdentityTypeName(AType)}})
            .Value(0, 0)
            .AsInteger();
    }

    int T1 = 0, T2 = 0, T3 = 0, Product = 0;
};

TEST_F(TChannelPartnersTest, TheAliasesConvertInBothDirections)
{
    using enum TOTAAliasKind;
    const QString firstDBL = First(QStringLiteral("SELECT FK_LookupID FROM OTAAliases WHERE Alias = 'DBL' AND Kind = 0 AND "
                                                  "FK_RequestorID = %1").arg(R));
    const QString firstOfT1 = First(QStringLiteral("SELECT Alias FROM OTAAliases WHERE FK_LookupID = %1 AND Kind = 0 AND "
                                                   "FK_RequestorID = %2").arg(T1).arg(R));
    struct TCase {
        const char* What;
        std::function<QString()> Value;
        QString Expected;
    };
    const TCase cases[] = {
        {"a reference of -1 finds top level and children alike: the first",
         [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("DBL"), oakRoomType, R, -1)); }, firstDBL},
        {"a reference of -1 finds a code that is only a child",
         [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("SGL"), oakRoomType, R, -1)); }, QString::number(T2)},
        {"with a reference only that parent's children",
         [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("SGL"), oakRoomType, R, 10)); }, S("-1")},
        {"a child of the parent", [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("SGL"), oakRoomType, R, 13)); },
         QString::number(T2)},
        {"reference 0: the top level stored as 0", [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("TWN"), oakRoomType, R, 0)); },
         QString::number(T1)},
        {"the code compares as the database compares",
         [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("dbl"), oakRoomType, R, -1)); }, firstDBL},
        {"another requestor's code", [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("DBL"), oakRoomType, R2, -1)); },
         QString::number(T3)},
        {"another kind", [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("DBL"), oakRate, R, -1)); }, S("-1")},
        {"a code with a quote", [] { return QString::number(TOTAAliasesFX::OTAToVelkado(S("D'BL"), oakRoomType, R, -1)); }, S("-1")},
        {"two aliases of a record: the first the database returns",
         [this] { return TOTAAliasesFX::VelkadoToOTA(T1, oakRoomType, R, -1); }, firstOfT1},
        {"the alias of a child of the parent", [this] { return TOTAAliasesFX::VelkadoToOTA(T3, oakRoomType, R, 10); }, S("DBL")},
        {"no alias of the record", [] { return TOTAAliasesFX::VelkadoToOTA(-9, oakRoomType, R, -1); }, QString()},
        {"the status of the channel and payment type",
         [] { return QString::number(int(TOTAAliasesFX::GetAuxesNewStatus(R, oakBookStatusType, S("CC"), S("Portal X")))); },
         QString::number(int(TReservationStatus::rsGuaranteed))},
        {"another payment type: none",
         [] { return QString::number(int(TOTAAliasesFX::GetAuxesNewStatus(R, oakBookStatusType, S("VISA"), S("Portal X")))); },
         QString::number(int(TReservationStatus::rsNone))},
        {"another channel: none",
         [] { return QString::number(int(TOTAAliasesFX::GetAuxesNewStatus(R, oakBookStatusType, S("CC"), S("Portal Y")))); },
         QString::number(int(TReservationStatus::rsNone))},
        {"the display text of a room type", [this] { return TOTAAliasesFX::GetLookup(T1, oakRoomType, R); },
         First(QStringLiteral("SELECT Type FROM RoomTypes WHERE RoomTypeNumber = %1").arg(T1))},
        {"the display text of a product", [this] { return TOTAAliasesFX::GetLookup(Product, oakRate, -1); },
         First(QStringLiteral("SELECT ProductName FROM Products WHERE ProductNumber = %1").arg(Product))},
        {"the display text of a missing record", [] { return TOTAAliasesFX::GetLookup(-9, oakRoomType, R); }, QString()},
        {"a kind without a display text", [this] { return TOTAAliasesFX::GetLookup(T1, oakCurrency, R); }, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Value(), c.Expected);
    }
    EXPECT_FALSE(firstOfT1.isEmpty());
    EXPECT_TRUE(TOTAAliasesFX::LookupStatement(oakNoType).isEmpty());

    // The auxiliary texts: cleared first, then those of the first row.
    QString a1 = S("x"), a2 = S("x"), a3 = S("x"), a4 = S("x"), a5 = S("x"), a6 = S("x");
    TOTAAliasesFX::GetAuxes(R, Product, oakRate, a1, a2, a3, a4, a5, a6);
    EXPECT_EQ(QStringList({a1, a2, a3, a4, a5, a6}).join(u','), S("a,b,c,d,e,f"));
    TOTAAliasesFX::GatAuxesAL(R, Product, oakRate, S("OTHER"), a1, a2, a3, a4, a5, a6);
    EXPECT_EQ(QStringList({a1, a2, a3, a4, a5, a6}).join(u','), S(",,,,,"));
    TOTAAliasesFX::GatAuxesAL(R, Product, oakRate, S("BAR"), a1, a2, a3, a4, a5, a6);
    EXPECT_EQ(a6, S("f"));
}

TEST_F(TChannelPartnersTest, TheSetupListsTopLevelAliasesAndThePrioritisedRoomTypes)
{
    using enum TOTAAliasKind;
    TOTAAliasesFX setup;
    setup.SelectAliasesForSetup(R, oakRoomType, true);
    QStringList top = Column(setup, S("PK_ID"));
    top.sort();
    EXPECT_EQ(top, (QStringList{S("10"), S("13")}));
    EXPECT_EQ(setup.FieldByName(S("Type"))->AsString(), First(QStringLiteral("SELECT Type FROM RoomTypes WHERE RoomTypeNumber = %1").arg(T1)));
    TOTAAliasesFX all;
    all.SelectAliases(R, oakRoomType);
    EXPECT_EQ(Column(all, S("PK_ID")).size(), 5);
    TOTAAliasesFX every;
    every.SelectForNoTypeSetup();
    EXPECT_EQ(Column(every, S("PK_ID")).size(), Query(S("SELECT COUNT(*) FROM OTAAliases")).Value(0, 0).AsInteger());

    // The code's top-level alias and its children by sort order; a code that is only a child
    // lists nothing.
    TOTAAliasesFX prioritised;
    prioritised.SelectPrioritizedRoomTypes(R, S("DBL"));
    EXPECT_EQ(Column(prioritised, S("FK_LookupID")), (QStringList{QString::number(T1), QString::number(T3), QString::number(T2)}));
    TOTAAliasesFX childOnly;
    childOnly.SelectPrioritizedRoomTypes(R, S("SGL"));
    EXPECT_EQ(Column(childOnly, S("PK_ID")), QStringList());
    TOTAAliasesFX quoted;
    quoted.SelectPrioritizedRoomTypes(R, S("DBL' OR '1'='1"));
    EXPECT_EQ(Column(quoted, S("PK_ID")), QStringList());

    // Every kind's set-up select runs on the schema.
    for (int kind = 0; kind < OTAAliasKindCount; ++kind) {
        SCOPED_TRACE(kind);
        TOTAAliasesFX fx;
        fx.SelectAliasesForSetup(R, TOTAAliasKind(kind), true);
        EXPECT_NO_THROW(fx.Open());
    }

    TOTAAliasesFX rate;
    rate.SelectAliasesForSetup(R, oakRate, true);
    EXPECT_EQ(rate.SelectSQL().Text(),
              S("SELECT OTAAliases.*\n"
                ",\n"
                "Products.ProductName, Products.Description\n"
                ", ProductExtended.SendStatusToCRS, ProductExtended.SendRateToCRS, ProductExtended.SendGTDToCRS, "
                "RateLevel.Name AS RateLevelName\n"
                "FROM OTAAliases WITH (NOLOCK)\n"
                "LEFT JOIN Products WITH (NOLOCK) ON Products.ProductNumber = OTAAliases.FK_LookupID\n"
                "LEFT OUTER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber = Products.ProductNumber\n"
                "LEFT OUTER JOIN RateLevel WITH (NOLOCK) ON RateLevel.RateLevelId = Products.FKRateLevelId\n"
                "WHERE Kind = 1 AND FK_RequestorID = 7 AND IsNull(FK_ReferenceID, 0) = 0 \n"));
    TOTAAliasesFX status;
    status.SelectAliasesForSetup(R, oakBookStatusType, false);
    EXPECT_EQ(status.SelectSQL().Text(), S("SELECT OTAAliases.*\n"
                                           "FROM OTAAliases WITH (NOLOCK)\n"
                                           "WHERE Kind = 16 AND FK_RequestorID = 7 AND IsNull(FK_ReferenceID, 0) = 0 \n"));
    TOTAAliasesFX cancellation;
    cancellation.SelectAliasesForSetup(R, oakCancellationCode, false);
    EXPECT_TRUE(cancellation.SelectSQL().Text().endsWith(S("AND CancellationCodeType = 1\n")));
}

TEST_F(TChannelPartnersTest, NewAliasesAndRequestorsTakeTheNextNumbersOfTheirSeries)
{
    const int aliases = SeriesValue(TIdentityType::idtOTAAlias);
    const int requestors = SeriesValue(TIdentityType::idtOTARequestor);
    // The demo's requestor series lies above its own rows.
    EXPECT_GE(requestors, Query(S("SELECT MAX(RequestorID) FROM OTARequestor")).Value(0, 0).AsInteger());
    TDbState* state = TXState::Get(S("ChannelPartners"), nullptr, true);
    int alias = 0, requestor = 0;
    {
        TOTAAliasesFX fx(nullptr, state);
        fx.SelectAliases(R, TOTAAliasKind::oakRate);
        fx.Client()->Open();
        fx.Client()->Append();
        alias = fx.Properties->PK_ID();
        fx.Properties->SetKind(int(TOTAAliasKind::oakRate));
        fx.Properties->SetFK_RequestorID(R);
        fx.Properties->SetFK_LookupID(Product);
        fx.Properties->SetAlias(S("NEW"));
        fx.Client()->Post();
        ASSERT_TRUE(fx.Client()->ExtApplyUpdates());
        TOTARequestorFX rq(nullptr, state);
        rq.Client()->Open();
        rq.Client()->Append();
        requestor = rq.Properties->RequestorID();
        rq.Properties->SetID(S("NEWCODE"));
        rq.Properties->SetCompanyName(S("New partner"));
        rq.Client()->Post();
        ASSERT_TRUE(rq.Client()->ExtApplyUpdates());
    }
    TXState::Drop(state, true);
    EXPECT_EQ(alias, aliases + 1);
    EXPECT_EQ(requestor, requestors + 1);
    EXPECT_EQ(TOTAAliasesFX::OTAToVelkado(S("NEW"), TOTAAliasKind::oakRate, R, -1), Product);
    EXPECT_EQ(TOTARequestorFX::IDByCode(S("NEWCODE")), requestor);
}

TEST_F(TChannelPartnersTest, RequestorsAreFoundByCodeAndNamedByTheListOfKnownCodes)
{
    const QStringList& known = TOTARequestorFX::KnownRequestorCodes();
    ASSERT_EQ(known.size(), 35);
    EXPECT_EQ(known.first(), S("?"));
    struct TCase {
        const char* What;
        QString Code;
        int Expected;
    };
    const TCase cases[] = {
        {"the first code", S("?"), -1},
        {"the second code", known.at(1), 0},
        {"the last code, trimmed", S("  ") + known.at(34) + S(" "), 33},
        {"another case", known.at(1).toUpper(), -1},
        {"an unknown code", S("UNKNOWN"), -1},
    };
    int id = 100;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ++id;
        Insert(S("OTARequestor"), {{S("RequestorID"), id}, {S("ID"), c.Code}, {S("CompanyName"), S("Partner")}});
        EXPECT_EQ(TOTARequestorFX::GetOTARequestorName(id), c.Expected);
    }
    EXPECT_EQ(TOTARequestorFX::GetOTARequestorName(-5), -1);
    EXPECT_EQ(TOTARequestorFX::IDByCode(S("UNKNOWN")), id);
    EXPECT_EQ(TOTARequestorFX::IDByCode(S("NONE")), -1);
    EXPECT_EQ(TOTARequestorFX::IDByCode(S("x' OR '1'='1")), -1);

    // The requestors with the hotels of their configurations, as plain SQL counts them.
    TOTARequestorFX keys;
    keys.SelectRequestorKeys();
    EXPECT_FALSE(keys.SelectSQL().Text().startsWith(S("/*")));
    EXPECT_TRUE(keys.SelectSQL().Text().contains(S("FROM OTARequestor\n")));
    const QStringList rows = Column(keys, S("RequestorID"));
    EXPECT_EQ(rows.size(), Query(S("SELECT COUNT(*) FROM OTARequestor r JOIN CustomerOTA o ON o.RequestorID = r.RequestorID "
                                   "JOIN Customer c ON c.CustomerNumber = o.CustomerNumber"))
                               .Value(0, 0)
                               .AsInteger());
    EXPECT_FALSE(rows.isEmpty());
}

}   // namespace
