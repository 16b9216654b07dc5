// Kitchen notes and the restaurant tables' chair links on the demo hotel: the latest
// statement of an open folio per table and chair, and the folio of a table booking.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/conference/FolioRestTableChairXtabFX.h"
#include "Units/conference/KitchenNoteFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/startup/UnitTable.h"

namespace {

class TKitchenNoteTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        const QStringList tables = Values(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE IsTable = 1 "
                                                         "ORDER BY ConferenceRoomNumber")).split(QLatin1Char(','));
        ASSERT_GE(tables.size(), 3);
        for (int i = 0; i < 3; ++i)
            Table[i] = tables.at(i).toInt();
        Execute(QStringLiteral("UPDATE ConferenceRooms SET ChairNumber = 3 WHERE ConferenceRoomNumber IN (%1, %2, %3)").arg(Table[0]).arg(Table[1]).arg(Table[2]));
        // Folios 10 and 11 open, 12 closed, with none of the demo's statements or chair links.
        Execute(QStringLiteral("DELETE FROM KitchenStatement"));
        Execute(QStringLiteral("DELETE FROM FolioRestResTableChairsXTab"));
        for (const auto& [folio, open] : {std::pair{10, 1}, std::pair{11, 1}, std::pair{12, 0}}) {
            if (Count(QStringLiteral("SELECT COUNT(*) FROM Folios WHERE FolioNumber = %1").arg(folio)) == 0)
                Execute(QStringLiteral("INSERT INTO Folios (FolioNumber) VALUES (%1)").arg(folio));
            Execute(QStringLiteral("UPDATE Folios SET OpenFolio = %1 WHERE FolioNumber = %2").arg(open).arg(folio));
        }
        Execute(QStringLiteral("INSERT INTO KitchenNote (KitchenNoteNumber, Init, SortNumber, Text, Type) VALUES (901, 'MN', 2, 'Main', 1), "
                               "(902, 'STA', 1, 'Starters', 1)"));
        const TDateTime day = TString::ToDateTime(QStringLiteral("20300301"));
        const auto at = [day](const char* ATime) { return TDbValue(TDateTime(double(day) + double(TString::ToTime(QString::fromLatin1(ATime))))); };
        Execute(QStringLiteral("INSERT INTO KitchenStatement (KitchenStatementNumber, FolioNumber, KitchenNoteNumber, Printed) VALUES "
                               "(9001, 10, 902, :P1), (9002, 10, 901, :P2), (9003, 12, 902, :P3)"),
                {{QStringLiteral("P1"), at("12:00")}, {QStringLiteral("P2"), at("12:30")}, {QStringLiteral("P3"), at("13:00")}});
        // Folio 10 sits on a restaurant reservation at chair 3 of the first table, folio 11 on a
        // hall line at chair 0 of the second; folio 12 (closed) at the third table.
        Execute(QStringLiteral("INSERT INTO RestaurantReservations (RestaurantReservationNumber, StartDateTime, Status) VALUES (990101, :S, 1), (990103, :S, 6)"),
                {{QStringLiteral("S"), at("12:00")}});
        Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo, TableBooking, TableStatus) "
                               "VALUES (990102, 990102, 0, 1, 1)"));
        Execute(QStringLiteral("INSERT INTO FolioRestResTableChairsXTab (FolioNumber, TableNumber, ChairNumber, RestaurantReservationNumber) VALUES "
                               "(10, %1, 3, 990101), (11, %2, 0, 990102), (12, %3, 3, 990103)").arg(Table[0]).arg(Table[1]).arg(Table[2]));
    }

    int Table[3] = {};
};

