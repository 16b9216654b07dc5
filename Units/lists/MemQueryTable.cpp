#include "Units/lists/MemQueryTable.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ListSQL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/customers/CustomerFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/lists/RoomListLine.h"
#include "Units/lists/RoomListSelect.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QRegularExpression>
#include <cmath>

using ListSQL::Quoted;

TMemQueryTable::TMemQueryTable()
    : FQReservations(std::make_unique<TExtSQLQuery>()),
      FTotalSP(std::make_unique<TExtStoredProc>())
{
    FTotalSP->SetStoredProcName(TotalProcedureName);
    HallCriteria.IncludeHallNameList = THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled);
    FDayRoomLaterThan = THotelSetupTX::Setting(TSetting::hsDayroomsLaterThanTime);
    TLoginSMX& login = GetLoginSMX();
    RoomCriteria.EnableSubRooms = THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom,
                                                login.SignedIn() ? login.HotelCustomerNumber() : 0);
    FAmountIn1000 = THotelSetupTX::SettingBool(TSetting::hsShowPricesInThousands);
    FSQL2016OrNewer = TSQLCL::SQLServerVersion2016OrNewer();
}

// The inner client dataset reads through the provider, which reads the select: free them in
// that order before the select itself.
TMemQueryTable::~TMemQueryTable()
{
    FRowFields = nullptr;
    FClientRowFields.reset();
    FQueryRowFields.reset();
    FClientDataSet1.reset();
    FDataSetProvider1.reset();
    FYieldQuery.reset();
    FProductPriceQuery.reset();
    FQReservations.reset();
    FTotalSP.reset();
}

