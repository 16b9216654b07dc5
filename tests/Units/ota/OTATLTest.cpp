// The channel interface's shared types: the delta list's JSON text (read back by Qt's JSON
// reader as an independent check), the enumerations through a small-integer column and the
// sets as SQL takes them, and the loyalty-card result's reset.
#include "Units/foundation/OTATL.h"

#include "Platform/database/DbEngine.h"
#include "Platform/rtl/DateTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TOTADeltaRec Record(TDateTime AFrom, TDateTime ATo, const QString& AName)
{
    TOTADeltaRec rec;
    rec.FromDate = AFrom;
    rec.ToDate = ATo;
    rec.ProductNumber = 12;
    rec.ProductNumberCSV = QStringLiteral("12,14");
    rec.OnlyTopLevel = true;
    rec.OldNonExclusiveStatus = 0;
    rec.RatePlanId = 5;
    rec.RatePlanName = AName;
    rec.InvPerRoomType = false;
    return rec;
}

TEST(OTADeltaListToJsonTest, GivesTheCompactListOfNineValuesPerRecord)
{
    const TDateTime first = EncodeDate(2024, 1, 1);
    const TDateTime second = EncodeDate(2024, 1, 2);
    struct TCase {
        const char* What;
        TOTADeltaList List;
        QString Json;
    };
    TOTADeltaRec other = Record(second, second, QStringLiteral("X"));
    other.ProductNumber = -3;
    other.OnlyTopLevel = false;
    other.OldNonExclusiveStatus = 2;
    other.RatePlanId = -1;
    other.InvPerRoomType = true;
    other.ProductNumberCSV.clear();
    const TCase cases[] = {
        {"the example", {Record(first, second, QStringLiteral("BAR"))},
         QStringLiteral(R"({"OTADeltaList":[[45292,45293,12,"12,14",1,0,5,"BAR",0]]})")},
        {"an empty list", {}, QStringLiteral(R"({"OTADeltaList":[]})")},
        {"escapes", {Record(first, first, QStringLiteral("a/b\"c\nd\\e\tf\rg\bh\fi"))},
         QStringLiteral(R"({"OTADeltaList":[[45292,45292,12,"12,14",1,0,5,"a\/b\"c\nd\\e\tf\rg\bh\fi",0]]})")},
        {"letters above 127 and other control characters unchanged",
         {Record(first, first, QStringLiteral("Ærø Å ø\u0001\u20AC"))},
         QStringLiteral("{\"OTADeltaList\":[[45292,45292,12,\"12,14\",1,0,5,\"Ærø Å ø\u0001\u20AC\",0]]}")},
        {"a time of day: at most 15 significant digits",
         {Record(first + 1.0 / 3.0, TDateTime(45292.5), QStringLiteral("BAR"))},
         QStringLiteral(R"({"OTADeltaList":[[45292.3333333333,45292.5,12,"12,14",1,0,5,"BAR",0]]})")},
        {"equal records stay two, in list order, negative integers and false flags",
         {Record(first, second, QStringLiteral("BAR")), other, Record(first, second, QStringLiteral("BAR"))},
         QStringLiteral(R"({"OTADeltaList":[[45292,45293,12,"12,14",1,0,5,"BAR",0],[45293,45293,-3,"",0,2,-1,"X",1],)"
                        R"([45292,45293,12,"12,14",1,0,5,"BAR",0]]})")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString json = OTADeltaListToJson(c.List);
        EXPECT_EQ(json, c.Json);
        // Valid JSON whose values are the records' (control character U+0001 aside, which
        // the channel service takes as it stands and strict readers refuse).
        if (json.contains(QChar(1)))
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        const QJsonArray list = document.object().value(QStringLiteral("OTADeltaList")).toArray();
        ASSERT_EQ(list.size(), c.List.size());
        for (int i = 0; i < list.size(); ++i) {
            const QJsonArray values = list.at(i).toArray();
            const TOTADeltaRec& rec = c.List.at(i);
            ASSERT_EQ(values.size(), 9);
            EXPECT_NEAR(values.at(0).toDouble(), rec.FromDate.Value(), 1e-9);
            EXPECT_NEAR(values.at(1).toDouble(), rec.ToDate.Value(), 1e-9);
            EXPECT_EQ(values.at(2).toInt(), rec.ProductNumber);
            EXPECT_EQ(values.at(3).toString(), rec.ProductNumberCSV);
            EXPECT_EQ(values.at(4).toInt(), rec.OnlyTopLevel ? 1 : 0);
            EXPECT_EQ(values.at(5).toInt(), rec.OldNonExclusiveStatus);
            EXPECT_EQ(values.at(6).toInt(), rec.RatePlanId);
            EXPECT_EQ(values.at(7).toString(), rec.RatePlanName);
            EXPECT_EQ(values.at(8).toInt(), rec.InvPerRoomType ? 1 : 0);
        }
    }
}

TEST(OTADeltaListToJsonTest, ADateThatIsNoNumberIsRefused)
{
    TOTADeltaRec rec = Record(EncodeDate(2024, 1, 1), std::numeric_limits<double>::quiet_NaN(), QStringLiteral("BAR"));
    EXPECT_THROW(OTADeltaListToJson({rec}), EConvertError);
}