TEST_F(TKitchenNoteTest, ATableAndChairGetTheLatestStatementOfAnOpenFolio)
{
    TKitchenNoteFX statements;
    TClientDataSet shown;
    shown.FieldDefs().Add(QStringLiteral("LastKitchenNote"), TFieldType::ftString, 3);
    shown.FieldDefs().Add(QStringLiteral("LastKitchenStatement"), TFieldType::ftInteger, 0);
    shown.FieldDefs().Add(QStringLiteral("LastKitchenTime"), TFieldType::ftDateTime, 0);
    shown.CreateDataSet();
    const auto fill = [&](int ATable, int AChair) {
        shown.EmptyDataSet();
        shown.AppendRecord({QStringLiteral("-"), 0, TDateTime(0.0)});
        shown.Edit();
        statements.FillKitchenInfoByTableChair(shown, ATable, AChair);
        shown.Post();
        return QStringLiteral("%1:%2:%3").arg(shown.Fields(0)->AsString()).arg(shown.Fields(1)->AsInteger())
            .arg(ReservationSQL::Time5(shown.Fields(2)->AsDateTime()));
    };
    // Not open yet: nothing is written.
    EXPECT_EQ(fill(Table[0], 3), QStringLiteral("-:0:00:00"));
    statements.SelectForTableChair();
    statements.Open();
    const struct {
        int Table, Chair;
        const char* Shown;
    } cases[] = {
        {Table[0], 3, "MN:9002:12:30"},
        {Table[1], 3, "-:0:00:00"},   // its folio has no statement
        {Table[2], 3, "-:0:00:00"},   // the folio is closed
        {Table[0], 1, "-:0:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        EXPECT_EQ(fill(c.Table, c.Chair), QString::fromLatin1(c.Shown));
    }
    TKitchenNoteFX* notes = TKitchenNoteFX::Shared();
    EXPECT_EQ(notes, TKitchenNoteFX::Shared());
    TDataSet& kept = *notes->Client();
    QStringList sorts;
    for (kept.First(); !kept.Eof(); kept.Next())
        sorts << kept.FieldByName(QStringLiteral("SortNumber"))->AsString();
    EXPECT_EQ(sorts.join(QLatin1Char(',')), Values(QStringLiteral("SELECT SortNumber FROM KitchenNote ORDER BY SortNumber")));
    ASSERT_TRUE(kept.Locate(QStringLiteral("KitchenNoteNumber"), Variant(902)));
    EXPECT_EQ(kept.FieldByName(QStringLiteral("Text"))->AsString(), QStringLiteral("Starters"));
}

TEST_F(TKitchenNoteTest, AFolioAndItsTableBookingFindEachOther)
{
    EXPECT_EQ(TFolioRestTableChairXtabFX::GetTableLineNumber(10), 990101);
    EXPECT_EQ(TFolioRestTableChairXtabFX::GetTableLineNumber(11), 990102);
    EXPECT_EQ(TFolioRestTableChairXtabFX::GetTableLineNumber(13), 0);
    EXPECT_EQ(TFolioRestTableChairXtabFX::GetTableLineNumber(0), 0);
    EXPECT_EQ(TFolioRestTableChairXtabFX::GetFolioNumber(990102), 11);
    EXPECT_EQ(TFolioRestTableChairXtabFX::GetFolioNumber(0), 0);
    EXPECT_EQ(TFolioRestTableChairXtabFX::GetFolioNumber(424242), 0);
    EXPECT_EQ(TFolioRestTableChairXtabFX::Exists(nullptr, 10), 1);
    EXPECT_EQ(TFolioRestTableChairXtabFX::Exists(nullptr, 13), 0);

    const struct {
        int Table, Chair;
        const char* Folios;
    } cases[] = {
        {Table[0], 3, "10"},   // a restaurant reservation
        {Table[1], 0, "11"},   // a hall line
        {Table[0], 0, ""},
        {Table[2], 3, ""},     // its restaurant reservation is checked out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folios);
        TFolioRestTableChairXtabFX links;
        links.OpenTableWithDate(c.Table, c.Chair);
        links.Open();
        QStringList folios;
        for (links.First(); !links.Eof(); links.Next())
            folios << QString::number(links.Properties->FolioNumber());
        EXPECT_EQ(folios.join(QLatin1Char(',')), QString::fromLatin1(c.Folios));
    }
}

// The demo's own restaurant: its statements and chair links as it writes them.
class TDemoKitchenTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
};

