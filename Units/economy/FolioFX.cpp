#include "Units/economy/FolioFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/Variant.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"
#include "Units/foundation/FolioKL.h"
#include "Units/foundation/NumberBlocks.h"
#include "Units/settings/SettingsNeighbours.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

const QString BalanceFolioName = QStringLiteral("TFolioFX_GetBalance_Folio");
const QString BalanceResName = QStringLiteral("TFolioFX_GetBalance_Res");
const QString BalanceOwnerName = QStringLiteral("TFolioFX_GetBalance_Owner");
const QString BalanceByAddressTypeName = QStringLiteral("TFolioFX_GetBalanceByAddressType");
const QString TotalCheckName = QStringLiteral("TFolioFX_GetTotalCheck");
const QString RecentConsumptionDateName = QStringLiteral("TFolioFX_GetRecentConsumptionDate");
const QString PostAmountName = QStringLiteral("TFolioFX_PostAmount");

const QString FolioNumberField = QStringLiteral("FolioNumber");
const QString PkInvoiceField = QStringLiteral("PkInvoice");

// What InBalance allows on either side of 0: less than half a cent.
const Currency BalanceTolerance = Currency(0.004);

// The shared instance of that name on the nexus, made by AMake on first use, closed and
// given its values by AAssign. The first use builds and prepares the statement after the
// values are in, so that the filter they set is part of it; later uses only change them.
TFolioFX& SharedFolio(const QString& AName, const std::function<void(TFolioFX&)>& AMake, const std::function<void(TFolioFX&)>& AAssign)
{
    auto* fx = dynamic_cast<TFolioFX*>(Nexus().FindComponent(AName));
    if (!fx) {
        auto made = std::make_unique<TFolioFX>(nullptr, TXState::GetDefaultState());
        made->SetName(AName);
        AMake(*made);
        fx = static_cast<TFolioFX*>(Nexus().InsertComponent(AName, std::move(made)));
    }
    fx->Close();
    AAssign(*fx);
    if (!fx->Prepared()) {
        fx->PrepareStatement();
        AAssign(*fx);
    }
    return *fx;
}

// The first column of a statement's first row as a number; 0 when there is none.
int FirstInteger(TExtSQLQuery& AQuery)
{
    AQuery.Open();
    const int result = AQuery.IsEmpty() || AQuery.Fields(0)->IsNull() ? 0 : AQuery.Fields(0)->AsInteger();
    AQuery.Close();
    return result;
}

}   // namespace

int FolioSplitSupport = FolioSplit::Unsettled;

TFolioFX::TFolioFX(TObject* AOwner, TDbState* AState) : TBaseFoliosFX(AOwner, AState) {}

TFolioFX::~TFolioFX() = default;

bool TFolioFX::GetBalance(Currency& AAmount, int AFolioNumber)
{
    TFolioFX& fx = SharedFolio(BalanceFolioName, [](TFolioFX& AFX) {
        TStringListFX& sql = AFX.SelectSQL();
        sql.BeginUpdate();
        sql.Add(&AFX, QStringLiteral("SelectTotalFolio"), QStringLiteral("SELECT dbo.GetFolioBalance(Folios.FolioNumber) FROM Folios"));
        sql.EndUpdate();
    }, [AFolioNumber](TFolioFX& AFX) { AFX.Properties->SetFolioNumber(AFolioNumber); });
    fx.Open();
    AAmount = Currency();
    const bool found = !fx.IsEmpty();
    if (found)
        AAmount = fx.Fields(0)->AsCurrency();
    fx.Close();
    return found;
}

