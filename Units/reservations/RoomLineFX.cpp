#include "Units/reservations/RoomLineFX.h"

#include <QStringList>

namespace {

// Translation kinds of rooms and of room types.
constexpr int TranslationOfRoom = 11;
constexpr int TranslationOfRoomType = 10;

// The stay columns of a letter, from the guest row R or the line RRL.
QString StayColumns(const QString& A)
{
    QStringList columns;
    for (const char* c : {"ArrivalDate", "ArrivalTime", "DepartureDate", "DepartureTime"})
        columns << A + QLatin1Char('.') + QLatin1String(c);
    columns << QStringLiteral("CONVERT(DATETIME, %1.ArrivalDate, 112) AS ArrivalDateConverted").arg(A)
            << QStringLiteral("CONVERT(DATETIME, %1.DepartureDate, 112) AS DepartureDateConverted").arg(A);
    for (const char* c : {"Adults", "Children1", "Children2", "ProductNumber", "ProductNumber2", "ProductNumber3",
                          "ProductNumber4", "Day2", "Day3", "Day4", "Price", "TotalPrice", "PriceOverwritten",
                          "PriceOverwritten2", "PriceOverwritten3", "PriceOverwritten4", "FirstPrice1", "FirstPrice2",
                          "FirstPrice3", "FirstPrice4", "TotalPrice1", "TotalPrice2", "TotalPrice3", "TotalPrice4"})
        columns << A + QLatin1Char('.') + QLatin1String(c);
    return columns.join(QStringLiteral(", "));
}

}   // namespace

void TRoomLineFX::SelectByReference(int aReferenceNumber, int aGuestNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT * FROM RESERVATIONROOMLINE WITH (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("  JOIN RESERVATIONROOMLINEXTAB WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.LineNumber = "
                                   "RESERVATIONROOMLINE.LineNumber "));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("  AND RESERVATIONROOMLINEXTAB.ReferenceNumber = %1 AND RESERVATIONROOMLINEXTAB.GuestNumber = %2")
                       .arg(aReferenceNumber)
                       .arg(aGuestNumber));
    WhereSQL().EndUpdate();
}

void TRoomLineFX::SelectLetterExtended(int aReferenceNumber, int aGuestNumber, int aCountry, int aBookedTypeNumber)
{
    const bool translated = aCountry >= 1;
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TRoomLineFX.SelectLetterExtended*/ SELECT RRL.LINENUMBER, RRL.BookedTypeNumber, RRL.RoomNumber, "
                           "RRL.NumberOfRooms, RRL.NameListSetting, RRL.KeyPinCode,"));
    sql.Add(StayColumns(aGuestNumber != 0 ? QStringLiteral("R") : QStringLiteral("RRL")) + u',');
    sql.Add(QStringLiteral("RMS.Link AS RoomLink, RMS.Number, RMS.Keycode, RMS.Parking,"));
    sql.Add(QStringLiteral("C1.FirstName, C1.LastName, C1.Address1, C1.Address2, C1.Address3, C1.ZipCodeOverWrite, "
                           "C1.CityOverwrite, C1.PhoneNumber, C1.LocalHotel,"));
    sql.Add(QStringLiteral("RT1.Type AS RoomType, RT2.Type AS BookedType, RT2.HotelNumber,"));
    if (translated)
        sql.Add(QStringLiteral("ISNULL(TRL3.Name, RMS.Name) AS RoomName, ISNULL(TRL3.Description1, RMS.Description) AS "
                               "RoomDescription, ISNULL(TRL3.Description2, RMS.Notes) AS RoomNotes, ISNULL(TRL1.Name, RT1.Text) "
                               "AS RoomTypeName, ISNULL(TRL2.Name, RT2.Text) AS BookedTypeName "));
    else
        sql.Add(QStringLiteral("RMS.Name AS RoomName, RMS.Description AS RoomDescription, RMS.Notes AS RoomNotes, "
                               "RT1.Text AS RoomTypeName, RT2.Text AS BookedTypeName "));
    sql.Add(QStringLiteral("FROM RESERVATIONROOMLINE RRL WITH (NOLOCK) "));
    sql.Add(QStringLiteral("  LEFT JOIN ROOMTYPES RT2 WITH (NOLOCK) ON RT2.RoomTypeNumber = RRL.BookedTypeNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN ROOMS RMS WITH (NOLOCK) ON RMS.RoomNumber = RRL.RoomNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN ROOMTYPES RT1 WITH (NOLOCK) ON RT1.RoomTypeNumber = RMS.RoomTypeNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN CUSTOMER C1 WITH (NOLOCK) ON C1.CustomerNumber = RMS.CustomerNumber"));
    if (translated) {
        const QString translation =
            QStringLiteral("  LEFT JOIN TRANSLATION %1 WITH (NOLOCK) ON %1.TYPE = %2 AND %1.ObjectNumber = %3 AND %1.CountryNumber = %4");
        sql.Add(translation.arg(QStringLiteral("TRL3")).arg(TranslationOfRoom).arg(QStringLiteral("RMS.RoomNumber")).arg(aCountry));
        sql.Add(translation.arg(QStringLiteral("TRL1")).arg(TranslationOfRoomType).arg(QStringLiteral("RT1.RoomTypeNumber")).arg(aCountry));
        sql.Add(translation.arg(QStringLiteral("TRL2")).arg(TranslationOfRoomType).arg(QStringLiteral("RT2.RoomTypeNumber")).arg(aCountry));
    }
    sql.Add(QStringLiteral("  JOIN ReservationRoomlineXtab RRLX WITH (NOLOCK) ON RRLX.LINENUMBER = RRL.LINENUMBER"));
    sql.Add(QStringLiteral("    AND RRLX.ReferenceNumber = %1").arg(aReferenceNumber));
    if (aBookedTypeNumber > 0)
        sql.Add(QStringLiteral("    AND RRL.BookedTypeNumber = %1").arg(aBookedTypeNumber));
    if (aGuestNumber > 0) {
        sql.Add(QStringLiteral("    AND RRLX.GuestNumber=%1").arg(aGuestNumber));
        sql.Add(QStringLiteral("  JOIN Reservations R WITH (NOLOCK) ON "));
        sql.Add(QStringLiteral("    R.ReferenceNumber = RRLX.ReferenceNumber AND R.GuestNumber = RRLX.GuestNumber "));
    }
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("ORDER BY RMS.Number"));
}

void TRoomLineFX::RoomLinesVATSpec(int aReferenceNumber, int aGuestNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("EXEC GETROOMS %1, %2").arg(aReferenceNumber).arg(aGuestNumber));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}
