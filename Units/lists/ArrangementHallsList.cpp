// TArrangementHallsList: the select of the hall lines of a reservation or a period and their
// copy into the dataset (the day start, the booked hall type, table bookings, VAT).
#include "Units/lists/ArrangementTable.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

// A hall line that books a restaurant table: judged by its own status, shown without set-up.
constexpr int TableBookingFlag = 1;

// The resource kinds of a set as their ordinals, ascending.
QString ResourceOrdinals(THallTypeResourceTypeSet ASet)
{
    QStringList ordinals;
    for (int i = static_cast<int>(THallTypeResourceType::htrtUndefined); i <= static_cast<int>(THallTypeResourceType::htrtHappy); ++i)
        if (ASet.Contains(static_cast<THallTypeResourceType>(i)))
            ordinals << QString::number(i);
    return ordinals.join(QLatin1Char(','));
}

}   // namespace

TArrangementHallsList::TArrangementHallsList() = default;

TArrangementHallsList::~TArrangementHallsList() = default;

void TArrangementHallsList::GetList(int AReferenceNumber, bool AUsePeriod)
{
    BuildQuery(AReferenceNumber, AUsePeriod);
    // The select goes in any case, also when a step raises.
    struct TDrop {
        std::unique_ptr<TExtSQLQuery>& Query;
        ~TDrop() { Query.reset(); }
    } drop{FHallQuery};
    RunQuery();
    MakeTable();
    MoveData();
    SetIndexFieldNames(THotelSetupTX::SettingBool(TSetting::hsOrderHallsByTimeInBooking) ? QStringLiteral("Arrivaldate;ArrivalTime;ScreenLine")
                                                                                         : QStringLiteral("ScreenLine"));
    First();
}

void TArrangementHallsList::MakeTable()
{
    if (FieldDefs().Count() == 0) {
        ReportFieldDefs::AddArrangementHallsListFieldDefs(FieldDefs());
        CreateDataSet();
    } else if (Active()) {
        EmptyDataSet();
    }
}

void TArrangementHallsList::RunQuery()
{
    if (FHallQuery)
        FHallQuery->TDataSet::Open();
}