bool TFolioFX::GetBalance(Currency& AAmount, int AReferenceNumber, int AGuestNumber)
{
    TFolioFX& fx = SharedFolio(BalanceResName, [](TFolioFX& AFX) {
        TStringListFX& sql = AFX.SelectSQL();
        sql.BeginUpdate();
        sql.Add(&AFX, QStringLiteral("GetBalance"), QStringLiteral("SELECT SUM(dbo.GetFolioBalance(FolioNumber)) FROM Folios"));
        sql.EndUpdate();
        AFX.WhereSQL().Add(QStringLiteral("AND ReferenceNumber=:ReferenceNumber AND GuestNumber=:GuestNumber"));
    }, [AReferenceNumber, AGuestNumber](TFolioFX& AFX) {
        AFX.Properties->SetReferenceNumber(AReferenceNumber);
        AFX.Properties->SetGuestNumber(AGuestNumber);
    });
    fx.Open();
    AAmount = Currency();
    const bool found = !fx.IsEmpty();
    if (found)
        AAmount = fx.Fields(0)->AsCurrency();
    fx.Close();
    return found;
}

QHash<QPair<int, int>, Currency> TFolioFX::GetBalances(const QList<int>& AReferenceNumbers)
{
    QHash<QPair<int, int>, Currency> balances;
    for (const QString& block : NumberBlocks::Blocks(AReferenceNumbers)) {
        TExtSQLQuery q(nullptr, TXState::GetDefaultState());
        q.SQL().Add(QStringLiteral("/*TFolioFX.GetBalances*/SELECT ReferenceNumber, GuestNumber, SUM(dbo.GetFolioBalance(FolioNumber)) "
                                   "FROM Folios WITH (NOLOCK) WHERE ReferenceNumber IN (%1) GROUP BY ReferenceNumber, GuestNumber")
                        .arg(block));
        q.Open();
        const TField* reference = q.Fields(0);
        const TField* guest = q.Fields(1);
        const TField* balance = q.Fields(2);
        for (; !q.Eof(); q.Next())
            balances.insert({reference->AsInteger(), guest->AsInteger()}, balance->AsCurrency());
        q.Close();
    }
    return balances;
}

bool TFolioFX::GetBalance(Currency& AAmount, TDateTime& AOwnerPostDate, int AFolioNumber, bool AGetOwnerPostDate)
{
    Q_UNUSED(AGetOwnerPostDate);   // the date comes with the balance either way
    TFolioFX& fx = SharedFolio(BalanceOwnerName, [](TFolioFX& AFX) {
        TStringListFX& sql = AFX.SelectSQL();
        sql.BeginUpdate();
        sql.Add(&AFX, QStringLiteral("SelectTotalFolioOwner"), QStringLiteral("SELECT SUM(dbo.GetFolioBalance(Folios.FolioNumber))"));
        sql.Add(QStringLiteral(", (SELECT MAX(DateStamp) FROM Transactions"));
        sql.Add(QStringLiteral("  WHERE Transactions.FolioNumber = Folios.FolioNumber"));
        sql.Add(QStringLiteral("  AND Transactions.UserIDNumber IN (2,3)) AS OwnerLastDate"));
        sql.Add(QStringLiteral("FROM Folios"));
        sql.EndUpdate();
        AFX.SetHavingSQL(QStringLiteral("GROUP BY Folios.FolioNumber"));
    }, [AFolioNumber](TFolioFX& AFX) { AFX.Properties->SetFolioNumber(AFolioNumber); });
    fx.Open();
    AAmount = Currency();
    const bool found = !fx.IsEmpty();
    if (found) {
        AAmount = fx.Fields(0)->AsCurrency();
        const TField* date = fx.FieldByName(QStringLiteral("OwnerLastDate"));
        AOwnerPostDate = date->IsNull() ? TDateTime() : date->AsDateTime();
    }
    fx.Close();
    return found;
}

bool TFolioFX::InBalance(int AFolioNumber)
{
    Currency balance;
    if (!GetBalance(balance, AFolioNumber))
        return false;
    return balance > Currency() - BalanceTolerance && balance < BalanceTolerance;
}

Currency TFolioFX::GetBalanceByAddressType(int AReferenceNumber, int AGuestNumber, TAddressType AAddressType)
{
    // The statement is the call itself, with its three numbers.
    TFolioFX& fx = SharedFolio(BalanceByAddressTypeName, [](TFolioFX&) {}, [](TFolioFX&) {});
    fx.SQL().Clear();
    fx.SQL().Add(QStringLiteral("SELECT ISNULL(dbo.GetBalanceAddressType(%1, %2, %3), 0)")
                     .arg(AReferenceNumber)
                     .arg(AGuestNumber)
                     .arg(int(AAddressType)));
    fx.Open();
    const Currency result = fx.IsEmpty() ? Currency() : fx.Fields(0)->AsCurrency();
    fx.Close();
    return result;
}

