// The channel selects of the reservation query class: a row's room and hall lines with the
// stay of the line or of the row, the rows without a channel confirmation (the reference
// tree, the shared room line, the caller's order and the removal of the temporary tables)
// and the rows the channel cancelled, checked against the demo hotel's rows.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ExternalReferenceTL.h"
#include "Units/reservations/ReservationFX.h"

namespace {

class TChannelSelectsTest : public TDemoHotelTest {
protected:

    // A reference tree on a row: its root, a group node and the leaf of the qualifier.
    void AddReference(int AReference, int AGuest, int AFirstId, TExternalRefQualifier AQualifier, const QString& AValue) const
    {
        Insert(QStringLiteral("ExternalReference"), {{QStringLiteral("ID"), AFirstId}, {QStringLiteral("Qualifier"), QStringLiteral("ROOT")},
                                                     {QStringLiteral("Value"), QString()}});
        Insert(QStringLiteral("ExternalReference"),
               {{QStringLiteral("ID"), AFirstId + 1}, {QStringLiteral("ParentID"), AFirstId},
                {QStringLiteral("Qualifier"), ExternalRefGroupText(TExternalRefGroup::efgHotelResID)}, {QStringLiteral("Value"), QString()}});
        Insert(QStringLiteral("ExternalReference"), {{QStringLiteral("ID"), AFirstId + 2}, {QStringLiteral("ParentID"), AFirstId + 1},
                                                     {QStringLiteral("Qualifier"), ExternalRefQualifierText(AQualifier)},
                                                     {QStringLiteral("Value"), AValue}});
        Insert(QStringLiteral("ReservationExternalRefXtab"), {{QStringLiteral("FK_ExternalRefID"), AFirstId},
                                                              {QStringLiteral("FK_ReferenceNumber"), AReference},
                                                              {QStringLiteral("FK_GuestNumber"), AGuest}});
    }

    // A reservation of a main row and two guest rows. Line 1 (two rooms, 20 to 23 March) is
    // linked to the main row and guest 1, line 2 (1 to 3 April) to the main row and guest 2.
    void AddReservation(int AReference, int ALine, int AAddress) const
    {
        AddHead(AReference);
        AddGuest(AReference, 0, QStringLiteral("20250101"), QStringLiteral("20250102"), 0, {{QStringLiteral("Adults"), 1}});
        AddGuest(AReference, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), 0,
                 {{QStringLiteral("Adults"), 2}, {QStringLiteral("Currency"), 1}});
        AddGuest(AReference, 2, QStringLiteral("20250401"), QStringLiteral("20250403"), 0, {{QStringLiteral("Adults"), 1}});
        AddLine(ALine, QStringLiteral("20250320"), QStringLiteral("20250323"), 2, 1, {{QStringLiteral("Adults"), 3}, {QStringLiteral("RoomNumber"), 1}});
        AddLine(ALine + 1, QStringLiteral("20250401"), QStringLiteral("20250403"), 1, 2, {{QStringLiteral("Adults"), 4}});
        Link(ALine, AReference, 0);
        Link(ALine, AReference, 1);
        Link(ALine + 1, AReference, 0);
        Link(ALine + 1, AReference, 2);
        for (int guest = 0; guest <= 2; ++guest) {
            AddAddress(AReference, guest, AAddress + guest, 1, QStringLiteral("Guest%1").arg(guest), {},
                       {{QStringLiteral("FIRSTNAME"), guest == 2 ? QString() : QStringLiteral("F%1").arg(guest)}});
            Insert(QStringLiteral("ReservationsExt"), {{QStringLiteral("FK_ReferenceNumber"), AReference}, {QStringLiteral("FK_GuestNumber"), guest}});
        }
    }
};

