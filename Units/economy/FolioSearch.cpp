// The combined folio, bill and invoice search of TFolioFX: up to three branches (sales and
// invoice folios, room and hall folios, table bookings) joined by a union, each with the
// same result columns. Every criterion reaches the server as a bound parameter through a
// declared variable; the hotel and ware lists are parsed whole numbers; the result columns
// come from FolioSearchColumns by name, so no caller text reaches the statement.
#include "Units/economy/FolioFX.h"

#include "Platform/rtl/Variant.h"
#include "Units/foundation/FolioKL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/settings/HotelSetupTX.h"

#include <set>

namespace {

// The criteria columns: name, type and size of the column, the variable's SQL type. Those
// with a variable are declared and set from their parameter when given.
struct TCriterion {
    const char* Name;
    TFieldType Type;
    int Size;
    const char* SQLType;   // nullptr: a column of Folios, declared but not added
    bool Own;
};
const TCriterion Criteria[] = {
    {"FolioNumber", TFieldType::ftInteger, 4, "INT", true},
    {"InvoiceNumber", TFieldType::ftInteger, 4, "INT", false},
    {"BeginDate", TFieldType::ftDateTime, 8, "DATETIME", false},
    {"EndDate", TFieldType::ftDateTime, 8, "DATETIME", false},
    {"Link", TFieldType::ftInteger, 4, "INT", false},
    {"LastName", TFieldType::ftString, 50, "VARCHAR(50)", false},
    {"FirstName", TFieldType::ftString, 50, "VARCHAR(50)", false},
    {"OwnerHouseNo", TFieldType::ftString, 50, "VARCHAR(50)", false},
    {"CprNo", TFieldType::ftString, 50, "VARCHAR(50)", false},
    {"City", TFieldType::ftString, 50, "VARCHAR(50)", false},
    {"AmountMin", TFieldType::ftCurrency, 8, "MONEY", false},
    {"AmountMax", TFieldType::ftCurrency, 8, "MONEY", false},
    {"AddressTypeNumber", TFieldType::ftInteger, 4, "INT", false},
    {"AltResId", TFieldType::ftString, 30, "VARCHAR(30)", false},
    {"ReferenceNumber", TFieldType::ftInteger, 4, "INT", true},
    {"GuestNumber", TFieldType::ftInteger, 4, "INT", true},
    {"Zipcode", TFieldType::ftString, 50, "VARCHAR(50)", false},
    {"BillNumber", TFieldType::ftInteger, 4, "INT", false},
    {"DebtorNo", TFieldType::ftInteger, 4, "INT", false},
    {"EanNo", TFieldType::ftString, 50, "VARCHAR(50)", false},
    {"DebtorAccount", TFieldType::ftString, 50, "VARCHAR(50)", false},
    // Besides the statement's own list: an invoice's key, and the two lists, which go into
    // the statement as parsed numbers; their variables only carry them.
    {"PkInvoice", TFieldType::ftInteger, 4, "INT", false},
    {"HotelNumber", TFieldType::ftString, 1000, "VARCHAR(1000)", false},
    {"WareNumber", TFieldType::ftString, 1000, "VARCHAR(1000)", false},
};

// Indexes of FolioSearchColumns.
enum TSearchColumn {
    scHotelName = 0, scBillNumber = 1, scInvoiceNumber = 2, scFolioNumber = 3, scOpenFolio = 4, scReferenceNumber = 5,
    scGuestNumber = 6, scRoomNumber = 7, scLink = 8, scEanNo = 23, scPhone = 14, scTableNumber = 15, scChairNumber = 16,
    scArrivalDate = 17, scDepartureDate = 18, scDateTimeStamp = 19, scOwnerHouseNo = 20, scCprNo = 21, scDebtorNo = 22,
    scDebtorAccount = 24, scStatus = 25, scBalance = 26, scAltResId = 27
};

// The folio kinds the branches give.
constexpr int RoomBranchKind = int(TFolioType::ftHall);
constexpr int TableBranchKind = int(TFolioType::ftTable);
// Status of a folio without reservation: open and closed.
constexpr int StatusOpenFolio = 5;
constexpr int StatusClosedFolio = 6;

enum class TBranch { Invoice, Room, Table };

// Everything the branches are built from.
struct TSearch {
    std::set<QString> Given;           // criteria with a value, by name
    std::set<int> Visible;             // FolioSearchColumns indexes
    TIntegerList Hotels, Wares;
    TSearchAmountTypeSet Amounts;
    TSearchDateTypeSet Dates;
    bool Has(const char* AName) const { return Given.count(QLatin1String(AName)) > 0; }
    bool Shows(int AColumn) const { return Visible.count(AColumn) > 0; }
    bool AmountGiven() const { return Has("AmountMin") || Has("AmountMax"); }
    bool DateGiven() const { return Has("BeginDate") || Has("EndDate"); }
    bool BillOrInvoice() const { return Has("BillNumber") || Has("InvoiceNumber") || Has("PkInvoice"); }
    bool Customer() const
    {
        return Has("CprNo") || Has("DebtorNo") || Has("DebtorAccount") || Shows(scCprNo) || Shows(scDebtorNo) || Shows(scDebtorAccount);
    }
    bool Owner() const { return Has("OwnerHouseNo") || Shows(scOwnerHouseNo); }
    bool Address() const
    {
        if (Customer() || Owner() || Has("EanNo") || Has("Zipcode") || Has("LastName") || Has("FirstName") || Has("City") || Has("Link") ||
            Has("AddressTypeNumber"))
            return true;
        for (int c = scLink; c <= scPhone; ++c)
            if (Shows(c))
                return true;
        return Shows(scEanNo);
    }
    bool Invoice() const
    {
        return BillOrInvoice() || (DateGiven() && Dates.Contains(TSearchDateType::sdtInvoice)) ||
               (AmountGiven() && Amounts.Contains(TSearchAmountType::satInvoice)) || Shows(scBillNumber) || Shows(scInvoiceNumber) ||
               Shows(scDateTimeStamp);
    }
    bool Reservation() const
    {
        return Has("AltResId") || (DateGiven() && (Dates.Contains(TSearchDateType::sdtArrival) || Dates.Contains(TSearchDateType::sdtDeparture))) ||
               (AmountGiven() && Amounts.Contains(TSearchAmountType::satReservation)) || Shows(scArrivalDate) || Shows(scDepartureDate) ||
               Shows(scAltResId);
    }
    bool Hotel() const { return !Hotels.IsEmpty() || Shows(scHotelName); }
};

// The signed amount of a posting line with its VAT, over balance and result accounts.
const QString LineTotal = QStringLiteral(
    "SUM(TA.Pieces * TA.PriceOverwrite * (CASE TA.Debit WHEN 1 THEN 1 ELSE -1 END) * "
    "(CASE WHEN AA.AccountType IN (4,5,6) THEN 1 ELSE 1+(ISNULL(TA.VATValue, 0)/100) END))");
const QString LineTotalFrom = QStringLiteral(
    " FROM Transactions TA WITH (NOLOCK) INNER JOIN Accounts AA WITH (NOLOCK) ON AA.AccountNumber = TA.AccountNumber");
const QString LineTotalWhere = QStringLiteral(
    " AND (AA.Balance = 1 OR AA.Balance = 2) AND AA.AccountType NOT IN (1,2) AND TA.Payment = 0 AND TA.MovedDeleted = 0");
const QString AmountRange = QStringLiteral(" BETWEEN ISNULL(@AmountMin, 0) AND ISNULL(@AmountMax, 0)");

QString AmountCondition(const TSearch& S, TBranch ABranch)
{
    QStringList alternatives;
    if (S.Amounts.Contains(TSearchAmountType::satPayment)) {
        const QString kind = S.Wares.IsEmpty() ? QStringLiteral("TP.Payment > 0") : QStringLiteral("TP.WareNumber IN (") + S.Wares.CSV() + QLatin1Char(')');
        alternatives << QStringLiteral("EXISTS (SELECT 1 FROM Transactions TP WITH (NOLOCK) WHERE TP.FolioNumber = F.FolioNumber AND "
                                       "TP.ShowOnBillFlag = 1 AND TP.MovedDeleted = 0 AND ") +
                            kind + QStringLiteral(" AND TP.Pieces * TP.PriceOverwrite") + AmountRange + QLatin1Char(')');
    }
    if (S.Amounts.Contains(TSearchAmountType::satInvoice))
        alternatives << QStringLiteral("(SELECT ") + LineTotal + LineTotalFrom +
                            QStringLiteral(" INNER JOIN InvoiceTransactionXTab IXA WITH (NOLOCK) ON IXA.FkTransaction = TA.TransactionNumber"
                                           " WHERE IXA.FkInvoice = I.PkInvoice") +
                            LineTotalWhere + QLatin1Char(')') + AmountRange;
    if (S.Amounts.Contains(TSearchAmountType::satFolios))
        alternatives << QStringLiteral("(SELECT ") + LineTotal + LineTotalFrom + QStringLiteral(" WHERE TA.FolioNumber = F.FolioNumber") +
                            LineTotalWhere + QLatin1Char(')') + AmountRange;
    if (S.Amounts.Contains(TSearchAmountType::satReservation) && ABranch == TBranch::Room)
        alternatives << QStringLiteral("(SELECT ") + LineTotal + LineTotalFrom +
                            QStringLiteral(" INNER JOIN Folios FA WITH (NOLOCK) ON FA.FolioNumber = TA.FolioNumber"
                                           " WHERE FA.ReferenceNumber = RR.ReferenceNumber") +
                            LineTotalWhere + QLatin1Char(')') + AmountRange;
    // No kind of amount this branch has: it has no row in the range.
    return alternatives.isEmpty() ? QStringLiteral("AND 1=2") : QStringLiteral("AND (") + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Reservation days are "yyyymmdd" texts: read as dates, as the server would compare them.
QString DateCondition(const TSearch& S, TBranch ABranch)
{
    QStringList alternatives;
    if (S.Dates.Contains(TSearchDateType::sdtInvoice))
        alternatives << QStringLiteral("(I.CreatedDate >= @BeginDate AND I.CreatedDate <= @EndDate + 1)");
    if (ABranch != TBranch::Invoice && S.Dates.Contains(TSearchDateType::sdtArrival))
        alternatives << QStringLiteral("(CONVERT(DATETIME, RR.ArrivalDate, 112) >= @BeginDate AND CONVERT(DATETIME, RR.ArrivalDate, 112) <= @EndDate)");
    if (ABranch != TBranch::Invoice && S.Dates.Contains(TSearchDateType::sdtDeparture))
        alternatives << QStringLiteral("(CONVERT(DATETIME, RR.DepartureDate, 112) >= @BeginDate AND CONVERT(DATETIME, RR.DepartureDate, 112) <= @EndDate)");
    if (S.Dates.Contains(TSearchDateType::sdtTransaction))
        alternatives << QStringLiteral("EXISTS (SELECT 1 FROM Transactions TD WITH (NOLOCK) WHERE TD.FolioNumber = F.FolioNumber AND "
                                       "TD.DateStamp >= @BeginDate AND TD.DateStamp <= @EndDate + 1)");
    return alternatives.isEmpty() ? QStringLiteral("AND 1=2") : QStringLiteral("AND (") + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// A visible column's expression in the branch; NULL where the branch has no such thing.
QString ColumnExpression(int AColumn, TBranch ABranch)
{
    const QString null = QStringLiteral("NULL");
    switch (AColumn) {
    case scRoomNumber: return ABranch == TBranch::Room ? FolioSearchColumns[AColumn].Field : null;
    case scTableNumber:
        return ABranch == TBranch::Invoice ? QStringLiteral("FRTCX.TableNumber") : ABranch == TBranch::Table ? QStringLiteral("H.Number") : null;
    case scChairNumber: return ABranch == TBranch::Room ? null : QStringLiteral("FRTCX.ChairNumber");
    case scArrivalDate:
    case scDepartureDate:
    case scAltResId: return ABranch == TBranch::Invoice ? null : FolioSearchColumns[AColumn].Field;
    case scStatus:
        switch (ABranch) {
        case TBranch::Invoice:
            return QStringLiteral("CASE F.OpenFolio WHEN 0 THEN %1 ELSE %2 END").arg(StatusClosedFolio).arg(StatusOpenFolio);
        case TBranch::Room: return QStringLiteral("RR.Status");
        case TBranch::Table: return QStringLiteral("RCL.TableStatus");
        }
        return null;
    case scBalance:
        return ABranch == TBranch::Room
                   ? QStringLiteral("CASE WHEN F.FolioNumber IS NULL THEN (SELECT SUM(dbo.GetFolioBalance(FB.FolioNumber)) FROM Folios FB WITH (NOLOCK) "
                                    "WHERE FB.ReferenceNumber = RR.ReferenceNumber AND FB.GuestNumber = RR.GuestNumber) "
                                    "ELSE dbo.GetFolioBalance(F.FolioNumber) END")
                   : QStringLiteral("dbo.GetFolioBalance(F.FolioNumber)");
    default: return FolioSearchColumns[AColumn].Field;
    }
}

// The joins of the folio's or the guest's address and what hangs on it.
void AddAddressJoins(const TSearch& S, QStringList& AJoins, const QString& AReference, const QString& AGuest, bool AOfFolio)
{
    if (!S.Address())
        return;
    if (AOfFolio) {
        AJoins << QStringLiteral("  LEFT JOIN dbo.ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = F.ReservationAddressNumber");
    } else {
        AJoins << QStringLiteral("  LEFT JOIN dbo.ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = %1 AND RAX.GuestNumber = %2 "
                                 "AND RAX.AddressTypeNumber = ISNULL(@AddressTypeNumber, %3)")
                      .arg(AReference, AGuest)
                      .arg(int(TAddressType::atGuest));
        AJoins << QStringLiteral("  LEFT JOIN dbo.ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber");
    }
    if (S.Customer())
        AJoins << QStringLiteral("  LEFT JOIN dbo.Customer CPR WITH (NOLOCK) ON CPR.CustomerNumber = RA.LINK");
    if (S.Owner())
        AJoins << QStringLiteral("  LEFT JOIN dbo.Rooms OH WITH (NOLOCK) ON RA.FK_RoomNumber = OH.RoomNumber");
}

// The conditions of the criteria every branch compares alike.
void AddCommonConditions(const TSearch& S, QStringList& AWhere, bool AFolioAddress)
{
    const struct {
        const char* Name;
        const char* Condition;
    } conditions[] = {
        {"FolioNumber", "  AND F.FolioNumber= @FolioNumber"}, {"BillNumber", "AND I.BillNumber= @BillNumber"},
        {"InvoiceNumber", "AND I.InvoiceNumber= @InvoiceNumber"}, {"PkInvoice", "AND I.PkInvoice= @PkInvoice"},
        {"Link", "AND RA.LINK= @LINK"}, {"LastName", "AND RA.LastName LIKE @LastName"}, {"FirstName", "AND RA.FirstName LIKE @FirstName"},
        {"Zipcode", "AND RA.Zipcode= @Zipcode"}, {"City", "AND RA.City LIKE @City"}, {"EanNo", "AND RA.CompanyForm LIKE @EanNo"},
        {"CprNo", "AND CPR.MemberCardNumber LIKE @CprNo"}, {"DebtorNo", "AND CPR.ExternDebitorNumber= @DebtorNo"},
        {"DebtorAccount", "AND CPR.DebtorAccount LIKE @DebtorAccount"}, {"OwnerHouseNo", "AND OH.Number LIKE @OwnerHouseNo"},
    };
    for (const auto& c : conditions)
        if (S.Has(c.Name))
            AWhere << QLatin1String(c.Condition);
    if (S.Has("AddressTypeNumber"))
        AWhere << (AFolioAddress ? QStringLiteral("AND RA.AddressType= @AddressTypeNumber") : QStringLiteral("AND RAX.AddressNumber IS NOT NULL"));
    if (S.AmountGiven())
        AWhere << QString();   // placeholder replaced by the caller
    if (!S.Hotels.IsEmpty())
        AWhere << QStringLiteral("AND C.HotelNumber IN (") + S.Hotels.CSV() + QLatin1Char(')');
}

// The select list of a branch: the fixed columns, then the visible ones.
QString BranchColumns(const TSearch& S, TBranch ABranch, const QString& AComment, const QString& AFolioType, const QString& ACustomer,
                      const QString& AGuest, const QString& AReference, const QString& AHallLine)
{
    QString columns = AComment + QStringLiteral(" SELECT DISTINCT F.FolioNumber AS FolioNumber, F.OpenFolio AS OpenFolio, ") + ACustomer + QStringLiteral(" AS CustomerNumber, ") +
                      AGuest + QStringLiteral(" AS GuestNumber, ") + AReference + QStringLiteral(" AS ReferenceNumber, ") + AHallLine +
                      QStringLiteral(" AS HallLineNumber") + AFolioType;
    for (int c = 0; c < int(FolioSearchColumns.size()); ++c) {
        if (!S.Shows(c) || c == scFolioNumber || c == scOpenFolio || c == scReferenceNumber || c == scGuestNumber)
            continue;
        columns += QStringLiteral(", ") + ColumnExpression(c, ABranch) + QStringLiteral(" AS ") + FolioSearchColumns[c].FieldName;
    }
    return columns;
}

QString HotelJoin(const TSearch& S, const QString& ACustomer)
{
    return S.Hotel() ? QStringLiteral("  LEFT JOIN dbo.Customer C WITH (NOLOCK) ON C.CustomerNumber = ") + ACustomer : QString();
}

QString InvoiceJoin(const TSearch& S)
{
    if (S.BillOrInvoice())
        return QStringLiteral("  INNER JOIN InvoiceCTE I ON I.FolioNumber = F.FolioNumber");
    return S.Invoice() ? QStringLiteral("  LEFT JOIN InvoiceCTE I (NOLOCK) ON I.FolioNumber = F.FolioNumber") : QString();
}

QStringList Finish(const TSearch& S, TBranch ABranch, QStringList AWhere)
{
    for (QString& line : AWhere)
        if (line.isNull())
            line = AmountCondition(S, ABranch);
    if (S.DateGiven())
        AWhere << DateCondition(S, ABranch);
    return AWhere;
}

QStringList InvoiceBranch(const TSearch& S)
{
    QStringList lines;
    lines << BranchColumns(S, TBranch::Invoice, QStringLiteral("/*ftInvoice and ftSales*/"),
                           QStringLiteral(", case when ReservationAddressNumber is null then 1 else 2 end as FolioType"),
                           QStringLiteral("F.HotelCustomerNumber"), QStringLiteral("F.GuestNumber"), QStringLiteral("F.ReferenceNumber"),
                           QStringLiteral("NULL"));
    lines << QStringLiteral("FROM dbo.Folios F  WITH (NOLOCK)");
    lines << QStringLiteral("  LEFT JOIN dbo.FolioRestResTableChairsXTab FRTCX WITH (NOLOCK) ON FRTCX.FolioNumber = F.FolioNumber");
    lines << InvoiceJoin(S);
    AddAddressJoins(S, lines, {}, {}, true);
    lines << HotelJoin(S, S.BillOrInvoice() ? QStringLiteral("I.FkCustomerHotel") : QStringLiteral("F.HotelCustomerNumber"));
    QStringList where{QStringLiteral("WHERE 1=1"), QStringLiteral("AND ISNULL(F.ReferenceNumber, 0) = 0")};
    // A folio of a booked table comes with its booking.
    where << QStringLiteral("AND NOT EXISTS (SELECT 1 FROM dbo.FolioRestResTableChairsXTab TX WITH (NOLOCK) INNER JOIN dbo.ReservationConferenceLine TL "
                            "WITH (NOLOCK) ON TL.ReservationConfLineNumber = TX.RestaurantReservationNumber AND TL.TableBooking = 1 "
                            "WHERE TX.FolioNumber = F.FolioNumber)");
    AddCommonConditions(S, where, true);
    if (S.Has("GuestNumber"))
        where << QStringLiteral("AND F.GuestNumber= @GuestNumber");
    return lines + Finish(S, TBranch::Invoice, where);
}

QStringList RoomBranch(const TSearch& S)
{
    const bool byReservation = !S.Has("FolioNumber") && !S.BillOrInvoice() &&
                               !(S.DateGiven() && (S.Dates.Contains(TSearchDateType::sdtInvoice) || S.Dates.Contains(TSearchDateType::sdtTransaction)));
    QStringList lines;
    lines << BranchColumns(S, TBranch::Room, QStringLiteral("/*ftHall and ftRoom*/"), QStringLiteral(", %1 as FolioType").arg(RoomBranchKind),
                           QStringLiteral("ISNULL(F.HotelCustomerNumber, RMN.FkCustomerHotel)"), QStringLiteral("RR.GuestNumber"),
                           QStringLiteral("RR.ReferenceNumber"), QStringLiteral("NULL"));
    QStringList where;
    if (byReservation) {
        // Reservations without folios have their row too.
        lines << QStringLiteral("FROM dbo.Reservations RR WITH (NOLOCK)");
        lines << QStringLiteral("  INNER JOIN dbo.ReservationMain RMN WITH (NOLOCK) ON RMN.ReferenceNumber = RR.ReferenceNumber");
        lines << QStringLiteral("  LEFT JOIN dbo.Folios F WITH (NOLOCK) ON F.ReferenceNumber = RR.ReferenceNumber AND F.GuestNumber = RR.GuestNumber");
        lines << QStringLiteral("  LEFT JOIN dbo.FolioRestResTableChairsXTab FRTCX WITH (NOLOCK) ON FRTCX.FolioNumber = F.FolioNumber");
        lines << QStringLiteral("  LEFT JOIN dbo.ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ReservationConfLineNumber = FRTCX.RestaurantReservationNumber");
        where << QStringLiteral("WHERE 1=1");
        where << QStringLiteral("AND (RCL.TableBooking IS NULL OR RCL.TableBooking = 0 OR FRTCX.FolioNumber IS NULL OR F.FolioNumber <> FRTCX.FolioNumber)");
    } else {
        lines << QStringLiteral("FROM dbo.Folios F  WITH (NOLOCK)");
        lines << QStringLiteral("  INNER JOIN dbo.Reservations RR WITH (NOLOCK) ON RR.ReferenceNumber = F.ReferenceNumber AND RR.GuestNumber = F.GuestNumber");
        lines << QStringLiteral("  INNER JOIN dbo.ReservationMain RMN WITH (NOLOCK) ON RMN.ReferenceNumber = RR.ReferenceNumber");
        where << QStringLiteral("WHERE isnull(F.ReferenceNumber, 0) > 0 and not F.GuestNumber is null");
    }
    lines << InvoiceJoin(S);
    AddAddressJoins(S, lines, QStringLiteral("RR.ReferenceNumber"), QStringLiteral("RR.GuestNumber"), false);
    if (S.Shows(scRoomNumber)) {
        lines << QStringLiteral("  LEFT JOIN dbo.ReservationRoomlineXTab RLX WITH (NOLOCK) ON RLX.ReferenceNumber = RR.ReferenceNumber AND "
                                "RLX.GuestNumber = RR.GuestNumber AND RLX.LineNumber = (SELECT MIN(X1.LineNumber) FROM dbo.ReservationRoomlineXTab X1 "
                                "WITH (NOLOCK) WHERE X1.ReferenceNumber = RR.ReferenceNumber AND X1.GuestNumber = RR.GuestNumber)");
        lines << QStringLiteral("  LEFT JOIN dbo.ReservationRoomline RL WITH (NOLOCK) ON RL.LineNumber = RLX.LineNumber");
        lines << QStringLiteral("  LEFT JOIN dbo.Rooms RM WITH (NOLOCK) ON RM.RoomNumber = RL.RoomNumber");
    }
    lines << HotelJoin(S, S.BillOrInvoice() ? QStringLiteral("I.FkCustomerHotel") : QStringLiteral("ISNULL(F.HotelCustomerNumber, RMN.FkCustomerHotel)"));
    AddCommonConditions(S, where, false);
    if (S.Has("AltResId"))
        where << QStringLiteral("AND RR.AltResNo LIKE @AltResId");
    if (S.Has("ReferenceNumber"))
        where << QStringLiteral("AND RR.ReferenceNumber= @ReferenceNumber");
    if (S.Has("GuestNumber"))
        where << QStringLiteral("AND RR.GuestNumber= @GuestNumber");
    return lines + Finish(S, TBranch::Room, where);
}

QStringList TableBranch(const TSearch& S)
{
    QStringList lines;
    lines << BranchColumns(S, TBranch::Table, QStringLiteral("/*TableBooking*/"), QStringLiteral(", %1 as FolioType").arg(TableBranchKind),
                           QStringLiteral("F.HotelCustomerNumber"), QStringLiteral("RCL.GuestNo"), QStringLiteral("RCL.ReferenceNumber"),
                           QStringLiteral("RCL.ReservationConfLineNumber"));
    lines << QStringLiteral("FROM dbo.ReservationConferenceLine RCL WITH (NOLOCK)");
    lines << QStringLiteral("  INNER JOIN dbo.FolioRestResTableChairsXTab FRTCX WITH (NOLOCK) ON FRTCX.RestaurantReservationNumber = RCL.ReservationConfLineNumber");
    lines << QStringLiteral("  INNER JOIN dbo.Folios F WITH (NOLOCK) ON F.FolioNumber = FRTCX.FolioNumber");
    lines << QStringLiteral("  LEFT JOIN dbo.ConferenceRooms H WITH (NOLOCK) ON H.ConferenceRoomNumber = RCL.ConferenceRoomNumber");
    lines << InvoiceJoin(S);
    if (S.Reservation())
        lines << QStringLiteral("  LEFT JOIN dbo.Reservations RR WITH (NOLOCK) ON RR.ReferenceNumber = RCL.ReferenceNumber AND RR.GuestNumber = RCL.GuestNo");
    AddAddressJoins(S, lines, QStringLiteral("RCL.ReferenceNumber"), QStringLiteral("RCL.GuestNo"), false);
    lines << HotelJoin(S, S.BillOrInvoice() ? QStringLiteral("I.FkCustomerHotel") : QStringLiteral("F.HotelCustomerNumber"));
    QStringList where{QStringLiteral("WHERE RCL.TableBooking = 1")};
    AddCommonConditions(S, where, false);
    if (S.Has("ReferenceNumber"))
        where << QStringLiteral("AND RCL.ReferenceNumber= @ReferenceNumber");
    if (S.Has("GuestNumber"))
        where << QStringLiteral("AND RCL.GuestNo= @GuestNumber");
    return lines + Finish(S, TBranch::Table, where);
}

bool HasValue(const Variant& AValue)
{
    return !AValue.IsNull() && !AValue.IsEmpty() && !(VarIsStr(AValue) && AValue.AsString().isEmpty());
}

}   // namespace

void TFolioFX::InitInvoiceResult()
{
    for (const TCriterion& c : Criteria) {
        if (c.Own || TableDef()->Exist(QLatin1String(c.Name)) >= 0)
            continue;
        const int at = TableDef()->Add(QLatin1String(c.Name), c.Type, c.Size, false, false, false, 0, 0, {}, {}, {}, {});
        TableDef()->Items(at)->Original = false;
    }
    TSelectModeSet mode = SelectMode();
    mode.Exclude(TSelectMode::smAuto);
    SetSelectMode(mode);
}

void TFolioFX::SelectInvoiceResult(int LoginDepartment, int SepEcoDepartment, TSearchAmountTypeSet AAmountTypeSet,
                                   TSearchDateTypeSet ADateTypeSet, const QString& VisibleFields)
{
    TSearch s;
    s.Amounts = AAmountTypeSet;
    s.Dates = ADateTypeSet;
    QStringList declarations, assignments;
    for (const TCriterion& c : Criteria) {
        const QString name = QLatin1String(c.Name);
        declarations << QStringLiteral("@") + name + QLatin1Char(' ') + QLatin1String(c.SQLType);
        if (TableDef()->Exist(name) < 0)
            continue;
        const Variant value = TableDef()->GetValues(name);
        if (!HasValue(value))
            continue;
        // An amount of 0 is no criterion; a list is read as whole numbers before anything else.
        if (c.Type == TFieldType::ftCurrency && value.AsCurrency() == Currency())
            continue;
        if (name == QLatin1String("HotelNumber"))
            s.Hotels = TIntegerList::Parse(value.AsString());
        else if (name == QLatin1String("WareNumber"))
            s.Wares = TIntegerList::Parse(value.AsString());
        s.Given.insert(name);
        assignments << QStringLiteral("SET @%1= :%1").arg(name);
    }
    for (const QString& field : VisibleFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        for (int c = 0; c < int(FolioSearchColumns.size()); ++c)
            if (FolioSearchColumns[c].FieldName.compare(field.trimmed(), Qt::CaseInsensitive) == 0)
                s.Visible.insert(c);

    const bool reservationDatesOnly =
        s.DateGiven() && !ADateTypeSet.Contains(TSearchDateType::sdtInvoice) && !ADateTypeSet.Contains(TSearchDateType::sdtTransaction);
    QList<QStringList> branches;
    if (!s.Has("AltResId") && !s.Has("ReferenceNumber") && !reservationDatesOnly)
        branches << InvoiceBranch(s);
    if (!s.Has("OwnerHouseNo"))
        branches << RoomBranch(s);
    if (!s.Has("AltResId") && !s.Has("OwnerHouseNo"))
        branches << TableBranch(s);

    const int limit = THotelSetupTX::SettingInt(TSetting::hsSearchResultTopRowLimit, 0);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectInvoiceResult"), QStringLiteral("DECLARE ") + declarations.join(QStringLiteral(", ")));
    for (const QString& line : assignments)
        sql.Add(line);
    if (s.Invoice()) {
        sql.Add(QStringLiteral(";with InvoiceCTE (FolioNumber, PkInvoice, CreatedDate, BillNumber, InvoiceNumber, FkCustomerHotel) AS ("));
        sql.Add(QStringLiteral("  SELECT DISTINCT FI.FolioNumber, IV.PkInvoice, IV.CreatedDate, IV.BillNumber, IV.InvoiceNumber, IV.FkCustomerHotel"));
        sql.Add(QStringLiteral("  FROM dbo.Folios FI WITH (NOLOCK)"));
        sql.Add(QStringLiteral("    INNER JOIN dbo.Transactions TI WITH (NOLOCK) ON TI.FolioNumber = FI.FolioNumber"));
        sql.Add(QStringLiteral("    INNER JOIN dbo.InvoiceTransactionXTab IXI WITH (NOLOCK) ON IXI.FkTransaction = TI.TransactionNumber"));
        sql.Add(QStringLiteral("    INNER JOIN dbo.Invoice IV WITH (NOLOCK) ON IV.PkInvoice = IXI.FkInvoice"));
        sql.Add(QStringLiteral("  WHERE 1=1"));
        if (SepEcoDepartment > 0)
            sql.Add(QStringLiteral("  AND IV.FkDepartment %1 %2").arg(LoginDepartment == SepEcoDepartment ? QStringLiteral("=") : QStringLiteral("<>"))
                        .arg(SepEcoDepartment));
        sql.Add(QStringLiteral(")"));
    }
    if (limit > 0)
        sql.Add(QStringLiteral("SELECT TOP %1 * FROM (").arg(limit));
    for (int b = 0; b < branches.size(); ++b) {
        for (const QString& line : branches[b])
            if (!line.isEmpty())
                sql.Add(line);
        if (b + 1 < branches.size())
            sql.Add(QStringLiteral("union"));
    }
    if (limit > 0)
        sql.Add(QStringLiteral(") AS OrderedQuery"));
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("order by FolioNumber DESC"));
    SetOptionSQL(QStringLiteral("option (recompile)"));
}