bool TFolioFX::GetTotalCheck(Currency& TotalFront, Currency& TotalBehind, Currency& XTax, Currency& Tax, int AFolioNumber,
                             int APkInvoice)
{
    TFolioFX& fx = SharedFolio(TotalCheckName, [](TFolioFX& AFX) {
        AFX.TableDef()->Add(*AFX.TableDef()->GetItem(FolioNumberField), PkInvoiceField);
        TStringListFX& sql = AFX.SelectSQL();
        sql.BeginUpdate();
        sql.Add(&AFX, QStringLiteral("GetTotalCheck"), QStringLiteral("DECLARE @Folio INT, @PkInvoice INT"));
        sql.Add(QStringLiteral("SET @Folio = :FolioNumber"));
        sql.Add(QStringLiteral("SET @PkInvoice = :PkInvoice"));
        sql.Add(QStringLiteral("exec dbo.GetTotalCheckFolio @Folio, @PkInvoice"));
        sql.EndUpdate();
    }, [AFolioNumber, APkInvoice](TFolioFX& AFX) {
        AFX.Properties->SetFolioNumber(AFolioNumber);
        AFX.SetAsInteger(PkInvoiceField, APkInvoice);
    });
    fx.Open();
    bool result = true;
    if (!fx.IsEmpty()) {
        TotalBehind = fx.FieldByName(QStringLiteral("Behind"))->AsCurrency();
        TotalFront = fx.FieldByName(QStringLiteral("Front"))->AsCurrency();
        XTax = fx.FieldByName(QStringLiteral("XTax"))->AsCurrency();
        Tax = fx.FieldByName(QStringLiteral("Tax"))->AsCurrency();
        const double difference = std::round((TotalFront - TotalBehind).ToDouble() * 100.0) / 100.0;
        result = difference > -1.0 && difference < 1.0;
    }
    fx.Close();
    return result;
}

TFolioType TFolioFX::FolioType() const
{
    if (const TField* kind = Active() ? Rows().FindField(QStringLiteral("FolioType")) : nullptr)
        return TFolioType(kind->IsNull() ? 0 : kind->AsInteger());
    const int reference = IntegerOr0(QStringLiteral("ReferenceNumber"));
    const int tableBooking = IntegerOr0(QStringLiteral("RestaurantReservationNumber"));
    if (reference > 0 && tableBooking == 0)
        return TFolioType::ftRoom;
    if (reference <= 0 && IntegerOr0(QStringLiteral("ReservationAddressNumber")) > 0 && tableBooking == 0)
        return TFolioType::ftInvoice;
    return tableBooking > 0 ? TFolioType::ftTable : TFolioType::ftSales;
}

TFolioType TFolioFX::FolioType4Bill() const
{
    switch (const TFolioType kind = FolioType()) {
    case TFolioType::ftSales:
    case TFolioType::ftInvoice:
    case TFolioType::ftRoom:
    case TFolioType::ftTable:
        return kind;
    case TFolioType::ftHall:
    case TFolioType::ftMain:
        return TFolioType::ftRoom;
    default:
        return TFolioType::ftSales;
    }
}

