#include "Units/economy/FolioFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/ExtSQLQuery.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

const QString BalanceFolioName = QStringLiteral("TFolioFX_GetBalance_Folio");
const QString BalanceResName = QStringLiteral("TFolioFX_GetBalance_Res");
const QString BalanceOwnerName = QStringLiteral("TFolioFX_GetBalance_Owner");
const QString BalanceByAddressTypeName = QStringLiteral("TFolioFX_GetBalanceByAddressType");
const QString TotalCheckName = QStringLiteral("TFolioFX_GetTotalCheck");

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

}   // namespace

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

int TFolioFX::IntegerOr0(const QString& AFieldName) const
{
    const TField* field = FindField(AFieldName);
    return field && !field->IsNull() ? field->AsInteger() : 0;
}

TFolioType TFolioFX::FolioType() const
{
    if (const TField* kind = FindField(QStringLiteral("FolioType")))
        return TFolioType(kind->AsInteger());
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

int TFolioFX::LookupFolioOpen(int AFolioNumber)
{
    if (!Active())
        return 0;
    const TBookmark at = GetBookmark();
    int result = 0;
    for (First(); !Eof() && result == 0; Next()) {
        if (AFolioNumber < 1 || Properties->FolioNumber() == AFolioNumber) {
            if (Properties->OpenFolio())
                result = Properties->FolioNumber();
            else if (AFolioNumber >= 1)
                break;
        }
    }
    GotoBookmark(at);
    return result;
}

QString TFolioFX::GetTabCaption(bool& AOpenFolio, int AFolioNumber, const QString& AName)
{
    AOpenFolio = true;
    if (!Active())
        return QString::number(AFolioNumber);
    const TBookmark at = GetBookmark();
    for (First(); !Eof(); Next()) {
        if (Properties->FolioNumber() == AFolioNumber) {
            AOpenFolio = Properties->OpenFolio();
            break;
        }
    }
    GotoBookmark(at);
    const QString name = AName.trimmed();
    return QStringLiteral("%1 %2 %3")
        .arg(AFolioNumber)
        .arg(AOpenFolio ? QStringLiteral("(O)") : QStringLiteral("(C)"))
        .arg(name.isEmpty() ? QString() : QStringLiteral("- ") + name)
        .trimmed();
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
