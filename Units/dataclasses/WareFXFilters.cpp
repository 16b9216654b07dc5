// TWareFX: the where-line filters, the statements that replace the select, and the
// department and hotel filters. Lists that callers hand in as text go into the statement
// only as whole numbers (TIntegerList raises on anything else before a line is added).
#include "Units/dataclasses/WareFX.h"

#include "Units/data/BaseX.h"
#include "Units/dataclasses/WareRoutines.h"
#include "Units/foundation/IntegerCL.h"

namespace {

// WareDepartmentsXtab.Type of the links the filters read.
constexpr int CashierLink = static_cast<int>(TDepartmentType::dtCashier);
constexpr int TableBookingLink = static_cast<int>(TDepartmentType::dtTableBooking);
constexpr int TransferWareType = static_cast<int>(TWareTypeWare::wtTransfer);
constexpr int TransferPayment = static_cast<int>(TPaymentType::ptTransfer);
// Reservation statuses up to in-house still use a ware on their arrangement lines.
constexpr int LastLiveReservationStatus = 5;
// An IN list that matches nothing.
const QString NoItems = QStringLiteral("-1");

}   // namespace

const QString TWareFX::FkDepartmentColumn = QStringLiteral("FkDepartment");
const QString TWareFX::HotelNumberCSVColumn = QStringLiteral("HotelNumberCSV");
const QString TWareFX::OperatorColumn = QStringLiteral("Operator");

void TWareFX::AddParamColumn(const QString& AName, const QString& AModelColumn)
{
    if (TableDef()->Exist(AName) < 0)
        TableDef()->Add(*TableDef()->GetItem(AModelColumn), AName);
}