int TFolioFX::Count(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AAddressNumber, bool AOpenFolio)
{
    TFolioFX fx(nullptr, AState);
    fx.SelectSQL().Add(&fx, QStringLiteral("Count"), QStringLiteral("SELECT COUNT(*) FROM Folios"));
    if (AReferenceNumber > 0)
        fx.Properties->SetReferenceNumber(AReferenceNumber);
    if (AGuestNumber >= 0)
        fx.Properties->SetGuestNumber(AGuestNumber);
    if (AAddressNumber > 0)
        fx.Properties->SetReservationAddressNumber(AAddressNumber);
    if (AOpenFolio)
        fx.Properties->SetOpenFolio(true);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

int TFolioFX::GetFolioByAddressType(int AReference, int AGuest, TAddressType AAddressType)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TFolioFX.GetFolioByAddressType*/SELECT F.FolioNumber FROM dbo.Folios F WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("  left join dbo.ReservationAddressXTab RAX WITH (NOLOCK) on RAX.AddressNumber = F.ReservationAddressNumber "
                                   "and RAX.AddressTypeNumber= %1")
                        .arg(int(AAddressType)));
    query.SQL().Add(QStringLiteral("where RAX.ReferenceNumber=%1").arg(AReference));
    if (AGuest >= 0)
        query.SQL().Add(QStringLiteral("AND RAX.GuestNumber=%1").arg(AGuest));
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
}

void TFolioFX::UpdateProjectCode(TDbState* AState, int AReferenceNumber, int AValueOld, int AValueNew)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("/*TFolioFX.UpdateProjectCode*/DECLARE @ReferenceNumber INT, @FkProjectCodeOld INT, @FkProjectCodeNew INT"));
    query.SQL().Add(QStringLiteral("SET @ReferenceNumber = :ReferenceNumber SET @FkProjectCodeOld = :FkProjectCode SET @FkProjectCodeNew = :FkProjectCodeNew"));
    query.SQL().Add(QStringLiteral("UPDATE dbo.Folios SET FkProjectCode= @FkProjectCodeNew"));
    query.SQL().Add(QStringLiteral("WHERE dbo.Folios.ReferenceNumber = @ReferenceNumber AND IsNull(dbo.Folios.FkProjectCode,  @FkProjectCodeOld) = @FkProjectCodeOld"));
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(AReferenceNumber);
    query.ParamByName(QStringLiteral("FkProjectCode")).SetAsInteger(AValueOld);
    query.ParamByName(QStringLiteral("FkProjectCodeNew")).SetAsInteger(AValueNew);
    query.ExecSQL();
}

QString TFolioFX::GetTotalCheckMsg(Currency ATotalFront, Currency ATotalBehind, Currency AXTax, Currency ATax)
{
    Q_UNUSED(AXTax);
    Q_UNUSED(ATax);
    return Format(FolioErrorTexts[int(TResultCodeFolio::rcfBalanceFolio)], {ATotalFront.ToDouble(), ATotalBehind.ToDouble(), FolioId(), 0});
}

int TFolioFX::FindFolioNumberSP(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AUserIDNumber, int AWareNumber,
                                int ASplitbillNumber, bool ACreateNewFolioIfNotExists, int AFirstAddressNumber,
                                int ATableReservationNumber)
{
    TExtStoredProc sp(nullptr, QStringLiteral("FindFolioNumber"), AState);
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(AReferenceNumber);
    sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(AGuestNumber);
    sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(AUserIDNumber);
    sp.ParamByName(QStringLiteral("WareNumber")).SetAsInteger(AWareNumber);
    sp.ParamByName(QStringLiteral("SplitbillNumber")).SetAsInteger(ASplitbillNumber);
    sp.ParamByName(QStringLiteral("CreateNewFolioIfNotExists")).SetAsBoolean(ACreateNewFolioIfNotExists);
    sp.ParamByName(QStringLiteral("FirstAddressNumber")).SetAsInteger(AFirstAddressNumber);
    sp.ParamByName(QStringLiteral("TableReservationNumber")).SetAsInteger(ATableReservationNumber);
    sp.ExecProc();
    const TParam& folio = sp.ParamByName(QStringLiteral("FolioNumber"));
    return folio.IsNull() ? 0 : folio.AsInteger();
}

int TFolioFX::GetRosquelleFolioNumber(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AProductNumber,
                                      int ASplitBillNumber)
{
    // Nobody signs in where no login manager runs (a tool, a test): the posting has no user.
    const auto user = SettingsNeighbours::SignedInUser();
    const int userNumber = user ? user->UserIDNumber() : 0;
    return FindFolioNumberSP(AState, AReferenceNumber, AGuestNumber, userNumber, AProductNumber, ASplitBillNumber, true, 0, 0);
}

