#include "Units/login/DepartmentMX.h"

#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareDepartmentXtabFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/foundation/SystemTL.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/settings/CentralOfficeSMX.h"

#include <QSet>
#include <QStringList>
#include <memory>

namespace {

const TDepartmentsDef& Def()
{
    return *VelkadoDef->Departments();
}

const QString CheckedColumn = QStringLiteral("Checked");
const QString PaymentListColumn = QStringLiteral("PaymentList");
const QString NotActiveText = QStringLiteral("Not active");
constexpr int AutoChargeLink = static_cast<int>(TDepartmentType::dtAutoCharge);
// A PK-list item that is not a number names no department.
constexpr int NoDepartment = -1;
// The hotel number -1 stands for every hotel.
constexpr int AnyHotel = -1;

std::unique_ptr<TDepartmentFX> GShared;
// GetPK_Department's memory of the last code asked alone.
QString GLastDepartmentNumber;
int GLastPK_Department = -1;

bool MultiHotel()
{
    return TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS;
}

QString CodeOf(TDataSet& ADataSet)
{
    return ADataSet.FieldByName(Def().DepartmentNumber())->AsString();
}

// The whole numbers of a comma list; other items are none.
QSet<int> WholeNumbers(const QString& ACSV)
{
    QSet<int> result;
    for (const QString& item : ACSV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        if (ok)
            result.insert(number);
    }
    return result;
}

}   // namespace

TDepartmentMX::TDepartmentMX(TComponent* AOwner) : TBaseMX(AOwner) {}

TDepartmentMX::~TDepartmentMX()
{
    // The departments' look-up column reads the payment list: the departments go first.
    delete FDepartmentFX;
    delete FPaymentList;
}

TDepartmentFX& TDepartmentMX::Departments()
{
    if (!FDepartmentFX)
        SetupForHotel(QString(), false);
    return *FDepartmentFX;
}

TClientDataSet* TDepartmentMX::Department()
{
    return Departments().Client();
}

QString TDepartmentMX::Checked(const QString& AFieldName, const QString& ASeparator)
{
    if (!FDepartmentFX || !FDepartmentFX->Client()->Active())
        return QString();
    // A cursor of its own, so that the departments' current row stays.
    TClientDataSet rows;
    rows.CloneCursor(*FDepartmentFX->Client());
    QStringList items;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(CheckedColumn)->AsBoolean())
            items << rows.FieldByName(AFieldName)->AsString();
    return items.join(ASeparator);
}

QString TDepartmentMX::SelectedDepartments()
{
    return Checked(Def().DepartmentNumber(), QString());
}

QString TDepartmentMX::SelectedPK_DepartmentCSV()
{
    return Checked(Def().PK_Department(), QStringLiteral(","));
}

void TDepartmentMX::SetHotelNumberStr(const QString& Value)
{
    if (Value == FHotelNumberStr)
        return;
    // A closed client has no clone left to close.
    if (FDepartmentFX && FDepartmentFX->Client()->Active())
        FDepartmentFX->Clone().Close();
    FHotelNumberStr = Value;
}

int TDepartmentMX::HotelNumberOfStr() const
{
    bool ok = false;
    const int hotel = FHotelNumberStr.trimmed().toInt(&ok);
    return ok ? hotel : 0;
}

void TDepartmentMX::DiscardData()
{
    if (FDepartmentFX && FDepartmentFX->HasClient())
        FDepartmentFX->Client()->Cancel();
}

bool TDepartmentMX::ApplyData()
{
    return FDepartmentFX && FDepartmentFX->Client()->ExtApplyUpdates();
}

TBasicClient* TDepartmentMX::GetDetailDataset()
{
    return FDepartmentFX ? FDepartmentFX->Client() : nullptr;
}

bool TDepartmentMX::SetupForHotel(const QString& AHotelNumberStr, bool IgnoreLogin)
{
    if (!FDepartmentFX)
        FDepartmentFX = new TDepartmentFX(this, State());
    FDepartmentFX->Client()->Close();
    SetHotelNumberStr(AHotelNumberStr);
    TLoginSMX* login = TLoginSMX::Instance();
    if (login && login->SignedIn() && !IgnoreLogin && login->UserGroup() != TUserGroup::ugMarolind &&
        login->UserGroup() != TUserGroup::ugSupervisor)
        SetHotelNumberStr(QString::number(login->HotelNumber()));
    FDepartmentFX->SelectWithHotels(FHotelNumberStr, FOnlyActive);
    FDepartmentFX->Client()->Open();
    return true;
}