// Every value of each enumeration written as its ordinal into a SMALLINT column and read back.
TEST(OTATypesTest, EveryValueSurvivesASmallIntegerColumn)
{
    TDbEngine engine(QStringLiteral(":memory:"));
    std::unique_ptr<TDbSession> session = engine.CreateSession();
    session->Execute(QStringLiteral("CREATE TABLE OTAKinds (Enumeration VARCHAR(30), Ordinal SMALLINT)"));
    const struct {
        const char* Name;
        int Count;
    } enumerations[] = {
        {"TOTARootType", OTARootTypeCount},
        {"TOTAActivityType", int(TOTAActivityType::oatWaitingIgnore) + 1},
        {"TOTAJourney", int(TOTAJourney::ojOutbound) + 1},
        {"TOTACommunicationStatus", int(TOTACommunicationStatus::ocsError) + 1},
    };
    for (const auto& e : enumerations)
        for (int i = 0; i < e.Count; ++i)
            session->Execute(QStringLiteral("INSERT INTO OTAKinds VALUES (:Name, :Ordinal)"),
                             {{QStringLiteral("Name"), TDbValue(QString::fromLatin1(e.Name))}, {QStringLiteral("Ordinal"), TDbValue(i)}});
    auto readBack = [&](const char* AName) {
        const TDbResultSet rows = session->Query(QStringLiteral("SELECT Ordinal FROM OTAKinds WHERE Enumeration = :Name ORDER BY Ordinal"),
                                                 {{QStringLiteral("Name"), TDbValue(QString::fromLatin1(AName))}});
        QList<int> ordinals;
        for (int r = 0; r < rows.RowCount(); ++r)
            ordinals.append(rows.Value(r, 0).AsInteger());
        return ordinals;
    };
    const QList<int> roots = readBack("TOTARootType");
    ASSERT_EQ(roots.size(), 105);
    EXPECT_EQ(TOTARootType(roots.first()), TOTARootType::ortIndberetningsServiceDataDefinition);
    EXPECT_EQ(TOTARootType(roots.last()), TOTARootType::ortshpServiceRS);
    for (int i = 0; i < roots.size(); ++i)
        EXPECT_EQ(roots.at(i), i);
    // Stored ordinals the log tables and the post log share.
    EXPECT_EQ(int(TOTARootType::ortOTA_HotelResNotifRQ), 49);
    EXPECT_EQ(int(TOTARootType::ortStandardError), 75);
    EXPECT_EQ(int(TOTARootType::ortKVXping), 76);
    EXPECT_EQ(int(TOTARootType::ortOTA_CancelRQ), 82);
    EXPECT_EQ(int(TOTARootType::ortOTA_PurchaseItemRQ), 85);
    EXPECT_EQ(int(TOTARootType::ortshpAccommodationRQ), 93);
    const QList<int> activities = readBack("TOTAActivityType");
    ASSERT_EQ(activities.size(), 6);
    EXPECT_EQ(TOTAActivityType(activities.at(4)), TOTAActivityType::oatWaiting);
    const QList<int> journeys = readBack("TOTAJourney");
    ASSERT_EQ(journeys.size(), 2);
    EXPECT_EQ(TOTAJourney(journeys.at(1)), TOTAJourney::ojOutbound);
    const QList<int> statuses = readBack("TOTACommunicationStatus");
    ASSERT_EQ(statuses.size(), 4);
    EXPECT_EQ(TOTACommunicationStatus(statuses.at(3)), TOTACommunicationStatus::ocsError);
}

TEST(OTATypesTest, SetsGoToSQLAsAscendingOrdinals)
{
    EXPECT_EQ(OTACommunicationStatusesToCSV({}), QString());
    EXPECT_EQ(OTACommunicationStatusesToCSV({TOTACommunicationStatus::ocsError, TOTACommunicationStatus::ocsUnknown}),
              QStringLiteral("0,3"));
    EXPECT_EQ(OTAActivityTypesToCSV({}), QString());
    EXPECT_EQ(OTAActivityTypesToCSV({TOTAActivityType::oatWaitingIgnore, TOTAActivityType::oatSell, TOTAActivityType::oatModify}),
              QStringLiteral("1,2,5"));
}

TEST(OTATypesTest, TheLoyaltyCardResultResetsItsBonusSystemToMinusOne)
{
    TLoyaltyCardResult result;
    result.AResultCode = 7;
    result.AResultText = QStringLiteral("refused");
    result.AAmountSaldo = Currency(12.5);
    result.AExternalId = QStringLiteral("X1");
    result.AExternalBonusSystem = 0;
    result.ATransactionNumber = 99;
    result.Clear();
    EXPECT_EQ(result.AResultCode, 0);
    EXPECT_TRUE(result.AResultText.isEmpty());
    EXPECT_EQ(result.AAmountSaldo, Currency(0));
    EXPECT_TRUE(result.AExternalId.isEmpty());
    EXPECT_EQ(result.AExternalBonusSystem, -1);
    EXPECT_EQ(result.ATransactionNumber, 0);
}

} // namespace