int TFolioFX::GetHotelCustomerNumber(int AFolioNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TFolioFX.GetHotelCustomerNumber*/SELECT HotelCustomerNumber FROM dbo.Folios WITH (NOLOCK) "
                                   "WHERE FolioNumber = :FolioNumber"));
    query.ParamByName(QStringLiteral("FolioNumber")).SetAsInteger(AFolioNumber);
    return FirstInteger(query);
}

void TFolioFX::GetBookingDetails(int AFolioNumber, int& ReferenceNumber, int& GuestNumber, int& RoomNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TFolioFX.GetBookingDetails*/SELECT ReservationRoomLineXTab.ReferenceNumber, ReservationRoomLineXTab.GuestNumber, "
                                   "ReservationRoomLine.RoomNumber FROM Folios WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = Folios.ReferenceNumber "
                                   "AND ReservationRoomLineXTab.GuestNumber = Folios.GuestNumber"));
    query.SQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber"));
    query.SQL().Add(QStringLiteral("WHERE Folios.FolioNumber = %1").arg(AFolioNumber));
    query.Open();
    if (!query.IsEmpty()) {
        const auto value = [&query](int AIndex) { return query.Fields(AIndex)->IsNull() ? 0 : query.Fields(AIndex)->AsInteger(); };
        ReferenceNumber = value(0);
        GuestNumber = value(1);
        RoomNumber = value(2);
    }
    query.Close();
}

TDateTime TFolioFX::GetRecentConsumptionDate(int AReferenceNumber, int AGuestNumber)
{
    TFolioFX& fx = SharedFolio(RecentConsumptionDateName, [](TFolioFX& AFX) {
        TStringListFX& sql = AFX.SelectSQL();
        sql.BeginUpdate();
        sql.Add(&AFX, QStringLiteral("GetRecentConsumptionDate"), QStringLiteral("SELECT TOP 1 TR.OriginalDate"));
        sql.Add(QStringLiteral("FROM dbo.Transactions TR WITH (NOLOCK)"));
        sql.Add(QStringLiteral("  INNER JOIN dbo.Ware W WITH (NOLOCK) ON TR.WareNumber = W.WareNumber AND (W.Type = 1 /*Power*/ OR W.Type = 6 /*Water*/)"));
        sql.Add(QStringLiteral("  INNER JOIN dbo.Folios F WITH (NOLOCK) ON F.FolioNumber = TR.FolioNumber"));
        sql.Add(QStringLiteral("WHERE F.ReferenceNumber = :ReferenceNumber AND F.GuestNumber = :GuestNumber"));
        sql.Add(QStringLiteral("ORDER BY TR.OriginalDate DESC"));
        sql.EndUpdate();
    }, [AReferenceNumber, AGuestNumber](TFolioFX& AFX) {
        AFX.Properties->SetReferenceNumber(AReferenceNumber);
        AFX.Properties->SetGuestNumber(AGuestNumber);
    });
    fx.Open();
    const TDateTime result = fx.IsEmpty() || fx.Fields(0)->IsNull() ? TDateTime() : fx.Fields(0)->AsDateTime();
    fx.Close();
    return result;
}

int TFolioFX::SelectedFolioNumbers(int AReferenceNumber, QStringList& AFolioNumbers, int AGuestNumber)
{
    TFolioFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNumber(AGuestNumber);
    fx.Properties->SetOpenFolio(true);
    fx.SetOrderBySQL(QStringLiteral("ORDER BY FolioNumber"));
    fx.Open();
    for (fx.First(); !fx.Eof(); fx.Next())
        if (const int folio = fx.Properties->FolioNumber(); folio > 0)
            AFolioNumbers.append(QString::number(folio));
    return int(AFolioNumbers.size());
}

