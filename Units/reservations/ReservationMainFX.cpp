#include "Units/reservations/ReservationMainFX.h"

#include "Units/reservations/ReservationSQL.h"

using namespace ReservationSQL;

namespace {

// A column of the reservation's head, read on the default state: false, and AValue 0, when
// the reservation has no head.
bool HeadColumn(int aReferenceNumber, int (TReservationMainAccess::*AColumn)() const, int& AValue)
{
    TReservationMainFX head;
    head.Properties->SetREFERENCENUMBER(aReferenceNumber);
    head.Open();
    const bool found = !head.Eof();
    AValue = found ? (head.Properties->*AColumn)() : 0;
    return found;
}

// The values of a collecting select joined with ", "; empty when it returns no rows.
QString Collect(TDbState* aState, const QString& ASQL)
{
    return Column(aState, ASQL).join(QStringLiteral(", "));
}

}   // namespace

bool TReservationMainFX::GetHotelNumberFromReferenceNumber(int aReferenceNumber, int& HotelNumber)
{
    return HeadColumn(aReferenceNumber, &TReservationMainAccess::HOTELNUMBER, HotelNumber);
}

int TReservationMainFX::GetHotelNumberFromReferenceNumber(int aReferenceNumber)
{
    int hotelNumber = 0;
    return GetHotelNumberFromReferenceNumber(aReferenceNumber, hotelNumber) ? hotelNumber : -1;
}

bool TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(int aReferenceNumber, int& HotelCustomerNumber)
{
    return HeadColumn(aReferenceNumber, &TReservationMainAccess::FkCustomerHotel, HotelCustomerNumber);
}

int TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(int aReferenceNumber)
{
    int hotelCustomerNumber = 0;
    return GetHotelCustomerNumberFromReferenceNumber(aReferenceNumber, hotelCustomerNumber) ? hotelCustomerNumber : -1;
}

void TReservationMainFX::SetAutoConfirmed(TDbState* aState, TAutoConfirmed aAutoConfirmed, int aReferenceNumber)
{
    TReservationMainFX head(nullptr, aState);
    head.Properties->SetREFERENCENUMBER(aReferenceNumber);
    head.Edit();
    head.Properties->SetAutoConfirmed(int(aAutoConfirmed));
    head.ExecSQL(false, true);
}

void TReservationMainFX::EmptyReservation(TDbState* aState, int aReferenceNumber, bool aIncludeReservation)
{
    const QString reference = QString::number(aReferenceNumber);
    const QString guestsOnly = QStringLiteral(" WHERE REFERENCENUMBER = %1 AND GUESTNUMBER <> 0").arg(reference);

    const QString addresses =
        Collect(aState, QStringLiteral("SELECT ADDRESSNUMBER FROM RESERVATIONADDRESSXTAB WITH (NOLOCK)") + guestsOnly);
    if (!addresses.isEmpty()) {
        Execute(aState, QStringLiteral("DELETE FROM RESERVATIONADDRESSXTAB") + guestsOnly);
        Execute(aState, QStringLiteral("DELETE FROM ReservationAddress WHERE AddressNumber IN (%1)").arg(addresses));
    }

    const QString followUps =
        Collect(aState, QStringLiteral("SELECT FollowUpNumber FROM RESERVATIONFOLLOWUPXTAB WITH (NOLOCK)") + guestsOnly);
    if (!followUps.isEmpty()) {
        Execute(aState, QStringLiteral("DELETE FROM RESERVATIONFOLLOWUPXTAB") + guestsOnly);
        Execute(aState, QStringLiteral("DELETE FROM FOLLOWUP WHERE FollowUpNumber IN (%1)").arg(followUps));
    }

    if (!aIncludeReservation)
        return;
    const QString wholeReservation = QStringLiteral(" WHERE REFERENCENUMBER = ") + reference;
    const QString lines =
        Collect(aState, QStringLiteral("SELECT LINENUMBER FROM RESERVATIONROOMLINEXTAB WITH (NOLOCK)") + wholeReservation);
    if (lines.isEmpty())
        return;
    Execute(aState, QStringLiteral("DELETE FROM RESERVATIONROOMLINEXTAB") + wholeReservation);
    Execute(aState, QStringLiteral("DELETE FROM ReservationRoomline WHERE LineNumber IN (%1)").arg(lines));
    Execute(aState, QStringLiteral("DELETE FROM RESERVATIONS") + guestsOnly);
}

