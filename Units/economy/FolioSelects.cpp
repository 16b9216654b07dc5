// The selects of TFolioFX that list folios: the folios of one kind for a reservation or
// customer, one folio with its computed kind, the folio list of the invoice view, the
// invoice list and the folios of one invoice for a reprint. Caller values reach the
// statements as bound parameters or as parsed whole numbers, never as text.
#include "Units/economy/FolioFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/foundation/IntegerCL.h"

namespace {

const QString GetFolioWithTypeName = QStringLiteral("TFolioFX_GetFolioWithType");
const QString FkFolioField = QStringLiteral("FkFolio");
const QString FkProjectCodeField = QStringLiteral("FkProjectCode");
const QString GuestNumberField = QStringLiteral("GuestNumber");
const QString FkInvoiceField = QStringLiteral("FkInvoice");
const QString FoliosTable = QStringLiteral("Folios");
// Markers of the invoice list's visible fields.
const QString LastNameMarker = QStringLiteral(";LastName;");
const QString HotelsMarker = QStringLiteral(";Hotels;");
// How the invoice view compares invoice days.
const QString InvoiceDayFormat = QStringLiteral("yyyymmdd");

// The invoice view's AState values with a meaning of their own.
constexpr int InvoiceViewByOpenStatus = 1;
constexpr int InvoiceViewUntilStart = 3;
constexpr int InvoiceViewNothing = 4;

// Settles once per connection whether table Folios has FkFolio; true when it has.
bool FolioSplitSupported()
{
    if (FolioSplitSupport == FolioSplit::Unsettled)
        FolioSplitSupport = TBaseQuery::FieldExistsSQL(FkFolioField, FoliosTable) ? FolioSplit::Supported : FolioSplit::Unsupported;
    return FolioSplitSupport == FolioSplit::Supported;
}

// The folio conditions of the invoice lists on a folio table of that alias: a real folio,
// no split folio (when splits exist), no table folio and no reservation.
QString InvoiceFolioConditions(const QString& AAlias)
{
    QString conditions = QStringLiteral("AND %1.FolioNumber > 0").arg(AAlias);
    if (FolioSplitSupported())
        conditions += QStringLiteral(" AND ISNULL(%1.FkFolio, 0) = 0").arg(AAlias);
    conditions += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM FolioRestResTableChairsXTab TX WITH (NOLOCK) WHERE TX.FolioNumber = %1.FolioNumber)")
                      .arg(AAlias);
    conditions += QStringLiteral(" AND (%1.ReferenceNumber is null or %1.ReferenceNumber=0)").arg(AAlias);
    return conditions;
}

// The folios of the invoice lists that have an invoice; ADateCondition (on I1.CreatedDate)
// narrows the invoices.
QString InvoicedFolios(const QString& ADateCondition)
{
    return QStringLiteral("AND FOLIOS.FolioNumber IN (SELECT F1.FolioNumber FROM Folios F1 WITH (NOLOCK)"
                          " INNER JOIN Transactions T1 WITH (NOLOCK) ON T1.FolioNumber = F1.FolioNumber"
                          " INNER JOIN InvoiceTransactionXtab IX1 WITH (NOLOCK) ON IX1.FkTransaction = T1.TransactionNumber"
                          " INNER JOIN Invoice I1 WITH (NOLOCK) ON I1.PkInvoice = IX1.FkInvoice"
                          " WHERE 1=1 ") +
           InvoiceFolioConditions(QStringLiteral("F1")) + ADateCondition + QLatin1Char(')');
}

QString InvoiceDayText(TDateTime ADate)
{
    return QStringLiteral("'") + FormatDateTime(InvoiceDayFormat, ADate) + QStringLiteral("'");
}

// A column that is no column of Folios: a criterion for a parameter of the statement, or
// a computed result column, which in the automatic select mode is a field only when the
// definition has it.
void AddColumn(TTableDef& ADef, const QString& AName, TFieldType AType = TFieldType::ftInteger, int ASize = 4)
{
    if (ADef.Exist(AName) >= 0)
        return;
    const int at = ADef.Add(AName, AType, ASize, false, true, false, 0, 0, {}, {}, {}, {});
    ADef.Items(at)->Original = false;
}

// The table booking's result columns of the table-folio select.
const char* const TableColumns[] = {"RestaurantReservationNumber", "TableNumber", "TableType", "TableResourceType",
                                    "ChairNumber", "RestReferenceNumber", "RestGuestNumber"};
