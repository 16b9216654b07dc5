// TWareFX: the payment means of departments and hotels, the credit-card wares and the
// cascade that picks the payment ware for a card, the payment record of a chosen ware, and
// the wares of the special group kinds: fees, provisions, the cancellation fee and the VAT
// group of every ware.
#include "Units/dataclasses/WareFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareGroupFX.h"
#include "Units/dataclasses/WareRoutines.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

namespace {

constexpr int TransferWareType = static_cast<int>(TWareTypeWare::wtTransfer);
constexpr int CashierLink = static_cast<int>(TDepartmentType::dtCashier);
// The card type that stands for any card without a row of its own.
constexpr int AnyCardType = 99;
// The price of a currency ware: its rates count per 100 units.
constexpr int CurrencyWarePrice = 100;
constexpr int NoCountry = -1;
// An AutoCheckout text that lists folio kinds begins with this.
const QChar FolioKindsMark = QLatin1Char(';');
// The highest folio-kind digit of an AutoCheckout code (tables).
constexpr int LastFolioKindDigit = 4;

// The kinds of the payment condition: "Ware.Payment NOT IN (...)" for a set, else those with
// a payment kind.
QString PaymentKinds(const TPaymentTypeSet& AExcluded)
{
    if (AExcluded.IsEmpty())
        return QStringLiteral("Ware.Payment > 0");
    return QStringLiteral("Ware.Payment NOT IN (") + TWareFX::FromSetOfToStr(AExcluded) + QLatin1Char(')');
}

const QString CardNumberColumn = QStringLiteral("Number");
const QString CardDepartmentColumn = QStringLiteral("FK_Department");
const QString CardHotelColumn = QStringLiteral("CustomerNumber");

}   // namespace

void TWareFX::SelectPaymentForDepartments()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*") + SelectSQL().ClassName() + QStringLiteral(".SelectPaymentForDepartments*/SELECT Ware.*"));
    SelectSQL().Add(QStringLiteral(", WG.SortNumber AS WaregroupSortNumber, WDX.FK_Department FROM Ware") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN Waregroups WG WITH (NOLOCK) ON Ware.WaregroupNumber = WG.WaregroupNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareDepartmentsXTab WDX WITH (NOLOCK) ON Ware.WareNumber = WDX.WareNumber AND WDX.Type = %1")
                        .arg(CashierLink));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND (Ware.Payment > 0 OR Ware.Type = %1)").arg(TransferWareType));
    SelectOnlyActive();
    ClearSortOrder();
    SetOrderBySQL(QStringLiteral("ORDER BY Ware.Type DESC, Ware.SortNumber"));
}

void TWareFX::SelectAllPaymentWareGroups(const TPaymentTypeSet& AExclPaymentTypeSet)
{
    ClearSQL(false);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(QStringLiteral("/*") + ClassName() + QStringLiteral("SelectAllPayments*/"));
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT Ware.WareNumber, Ware.WareName, Ware.CountryNumber,"));
    SelectSQL().Add(QStringLiteral("Customer.HotelNumber, Customer.LastName, Ware.Type, Ware.SortNumber"));
    SelectSQL().Add(QStringLiteral("FROM Ware WITH (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareDepartmentsXTab WITH (NOLOCK) ON WareDepartmentsXTab.WareNumber = Ware.WareNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = WareDepartmentsXTab.FK_Department"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Customer WITH (NOLOCK) ON Customer.HotelNumber = Departments.HotelNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Ware.CountryNumber"));
    SelectSQL().EndUpdate();
    SelectOnlyActive();
    WhereSQL().Add(QStringLiteral("  AND WareDepartmentsXTab.Type = %1 AND").arg(CashierLink));
    // The empty set offers the wares with a payment kind, as the payment select does.
    WhereSQL().Add(QStringLiteral("  (%1 OR Ware.Type = %2) AND").arg(PaymentKinds(AExclPaymentTypeSet)).arg(TransferWareType));
    WhereSQL().Add(QStringLiteral("  ISNULL(Countries.MemberOfEUMoney, 0) = 0"));
    SetOrderBySQL(QStringLiteral("ORDER BY Ware.Type DESC, Ware.SortNumber, Ware.WareNumber"));
}

void TWareFX::SelectForNameHotelSetup(int ADepartment, const TPaymentTypeSet& AExclPaymentTypeSet)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectForNameHotelSetup*/SELECT Ware.*, Countries.CurrencyCode FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Ware.CountryNumber"));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(Countries.MemberOfEUMoney, 0) = 0"));
    SelectSQL().EndUpdate();
    if (ADepartment >= 0) {
        WhereSQL().Add(QStringLiteral("AND Ware.WareNumber IN (SELECT WareNumber FROM WareDepartmentsXTab WITH (NOLOCK)"));
        WhereSQL().Add(QStringLiteral("  WHERE Type = %1 AND WareDepartmentsXTab.FK_Department =%2)").arg(CashierLink).arg(ADepartment));
    }
    if (AExclPaymentTypeSet.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND (Ware.Payment > 0 OR Ware.Type = %1)").arg(TransferWareType));
    else
        WhereSQL().Add(QStringLiteral("AND (Ware.Payment NOT IN (") + FromSetOfToStr(AExclPaymentTypeSet) +
                       QStringLiteral(") OR Ware.Type = %1)").arg(TransferWareType));
    SelectOnlyActive();
    ClearSortOrder();
    SetOrderBySQL(QStringLiteral("ORDER BY Ware.Type DESC, Ware.SortNumber"));
}