void TDepartmentMX::Unprepare()
{
    Department()->CancelUpdates();
}

void TDepartmentMX::ApplyFilter2PaymentListByDepartment(int APkDepartment)
{
    if (FPaymentList && FPaymentList->Client()->Active())
        FPaymentList->Client()->SetFilter(QStringLiteral("Fk_Department = %1").arg(APkDepartment));
}

int TDepartmentMX::CompareChecked(TDataSet& ADataSet, const QString& ABooleanFieldName, const QString& DepartmentCharList)
{
    int checked = 0;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        if (ADataSet.FieldByName(ABooleanFieldName)->AsBoolean())
            ++checked;
    ADataSet.First();
    return int(DepartmentCharList.size()) - checked;
}

bool TDepartmentMX::Validate(TDataSet& ADataSet, const QString& AFieldName, const QString& ADepartmentCharList)
{
    for (const QChar code : ADepartmentCharList) {
        const Variant key{QString(code)};
        if (!ADataSet.Locate(AFieldName, key, TLocateOptions{TLocateOption::loCaseInsensitive}))
            return false;
        ADataSet.Edit();
        ADataSet.FieldByName(CheckedColumn)->SetAsBoolean(true);
        ADataSet.Post();
        int rows = 0;
        for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
            if (ADataSet.FieldByName(AFieldName)->AsString().compare(QString(code), Qt::CaseInsensitive) == 0)
                ++rows;
        if (rows != 1)
            return false;
    }
    return true;
}

bool TDepartmentMX::ValidateDepartmentNumber(QString& ADepartmentChar, QString& ValidDepartmentList)
{
    QString free = TDepartmentFX::DepartmentStr();
    const auto drop = [&free](const QString& ACodes) {
        for (const QChar code : ACodes)
            free.remove(code, Qt::CaseInsensitive);
    };
    TDepartmentFX& departments = Departments();
    TClientDataSet& clone = departments.Clone();
    if (departments.Client()->State() == TDataSetState::dsInsert) {
        drop(FUsedCodes);
        if (clone.Active() && !clone.IsEmpty())
            drop(CodeOf(clone));
    } else if (clone.Active()) {
        for (clone.First(); !clone.Eof(); clone.Next())
            drop(CodeOf(clone));
    }
    ValidDepartmentList = free;
    if (free.isEmpty()) {
        ADepartmentChar.clear();
        return false;
    }
    const bool result = !ADepartmentChar.isEmpty() && free.contains(ADepartmentChar, Qt::CaseInsensitive);
    if (!result)
        ADepartmentChar = free.left(1);
    return result;
}

void TDepartmentMX::Prepare(TDataSet& AHelper, const QString& AHelperFieldName, const QString& AHotelCSV,
                            const std::function<bool(TDataSet&)>& AIsChecked)
{
    const QSet<int> hotels = WholeNumbers(AHotelCSV);
    const bool byHotel = !AHotelCSV.isEmpty();
    TClientDataSet& rows = *Department();
    rows.First();
    while (!rows.Eof()) {
        const int department = rows.FieldByName(Def().PK_Department())->AsInteger();
        const bool otherHotel = byHotel && !hotels.contains(rows.FieldByName(Def().HotelNumber())->AsInteger());
        if (otherHotel || !AHelper.Locate(AHelperFieldName, Variant(department))) {
            rows.Delete();
            continue;
        }
        rows.Edit();
        rows.FieldByName(CheckedColumn)->SetAsBoolean(AIsChecked(rows));
        rows.Post();
        rows.Next();
    }
}

void TDepartmentMX::Prepare(TDataSet& AHelper, const QString& APK_DepartmentCharList, const QString& AHelperFieldName,
                            const QString& AHotelCSV)
{
    const QSet<int> keys = WholeNumbers(APK_DepartmentCharList);
    Prepare(AHelper, AHelperFieldName, AHotelCSV,
            [&keys](TDataSet& ARow) { return keys.contains(ARow.FieldByName(Def().PK_Department())->AsInteger()); });
}