constexpr int TableNameSize = 50;

}   // namespace

bool TFolioFX::SelectForFolioType(TFolioType AFoliotype, bool IsTablebookingEnabled)
{
    const bool split = FolioSplitSupported();
    if (!split) {
        // No statement may name columns the database does not have.
        TableDef()->DeleteAttribute(FkFolioField);
        TableDef()->DeleteAttribute(FkProjectCodeField);
    }
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smAuto);
    SetSelectMode(mode);

    const bool table = AFoliotype == TFolioType::ftTable;
    const bool reservation = AFoliotype == TFolioType::ftRoom || AFoliotype == TFolioType::ftHall;
    const bool address = reservation || AFoliotype == TFolioType::ftInvoice;
    if (split)
        AddColumn(*TableDef(), QStringLiteral("SplitCount"));
    if (table) {
        for (const char* column : TableColumns)
            AddColumn(*TableDef(), QLatin1String(column));
        AddColumn(*TableDef(), QStringLiteral("TableName"), TFieldType::ftString, TableNameSize);
    }
    if (address)
        AddColumn(*TableDef(), QStringLiteral("AddressType"));
    TableDef()->PrefixAllAttr(QStringLiteral("F"));
    // A guest above 0 lists the main row's folios with the guest's; 0 or none, no guest filter.
    const Variant guest = TableDef()->GetValues(GuestNumberField);
    const bool guestFilter = reservation && !guest.IsNull() && !guest.IsEmpty() && guest.AsInteger() > 0;
    if (!guestFilter && !guest.IsNull() && !guest.IsEmpty())
        TableDef()->SetValues(GuestNumberField, Variant());

    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForFolioType"),
            table ? QStringLiteral("declare @TableBooking BIT set @TableBooking = %1").arg(IsTablebookingEnabled ? 1 : 0) : QString());
    sql.Add(QStringLiteral("SELECT F.*"));
    if (split)
        sql.Add(QStringLiteral(", (SELECT Count(*) FROM Folios WITH (NOLOCK) WHERE FkFolio = F.FolioNumber) AS SplitCount"));
    if (table) {
        sql.Add(QStringLiteral(", FRTCX.RestaurantReservationNumber"));
        sql.Add(QStringLiteral(", case @TableBooking when 0 then FRTCX.TableNumber else ISNULL(H.Number, H1.Number) end AS TableNumber"));
        sql.Add(QStringLiteral(", case @TableBooking when 0 then NULL else ISNULL(HT.ConferenceRoomTypeNumber, HT1.ConferenceRoomTypeNumber) end AS TableType"));
        sql.Add(QStringLiteral(", case @TableBooking when 0 then NULL else ISNULL(HT.ResourceType, HT1.ResourceType) end AS TableResourceType"));
        sql.Add(QStringLiteral(", FRTCX.ChairNumber, HL.ReferenceNumber AS RestReferenceNumber, HL.GuestNo AS RestGuestNumber"));
        sql.Add(QStringLiteral(", (SELECT TOP 1 TRA.LastName FROM ReservationAddressXTab TRX WITH (NOLOCK)"
                               " INNER JOIN ReservationAddress TRA WITH (NOLOCK) ON TRA.AddressNumber = TRX.AddressNumber"
                               " WHERE TRX.ReferenceNumber = HL.ReferenceNumber AND TRX.GuestNumber = HL.GuestNo"
                               " ORDER BY TRX.AddressTypeNumber) AS TableName"));
    }
    if (address)
        sql.Add(QStringLiteral(", RA.AddressType"));
    sql.Add(QStringLiteral("FROM dbo.Folios F") + GetTableHintSQL());
    if (table) {
        sql.Add(QStringLiteral("  LEFT JOIN dbo.FolioRestResTableChairsXTab FRTCX  WITH (NOLOCK) ON F.FolioNumber = FRTCX.FolioNumber"));
        sql.Add(QStringLiteral("  FULL JOIN dbo.RESERVATIONCONFERENCELINE HL  WITH (NOLOCK) ON HL.TableBooking = 1 AND "
                               "FRTCX.RestaurantReservationNumber = HL.ReservationConfLineNumber"));
        sql.Add(QStringLiteral("  LEFT JOIN dbo.ConferenceRooms H WITH (NOLOCK) ON H.ConferenceRoomNumber = HL.ConferenceRoomNumber"));
        sql.Add(QStringLiteral("  LEFT JOIN dbo.ConferenceRoomTypes HT WITH (NOLOCK) ON HT.ConferenceRoomTypeNumber = H.ConferenceRoomTypeNumber"));
        sql.Add(QStringLiteral("  LEFT JOIN dbo.ConferenceRooms H1 WITH (NOLOCK) ON H1.ConferenceRoomNumber = FRTCX.TableNumber"));
        sql.Add(QStringLiteral("  LEFT JOIN dbo.ConferenceRoomTypes HT1 WITH (NOLOCK) ON HT1.ConferenceRoomTypeNumber = H1.ConferenceRoomTypeNumber"));
    }
    if (address)
        sql.Add(QStringLiteral("LEFT JOIN dbo.RESERVATIONADDRESS RA  WITH (NOLOCK) ON F.ReservationAddressNumber = RA.AddressNumber"));
    if (reservation) {
        sql.Add(QStringLiteral("LEFT JOIN dbo.RESERVATIONS RR WITH (NOLOCK) ON RR.ReferenceNumber = F.ReferenceNumber AND RR.GuestNumber = F.GuestNumber"));
        if (guestFilter)
            sql.Add(QStringLiteral("WHERE (F.GuestNumber = 0 OR F.GuestNumber = :GuestNumber)"));
    }
    sql.EndUpdate();
    WhereSQL().Clear();
    if (reservation)
        SetOrderBySQL(QStringLiteral("ORDER BY F.GuestNumber desc, RA.AddressType"));
    else if (AFoliotype == TFolioType::ftInvoice)
        SetOrderBySQL(QStringLiteral("ORDER BY F.FolioNumber, RA.AddressNumber"));
    else
        SetOrderBySQL(QString());
    return split;
}