void TWareFX::SelectByWareAndHotel(TPaymentType AWareType, const QString& AHotelCSV)
{
    // The hotels go into the statement: whole numbers only, checked before a line is added.
    if (!AHotelCSV.isEmpty())
        TIntegerList::Parse(AHotelCSV);
    WhereSQL().Add(QStringLiteral("AND Ware.Payment = %1").arg(static_cast<int>(AWareType)));
    if (!AHotelCSV.isEmpty())
        SelectWithHotels(AHotelCSV, TBooleanFunction::bfOR);
    SelectOnlyActive();
}

void TWareFX::SelectByWareType(int AWareType)
{
    SelectSQL().SetText(QStringLiteral("/*TWareFX.SelectByWareType*/ Select Ware.* FROM Ware WITH (NOLOCK)"));
    WhereSQL().SetText(QStringLiteral("AND Ware.Payment = %1").arg(AWareType));
}

void TWareFX::SelectWithHcn()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectWithHcn"),
                    QStringLiteral("SELECT DISTINCT Ware.WareNumber, Ware.WareName, Ware.Payment, HC.CustomerNumber FROM Ware (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareDepartmentsXtab WDX (NOLOCK) ON WDX.WareNumber = Ware.WareNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Departments D (NOLOCK) ON WDX.FK_Department = D.PK_Department"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Customer HC (NOLOCK) ON D.HotelNumber = HC.HotelNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().SetText(QStringLiteral("WHERE Ware.Payment > 0 OR Ware.Type = %1").arg(TransferWareType));
    SetOrderBySQL(QStringLiteral("ORDER BY Ware.WareNumber"));
}

bool TWareFX::FindByHcn(int AHcn)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(CardHotelColumn, Variant(AHcn));
}