void TReservationMainFX::SelectReferenceNumber(int aReferenceNumber)
{
    ClearSQL(false);
    WhereSQL().Add(QStringLiteral("ReferenceNumber = ") + QString::number(aReferenceNumber));
}

void TReservationMainFX::SelectWithResCount()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithResCount"), QStringLiteral("SELECT *"));
    SelectSQL().Add(QStringLiteral(", (SELECT COUNT(*) FROM Reservations R (NOLOCK) WHERE RM.Referencenumber = R.ReferenceNumber) "
                                   "AS ResCount, R.SplitBill"));
    SelectSQL().Add(QStringLiteral("FROM ReservationMain RM") + GetTableHintSQL());
    SelectSQL().Add(
        QStringLiteral("  INNER JOIN Reservations R (NOLOCK) ON RM.ReferenceNumber = R.ReferenceNumber AND R.GuestNumber = 0"));
    SelectSQL().EndUpdate();
    TableDef()->GetItem(VelkadoDef->ReservationMain()->REFERENCENUMBER())->FieldNamePrefix = QStringLiteral("RM");
    CreateSQL();
}

void TReservationMainFX::SelectForSOBReport(TDateTime aFromDate, TDateTime AEndDate, const QString& aHotelNumberCSV,
                                            const QString& aReservationStatusCSV)
{
    const QString hotels = NumberList(aHotelNumberCSV);
    const QString statuses = NumberList(aReservationStatusCSV);
    const QString from = Date8(aFromDate);
    const QString to = Date8(AEndDate);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMainFX.SelectForSOBReport*/"));
    sql.Add(QStringLiteral("SELECT CASE WHEN Reservations.GuestNumber = 0 THEN SUM(ReservationRoomLine.NumberOfRooms) "
                           "ELSE COUNT(*) END AS Pieces,"));
    sql.Add(QStringLiteral("  ReservationMain.ChannelInformation, ReservationMain.PrimarySource, ReservationMain.SecondarySource, "
                           "ReservationMain.ReferenceNumber"));
    sql.Add(QStringLiteral("INTO #ResCount"));
    sql.Add(QStringLiteral("FROM ReservationMain WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMain.ReferenceNumber"));
    if (!statuses.isEmpty())
        sql.Add(QStringLiteral("    AND Reservations.Status IN (%1)").arg(statuses));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomLinexTab WITH (NOLOCK) ON ReservationRoomLinexTab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationRoomLinexTab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = "
                           "ReservationRoomLinexTab.LineNumber"));
    sql.Add(QStringLiteral("WHERE 1 = 1"));
    if (!hotels.isEmpty())
        sql.Add(QStringLiteral("  AND ReservationMain.HotelNumber IN (%1)").arg(hotels));
    sql.Add(QStringLiteral("  AND ((Reservations.GuestNumber = 0 AND ReservationRoomLine.ArrivalDate BETWEEN '%1' AND '%2')")
                .arg(from, to));
    sql.Add(QStringLiteral("    OR (Reservations.GuestNumber > 0 AND Reservations.ArrivalDate BETWEEN '%1' AND '%2'))").arg(from, to));
    sql.Add(QStringLiteral("GROUP BY ReservationMain.ChannelInformation, ReservationMain.PrimarySource, "
                           "ReservationMain.SecondarySource, Reservations.GuestNumber, ReservationMain.ReferenceNumber"));
    sql.Add(QStringLiteral("SELECT SUM(Pieces) AS Pieces, ChannelInformation, PrimarySource, SecondarySource"));
    sql.Add(QStringLiteral("FROM #ResCount"));
    sql.Add(QStringLiteral("GROUP BY ChannelInformation, PrimarySource, SecondarySource"));
    sql.Add(QStringLiteral("ORDER BY ChannelInformation, PrimarySource, SecondarySource"));
    sql.Add(QStringLiteral("DROP TABLE #ResCount"));
    sql.EndUpdate();
    WhereSQL().Clear();
}