void TFolioFX::SelectFolioWithType()
{
    if (!FolioSplitSupported()) {
        TableDef()->DeleteAttribute(FkFolioField);
        TableDef()->DeleteAttribute(FkProjectCodeField);
    }
    TableDef()->PrefixAllAttr(QStringLiteral("F"));
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectFolioWithType"), QStringLiteral("SELECT F.*, CASE"));
    sql.Add(QStringLiteral("  WHEN FRX.FolioNumber IS NOT NULL THEN %1").arg(int(TFolioType::ftTable)));
    sql.Add(QStringLiteral("  WHEN ISNULL(F.ReferenceNumber, 0) = 0 AND ISNULL(F.ReservationAddressNumber, 0) = 0 THEN %1").arg(int(TFolioType::ftSales)));
    sql.Add(QStringLiteral("  WHEN ISNULL(F.ReferenceNumber, 0) = 0 AND F.ReservationAddressNumber > 0 THEN %1").arg(int(TFolioType::ftInvoice)));
    sql.Add(QStringLiteral("  WHEN F.ReferenceNumber > 0 THEN %1").arg(int(TFolioType::ftRoom)));
    sql.Add(QStringLiteral("END AS FolioType"));
    sql.Add(QStringLiteral("FROM dbo.Folios F with (nolock)"));
    // A folio linked to several chairs is still one folio.
    sql.Add(QStringLiteral("  LEFT JOIN (SELECT DISTINCT FolioNumber FROM FolioRestResTableChairsXTab WITH (NOLOCK)) FRX ON FRX.FolioNumber = F.FolioNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
}

TFolioFX& TFolioFX::GetFolioWithType(int AFolioNumber)
{
    auto* fx = dynamic_cast<TFolioFX*>(Nexus().FindComponent(GetFolioWithTypeName));
    if (!fx) {
        auto made = std::make_unique<TFolioFX>(nullptr, TXState::GetDefaultState());
        made->SetName(GetFolioWithTypeName);
        made->SelectFolioWithType();
        fx = static_cast<TFolioFX*>(Nexus().InsertComponent(GetFolioWithTypeName, std::move(made)));
    }
    fx->Close();
    fx->Properties->SetFolioNumber(AFolioNumber);
    fx->Open();
    return *fx;
}

void TFolioFX::SelectForInvoiceView(int AState, TDateTime AStartDate, TDateTime AEndDate, TYesNo OpenStatus, int AHotelNumber,
                                    bool AAddOwnerRoomNumber, bool LBalance)
{
    Q_UNUSED(AAddOwnerRoomNumber);   // the owner's room comes always
    const bool hotel = AHotelNumber >= 0;
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForInvoiceView"), QStringLiteral("SELECT FOLIOS.FolioNumber, FOLIOS.ReservationAddressNumber, FOLIOS.OpenFolio"));
    sql.Add(QStringLiteral(", (SELECT TOP 1 DATEADD(dd, 0, DATEDIFF(dd, 0, T.DateStamp)) FROM Transactions T WITH (NOLOCK)"
                           " WHERE T.FolioNumber = FOLIOS.FolioNumber ORDER BY T.TransactionNumber) AS FolioDate"));
    sql.Add(QStringLiteral(", RA.AddressType AS AddressTypeNumber, RA.LastName, RA.FirstName, ORM.Number AS OwnerRoomNumber"));
    if (hotel)
        sql.Add(QStringLiteral(", FOLIOS.HotelCustomerNumber"));
    sql.Add(QStringLiteral(", CU.MemberCardNumber"));
    if (LBalance)
        sql.Add(QStringLiteral(", dbo.GetFolioBalance(FOLIOS.FolioNumber) AS Balance"));
    sql.Add(QStringLiteral("FROM dbo.Folios FOLIOS") + GetTableHintSQL());
    if (hotel)
        sql.Add(QStringLiteral("  LEFT JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = FOLIOS.HotelCustomerNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = FOLIOS.ReservationAddressNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN Rooms ORM WITH (NOLOCK) ON ORM.RoomNumber = RA.FK_RoomNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN Customer CU WITH (NOLOCK) ON CU.CustomerNumber = RA.LINK"));
    sql.Add(QStringLiteral("WHERE 1=1"));
    if (AState == InvoiceViewNothing) {
        sql.Add(QStringLiteral("AND 1=2"));
    } else {
        if (hotel)
            sql.Add(QStringLiteral("AND Folios.HotelCustomerNumber >= 0 AND Customer.HotelNumber = %1").arg(AHotelNumber));
        sql.Add(InvoiceFolioConditions(QStringLiteral("FOLIOS")));
        const QString open = QStringLiteral("AND FOLIOS.OpenFolio = 1"), closed = QStringLiteral("AND FOLIOS.OpenFolio = 0");
        if (AState == InvoiceViewByOpenStatus) {
            if (OpenStatus == TYesNo::ynYes)
                sql.Add(open);
            else if (OpenStatus == TYesNo::ynNo)
                sql.Add(closed);
        } else if (OpenStatus == TYesNo::ynYes) {
            sql.Add(open);
        } else if (OpenStatus == TYesNo::ynNo) {
            const QString day = QStringLiteral(" AND CONVERT(VARCHAR(8), I1.CreatedDate, 112)");
            QString dates;
            if (AState == InvoiceViewUntilStart)
                dates = day + QStringLiteral(" <= ") + InvoiceDayText(AStartDate);
            else if (InvoiceDayText(AStartDate) != InvoiceDayText(AEndDate))
                dates = day + QStringLiteral(" BETWEEN ") + InvoiceDayText(AStartDate) + QStringLiteral(" AND ") + InvoiceDayText(AEndDate);
            else
                dates = day + QStringLiteral(" = ") + InvoiceDayText(AStartDate);
            sql.Add(InvoicedFolios(dates));
        }
    }
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("ORDER BY FOLIOS.FolioNumber, FOLIOS.ReservationAddressNumber"));
}

void TFolioFX::SelectInvoiceList(const QString& AHotelNumberList, const QString& ASearchStr, const QString& VisibleFields)
{
    Q_UNUSED(ASearchStr);   // the list is not searched
    // Whole numbers only: the list goes into the statement as text.
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumberList);
    const bool hotelColumn = !hotels.IsEmpty();
    const bool hotelFilter = hotelColumn && VisibleFields.contains(HotelsMarker, Qt::CaseInsensitive);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectInvoiceList"), QStringLiteral("SELECT FOLIOS.FolioNumber, FOLIOS.ReservationAddressNumber, FOLIOS.OpenFolio"));
    sql.Add(QStringLiteral(", RA.AddressType AS AddressTypeNumber"));
    if (VisibleFields.contains(LastNameMarker, Qt::CaseInsensitive))
        sql.Add(QStringLiteral(", RA.LastName"));
    if (hotelColumn)
        sql.Add(QStringLiteral(", FOLIOS.HotelCustomerNumber"));
    sql.Add(QStringLiteral("FROM dbo.Folios FOLIOS") + GetTableHintSQL());
    sql.Add(QStringLiteral("  LEFT JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = FOLIOS.ReservationAddressNumber"));
    if (hotelFilter)
        sql.Add(QStringLiteral("  INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = FOLIOS.HotelCustomerNumber"));
    sql.Add(QStringLiteral("WHERE 1=1"));
    if (hotelFilter)
        sql.Add(QStringLiteral("AND Customer.HotelNumber IN (") + hotels.CSV() + QLatin1Char(')'));
    sql.Add(InvoiceFolioConditions(QStringLiteral("FOLIOS")));
    sql.Add(InvoicedFolios(QString()));
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("ORDER BY FOLIOS.FolioNumber, FOLIOS.ReservationAddressNumber"));
}