void TWareFX::SelectByWareGroupType(const Set<TWareGroupType>& AWareGroupTypes)
{
    if (AWareGroupTypes.IsEmpty())
        return;
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectByWaregroupType*/SELECT Ware.* FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareGroups  WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND WareGroups.Payment in (") + WareGroupFX::TypeList(AWareGroupTypes) + QLatin1Char(')'));
    SelectOnlyActive();
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Ware.WareGroupNumber, Ware.SortNumber"));
}

void TWareFX::SelectFee(TWareGroupType AKind, int ASortNumber)
{
    const QString groups = VelkadoDef->Waregroups()->TableName();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectByWaregroupType*/SELECT Ware.WareNumber, Ware.WareGroupNumber, Ware.SortNumber, Ware.WareName"));
    SelectSQL().Add(QStringLiteral(", Ware.Price, Ware.PriceInPercent, Ware.DiscountValue"));
    SelectSQL().Add(QStringLiteral(", WareGroups.SortNumber as ") + groups + VelkadoDef->Waregroups()->SortNumber());
    SelectSQL().Add(QStringLiteral(", WareGroups.Payment as ") + groups + VelkadoDef->Waregroups()->Payment());
    SelectSQL().Add(QStringLiteral("FROM Ware  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareGroups  WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("WHERE (WareGroups.Payment = %1)").arg(static_cast<int>(AKind)));
    if (ASortNumber > 0)
        SelectSQL().Add(QStringLiteral(" AND (Ware.SortNumber = %1)").arg(ASortNumber));
    SelectSQL().Add(QStringLiteral(" AND (ISNULL(Ware.MarkAsDeleted,0) <= 0)"));
    SelectSQL().EndUpdate();
}

void TWareFX::CloseWithValues(const QList<std::pair<QString, Variant>>& AValues)
{
    if (HasClient())
        Client()->Close();
    Close();
    for (const auto& [column, value] : AValues)
        TableDef()->SetValues(column, value);
}

void TWareFX::OpenFee(int ASortNumber)
{
    SelectFee(TWareGroupType::wgtFee, ASortNumber);
    Open();
    if (IsEmpty())
        CloseWithValues({{VelkadoDef->Ware()->WareNumber(), Variant(-1)},
                         {VelkadoDef->Ware()->Price(), Variant(0)},
                         {VelkadoDef->Ware()->WareGroupNumber(), Variant(-1)}});
}

void TWareFX::SelectProvision(const TWareTypeWareSet& ATypes)
{
    const QString sortAlias = VelkadoDef->Waregroups()->TableName() + VelkadoDef->Waregroups()->SortNumber();
    const QString kindAlias = VelkadoDef->Waregroups()->TableName() + VelkadoDef->Waregroups()->Payment();
    AddParamColumn(sortAlias, VelkadoDef->Ware()->SortNumber());
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectByWaregroupType*/SELECT Ware.WareNumber, Ware.WareGroupNumber, Ware.SortNumber, Ware.WareName"));
    SelectSQL().Add(QStringLiteral(", Ware.Price, Ware.PriceInPercent, Ware.DiscountValue"));
    SelectSQL().Add(QStringLiteral(", WG.SortNumber as ") + sortAlias);
    SelectSQL().Add(QStringLiteral(", WG.Payment as ") + kindAlias);
    SelectSQL().Add(QStringLiteral(", HC.CustomerNumber, HC.LastName"));
    SelectSQL().Add(QStringLiteral("FROM Ware  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = Ware.WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("    AND WG.Payment = %1").arg(static_cast<int>(TWareGroupType::wgtProvision)));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareDepartmentsXtab WDX WITH (NOLOCK) ON WDX.WareNumber = Ware.WareNumber AND WDX.Type=%1")
                        .arg(CashierLink));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = WDX.FK_Department"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN CUSTOMER HC WITH (NOLOCK) ON D.HotelNumber = HC.HotelNumber"));
    SelectSQL().EndUpdate();
    if (!ATypes.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.Type IN (") + FromSetOf1ToStr(ATypes) + QLatin1Char(')'));
    WhereSQL().Add(QStringLiteral("AND ISNULL(Ware.MarkAsDeleted,0) <= 0"));
    Client()->Open();
    if (Client()->IsEmpty())
        CloseWithValues({{VelkadoDef->Ware()->WareNumber(), Variant(-1)},
                         {VelkadoDef->Ware()->WareName(), Variant(QString())},
                         {VelkadoDef->Ware()->SortNumber(), Variant(-1)},
                         {VelkadoDef->Ware()->WareGroupNumber(), Variant(-1)},
                         {VelkadoDef->Ware()->Price(), Variant(0)},
                         {sortAlias, Variant(-1)}});
}

void TWareFX::SelectCancellationFee()
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectCancellationFee"),
                    QStringLiteral("SELECT Ware.WareNumber,WareName,Price,PriceInPercent FROM Ware ") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral(" INNER JOIN WareGroups  WITH (NOLOCK) ON Ware.WareGroupNumber=WareGroups.WareGroupNumber "));
    SelectSQL().Add(QStringLiteral("AND Ware.SortNumber=1 AND WareGroups.Payment=%1").arg(int(TWareGroupType::wgtFee)));
    SelectSQL().Add(QStringLiteral(" AND (Ware.MarkAsDeleted=0 OR Ware.MarkAsDeleted IS NULL) AND (WareGroups.MarkAsDeleted='0' OR "
                                   "WareGroups.MarkAsDeleted IS NULL)"));
    SelectSQL().EndUpdate();
}

void TWareFX::SelectTaxGroup()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*") + ClassName() + QStringLiteral("*/ SELECT W.WareNumber, A.FkAccountVatGroup"));
    SelectSQL().Add(QStringLiteral("FROM Ware W WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Accounts A WITH (NOLOCK) ON A.AccountNumber = W.ResultAccountNumber"));
    SelectSQL().EndUpdate();
}