void TDepartmentMX::Prepare(const QString& DepartmentCharList, TDataSet& AHelper, const QString& AHelperFieldName,
                            const QString& AHotelCSV)
{
    Prepare(AHelper, AHelperFieldName, AHotelCSV, [&DepartmentCharList](TDataSet& ARow) {
        const QString code = CodeOf(ARow);
        return !code.isEmpty() && DepartmentCharList.contains(code);
    });
}

void TDepartmentMX::Prepare(TDataSet& AMain, TDataSet& AHelper, const QString& AMainFieldName, const QString& AHelperFieldName,
                            const QString& AHotelCSV)
{
    Prepare(AHelper, AHelperFieldName, AHotelCSV, [&AMain, &AMainFieldName](TDataSet& ARow) {
        return AMain.Locate(AMainFieldName, Variant(ARow.FieldByName(Def().PK_Department())->AsInteger()));
    });
}

// ---------------------------------------------------------------------------------------
// Loading and editing

void TDepartmentMX::SetUpOnce()
{
    TBasicClient* client = FDepartmentFX->Client();
    client->AfterInsert = [this](TDataSet& ARow) {
        for (const QString& flag : {Def().Internal(), Def().Autocharge(), Def().Technical(), Def().ForceOnCashierID(),
                                    Def().UseQuickLogin(), Def().QuickUserChange(), Def().QuickUserChangeSelector(),
                                    Def().QuickLoginTablet(), Def().QuickUserChangeTablet(),
                                    Def().QuickUserChangeSelectorTablet(), Def().OneClickPosting()})
            if (TField* field = ARow.FindField(flag))
                field->SetAsBoolean(false);
    };
    client->SetSortNumberFieldName(Def().SortNumber());
    TWareFX::SharedPayment()->First();
    FPaymentList = new TWareFX(this, State());
    ReloadPaymentList();
    FDepartmentFX->TableDef()->AddLookup(PaymentListColumn, FPaymentList->Client(), Def().DefaultPayment(),
                                         VelkadoDef->Ware()->WareNumber(), VelkadoDef->Ware()->WareName());
    FDepartmentFX->SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(Def().SortNumber()));
    FDepartmentFX->SetSelectMode(FDepartmentFX->SelectMode() + TSelectMode::smAuto);
    FDepartmentFX->SetTableHintSet(TSQLTableHintSet{TSQLTableHint::sthRowLock});
    client->OnNewRecord = [this](TDataSet&) { NewRecord(); };
    client->BeforeInsert = [this](TDataSet&) { BeforeInsert(); };
    client->BeforePost = [](TDataSet& ARow) {
        TField* payment = ARow.FieldByName(Def().DefaultPayment());
        if (payment->IsNull() || payment->AsInteger() <= 0)
            payment->Clear();
    };
}

void TDepartmentMX::ReloadPaymentList()
{
    FPaymentList->Close();
    FPaymentList->Reset();
    FPaymentList->SelectWithHotels(FHotelNumberStr, TBooleanFunction::bfOR);
    FPaymentList->SelectPaymentForDepartments();
    FPaymentList->Client()->Open();
    // The choice of no default payment.
    FPaymentList->Client()->Append();
    FPaymentList->Client()->Post();
}

bool TDepartmentMX::RefreshData()
{
    if (FDepartmentFX) {
        FDepartmentFX->Client()->Close();
        if (!FPaymentList)
            SetUpOnce();
        else
            ReloadPaymentList();
    } else {
        FDepartmentFX = new TDepartmentFX(this, State());
        SetUpOnce();
    }
    // The check-list select's lines name tables the editing select does not join.
    FDepartmentFX->ClearWhereSQL();
    if (MultiHotel())
        FDepartmentFX->Properties->SetHotelNumber(HotelNumberOfStr());
    FDepartmentFX->SelectEdit();
    FDepartmentFX->Client()->Open();
    TClientDataSet& clone = FDepartmentFX->Clone();
    if (!clone.Active())
        clone.CloneCursor(*FDepartmentFX->Client());
    return true;
}