TEST_F(TChannelSelectsTest, TheChannelFactsTakeTheStayOfTheLineForAMainRowAndOfTheRowForAGuest)
{
    AddReservation(CaseReference, CaseLine, 990001);
    // Guest 1 was booked by the channel's user, with a discount on its guest address.
    Execute(QStringLiteral("UPDATE Personel SET UserTypeNumber = 8 WHERE UserIDCode = 'SALES'"));
    Execute(QStringLiteral("UPDATE Reservations SET USERID = 'SALES' WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(CaseReference));
    Execute(QStringLiteral("UPDATE ReservationAddress SET DISCOUNTRATE = 0, RoomDiscountRate = 15 WHERE AddressNumber = 990002"));
    const QStringList columns{QStringLiteral("GuestNumber"), QStringLiteral("LineNumber"),   QStringLiteral("ArrivalDate"),
                              QStringLiteral("Adults"),      QStringLiteral("NumberOfRooms"), QStringLiteral("CRSSourced")};
    TReservationFX fx;
    fx.SelectForOTA(CaseReference, 0);
    EXPECT_EQ(SelectedRows(fx, columns), QStringLiteral("0/90001/20250320/3/2/False,0/90002/20250401/4/1/False"));
    fx.SelectForOTA(CaseReference, 1);
    EXPECT_EQ(SelectedRows(fx, columns), QStringLiteral("1/90001/20250320/2/2/True"));
    fx.SelectForOTA(CaseReference, 1);
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("DiscountRate"), QStringLiteral("CurrencyCode"), QStringLiteral("RoomNumber"), QStringLiteral("LastName"),
                        QStringLiteral("FirstName")}),
              QStringLiteral("15/%1/101/Guest1/F1").arg(Values(QStringLiteral("SELECT CurrencyCode FROM Countries WHERE CountryNumber = 1"))));

    // Every linked row of the reservation by its own stay; one line; one row.
    fx.SelectForOTAGuest(CaseReference, 0, 0);
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("GuestNumber"), QStringLiteral("LineNumber"), QStringLiteral("ArrivalDate")}),
              QStringLiteral("0/90001/20250101,0/90002/20250101,1/90001/20250320,2/90002/20250401"));
    fx.SelectForOTAGuest(CaseReference, CaseLine + 1, 0);
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("GuestNumber"), QStringLiteral("LineNumber")}), QStringLiteral("0/90002,2/90002"));
    fx.SelectForOTAGuest(CaseReference, 0, 2);
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("GuestNumber"), QStringLiteral("LineNumber")}), QStringLiteral("2/90002"));

    // Two hall lines without guest belong to the main row, one to guest 1.
    for (const auto& [line, guest] : {std::pair{990001, TDbValue()}, std::pair{990002, TDbValue()}, std::pair{990003, TDbValue(1)}})
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), line}, {QStringLiteral("ReferenceNumber"), CaseReference},
                {QStringLiteral("GuestNo"), guest}, {QStringLiteral("ConferenceRoomNumber"), 1},
                {QStringLiteral("BookedConferenceRoomTypeNumber"), 1}, {QStringLiteral("ArrivalDate"), QStringLiteral("20250321")},
                {QStringLiteral("DepartureDate"), QStringLiteral("20250321")}, {QStringLiteral("Adults"), 10}, {QStringLiteral("NumberOfRooms"), 1}});
    fx.SelectForOTAHall(CaseReference, 0);
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("GuestNumber"), QStringLiteral("LineNumber"), QStringLiteral("Adults")}),
              QStringLiteral("0/990001/10,0/990002/10"));
    EXPECT_FALSE(fx.SQL().Text().startsWith(QStringLiteral("/*")));
    fx.SelectForOTAHall(CaseReference, 1);
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("GuestNumber"), QStringLiteral("LineNumber")}), QStringLiteral("1/990003"));
}

TEST_F(TChannelSelectsTest, RowsWithoutConfirmationLeaveOutEveryRowThatSharesARoomLineWithAConfirmedOne)
{
    AddReservation(CaseReference, CaseLine, 990001);
    // Guest 1 holds the channel's confirmation: the main row shares its line 1 and drops out
    // with every line; guest 2 shares line 2 only with the main row. A cancellation of
    // guest 2 is no confirmation.
    AddReference(CaseReference, 1, 990001, TExternalRefQualifier::erqConfirmation, QStringLiteral("C-1"));
    AddReference(CaseReference, 2, 990011, TExternalRefQualifier::erqCancel, QStringLiteral("X-2"));
    const TDateTime from = EncodeDate(2025, 3, 1), to = EncodeDate(2025, 4, 30);
    const QString statuses = QStringLiteral("-1,0,1,2");
    const QStringList columns{QStringLiteral("GuestNumber"), QStringLiteral("LineNumber"), QStringLiteral("ArrivalDate")};
    TReservationFX fx;
    const auto select = [&](TDateTime AFrom, TDateTime ATo, const QString& AOrder, bool AIgnore) {
        fx.SelectForNoCRSConfirmation(AFrom, ATo, QString(), statuses, QString::number(DemoHotel), AOrder, TExternalRefQualifier::erqConfirmation,
                                      AIgnore);
        const QString rows = SelectedRows(fx, columns, true);
        QString result;
        for (const QString& row : rows.split(u',', Qt::SkipEmptyParts))
            if (row.startsWith(QLatin1String("0/9000")) || row.startsWith(QLatin1String("1/9000")) || row.startsWith(QLatin1String("2/9000")))
                result += (result.isEmpty() ? QString() : QStringLiteral(",")) + row;
        return result;
    };
    const QString order = QStringLiteral("ORDER BY r.GuestNumber, rlx.LineNumber");
    // The case's reservation only (the demo's rows are of other lines).
    EXPECT_EQ(select(from, to, order, true), QStringLiteral("0/90001/20250320,0/90002/20250401,1/90001/20250320,2/90002/20250401"));
    EXPECT_EQ(select(from, to, order, false), QStringLiteral("2/90002/20250401"));
    // The order goes to the main select; the batch still ends with the drop.
    const QStringList lines = fx.SQL().Text().trimmed().split(u'\n');
    EXPECT_EQ(lines.last().trimmed(), QStringLiteral("DROP TABLE #tmp1"));
    EXPECT_TRUE(lines.contains(order));
    EXPECT_EQ(select(from, to, QStringLiteral("ORDER BY rlx.LineNumber DESC, r.GuestNumber DESC"), true),
              QStringLiteral("2/90002/20250401,0/90002/20250401,1/90001/20250320,0/90001/20250320"));
    // An open start: every arrival up to the end, a main row by its line.
    EXPECT_EQ(select(TDateTime(-1), EncodeDate(2025, 3, 25), order, true), QStringLiteral("0/90001/20250320,1/90001/20250320"));
    EXPECT_EQ(select(EncodeDate(2025, 3, 25), TDateTime(-1), order, true), QStringLiteral("0/90002/20250401,2/90002/20250401"));
}