TEST_F(TDemoKitchenTest, EachLinkedChairShowsTheLatestStatementOfItsOpenFolioAndFindsItsBooking)
{
    TKitchenNoteFX statements;
    statements.SelectForTableChair();
    statements.Open();
    TClientDataSet shown;
    shown.FieldDefs().Add(QStringLiteral("LastKitchenNote"), TFieldType::ftString, 3);
    shown.FieldDefs().Add(QStringLiteral("LastKitchenStatement"), TFieldType::ftInteger, 0);
    shown.FieldDefs().Add(QStringLiteral("LastKitchenTime"), TFieldType::ftDateTime, 0);
    shown.CreateDataSet();

    const QStringList links = Values(QStringLiteral("SELECT CAST(TableNumber AS VARCHAR(10)) + ':' + CAST(ChairNumber AS VARCHAR(10)) + ':' + CAST(FolioNumber AS VARCHAR(10)) FROM FolioRestResTableChairsXTab "
                                                    "ORDER BY FolioNumber")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    ASSERT_GE(links.size(), 3);
    int withStatement = 0, without = 0;
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        const QStringList parts = link.split(QLatin1Char(':'));
        const int table = parts[0].toInt(), chair = parts[1].toInt(), folio = parts[2].toInt();
        // The latest statement of an open folio at that table and chair, as a plain select finds it.
        const QString latest = Values(QStringLiteral("SELECT TOP 1 KS.KitchenStatementNumber FROM KitchenStatement KS "
                                                     "JOIN Folios F ON F.FolioNumber = KS.FolioNumber AND F.OpenFolio = 1 "
                                                     "JOIN FolioRestResTableChairsXTab X ON X.FolioNumber = F.FolioNumber "
                                                     "JOIN ConferenceRooms H ON H.ConferenceRoomNumber = X.TableNumber AND H.ChairNumber = X.ChairNumber "
                                                     "WHERE X.TableNumber = %1 AND X.ChairNumber = %2 "
                                                     "ORDER BY KS.Printed DESC, KS.KitchenStatementNumber DESC")
                                          .arg(table)
                                          .arg(chair));
        shown.EmptyDataSet();
        shown.AppendRecord({QString(), 0, TDateTime(0.0)});
        shown.Edit();
        statements.FillKitchenInfoByTableChair(shown, table, chair);
        shown.Post();
        EXPECT_EQ(shown.FieldByName(QStringLiteral("LastKitchenStatement"))->AsInteger(), latest.toInt());
        if (latest.isEmpty()) {
            ++without;
        } else {
            ++withStatement;
            EXPECT_EQ(shown.FieldByName(QStringLiteral("LastKitchenNote"))->AsString(),
                      Values(QStringLiteral("SELECT KN.Init FROM KitchenStatement KS JOIN KitchenNote KN ON KN.KitchenNoteNumber = KS.KitchenNoteNumber "
                                            "WHERE KS.KitchenStatementNumber = %1").arg(latest)));
        }

        // The folio's booking, and the open bookings of the chair: a restaurant reservation at
        // a chair, the table line at chair 0; a checked-out one is gone.
        const int booking = TFolioRestTableChairXtabFX::GetTableLineNumber(folio);
        EXPECT_EQ(TFolioRestTableChairXtabFX::GetFolioNumber(booking), folio);
        const QString open = chair > 0 ? Values(QStringLiteral("SELECT COUNT(*) FROM RestaurantReservations WHERE RestaurantReservationNumber = %1 "
                                                               "AND Status < 6").arg(booking))
                                       : Values(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1 "
                                                               "AND TableStatus < 6").arg(booking));
        TFolioRestTableChairXtabFX chairLinks;
        chairLinks.OpenTableWithDate(table, chair);
        chairLinks.Open();
        QStringList folios;
        for (chairLinks.First(); !chairLinks.Eof(); chairLinks.Next())
            folios << QString::number(chairLinks.Properties->FolioNumber());
        EXPECT_EQ(folios.contains(QString::number(folio)), open == QStringLiteral("1"));
    }
    EXPECT_GT(withStatement, 0);
    EXPECT_GT(without, 0);
}

}   // namespace