void TDepartmentMX::BeforeInsert()
{
    TClientDataSet& clone = FDepartmentFX->Clone();
    if (!clone.Active())
        return;
    struct TRow {
        QString Code;
        int Sort;
    };
    QList<TRow> rows;
    FUsedCodes.clear();
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const QString code = CodeOf(clone);
        FUsedCodes += code;
        rows << TRow{code, clone.FieldByName(Def().SortNumber())->AsInteger()};
    }
    // The count grows past the number of rows only when a sort number lies beyond it.
    int count = int(rows.size());
    for (const TRow& row : rows)
        if (row.Sort > count)
            ++count;
    if (count == rows.size())
        return;
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& A, const TRow& B) { return A.Sort < B.Sort; });
    int sort = 0;
    for (const TRow& row : rows) {
        ++sort;
        if (!clone.Locate(Def().DepartmentNumber(), Variant(row.Code)))
            continue;
        clone.Edit();
        clone.FieldByName(Def().SortNumber())->SetAsInteger(sort);
        clone.Post();
    }
}

void TDepartmentMX::NewRecord()
{
    TBasicClient* client = FDepartmentFX->Client();
    if (MultiHotel())
        client->FieldByName(Def().HotelNumber())->SetAsInteger(HotelNumberOfStr());
    QString code;
    QString free;
    ValidateDepartmentNumber(code, free);
    if (!code.isEmpty())
        client->FieldByName(Def().DepartmentNumber())->SetAsString(code);
    client->FieldByName(Def().SortNumber())->SetAsInteger(int(FUsedCodes.size()) + 1);
    client->FieldByName(Def().MarkAsDeleted())->SetAsBoolean(false);
}

void TDepartmentMX::ValidateRowData(TDataSet& DataSet)
{
    const QString table = Def().TableName();
    const int row = DataSet.RecNo();
    ValidateDataSet().ErrorDeleteAll(table, row);
    if (!FDepartmentFX || &DataSet != FDepartmentFX->Client())
        return;
    if (DataSet.FieldByName(Def().DepartmentNumber())->AsString().isEmpty())
        ValidateDataSet().ErrorAdd(table, row, depErrDepartmentNumberEmpty, Def().DepartmentNumber());
    if (DataSet.FieldByName(Def().Name())->AsString().isEmpty())
        ValidateDataSet().ErrorAdd(table, row, depErrNameEmpty, Def().Name());
}

bool TDepartmentMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    if (FDepartmentFX && FDepartmentFX->Client()->Active())
        ValidateRowData(*FDepartmentFX->Client());
    return ValidateDataSet().IsEmpty();
}

// ---------------------------------------------------------------------------------------
// Class operations

TDepartmentFX* TDepartmentMX::Shared()
{
    if (!GShared) {
        auto made = std::make_unique<TDepartmentFX>();
        made->SelectWithHotels(QString(), true);
        made->Client()->Open();
        GShared = std::move(made);
    }
    return GShared.get();
}

bool TDepartmentMX::GetPK_Department(const QString& ADepartmentNumber, int& APK_Department)
{
    if (ADepartmentNumber.size() != 1)
        return false;
    if (ADepartmentNumber != GLastDepartmentNumber) {
        TDepartmentFX departments(nullptr, TXState::GetDefaultState());
        int key = 0;
        const bool found = departments.GetPK_Department(ADepartmentNumber.at(0), key);
        GLastDepartmentNumber = ADepartmentNumber;
        GLastPK_Department = key;
        APK_Department = key;
        return found;
    }
    APK_Department = GLastPK_Department;
    return GLastPK_Department > 0;
}

bool TDepartmentMX::GetPK_Department(const QString& ADepartmentNumber, int AHotelNumber, int& APK_Department)
{
    if (ADepartmentNumber.size() != 1)
        return false;
    TDepartmentFX departments(nullptr, TXState::GetDefaultState());
    departments.Properties->SetDepartmentNumber(ADepartmentNumber);
    departments.Properties->SetHotelNumber(AHotelNumber);
    departments.Open();
    APK_Department = departments.IsEmpty() ? 0 : departments.Properties->PK_Department();
    return APK_Department > 0;
}

namespace {

// The auto-charge departments of the hotel (every hotel for -1) by code; AOnlyLive leaves
// out deleted ones.
QString FirstAutoChargeDepartment(int AHotelNumber, bool AOnlyLive, const QString& AResultField)
{
    TDepartmentFX departments(nullptr, TXState::GetDefaultState());
    if (AOnlyLive)
        departments.SelectOnlyActive();
    departments.Properties->SetAutocharge(true);
    if (AHotelNumber != AnyHotel)
        departments.Properties->SetHotelNumber(AHotelNumber);
    departments.OrderByDepartmentNumber(true);
    departments.Open();
    return departments.IsEmpty() ? QString() : departments.FieldByName(AResultField)->AsString();
}

}   // namespace