void TWareFX::SearchByType(const TWareTypeWareSet& AWareTypeWareSet)
{
    if (!AWareTypeWareSet.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.Type IN (") + FromSetOf1ToStr(AWareTypeWareSet) + QLatin1Char(')'));
}

void TWareFX::SearchByPaymentTypes(const TPaymentTypeSet& ASetOfPaymentTypes)
{
    if (!ASetOfPaymentTypes.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.Payment IN (") + FromSetOfToStr(ASetOfPaymentTypes) + QLatin1Char(')'));
}

void TWareFX::SearchNotByPaymentTypes(const TPaymentTypeSet& ASetOfPaymentTypes)
{
    if (!ASetOfPaymentTypes.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.Payment NOT IN (") + FromSetOfToStr(ASetOfPaymentTypes) + QLatin1Char(')'));
}

void TWareFX::SelectWithWareGroupNumber(const QString& AWareGroupNumberCSV)
{
    const TIntegerList groups = TIntegerList::Parse(AWareGroupNumberCSV);
    if (!groups.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND WareGroupNumber IN (") + groups.CSV() + QLatin1Char(')'));
}

void TWareFX::SelectOnlyGiftCertificateWare()
{
    WhereSQL().Add(QStringLiteral("AND FK_GiftTokenTypeId > 0"));
}

void TWareFX::SelectOnlyForProducts(const QString& AProductList)
{
    // An empty list matches no product, as the statement's empty IN list would not parse.
    const QString products = TIntegerList::Parse(AProductList).CSVOr(NoItems);
    WhereSQL().Add(QStringLiteral("AND WareNumber IN (SELECT WareNumber FROM ProductWareXtab WITH (NOLOCK) WHERE productnumber in (") +
                   products + QStringLiteral("))"));
}

void TWareFX::SelectWaresUsedInOnlineProducts()
{
    WhereSQL().Add(QStringLiteral("AND Ware.WareNumber IN (SELECT WareNumber FROM PacketItem_New WITH (NOLOCK)"));
    WhereSQL().Add(QStringLiteral("WHERE PacketItem_New.PacketNumber IN ("));
    WhereSQL().Add(QStringLiteral("  SELECT DISTINCT FK_PacketNumber FROM ProductPricePacket WITH (NOLOCK) INNER JOIN Products WITH (NOLOCK) ON "
                                  "ProductPricePacket.FK_ProductNumber = Products.ProductNumber AND Products.AllowFilterVelkadoOnline = 1"));
    WhereSQL().Add(QStringLiteral("))"));
}

void TWareFX::SelectByWare(int AWareNumber)
{
    SelectSQL().SetText(QStringLiteral("SELECT * FROM Ware ") + GetTableHintSQL());
    WhereSQL().Add(QStringLiteral("AND WareNumber=%1").arg(AWareNumber));
}

void TWareFX::SelectKeyName()
{
    SelectSQL().SetText(QStringLiteral("SELECT WareNumber,WareName FROM Ware ") + GetTableHintSQL());
}

void TWareFX::SelectSharedActive()
{
    TableDef()->PrefixAllAttr(QStringLiteral("Ware"));
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectSharedActive"), QStringLiteral(" SELECT Ware.*"));
    SelectSQL().Add(QStringLiteral(", WG.Text AS WaregroupText, WG.SortNumber AS WaregroupSortNumber, WG.Payment AS WaregroupPayment FROM Ware ") +
                    GetTableHintSQL());
    SelectSQL().Add(QStringLiteral(" INNER JOIN Waregroups WG ") + GetTableHintSQL() +
                    QStringLiteral(" ON  Ware.WaregroupNumber = WG.WaregroupNumber"));
    SelectSQL().EndUpdate();
    SelectOnlyActive();
    SetOrderBySQL(QStringLiteral("ORDER BY WG.SortNumber, Ware.SortNumber, Ware.WareName"));
}

void TWareFX::SelectWareIsUsedInFutureArrangement()
{
    TableDef()->PrefixAllAttr(QStringLiteral("AL"));
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT TOP 1 ARX.ReferenceNumber, ARX.GuestNumber"));
    SelectSQL().Add(QStringLiteral("FROM ArrangementReservationsXtab ARX WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ArrangementLines AL WITH (NOLOCK) ON AL.ArrangementLineNumber = ARX.ArrangementLineNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = ARX.ReferenceNumber AND R.GuestNumber = ARX.GuestNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND R.Status <= %1").arg(LastLiveReservationStatus));
    Properties->SetWareNumber(0);
    CreateSQL();
}

void TWareFX::SelectByCashierDepartment()
{
    AddParamColumn(FkDepartmentColumn, VelkadoDef->Ware()->WareGroupNumber());
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectByCashierDepartment"), QStringLiteral("DECLARE @FkDepartment INT, @FkWaregroup INT"));
    SelectSQL().Add(QStringLiteral("SET @FkDepartment = :FkDepartment SET @FkWaregroup = :WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("SELECT CASE WHEN WDX.SortNumber IS NULL THEN Ware.SortNumber ELSE WDX.SortNumber END AS OrderNumber"));
    SelectSQL().Add(QStringLiteral(", Ware.SortNumber, Ware.Color, Ware.WareNumber, Ware.WareName, Ware.Price, WDX.SortNumber AS DepWareSortNumber"));
    SelectSQL().Add(QStringLiteral(", Ware.PrintZeroPrice"));
    SelectSQL().Add(QStringLiteral(", Ware.SortNumber AS WareSortNumber"));
    SelectSQL().Add(QStringLiteral(", Ware.BarcodeNumber, Ware.WaregroupNumber, Ware.AllowZeroPrice, Ware.DiscountValue, Ware.Type"));
    SelectSQL().Add(QStringLiteral(", Ware.BonusPointsPlus, Ware.BonusPointsMinus, Ware.ReservationDiscount, Ware.PLUNumber"));
    SelectSQL().Add(QStringLiteral(", Ware.PriorityNumber"));
    SelectSQL().Add(QStringLiteral(", WG.SortNumber AS WaregroupSortNumber, WG.Payment AS WaregroupPayment"));
    SelectSQL().Add(QStringLiteral("FROM Ware  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareDepartmentsXtab WDX WITH (NOLOCK) ON Ware.WareNumber = WDX.WareNumber"));
    SelectSQL().Add(QStringLiteral("    AND WDX.FK_Department = @FkDepartment AND WDX.Type = %1").arg(CashierLink));
    SelectSQL().Add(QStringLiteral(" INNER JOIN Waregroups WG WITH (NOLOCK) ON Ware.WaregroupNumber = WG.WaregroupNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND (ISNULL(@FkWaregroup, 0) = 0 OR dbo.Ware.WareGroupNumber= @FkWaregroup)"));
    SelectOnlyActive();
    SetOrderBySQL(QStringLiteral("ORDER BY OrderNumber, Ware.SortNumber"));
    CreateSQL();
}

bool TWareFX::ParamEqualValues(int AWaregroupId, int ADepartmentId)
{
    auto valueOf = [this](const QString& AColumn) {
        if (TableDef()->Exist(AColumn) < 0)
            return 0;
        const Variant value = TableDef()->GetValues(AColumn);
        return value.IsNull() || value.IsEmpty() ? 0 : value.AsInteger();
    };
    return valueOf(VelkadoDef->Ware()->WareGroupNumber()) == AWaregroupId && valueOf(FkDepartmentColumn) == ADepartmentId;
}

void TWareFX::SelectByDepartment()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectByDepartment*/SELECT Ware.*, WareDepartmentsXtab.FK_Department"));
    SelectSQL().Add(QStringLiteral("FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareDepartmentsXtab WITH (NOLOCK) ON Ware.WareNumber = WareDepartmentsXtab.WareNumber"));
    SelectSQL().Add(QStringLiteral("  AND WareDepartmentsXtab.Type = %1").arg(CashierLink));
    SelectSQL().EndUpdate();
}

void TWareFX::SelectWithUserDepartments(int AUserIdNumber)
{
    WhereSQL().Add(QStringLiteral("AND Ware.WareNumber IN (SELECT WareNumber FROM WareDepartmentsXtab WITH (NOLOCK)"));
    WhereSQL().Add(QStringLiteral("WHERE Type = %1 AND FK_Department IN (SELECT FK_Department FROM PersonelDepartmentsXtab WITH (NOLOCK) "
                                  "WHERE UserIDNumber =%2))")
                       .arg(CashierLink)
                       .arg(AUserIdNumber));
}

void TWareFX::SelectWithTableDepartment(int ADepartmentNumber)
{
    if (ADepartmentNumber < 0)
        return;
    WhereSQL().Add(QStringLiteral("AND Ware.WareNumber IN (SELECT WareNumber FROM WareDepartmentsXTab WITH (NOLOCK)"));
    WhereSQL().Add(QStringLiteral("WHERE FK_Department = %1").arg(ADepartmentNumber));
    WhereSQL().Add(QStringLiteral("AND Type =%1").arg(TableBookingLink));
    WhereSQL().Add(QStringLiteral(")"));
}

void TWareFX::SelectWithHotels(const QString& AHotelNumberList, TBooleanFunction AOperator)
{
    const QString condition =
        WareRoutines::HotelListCondition(QStringLiteral("IsWareInHotelList"), QStringLiteral("Ware.WareNumber"), AHotelNumberList, AOperator);
    if (!condition.isEmpty())
        WhereSQL().Add(condition);
}

void TWareFX::SelectWithHotelPre()
{
    AddParamColumn(HotelNumberCSVColumn, VelkadoDef->Ware()->WareFactor());
    AddParamColumn(OperatorColumn, VelkadoDef->Ware()->Type_());
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectWithHotel"), QStringLiteral("DECLARE @HotelNumberCSV VARCHAR(50), @Operator NCHAR(1)"));
    SelectSQL().Add(QStringLiteral("SET @HotelNumberCSV = :HotelNumberCSV SET @Operator = :Operator"));
    SelectSQL().Add(QStringLiteral("SELECT WareNumber FROM %1 %2").arg(TableDef()->TableName(), GetTableHintSQL()));
    SelectSQL().EndUpdate();
}

void TWareFX::SelectWithHotelPost()
{
    WhereSQL().Add(QStringLiteral("AND DBO.IsWareInHotelList(Ware.WareNumber, @HotelNumberCSV, @Operator) = 1"));
    CreateSQL();
}

void TWareFX::SelectWareWithTransferTypes(int ADepartmentNumber)
{
    Q_UNUSED(ADepartmentNumber);   // the statement lists every department's transfer wares
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Ware.WareNumber, Ware.WareName, Ware.Type, WG.WareGroupNumber, WG.Text, WDXT.Type, WDXT.FK_Department"));
    SelectSQL().Add(QStringLiteral("FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = Ware.WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareDepartmentsXtab WDXT WITH (NOLOCK) ON WDXT.WareNumber = Ware.WareNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral(" and Ware.Type = %1").arg(TransferWareType));
    WhereSQL().Add(QStringLiteral(" and WDXT.type = %1").arg(CashierLink));
    WhereSQL().Add(QStringLiteral(" or Ware.Payment = %1").arg(TransferPayment));
}