TWareDiscountStatus TWareFX::WareDiscountStatus()
{
    if (!THotelSetupTX::SettingBool(TSetting::hsDiscountAsNettoPrice))
        return TWareDiscountStatus::wdsDisabled;
    TWareFX* provisions = SharedProvision();
    // A closed list reads -1 as its ware number: no discount provision ware exists.
    if (provisions->HasClient() && provisions->Client()->Active())
        provisions->Client()->First();
    return provisions->Properties->WareNumber() < 1 ? TWareDiscountStatus::wdsIllegal : TWareDiscountStatus::wdsEnabled;
}

TPaymentType TWareFX::GetPaymentType(int AWareNumber)
{
    TWareFX* payments = SharedPaymentInclDeleted();
    const Variant kind = payments->Client()->Lookup(VelkadoDef->Ware()->WareNumber(), Variant(AWareNumber), VelkadoDef->Ware()->Payment());
    if (kind.IsNull() || kind.IsEmpty())
        return TPaymentType::ptNotDefined;
    return static_cast<TPaymentType>(kind.AsInteger());
}

void TWareFX::SelectCreditCard()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*") + SelectSQL().ClassName() + QStringLiteral(".SelectCreditCard*/SELECT CCT.Number"));
    SelectSQL().Add(QStringLiteral(", WG.SortNumber As WaregroupsSortNumber"));
    SelectSQL().Add(QStringLiteral(", Ware.WaregroupNumber, Ware.WareNumber, Ware.SortNumber"));
    SelectSQL().Add(QStringLiteral(", Ware.PriceInPercent, Ware.Price, Ware.Payment, Ware.WareName"));
    SelectSQL().Add(QStringLiteral(", WSX.FK_Department, C.CustomerNumber"));
    SelectSQL().Add(QStringLiteral("FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN CreditCardTypeWareXTab CCTW  WITH (NOLOCK) ON CCTW.WareNumber = Ware.WareNumber"));
    SelectSQL().Add(QStringLiteral("  JOIN CreditCardType CCT WITH (NOLOCK) ON CCTW.CreditCardTypeID = CCT.CreditCardTypeID"));
    SelectSQL().Add(QStringLiteral("  JOIN WareGroups WG WITH (NOLOCK) ON Ware.WaregroupNumber=WG.WaregroupNumber"));
    SelectSQL().Add(QStringLiteral("  JOIN WareDepartmentsXtab WSX  WITH (NOLOCK) ON Ware.WareNumber=WSX.WareNumber"));
    SelectSQL().Add(QStringLiteral("  JOIN Departments D WITH (NOLOCK) ON WSX.Fk_Department=D.Pk_Department"));
    SelectSQL().Add(QStringLiteral("  JOIN Customer C WITH (NOLOCK) ON D.HotelNumber = C.HotelNumber AND ISNULL(C.MarkAsDeleted, 0) = 0"));
    SelectSQL().Add(QStringLiteral("WHERE Ware.Payment > 0 AND Ware.MarkAsDeleted IS NULL AND WSX.Type = %1").arg(CashierLink));
    SelectSQL().EndUpdate();
}