QString TMemQueryTable::TimeLimitText(TDateTime ATime)
{
    if (ATime.Value() <= 0)
        return QString();
    // Whole minutes of the day, rounded as a typed "hh:nn" was stored.
    const int minutes = int(std::lround((ATime.Value() - std::floor(ATime.Value())) * MinsPerDay)) % int(MinsPerDay);
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void TMemQueryTable::AddArrivalTimeLimits(TStringList& ASQL, const TListCriteria& ACriteria)
{
    // A head row arrives with its room line, a guest row by its own time; a row without a
    // time at midnight.
    const auto limit = [&ASQL](const QString& ATime, const char* AOperator) {
        if (ATime.isEmpty())
            return;
        const QString quoted = Quoted(ATime);
        ASQL.Add(QStringLiteral("AND ((Reservations.GuestNumber = 0 AND %1 %2 %3)")
                     .arg(ReservationSQL::TimeColumn(QStringLiteral("ReservationRoomLine.ArrivalTime")), QLatin1String(AOperator), quoted));
        ASQL.Add(QStringLiteral("  OR (Reservations.GuestNumber > 0 AND %1 %2 %3))")
                     .arg(ReservationSQL::TimeColumn(QStringLiteral("Reservations.ArrivalTime")), QLatin1String(AOperator), quoted));
    };
    limit(TimeLimitText(ACriteria.ArrivalTimeValue()), "<=");
    limit(TimeLimitText(ACriteria.ArrivalTimeAfterValue()), ">=");
}

QString TMemQueryTable::FlagListCSV(std::initializer_list<bool> AFlags)
{
    QStringList items{QStringLiteral("-1")};
    int ordinal = 0;
    for (bool set : AFlags) {
        if (set)
            items << QString::number(ordinal);
        ++ordinal;
    }
    return items.join(QStringLiteral(", "));
}

QString TMemQueryTable::GetStatusesCSV() const
{
    return Criteria.StatusesCSV();
}

QString TMemQueryTable::GetTypesCSV() const
{
    return Criteria.TypesCSV();
}

QString TMemQueryTable::ResourceTypeSetToCSV(THallTypeResourceTypeSet ASet)
{
    QStringList ordinals;
    for (int i = int(THallTypeResourceType::htrtUndefined); i <= int(THallTypeResourceType::htrtHappy); ++i)
        if (ASet.Contains(THallTypeResourceType(i)))
            ordinals << QString::number(i);
    return ordinals.join(QLatin1Char(','));
}

QString TMemQueryTable::ConvertRoomNumbers()
{
    static const QRegularExpression none(QStringLiteral("NONE"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = none.match(Criteria.SpecifyRoomNumbers);
    if (match.hasMatch())
        Criteria.SpecifyRoomNumbers.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("-1"));
    FRoomsConverted.clear();
    // Raises before the rooms are read when anything but numbers is left.
    const TIntegerList numbers = TIntegerList::Parse(Criteria.SpecifyRoomNumbers);
    // An empty selection would keep every room.
    if (numbers.IsEmpty())
        return FRoomsConverted;
    TRoomFX rooms(nullptr, TXState::GetDefaultState());
    rooms.SelectAllRooms();
    rooms.SelectByNumber(numbers.CSV());
    TBasicClient& client = *rooms.Client();
    client.Open();
    QStringList keys;
    for (client.First(); !client.Eof(); client.Next())
        keys << QString::number(client.FieldByName(QStringLiteral("RoomNumber"))->AsInteger());
    FRoomsConverted = keys.join(QLatin1Char(','));
    return FRoomsConverted;
}

void TMemQueryTable::SetupFixedColumns(void (*AAddColumns)(TMemQueryTable&))
{
    if (FieldDefs().Count() == 0) {
        AAddColumns(*this);
        CreateDataSet();
    } else if (Active()) {
        EmptyDataSet();
    } else {
        // Closed by the window between runs: the list has no provider to open from.
        CreateDataSet();
    }
}

void TMemQueryTable::SetupRoomList()
{
    // The room counts' list holds only the columns its lines fill; a list whose criteria
    // change between the two takes its columns afresh.
    const bool counts = RoomCriteria.StaysOnly && !RoomCriteria.NCCReport;
    if (FieldDefs().Count() > 0 && counts != FRoomCountColumns) {
        Close();
        FieldDefs().Clear();
    }
    FRoomCountColumns = counts;
    if (counts)
        SetupFixedColumns([](TMemQueryTable& AList) { ReportFieldDefs::SetupRoomCountFieldDefs(AList.FieldDefs()); });
    else
        SetupFixedColumns([](TMemQueryTable& AList) {
            ReportFieldDefs::SetupRoomListFieldDefs(AList.FieldDefs(), AList.RoomCriteria.IncludeTessoraInfo);
        });
}

void TMemQueryTable::SetupNameList()
{
    SetupFixedColumns([](TMemQueryTable& AList) { ReportFieldDefs::SetupNameListFieldDefs(AList.FieldDefs()); });
}

void TMemQueryTable::SetupHallList()
{
    Close();
    ReportFieldDefs::SetupHallListFieldDefs(FieldDefs(), HallCriteria.IncludeOfficeHotelInfo, HallCriteria.ShowTimeForWareLinkSL);
    CreateDataSet();
    EmptyDataSet();
}

void TMemQueryTable::OpenReservations()
{
    FQReservations->Close();
    if (!FDataSetProvider1) {
        FDataSetProvider1 = std::make_unique<TDataSetProvider>();
        FClientDataSet1 = std::make_unique<TClientDataSet>();
        FClientRowFields = std::make_unique<TFieldLookup>(*FClientDataSet1);
    }
    FRowFields = FClientRowFields.get();
    FDataSetProvider1->SetDataSet(FQReservations.get());
    FClientDataSet1->Close();
    FClientDataSet1->SetProvider(FDataSetProvider1.get());
    FClientDataSet1->Open();
}

void TMemQueryTable::DoIt()
{
    FAnyData = false;
    if (Criteria.QueryType == TQueryType::qtNameList) {
        SetupNameList();
        InitializeQuery();
        OpenReservations();
        ReadDataNameList();
    } else if (Criteria.BookingType == TBookingType::btRooms) {
        SetupRoomList();
        InitializeQueryRooms();
        if (SteppedRows()) {
            // ReadDataRooms runs the select and reads its rows as they come.
            if (!FQueryRowFields)
                FQueryRowFields = std::make_unique<TFieldLookup>(*FQReservations);
            FRowFields = FQueryRowFields.get();
        } else {
            OpenReservations();
        }
        UsePayAdults = THotelSetupTX::SettingBool(TSetting::hsNameListReservationPerPerson);
        ReadDataRooms();
    } else {
        // The status and type lists, then the hall list's own columns and select.
        InitializeQuery();
        SetupHallList();
        InitializeQueryHalls();
        OpenReservations();
        ReadDataHalls();
    }
    if (!Active())
        Open();
    First();
    FAnyData = Active() && (RecordCount() > 0 || RoomCriteria.NumberOfBlankRegistrationCards > 0);
}

void TMemQueryTable::DoItCountLines(const std::function<void(const TRoomCountLine&)>& ALine, TCountLinesOf AWhich)
{
    if (!RoomCriteria.StaysOnly || RoomCriteria.NCCReport || Criteria.QueryType == TQueryType::qtNameList
        || Criteria.BookingType != TBookingType::btRooms)
        throw Exception(QStringLiteral("Only the room counts' list hands its lines on"));
    // The lines go to ALine for this run only, whatever ends it.
    struct TGuard {
        TMemQueryTable& List;
        ~TGuard()
        {
            List.FCountLines = nullptr;
            List.FCountRoomsOnly = false;
        }
    } guard{*this};
    FCountLines = &ALine;
    FCountRoomsOnly = AWhich == TCountLinesOf::RoomsOnly;
    FCountLinesHanded = 0;
    DoIt();
    FAnyData = FCountLinesHanded > 0;
}

bool TMemQueryTable::SteppedRows() const
{
    // A product check of a row reads the shared product list, which may run a statement of
    // its own while the select's rows come in: that list reads its rows kept.
    return FCountLines && !RoomCriteria.ExcludeOwnerTypeSet.Contains(TExcludeOwnerType::eotProduct);
}

bool TMemQueryTable::HandsCountLines() const
{
    // The log list keeps its lines: a row may complete a line of the same log.
    return FCountLines && RoomCriteria.StaysOnly && !RoomCriteria.NCCReport;
}

void TMemQueryTable::GoActive(bool AValue)
{
    if (AValue)
        DoIt();
}

void TMemQueryTable::ShowProgress(int ARow, int ACount)
{
    if (Progress && ACount > 0)
        Progress(int(qint64(ARow) * 100 / ACount));
}

// The room list: the select of RoomListSelect.h with the facts of this hotel and run, and
// the day statuses with IncludeYield.
void TMemQueryTable::InitializeQueryRooms()
{
    FStatuses = GetStatusesCSV();
    FTypes = GetTypesCSV();
    // Every number list is parsed before anything is read.
    const TRoomListSelect select(Criteria, RoomCriteria, HallCriteria);
    FYieldQuery.reset();
    if (RoomCriteria.IncludeYield) {
        FYieldQuery = std::make_unique<TExtSQLQuery>();
        FYieldQuery->SQL().Add(select.YieldSelect());
        FYieldQuery->Open();
    }
    FRoomsConverted.clear();
    if (!Criteria.SpecifyRoomNumbers.isEmpty())
        FRoomsConverted = ConvertRoomNumbers();
    FQReservations->Close();
    TStringList& sql = FQReservations->SQL();
    sql.Clear();
    FProductPriceQuery = std::make_unique<TExtSQLQuery>();
    TRoomListSelect::TFacts facts;
    facts.MixedResources = TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS
                           && THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled);
    // The log variant reads no notes.
    facts.NotesPerHotel = !RoomCriteria.NCCReport && Criteria.IncludeNotes && THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel);
    // The in-memory day-room checks compare the same "hh:nn" text.
    FDayRoomLaterThan = THotelSetupTX::TimeOfDayText(TSetting::hsDayroomsLaterThanTime, FDayRoomLaterThan);
    facts.DayRoomLaterThan = FDayRoomLaterThan;
    facts.RoomsConverted = FRoomsConverted;
    ListSQL::TBoundValues values;
    select.AddTo(sql, facts, values);
    values.BindTo(*FQReservations);
}