int TFolioFX::SelectedFolioNumbers(int AReferenceNumber, QString& AFolioNumbers, int AGuestNumber)
{
    QStringList list = AFolioNumbers.isEmpty() ? QStringList() : AFolioNumbers.split(QLatin1Char(','));
    const int count = SelectedFolioNumbers(AReferenceNumber, list, AGuestNumber);
    AFolioNumbers = list.join(QLatin1Char(','));
    return count;
}

TDeleteInfo TFolioFX::DeleteOldFolios(TDbState* AState, TProgramPart DeletedBy)
{
    TExtStoredProc sp(nullptr, QStringLiteral("DeleteOldFolios"), AState);
    sp.ParamByName(QStringLiteral("DeletedFrom")).SetAsInteger(static_cast<int>(DeletedBy));
    return TStoredProcCL::ReadDeleteInfo(sp);
}

bool TFolioFX::PostAmount(int FolioNumber, Currency AAmount, TLoyaltyCardResult& AResult)
{
    Q_UNUSED(AAmount);   // what may be spent does not depend on what is asked for
    AResult.Clear();
    try {
        TFolioFX& fx = SharedFolio(PostAmountName, [](TFolioFX& AFX) {
            TStringListFX& sql = AFX.SelectSQL();
            sql.BeginUpdate();
            sql.Add(&AFX, QStringLiteral("PostAmount"), QStringLiteral("DECLARE @Folio INT SET @Folio = :FolioNumber"));
            sql.Add(QStringLiteral("SELECT dbo.BonusPointMAxSpending(@Folio)"));
            sql.EndUpdate();
        }, [FolioNumber](TFolioFX& AFX) { AFX.Properties->SetFolioNumber(FolioNumber); });
        fx.Open();
        const bool found = !fx.IsEmpty();
        if (found && !fx.Fields(0)->IsNull())
            AResult.AAmountSaldo = fx.Fields(0)->AsCurrency();
        fx.Close();
        return found;
    } catch (const std::exception&) {
        return false;
    }
}

QString TFolioFX::GetFolioCardString(int AFK_Card)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*FolioFR.SelectFolioCardString*/ SELECT CardString FROM dbo.Card with (nolock)"));
    query.SQL().Add(QStringLiteral("WHERE PK_Card = :PK_Card"));
    query.ParamByName(QStringLiteral("PK_Card")).SetAsInteger(AFK_Card);
    query.Open();
    const QString result = query.IsEmpty() || query.Fields(0)->IsNull() ? QString() : query.Fields(0)->AsString();
    query.Close();
    return result;
}

double TFolioFX::GetCostumerDiscountAll(const QString& CardString, int FK_Card)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    // The discounts are kept per hotel (CustomerFieldsPerHotel): the customer's first hotel's.
    query.SQL().Add(QStringLiteral("/*TFolioFX.GetCostumerDiscountAll*/SELECT TOP 1 CF.DiscountAll FROM dbo.Card CA WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("  LEFT JOIN dbo.CustomerCardXTab CCX WITH (NOLOCK) ON CCX.FK_Card = CA.PK_Card"));
    query.SQL().Add(QStringLiteral("  LEFT JOIN dbo.CUSTOMER C WITH (NOLOCK) ON C.CustomerNumber = CCX.CustomerNumber"));
    query.SQL().Add(QStringLiteral("  LEFT JOIN dbo.CustomerFieldsPerHotel CF WITH (NOLOCK) ON CF.CustomerNumber = C.CustomerNumber"));
    if (FK_Card != 0) {
        query.SQL().Add(QStringLiteral("WHERE CA.PK_Card = :FK_Card"));
        query.ParamByName(QStringLiteral("FK_Card")).SetAsInteger(FK_Card);
    } else {
        query.SQL().Add(QStringLiteral("WHERE CA.CardString = :CardString"));
        query.ParamByName(QStringLiteral("CardString")).SetAsString(CardString);
    }
    query.SQL().Add(QStringLiteral("ORDER BY CF.HotelNumber"));
    query.Open();
    const double result = query.IsEmpty() || query.Fields(0)->IsNull() ? 0.0 : query.Fields(0)->AsFloat();
    query.Close();
    return result;
}