bool TWareFX::LocateCreditCardExt(int ACardTypeNumber, int APaymentWareNumber, int DepartmentId, int HotelId)
{
    TBasicClient& cards = *Client();
    const QString ware = VelkadoDef->Ware()->WareNumber();
    const auto locate = [&cards](const QStringList& AFields, const QList<Variant>& AValues) {
        return cards.Locate(AFields.join(u';'), AValues);
    };
    const bool perHotel = THotelSetupTX::SettingBool(TSetting::hsBookkeepingPerHotel);
    if (locate({CardNumberColumn, ware, CardDepartmentColumn}, {ACardTypeNumber, APaymentWareNumber, DepartmentId}))
        return true;
    if (locate({CardNumberColumn, CardDepartmentColumn}, {ACardTypeNumber, DepartmentId}))
        return true;
    if (locate({CardNumberColumn, CardHotelColumn}, {ACardTypeNumber, HotelId}))
        return true;
    if (!perHotel && locate({CardNumberColumn}, {ACardTypeNumber}))
        return true;
    if (perHotel) {
        // A card type booked elsewhere is not this hotel's to take as any card.
        const Variant found = cards.Lookup(CardNumberColumn, Variant(ACardTypeNumber), CardNumberColumn);
        const bool typeElsewhere = !found.IsNull() && !found.IsEmpty();
        if (!typeElsewhere && (locate({CardNumberColumn, CardDepartmentColumn}, {AnyCardType, DepartmentId}) ||
                               locate({CardNumberColumn, CardHotelColumn}, {AnyCardType, HotelId})))
            return true;
    } else if (locate({CardNumberColumn}, {AnyCardType})) {
        return true;
    }
    if (locate({ware, CardDepartmentColumn}, {APaymentWareNumber, DepartmentId}))
        return true;
    return !perHotel && locate({ware}, {APaymentWareNumber});
}

TFolioTypeSet TWareFX::AutoCheckoutFolioTypes(const QString& ACode)
{
    TFolioTypeSet kinds;
    if (!ACode.startsWith(FolioKindsMark))
        return kinds;
    for (int digit = 0; digit <= LastFolioKindDigit; ++digit)
        if (ACode.contains(QChar(u'0' + digit)))
            // The digits count from sales, the first kind after "not defined".
            kinds.Include(static_cast<TFolioType>(static_cast<int>(TFolioType::ftSales) + digit));
    return kinds;
}

bool TWareFX::GetPaymentInfo(int AWareNumber, TWareRecord& AWareRecord, QString& ANote)
{
    ANote.clear();
    TBasicClient& payments = *Client();
    payments.SetFiltered(false);
    struct TFilterAgain {
        TBasicClient& Set;
        ~TFilterAgain() { Set.SetFiltered(true); }
    } filterAgain{payments};
    const TWareDef* def = VelkadoDef->Ware();
    if (!payments.Locate(def->WareNumber(), Variant(AWareNumber))) {
        AWareRecord.WareNumber = 0;
        return false;
    }
    AWareRecord.WareGroupNumber = payments.FieldByName(def->WareGroupNumber())->AsInteger();
    AWareRecord.WareGroupSortNumber = payments.FieldByName(QStringLiteral("WaregroupSortNumber"))->AsInteger();
    AWareRecord.WareNumber = payments.FieldByName(def->WareNumber())->AsInteger();
    AWareRecord.WareSortNumber = payments.FieldByName(def->SortNumber())->AsInteger();
    AWareRecord.Text = payments.FieldByName(def->WareName())->AsString();
    AWareRecord.PaymentType = static_cast<TPaymentType>(payments.FieldByName(def->Payment())->AsInteger());
    AWareRecord.Price = payments.FieldByName(def->Price())->AsCurrency();
    AWareRecord.PriceInPercent = payments.FieldByName(def->PriceInPercent())->AsBoolean();
    AWareRecord.AllowZeroPrice = payments.FieldByName(def->AllowZeroPrice())->AsBoolean();
    if (TField* code = payments.FindField(def->AutoCheckout()))
        AWareRecord.AutoCheckoutFtSet = AutoCheckoutFolioTypes(code->AsString());
    ANote = payments.FieldByName(def->Note())->AsString();
    AWareRecord.CountryNumber = NoCountry;
    if (AWareRecord.PaymentType == TPaymentType::ptCurrency) {
        AWareRecord.Price = Currency(CurrencyWarePrice);
        const int country = payments.FieldByName(def->CountryNumber())->AsInteger();
        if (country > 0)
            AWareRecord.CountryNumber = country;
    }
    return true;
}