QString TDepartmentMX::GetWareDefaultAutoChargeDepartment(int AWareNumber, int AHotelNumber)
{
    const int hotel = MultiHotel() ? AHotelNumber : AnyHotel;
    TWareDepartmentsXtabFX links(nullptr, TXState::GetDefaultState());
    links.SelectWithDepartmentSortNumber(TDepartmentType::dtAutoCharge, AWareNumber,
                                         hotel == AnyHotel ? QString() : QString::number(hotel));
    links.Open();
    const int count = links.RecordCount();
    if (count == 1)
        return links.FieldByName(Def().DepartmentNumber())->AsString();
    if (count > 1)
        return QString();
    return FirstAutoChargeDepartment(hotel, true, Def().DepartmentNumber());
}

QString TDepartmentMX::GetWareDefaultAutoChargeDepartmentPK(int AWareNumber, int AHotelNumber)
{
    const int hotel = MultiHotel() ? AHotelNumber : AnyHotel;
    TWareDepartmentsXtabFX links(nullptr, TXState::GetDefaultState());
    links.SelectWithDepartmentSortNumber(TDepartmentType::dtAutoCharge, AWareNumber,
                                         hotel == AnyHotel ? QString() : QString::number(hotel));
    links.Open();
    if (!links.IsEmpty()) {
        links.First();
        return links.FieldByName(Def().PK_Department())->AsString();
    }
    return FirstAutoChargeDepartment(hotel, false, Def().PK_Department());
}

QString TDepartmentMX::GetTransferWares()
{
    TWareDepartmentsXtabFX links(nullptr, TXState::GetDefaultState());
    links.SelectWithTransferTypes();
    links.Open();
    return links.RecordCount() == 1 ? links.FieldByName(Def().DepartmentNumber())->AsString() : QString();
}

bool TDepartmentMX::DeleteAutoChargeDepartments(TDbState* AState, int ADepartmentNumber)
{
    if (!AState || ADepartmentNumber < 0)
        return false;
    TBaseQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("DELETE WareDepartmentsXtab WHERE Type = %1").arg(AutoChargeLink));
    query.SQL().Add(QStringLiteral("AND FK_Department = %1").arg(ADepartmentNumber));
    query.ExecSQL();
    return true;
}

QString TDepartmentMX::SelectedDepartmentsWithHotelInfo(const QString& APKDepartmentCSV)
{
    TDataSet* departments = TDepartmentFX::SharedInclDisabled()->ActiveDataset();
    TDataSet* hotels = TCustomerFX::SharedHotels()->ActiveDataset();
    QStringList lines;
    for (const QString& item : APKDepartmentCSV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        int key = item.trimmed().toInt(&ok);
        if (!ok)
            key = NoDepartment;
        if (!departments->Locate(Def().PK_Department(), Variant(key)))
            continue;
        const Variant hotelName = hotels->Lookup(VelkadoDef->Customer()->HotelNumber(),
                                                 Variant(departments->FieldByName(Def().HotelNumber())->AsInteger()),
                                                 VelkadoDef->Customer()->LASTNAME());
        if (hotelName.IsNull() || hotelName.IsEmpty())
            continue;
        QString line = CodeOf(*departments) + QStringLiteral(". ") + departments->FieldByName(Def().Name())->AsString() +
                       QLatin1Char(' ') + hotelName.AsString();
        if (departments->FieldByName(Def().MarkAsDeleted())->AsBoolean())
            line += QLatin1Char(' ') + NotActiveText;
        lines << line;
    }
    return lines.join(QLatin1Char('\r'));
}

namespace DepartmentMX {

void TUnitController::Initialization()
{
    GShared.reset();
    GLastDepartmentNumber.clear();
    GLastPK_Department = -1;
}

void TUnitController::Finalization()
{
    GShared.reset();
    GLastDepartmentNumber.clear();
    GLastPK_Department = -1;
}

}   // namespace DepartmentMX