void TFolioFX::Select4Reprint(int AFkInvoice)
{
    if (!FolioSplitSupported()) {
        TableDef()->DeleteAttribute(FkFolioField);
        TableDef()->DeleteAttribute(FkProjectCodeField);
    }
    AddColumn(*TableDef(), FkInvoiceField);
    TableDef()->PrefixAllAttr(QStringLiteral("F"));
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("Select4Reprint"), QStringLiteral("DECLARE @FkInvoice INT SET @FkInvoice = :FkInvoice"));
    sql.Add(QStringLiteral("SELECT F.*, FRTCX.RestaurantReservationNumber"));
    sql.Add(QStringLiteral(", CASE WHEN RR.SideHouse = 1 THEN RM.SideHouseNumber ELSE RM.Number END AS Number"));
    sql.Add(QStringLiteral(", ISNULL(H.Number, FRTCX.TableNumber) AS TableNumber, ISNULL(HL.ChairNumber, FRTCX.ChairNumber) AS ChairNumber"));
    sql.Add(QStringLiteral(", RA.AddressType, HL.ReferenceNumber AS RestReferenceNumber, HL.GuestNo AS RestGuestNumber"));
    sql.Add(QStringLiteral("FROM dbo.Folios F") + GetTableHintSQL());
    sql.Add(QStringLiteral("  LEFT JOIN Reservations RR WITH (NOLOCK) ON RR.ReferenceNumber = F.ReferenceNumber AND RR.GuestNumber = F.GuestNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = F.ReservationAddressNumber"));
    // The guest's first room line.
    sql.Add(QStringLiteral("  LEFT JOIN ReservationRoomlineXTab RLX WITH (NOLOCK) ON RLX.ReferenceNumber = RR.ReferenceNumber AND "
                           "RLX.GuestNumber = RR.GuestNumber AND RLX.LineNumber = (SELECT MIN(X1.LineNumber) FROM ReservationRoomlineXTab X1 "
                           "WITH (NOLOCK) WHERE X1.ReferenceNumber = RR.ReferenceNumber AND X1.GuestNumber = RR.GuestNumber)"));
    sql.Add(QStringLiteral("  LEFT JOIN ReservationRoomline RL WITH (NOLOCK) ON RL.LineNumber = RLX.LineNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN Rooms RM WITH (NOLOCK) ON RM.RoomNumber = RL.RoomNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN FolioRestResTableChairsXTab FRTCX WITH (NOLOCK) ON FRTCX.FolioNumber = F.FolioNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN ReservationConferenceLine HL WITH (NOLOCK) ON HL.TableBooking = 1 AND "
                           "HL.ReservationConfLineNumber = FRTCX.RestaurantReservationNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN ConferenceRooms H WITH (NOLOCK) ON H.ConferenceRoomNumber = HL.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("WHERE EXISTS (SELECT 1 FROM Transactions T WITH (NOLOCK)"
                           " INNER JOIN InvoiceTransactionXtab IX WITH (NOLOCK) ON IX.FkTransaction = T.TransactionNumber"
                           " WHERE T.FolioNumber = F.FolioNumber AND IX.FkInvoice = @FkInvoice)"));
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("ORDER BY F.FolioNumber"));
    SetAsInteger(FkInvoiceField, AFkInvoice);
}