// ---------------------------------------------------------------------------------------
// Name list

namespace {

// The first note text of a reservation row on a note page.
QString NoteColumn(int APage, const QString& AAs)
{
    return QStringLiteral("(SELECT TOP 1 CAST(TEXT AS VARCHAR(2500)) FROM ReservationNotes WITH (NOLOCK) "
                          "WHERE ReservationNotes.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                          "AND ReservationNotes.GuestNumber = RESERVATIONS.GuestNumber AND NotePage = %1) AS %2,")
        .arg(APage)
        .arg(AAs);
}

// The name list's select, built from the criteria records alone; the number lists are parsed
// when it is made.
class TNameListSelect {
public:
    // What the select reads besides the criteria.
    struct TFacts {
        // The hotel books rooms of other hotels' types: the hotel is the room's or its type's.
        bool MixedResources = false;
        // A chain office, which reads only the hotels asked for.
        bool CentralOffice = false;
        // "hh:nn", checked (THotelSetupTX::TimeOfDayText).
        QString DayRoomLaterThan;
    };

    TNameListSelect(const TListCriteria& ACriteria, const TNameListCriteria& ANameCriteria, const TRoomListCriteria& ARoomCriteria)
        : Criteria(ACriteria),
          NameCriteria(ANameCriteria),
          RoomCriteria(ARoomCriteria),
          from(Quoted(ReservationSQL::Date8(ACriteria.FromDate))),
          to(Quoted(ReservationSQL::Date8(ACriteria.ToDate))),
          references(ReservationSQL::NumberList(ACriteria.ReferenceNumberStr)),
          products(ReservationSQL::NumberList(ACriteria.Products)),
          Statuses(ACriteria.StatusesCSV()),
          Types(ACriteria.TypesCSV())
    {
    }

    // Given reservation numbers, the select reads those and no period, type or hotel.
    bool ByReference() const { return !references.isEmpty(); }

    void AddTo(TStringList& sql, const TFacts& facts, ListSQL::TBoundValues& values) const
    {
        AddColumns(sql, facts);
        AddJoins(sql);
        AddConditions(sql, facts, values);
        sql.Add(QStringLiteral("ORDER BY RESERVATIONROOMLINE.LineNumber"));
    }

private:
    void AddColumns(TStringList& sql, const TFacts& facts) const;
    void AddJoins(TStringList& sql) const;
    void AddConditions(TStringList& sql, const TFacts& facts, ListSQL::TBoundValues& values) const;

    const TListCriteria& Criteria;
    const TNameListCriteria& NameCriteria;
    const TRoomListCriteria& RoomCriteria;
    // The period as quoted dates, the number lists parsed once, the status and type lists.
    QString from, to, references, products;
    QString Statuses, Types;
};

} // namespace