// The lists are read as whole numbers before any line is written, so that a criterion can
// never change the statement.
void TArrangementHallsList::BuildQuery(int AReferenceNumber, bool AUsePeriod)
{
    const QString statuses = TIntegerList::Parse(IncludeReservationStatusCSV).CSV();
    const QString hotels = TIntegerList::Parse(HotelNumbers).CSV();
    auto query = std::make_unique<TExtSQLQuery>();
    TStringList& sql = query->SQL();
    sql.Add(QStringLiteral("/*TArrangementHallsList.GetList*/SELECT DISTINCT "));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.ReferenceNumber, CONFERENCEROOMTYPES.Type, CONFERENCEROOMS.Number, RESERVATIONCONFERENCELINE.ScreenLine, "));
    sql.Add(QStringLiteral("CONFERENCEROOMTABLES.Text, RESERVATIONCONFERENCELINE.ArrivalDate, "));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.ArrivalTime, RESERVATIONCONFERENCELINE.DepartureDate, RESERVATIONCONFERENCELINE.DepartureTime, "));
    sql.Add(QStringLiteral("Products.ProductName, RESERVATIONMAIN.ReservationType, CONFERENCEROOMS.Name, "));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.Price, RESERVATIONCONFERENCELINE.NumberOfRooms, RESERVATIONCONFERENCELINE.Adults, "));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.Children1, RESERVATIONCONFERENCELINE.Children2, RESERVATIONCONFERENCELINE.TotalPrice, "));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.ReservationConfLineNumber, ReservationConferenceLine.BookedConferenceRoomTypeNumber,"));
    sql.Add(QStringLiteral("(SELECT Status FROM Reservations A  WITH (NOLOCK) where a.referencenumber = reservations.referencenumber and a.guestnumber = 0) "
                           "as status, ReservationConferenceLine.TableBooking "));
    if (IncludeTableSetupNote)
        sql.Add(QStringLiteral(", RESERVATIONCONFERENCELINE.TableSetupNote "));
    sql.Add(QStringLiteral("FROM RESERVATIONMAIN  WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Reservations  WITH (NOLOCK) ON ReservationMain.REFERENCENUMBER = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONADDRESSXTAB  WITH (NOLOCK) ON Reservations.ReferenceNumber = RESERVATIONADDRESSXTAB.REFERENCENUMBER"));
    sql.Add(QStringLiteral("  AND Reservations.GuestNumber = RESERVATIONADDRESSXTAB.GUESTNUMBER"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONADDRESS  WITH (NOLOCK) ON RESERVATIONADDRESSXTAB.ADDRESSNUMBER = RESERVATIONADDRESS.AddressNumber"));
    sql.Add(QStringLiteral("RIGHT OUTER JOIN RESERVATIONCONFERENCELINE  WITH (NOLOCK) ON Reservations.ReferenceNumber = RESERVATIONCONFERENCELINE.ReferenceNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Products  WITH (NOLOCK) ON Products.ProductNumber = RESERVATIONCONFERENCELINE.ProductNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN CONFERENCEROOMS  WITH (NOLOCK) ON CONFERENCEROOMS.ConferenceRoomNumber = RESERVATIONCONFERENCELINE.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN CONFERENCEROOMTYPES  WITH (NOLOCK) ON RESERVATIONCONFERENCELINE.BookedConferenceRoomTypeNumber = "
                           "CONFERENCEROOMTYPES.ConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN CONFERENCEROOMTABLES  WITH (NOLOCK) ON RESERVATIONCONFERENCELINE.ConferenceRoomSetupNumber = "
                           "CONFERENCEROOMTABLES.ConferenceRoomTableNumber"));
    if (!statuses.isEmpty())
        sql.Add(QStringLiteral("WHERE ((ReservationConferenceLine.TableBooking = 1 AND TableStatus IN (%1)) OR "
                               "(ISNULL(ReservationConferenceLine.TableBooking, 0) = 0 AND Reservations.Status IN (%1)))")
                    .arg(statuses));
    else
        sql.Add(QStringLiteral("WHERE ((ReservationConferenceLine.TableBooking = 1 AND TableStatus < 7 AND TableStatus <> 4) OR "
                               "(ISNULL(ReservationConferenceLine.TableBooking, 0) = 0 AND Reservations.Status < 7 AND Reservations.Status <> 4))"));
    const QString from = ReservationSQL::Date8(FromDate), to = ReservationSQL::Date8(ToDate);
    if (AReferenceNumber >= 1 && !AUsePeriod) {
        sql.Add(QStringLiteral("AND RESERVATIONS.ReferenceNumber = %1").arg(AReferenceNumber));
    } else if (AUsePeriod) {
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber = %1").arg(AReferenceNumber));
        sql.Add(QStringLiteral("AND ReservationConferenceLine.DepartureDate >= '%1' AND ReservationConferenceLine.ArrivalDate <= '%2'").arg(from, to));
    } else {
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber > 0"));
        sql.Add(QStringLiteral("AND RESERVATIONS.DepartureDate >= '%1' AND RESERVATIONS.ArrivalDate <= '%2'").arg(from, to));
    }
    if (!hotels.isEmpty())
        sql.Add(QStringLiteral("AND (ISNULL(CONFERENCEROOMTYPES.HotelNumber,0) = 0 OR CONFERENCEROOMTYPES.HotelNumber IN (%1))").arg(hotels));
    if (!HallResourceTypeSet.IsEmpty())
        sql.Add(QStringLiteral("AND ISNULL(ConferenceRoomTypes.ResourceType, 0) IN (%1)").arg(ResourceOrdinals(HallResourceTypeSet)));
    if (AReferenceNumber < 1)
        sql.Add(QStringLiteral("ORDER BY RESERVATIONCONFERENCELINE.ArrivalDate"));
    FHallQuery = std::move(query);
}

void TArrangementHallsList::MoveData()
{
    // The arrangement day start: a line that ends before it ended on the day before.
    const QString dayStart = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    TExtSQLQuery& q = *FHallQuery;
    const TFieldLookup row(q);
    const TFieldLookup out(*this);
    const auto r = [&row](const char* AName) { return row.Get(AName); };
    const auto o = [&out](const char* AName) { return out.Get(AName); };
    for (q.First(); !q.Eof(); q.Next()) {
        Append();
        const QString arrival = r("ArrivalDate")->AsString();
        const QString departureTime = r("DepartureTime")->AsString();
        o("ReferenceNumber")->SetAsInteger(StrToIntDef(r("ReferenceNumber")->AsString().trimmed(), 0));
        o("ArrivalDay")->SetAsString(FormatDateTime(QStringLiteral("dddd"), TString::ToDateTime(arrival)));
        o("ArrivalDate")->SetAsString(arrival);
        o("ArrivalTime")->SetAsString(r("ArrivalTime")->AsString());
        QString departure = r("DepartureDate")->AsString();
        if (departureTime < dayStart)
            departure = ReservationSQL::Date8(IncDay(TString::ToDateTime(departure), -1));
        o("DepartureDate")->SetAsString(departure);
        o("DepartureTime")->SetAsString(departureTime);
        if (r("BookedConferenceRoomTypeNumber")->AsInteger() == 0) {
            o("ArrivalTime")->SetAsString(QString());
            o("DepartureTime")->SetAsString(QString());
        }
        const int adults = r("Adults")->AsInteger(), children1 = r("Children1")->AsInteger(), children2 = r("Children2")->AsInteger();
        o("Pax")->SetAsInteger(adults + children1 + children2);
        o("Adults")->SetAsInteger(adults);
        o("Children1")->SetAsInteger(children1);
        o("Children2")->SetAsInteger(children2);
        o("NumberOfRooms")->SetAsInteger(r("NumberOfRooms")->AsInteger());
        o("HallType")->SetAsString(r("Type")->AsString());
        o("HallName")->SetAsString(r("Name")->AsString());
        o("HallNumber")->SetAsInteger(r("Number")->AsInteger());
        if (r("TableBooking")->AsInteger() != TableBookingFlag)
            o("TableSetup")->SetAsString(r("Text")->AsString());
        o("Product")->SetAsString(r("ProductName")->AsString());
        o("Price")->SetAsFloat((r("Price")->AsCurrency() * VATFactor).ToDouble());
        o("TotalPrice")->SetAsFloat((r("TotalPrice")->AsCurrency() * VATFactor).ToDouble());
        o("ReservationConfLineNumber")->SetAsInteger(r("ReservationConfLineNumber")->AsInteger());
        if (IncludeTableSetupNote)
            o("TableSetupNote")->SetAsString(r("TableSetupNote")->AsString());
        o("ScreenLine")->SetAsInteger(r("ScreenLine")->AsInteger());
        Post();
    }
}