TEST_F(TChannelSelectsTest, OnTheDemoHotelTheRowsOfThePeriodAreThoseAPlainCountFinds)
{
    const QString count = QStringLiteral(
        "SELECT COUNT(*) FROM ReservationRoomLine rr JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rr.LINENUMBER "
        "JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber "
        "JOIN ReservationAddressXTab rax ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber "
        "JOIN ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber AND ra.ADDRESSTYPE = 1 "
        "WHERE r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2) AND "
        "CASE WHEN r.GuestNumber = 0 THEN rr.DepartureDate ELSE r.DepartureDate END > '20250314' AND "
        "CASE WHEN r.GuestNumber = 0 THEN rr.ArrivalDate ELSE r.ArrivalDate END <= '20250320'");
    const int expected = Count(count);
    ASSERT_GT(expected, 0);
    TReservationFX fx;
    for (const bool ignore : {true, false}) {
        fx.SelectForNoCRSConfirmation(EncodeDate(2025, 3, 14), EncodeDate(2025, 3, 20), QString(), QStringLiteral("-1,0,1,2"), QString(),
                                      QStringLiteral("ORDER BY r.ReferenceNumber"), TExternalRefQualifier::erqConfirmation, ignore);
        fx.Client()->Open();
        EXPECT_EQ(fx.Client()->RecordCount(), expected) << ignore;
        fx.Client()->Close();
        fx.Close();
    }
}

TEST_F(TChannelSelectsTest, AnOrderThatIsNoColumnListAndListsThatAreNoNumbersRaiseBeforeAnythingChanges)
{
    TReservationFX fx;
    fx.SelectForOTA(CaseReference, 0);
    const QString before = fx.SQL().Text();
    const TDateTime day = EncodeDate(2025, 3, 14);
    const auto noConfirmation = [&](const QString& AOrder, const QString& AStatuses, const QString& AHotels) {
        fx.SelectForNoCRSConfirmation(day, day, QString(), AStatuses, AHotels, AOrder, TExternalRefQualifier::erqConfirmation, false);
    };
    EXPECT_THROW(noConfirmation(QStringLiteral("ORDER BY 1 DROP TABLE #tmp1 DELETE FROM Reservations"), QStringLiteral("0"), QString()), Exception);
    EXPECT_THROW(noConfirmation(QStringLiteral("r.GuestNumber"), QStringLiteral("0"), QString()), Exception);
    EXPECT_THROW(noConfirmation(QString(), QStringLiteral("0) OR (1=1"), QString()), EConvertError);
    EXPECT_THROW(noConfirmation(QString(), QStringLiteral("0"), QStringLiteral("1; DROP TABLE Rooms")), EConvertError);
    EXPECT_THROW(fx.SelectForRebookCRSCancelledRes(day, QStringLiteral("x")), EConvertError);
    EXPECT_EQ(fx.SQL().Text(), before);
}

TEST_F(TChannelSelectsTest, RowsTheChannelCancelledAreListedUntilTheyAreInHouse)
{
    AddReservation(CaseReference, CaseLine, 990001);
    AddReference(CaseReference, 1, 990001, TExternalRefQualifier::erqCancel, QStringLiteral("X-1"));
    AddReference(CaseReference, 2, 990011, TExternalRefQualifier::erqCancel, QStringLiteral("X-2"));
    AddReference(CaseReference, 0, 990021, TExternalRefQualifier::erqConfirmation, QStringLiteral("C-0"));
    TReservationFX fx;
    const QStringList columns{QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("LineNumber"),
                              QStringLiteral("HotelNumber")};
    // Guest 2 arrives on 1 April, after the day.
    fx.SelectForRebookCRSCancelledRes(EncodeDate(2025, 3, 25), QString::number(DemoHotel));
    EXPECT_EQ(SelectedRows(fx, columns), QStringLiteral("9000001/1/90001/1"));
    fx.SelectForRebookCRSCancelledRes(EncodeDate(2025, 4, 1), QString());
    EXPECT_EQ(SelectedRows(fx, columns), QStringLiteral("9000001/1/90001/1,9000001/2/90002/1"));
    Execute(QStringLiteral("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(CaseReference));
    EXPECT_EQ(SelectedRows(fx, columns), QStringLiteral("9000001/2/90002/1"));
    fx.SelectForRebookCRSCancelledRes(EncodeDate(2025, 4, 1), QStringLiteral("2"));
    EXPECT_EQ(SelectedRows(fx, columns), QString());
}

}   // namespace