void TMemQueryTable::InitializeQuery()
{
    FStatuses = GetStatusesCSV();
    FTypes = GetTypesCSV();
    FQReservations->Close();
    TStringList& sql = FQReservations->SQL();
    sql.Clear();
    TNameListSelect::TFacts facts;
    facts.MixedResources = THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled);
    // Only the list per day compares departure times with it.
    if (NameCriteria.PerDay)
        facts.DayRoomLaterThan = THotelSetupTX::TimeOfDayText(TSetting::hsDayroomsLaterThanTime, FDayRoomLaterThan);
    const TNameListSelect select(Criteria, NameCriteria, RoomCriteria);
    if (!select.ByReference()) {
        facts.CentralOffice = TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS;
        // An empty hotel list in a chain office becomes "-1" and reads nothing.
        if (facts.CentralOffice && Criteria.HotelNumbers.trimmed().isEmpty())
            Criteria.HotelNumbers = QStringLiteral("-1");
    }
    ListSQL::TBoundValues values;
    select.AddTo(sql, facts, values);
    values.BindTo(*FQReservations);
}

// The name list's columns: the row, its guest and booker, room, products and stay.
void TNameListSelect::AddColumns(TStringList& sql, const TFacts& facts) const
{
    const bool mixed = facts.MixedResources;
    sql.Add(QStringLiteral("/*TMemQueryTable.InitializeQuery*/SELECT DISTINCT Reservations.SplitBill, RESERVATIONS.ReferenceNumber, "
                           "RESERVATIONS.GuestNumber, RESERVATIONS.Status,"));
    if (mixed) {
        sql.Add(QStringLiteral("("));
        sql.Add(QStringLiteral("  CASE WHEN (CASE WHEN ReservationRoomLine.RoomNumber IS NULL THEN RoomTypes.HotelNumber ELSE Rooms.HotelNumber END) IS NULL THEN"));
        sql.Add(QStringLiteral("    ReservationMain.HotelNumber"));
        sql.Add(QStringLiteral("  ELSE"));
        sql.Add(QStringLiteral("    (CASE WHEN ReservationRoomLine.RoomNumber IS NULL THEN RoomTypes.HotelNumber ELSE Rooms.HotelNumber END)"));
        sql.Add(QStringLiteral("  END"));
        sql.Add(QStringLiteral(") AS HotelNumber,"));
    } else {
        sql.Add(QStringLiteral("ReservationMain.HotelNumber,"));
    }
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.Day2 AS SpecDay2,"));
    sql.Add(QStringLiteral("(SELECT TOP 1 rax.AddressNumber FROM ReservationAddressXTab rax WITH (NOLOCK) JOIN ReservationAddress ra WITH (NOLOCK) "
                           "ON ra.AddressNumber = rax.AddressNumber AND ra.AddressType = 1 WHERE rax.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                           "AND rax.GuestNumber = RESERVATIONS.GuestNumber) AS AddressNumber,"));
    sql.Add(QStringLiteral("(SELECT SUM(rl.NumberOfRooms) FROM ReservationRoomLine rl WITH (NOLOCK) WHERE rl.LineNumber IN (SELECT x.LineNumber "
                           "FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.ReferenceNumber = RESERVATIONS.ReferenceNumber) "
                           "AND EXISTS (SELECT 1 FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                           "AND r.Status IN (%1))) AS GroupRooms,")
                .arg(Statuses));
    sql.Add(QStringLiteral("ReservationAddress.LastName, ReservationAddress.FirstName,"));
    sql.Add(ListSQL::AddressValue(QStringLiteral("LastName"), TAddressType::atCompany, ListSQL::RowGuest, QStringLiteral("CompanyName")));
    sql.Add(ListSQL::AddressValue(QStringLiteral("LastName"), TAddressType::atAgency, ListSQL::RowGuest, QStringLiteral("AgencyName")));
    sql.Add(QStringLiteral("(SELECT Type FROM RoomTypes bt WITH (NOLOCK) WHERE bt.RoomTypeNumber = RESERVATIONROOMLINE.BookedTypeNumber) AS BookedType,"));
    sql.Add(QStringLiteral("(SELECT Type FROM RoomTypes bt WITH (NOLOCK) WHERE bt.RoomTypeNumber = RESERVATIONROOMLINE.BookedTypeNumber) AS SpecBookedType,"));
    sql.Add(QStringLiteral("ReservationAddress.CountryCode,"));
    sql.Add(QStringLiteral("(SELECT MAX(x.GuestNumber) FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.LineNumber = RESERVATIONROOMLINE.LineNumber) "
                           "AS MaxLineGuestNumber,"));
    sql.Add(QStringLiteral("(SELECT MAX(r.GuestNumber) FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = RESERVATIONS.ReferenceNumber) "
                           "AS MaxGuestNumber,"));
    if (Criteria.IncludeNotes) {
        sql.Add(NoteColumn(1, QStringLiteral("ReceptionNote")));
        sql.Add(NoteColumn(2, QStringLiteral("ArrangementNote")));
        sql.Add(NoteColumn(3, QStringLiteral("SalesNote")));
    }
    sql.Add(QStringLiteral("(SELECT ProductName FROM Products WITH (NOLOCK) WHERE Products.ProductNumber = RESERVATIONROOMLINE.ProductNumber) AS SpecProduct,"));
    sql.Add(QStringLiteral("(SELECT Sector FROM Rooms sr WITH (NOLOCK) WHERE sr.RoomNumber = RESERVATIONROOMLINE.RoomNumber) AS SpecSectorRoomNumber,"));
    sql.Add(QStringLiteral("(SELECT Number FROM Rooms sr WITH (NOLOCK) WHERE sr.RoomNumber = RESERVATIONROOMLINE.RoomNumber) AS SpecRoomNumber,"));
    sql.Add(QStringLiteral("(SELECT Name FROM Rooms sr WITH (NOLOCK) WHERE sr.RoomNumber = RESERVATIONROOMLINE.RoomNumber) AS SpecRoomName,"));
    sql.Add(QStringLiteral("GuestTypes.Text AS GuestType,"));
    sql.Add(QStringLiteral("(SELECT at.Type FROM Rooms sr WITH (NOLOCK) JOIN RoomTypes at WITH (NOLOCK) ON at.RoomTypeNumber = sr.RoomTypeNumber "
                           "WHERE sr.RoomNumber = RESERVATIONROOMLINE.RoomNumber) AS AllocatedType,"));
    sql.Add(QStringLiteral("(SELECT ProductName FROM Products WITH (NOLOCK) WHERE Products.ProductNumber = RESERVATIONS.ProductNumber) AS Product,"));
    sql.Add(QStringLiteral("(SELECT COUNT(*) FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.LineNumber = RESERVATIONROOMLINE.LineNumber) AS LinkedRes,"));
    sql.Add(QStringLiteral("(SELECT COUNT(*) FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.ReferenceNumber = RESERVATIONS.ReferenceNumber) "
                           "AS NumberOfRoomlines,"));
    sql.Add(QStringLiteral("ALLOTMENTS.Name AS AllotmentName, RESERVATIONRoomLine.BookedTypeNumber, RESERVATIONS.AltResNo, RESERVATIONS.ArrivalDate,"));
    sql.Add(QStringLiteral("RESERVATIONS.ArrivalTime, RESERVATIONS.CREDITMAX, RESERVATIONS.DepartureDate, RESERVATIONS.DepartureTime, RESERVATIONS.Adults,"));
    sql.Add(QStringLiteral("RESERVATIONS.Children1, RESERVATIONS.Children2, RESERVATIONROOMLINE.NumberOfRooms AS SpecNumberOfRooms,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.ArrivalDate AS SpecArrivalDate, RESERVATIONROOMLINE.ArrivalTime AS SpecArrivalTime,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.DepartureDate AS SpecDepartureDate, RESERVATIONROOMLINE.DepartureTime AS SpecDepartureTime,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.Adults AS SpecAdults, RESERVATIONROOMLINE.Children1 AS SpecChildren1,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.Children2 AS SpecChildren2, RESERVATIONS.Day2, RESERVATIONS.ProductNumber,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.LINENUMBER, RESERVATIONMAIN.ReservationType, RESERVATIONROOMLINE.ProductNumber AS SpecProductNumber,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.Price AS SpecPrice, RESERVATIONS.Price, RESERVATIONROOMLINE.TotalPrice AS SpecTotalPrice,"));
    sql.Add(QStringLiteral("RESERVATIONS.TotalPrice, RESERVATIONROOMLINE.BookedTypeNumber AS SpecBookedTypeNumber,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.RoomNumber AS SpecRoomNumberID, RESERVATIONS.POINTOFSALE, RESERVATIONS.MARKETSEGMENT,"));
    sql.Add(QStringLiteral("WARE.WARENAME AS METHODOFPAYMENT, ProjectCodes.Number AS ProjectCodeNumber, Reservations.FK_CampaignCode,"));
    sql.Add(QStringLiteral("CASE WHEN Reservations.DiscountCustomerType = 0 THEN ReservationAddress.RoomDiscountRate ELSE 0 END AS GuestRoomDiscountValue,"));
    sql.Add(QStringLiteral("(SELECT TOP 1 ma.LastName FROM ReservationAddressXTab mx WITH (NOLOCK) JOIN ReservationAddress ma WITH (NOLOCK) "
                           "ON ma.AddressNumber = mx.AddressNumber AND ma.AddressType = 1 WHERE mx.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                           "AND mx.GuestNumber = 0) AS ArrName"));
}

// FROM and the joins: the row's guest address (without generated names unless asked), room
// line, payment, guest type, allotment, owner, room and project code.
void TNameListSelect::AddJoins(TStringList& sql) const
{
    sql.Add(QStringLiteral("FROM RESERVATIONMAIN WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = RESERVATIONMAIN.ReferenceNumber"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON RESERVATIONADDRESSXTAB.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                           "AND RESERVATIONADDRESSXTAB.GuestNumber = RESERVATIONS.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONADDRESS WITH (NOLOCK) ON RESERVATIONADDRESS.AddressNumber = RESERVATIONADDRESSXTAB.AddressNumber"));
    sql.Add(QStringLiteral("  AND RESERVATIONADDRESS.AddressType = 1"));
    if (!NameCriteria.IncludeNameAutoGenerated)
        sql.Add(QStringLiteral("  AND ISNULL(IsNameAutoGenerated, 0) = 0"));
    sql.Add(QStringLiteral("INNER JOIN (RESERVATIONROOMLINE WITH (NOLOCK) INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) "
                           "ON ReservationRoomLineXTab.LineNumber = RESERVATIONROOMLINE.LineNumber)"));
    sql.Add(QStringLiteral("  ON ReservationRoomLineXTab.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                           "AND ReservationRoomLineXTab.GuestNumber = RESERVATIONS.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN WARE WITH (NOLOCK) ON WARE.WareNumber = RESERVATIONS.MethodOfPayment"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = RESERVATIONS.GuestType"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ALLOTMENTS WITH (NOLOCK) ON ALLOTMENTS.AllotmentNumber = RESERVATIONMAIN.AllotmentNumber"));
    if (RoomCriteria.ReportOwnerReservation != TReportOwnerReservation::rorIncluded) {
        sql.Add(QStringLiteral("INNER JOIN RESERVATIONADDRESSXTAB raxOwner WITH (NOLOCK) ON raxOwner.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                               "AND raxOwner.GuestNumber = RESERVATIONS.GuestNumber"));
        sql.Add(QStringLiteral("INNER JOIN RESERVATIONADDRESS raOwner WITH (NOLOCK) ON raOwner.AddressNumber = raxOwner.AddressNumber "
                               "AND raOwner.AddressType = 1"));
    }
    sql.Add(QStringLiteral("LEFT OUTER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = RESERVATIONROOMLINE.RoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = RESERVATIONROOMLINE.BookedTypeNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ProjectCodes WITH (NOLOCK) ON ProjectCodes.PK_ProjectCode = RESERVATIONMAIN.FK_ProjectCode"));
}

// WHERE: the reservations or the period, types and statuses, hotels, products, owners and
// arrival times; an empty hotel list in a central office becomes "-1" and reads nothing.
void TNameListSelect::AddConditions(TStringList& sql, const TFacts& facts, ListSQL::TBoundValues& values) const
{
    const bool mixed = facts.MixedResources;
    sql.Add(QStringLiteral("WHERE 1=1 "));
    if (!references.isEmpty()) {
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber IN (") + references + QLatin1Char(')'));
        sql.Add(QStringLiteral("AND Reservations.Status IN (") + Statuses + QLatin1Char(')'));
    } else {
        sql.Add(QStringLiteral("AND ReservationType IN (") + Types + QLatin1Char(')'));
        sql.Add(QStringLiteral("AND Reservations.Status IN (") + Statuses + QLatin1Char(')'));
        if (NameCriteria.GroupByHotel) {
            sql.Add(QStringLiteral("AND ((Reservations.GuestNumber = 0 AND RESERVATIONROOMLINE.ArrivalDate >= %1 AND RESERVATIONROOMLINE.ArrivalDate <= %2)")
                        .arg(from, to));
            sql.Add(QStringLiteral("  OR (Reservations.GuestNumber > 0 AND Reservations.ArrivalDate <= %1 AND Reservations.ArrivalDate >= %2))").arg(to, from));
        } else {
            sql.Add(QStringLiteral("AND Reservations.ReferenceNumber IN ("));
            sql.Add(QStringLiteral("SELECT DISTINCT RESERVATIONS.ReferenceNumber"));
            sql.Add(QStringLiteral("FROM RESERVATIONS WITH (NOLOCK)"));
            sql.Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                                   "AND ReservationRoomLineXTab.GuestNumber = RESERVATIONS.GuestNumber"));
            sql.Add(QStringLiteral("INNER JOIN RESERVATIONROOMLINE WITH (NOLOCK) ON RESERVATIONROOMLINE.LineNumber = ReservationRoomLineXTab.LineNumber"));
            sql.Add(QStringLiteral("WHERE Reservations.Status < 7"));
            if (!NameCriteria.PerDay) {
                sql.Add(QStringLiteral("AND ((Reservations.GuestNumber = 0 AND RESERVATIONROOMLINE.ArrivalDate >= %1 AND RESERVATIONROOMLINE.ArrivalDate <= %2)")
                            .arg(from, to));
                sql.Add(QStringLiteral("  OR (Reservations.GuestNumber > 0 AND Reservations.ArrivalDate >= %1 AND Reservations.ArrivalDate <= %2)))").arg(from, to));
            } else {
                const QString dayRoom = values.Text(QStringLiteral("DayRoomLaterThan"), facts.DayRoomLaterThan);
                sql.Add(QStringLiteral("AND ((Reservations.GuestNumber = 0 AND RESERVATIONROOMLINE.DepartureDate > %1 AND RESERVATIONROOMLINE.ArrivalDate <= %2)")
                            .arg(from, to));
                sql.Add(QStringLiteral("  OR (Reservations.GuestNumber > 0 AND Reservations.DepartureDate > %1 AND Reservations.ArrivalDate <= %2)").arg(from, to));
                sql.Add(QStringLiteral("  OR (Reservations.DepartureDate = Reservations.ArrivalDate AND Reservations.DepartureDate >= %1 "
                                       "AND Reservations.ArrivalDate <= %2)")
                            .arg(from, to));
                sql.Add(QStringLiteral("  OR (RESERVATIONROOMLINE.DepartureDate = RESERVATIONROOMLINE.ArrivalDate AND RESERVATIONROOMLINE.DepartureDate >= %1 "
                                       "AND RESERVATIONROOMLINE.ArrivalDate <= %2)")
                            .arg(from, to));
                sql.Add(QStringLiteral("  OR (Reservations.GuestNumber = 0 AND Reservations.DepartureDate = %1 AND Reservations.DepartureTime > %2)")
                            .arg(from, dayRoom));
                sql.Add(QStringLiteral("  OR (Reservations.GuestNumber > 0 AND RESERVATIONROOMLINE.DepartureDate = %1 AND ReservationRoomline.DepartureTime > %2)))")
                            .arg(from, dayRoom));
            }
        }
        if (facts.CentralOffice) {
            sql.Add((mixed ? QStringLiteral("AND RoomTypes.HotelNumber IN (") : QStringLiteral("AND RESERVATIONMAIN.HOTELNUMBER IN ("))
                    + ReservationSQL::NumberList(Criteria.HotelNumbers) + QLatin1Char(')'));
        }
        if (!products.isEmpty()) {
            sql.Add(QStringLiteral("AND ((Reservations.GuestNumber = 0 AND (RESERVATIONROOMLINE.ProductNumber IN (%1) OR RESERVATIONROOMLINE.ProductNumber2 IN (%1) "
                                   "OR RESERVATIONROOMLINE.ProductNumber3 IN (%1) OR RESERVATIONROOMLINE.ProductNumber4 IN (%1)))")
                        .arg(products));
            sql.Add(QStringLiteral("  OR (Reservations.GuestNumber > 0 AND (Reservations.ProductNumber IN (%1) OR Reservations.ProductNumber2 IN (%1) "
                                   "OR Reservations.ProductNumber3 IN (%1) OR Reservations.ProductNumber4 IN (%1))))")
                        .arg(products));
        }
    }
    if (RoomCriteria.ReportOwnerReservation == TReportOwnerReservation::rorOnly)
        sql.Add(QStringLiteral("AND raOwner.Link = Rooms.CustomerNumber"));
    else if (RoomCriteria.ReportOwnerReservation == TReportOwnerReservation::rorExcluded)
        sql.Add(QStringLiteral("AND ((ISNULL(raOwner.Link, -1) <> ISNULL(Rooms.CustomerNumber, -1)) OR (ISNULL(raOwner.Link, -1) <= 0))"));
    TMemQueryTable::AddArrivalTimeLimits(sql, Criteria);
    if (!RoomCriteria.IncludeOutOfOrder)
        sql.Add(QStringLiteral("AND Reservations.Referencenumber > 0"));
}

void TMemQueryTable::ReadDataNameList()
{
    if (!Active())
        Open();
    EmptyDataSet();
    TClientDataSet& rows = *FClientDataSet1;
    const int count = rows.RecordCount();
    int row = 0;
    const bool byReference = !Criteria.ReferenceNumberStr.trimmed().isEmpty();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Null counts as 0.
        const int groupRooms = FRowFields->Get("GroupRooms")->AsInteger();
        const int guest = FRowFields->Get("GuestNumber")->AsInteger();
        const int maxGuest = FRowFields->Get("MaxGuestNumber")->AsInteger();
        bool take;
        if (byReference)
            take = guest > 0;
        else if (NameCriteria.MaxRooms > 0)
            take = groupRooms >= RoomCriteria.MinRooms && groupRooms < NameCriteria.MaxRooms && groupRooms != 0 && guest != 0 && maxGuest != 0;
        else
            take = groupRooms >= RoomCriteria.MinRooms && (maxGuest != 0 || NameCriteria.ShowWithOutNameList);
        if (take)
            AddNameListLine();
        ShowProgress(++row, count);
    }
}

Currency TMemQueryTable::ListAmount(Currency AAmount, bool AInThousands) const
{
    const Currency amount = AAmount * Currency(Criteria.VATFactor);
    return AInThousands ? InThousands(amount) : amount;
}

Currency TMemQueryTable::InThousands(Currency AAmount) const
{
    if (!FAmountIn1000)
        return AAmount;
    // On the raw value: a division to four decimals first would turn 1,499.99 into 1.5.
    constexpr int64_t thousand = 1000 * Currency::Scale;
    int64_t whole = AAmount.Raw() / thousand;
    const int64_t rest = AAmount.Raw() % thousand;
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > thousand || (twice == thousand && whole % 2 != 0))
        whole += rest < 0 ? -1 : 1;
    return Currency(static_cast<long long>(whole));
}

void TMemQueryTable::AddNameListLine()
{
    const auto in = [this](const char* AName) { return FRowFields->Get(AName); };
    const auto out = [this](const char* AName) { return FOutFields.Get(AName); };
    const bool booking = in("GuestNumber")->AsInteger() == 0;

    Append();
    for (const char* same : {"SplitBill", "ReferenceNumber", "GuestNumber", "CountryCode", "ArrName", "AddressNumber", "FirstName",
                             "LastName", "HotelNumber", "ProjectCodeNumber", "AllotmentName", "GuestRoomDiscountValue"})
        out(same)->SetAsVariant(in(same)->AsVariant());
    out("UnikArrName")->SetAsString(in("ArrName")->AsString() + in("ReferenceNumber")->AsString());
    const QString company = in("CompanyName")->AsString();
    out("Company")->SetAsString(company.isEmpty() ? in("AgencyName")->AsString() : company);
    const QString first = in("FirstName")->AsString();
    const QString last = in("LastName")->AsString();
    const QString fullName = RoomListLine::FullName(last, first, Criteria.SwitchFullName);
    out(ListField::FullName)->SetAsString(fullName);
    out("NameToPrint")->SetAsString(fullName);
    if (Criteria.IncludeNotes)
        for (const char* note : {"ReceptionNote", "ArrangementNote", "SalesNote"})
            out(note)->SetAsString(in(note)->AsString());

    // A booking row shows its room line's stay where the line has one.
    const auto stay = [&](const char* AOwn, const char* ALine) {
        return RoomListLine::StayValue(booking, in(ALine)->AsString(), in(AOwn)->AsString());
    };
    const QString arrival = stay("ArrivalDate", "SpecArrivalDate");
    const QString arrivalTime = stay("ArrivalTime", "SpecArrivalTime");
    const QString departure = stay("DepartureDate", "SpecDepartureDate");
    const QString departureTime = stay("DepartureTime", "SpecDepartureTime");
    out("ArrivalDate")->SetAsString(arrival);
    out("ArrivalTime")->SetAsString(arrivalTime);
    out("DepartureDate")->SetAsString(departure);
    out("DepartureTime")->SetAsString(departureTime);
    if (!arrival.isEmpty())
        out("ArrivalDateTime")->SetAsDateTime(ReservationSQL::DateAndTime(arrival, arrivalTime));
    if (!departure.isEmpty())
        out("DepartureDateTime")->SetAsDateTime(ReservationSQL::DateAndTime(departure, departureTime));

    out("BookingStatus")->SetAsString(in("Status")->AsString());
    const int line = in("LINENUMBER")->AsInteger();
    out("LineNumber")->SetAsInteger(line);
    // A room line's rooms count once, on its first line.
    out("NumberOfRooms")->SetAsInteger(line == fLastLineNumber ? 0 : in("SpecNumberOfRooms")->AsInteger());
    fLastLineNumber = line;
    out("Days")->SetAsInteger(int(TString::ToDateTime(in("DepartureDate")->AsString()) - TString::ToDateTime(in("ArrivalDate")->AsString())));
    out("Product")->SetAsString(in("SpecProduct")->AsString());
    const QString allocated = in("AllocatedType")->AsString();
    out("RoomType")->SetAsString(!allocated.isEmpty() ? allocated : in(booking ? "SpecBookedType" : "BookedType")->AsString());
    const QString roomName = in("SpecRoomName")->AsString();
    const QString roomNumber = in("SpecRoomNumber")->AsString();
    out("RoomNumber")->SetAsString(Criteria.ShowRoomName && !roomName.isEmpty() ? roomName : roomNumber);
    out("RoomName")->SetAsString(roomName);
    out("RoomNumberSort")->SetAsInteger(roomNumber.toInt());
    out("Sector")->SetAsInteger(in("SpecSectorRoomNumber")->AsInteger());
    out("TotalPrice")->SetAsCurrency(ListAmount(in(booking ? "SpecTotalPrice" : "TotalPrice")->AsCurrency()));
    out("Price")->SetAsCurrency(ListAmount(in("Price")->AsCurrency()));
    out("CreditMax")->SetAsCurrency(in("CREDITMAX")->AsCurrency());
    out("ReservationType")->SetAsString(in("ReservationType")->AsString());
    // A booking row's persons are its room line's, also when named guests share the line (the
    // row's own are the whole booking's); sums count them once (THeadLines).
    const int pax = booking ? in("SpecAdults")->AsInteger() + in("SpecChildren1")->AsInteger() + in("SpecChildren2")->AsInteger()
                            : in("Adults")->AsInteger() + in("Children1")->AsInteger() + in("Children2")->AsInteger();
    out("Pax")->SetAsInteger(pax * in("SpecNumberOfRooms")->AsInteger());
    out("MethodOfPayment")->SetAsString(in("METHODOFPAYMENT")->AsString());
    out("HotelName")->SetAsString(TCustomerFX::GetHotelNameFromHotelNumber(in("HotelNumber")->AsInteger()));
    out("CampaignCodeId")->SetAsInteger(in("FK_CampaignCode")->AsInteger());
    Post();
}
