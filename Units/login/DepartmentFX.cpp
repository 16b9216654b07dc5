#include "Units/login/DepartmentFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/IntegerCL.h"

#include <utility>

namespace {

const QString Alphabet = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

const TDepartmentsDef& Def()
{
    return *VelkadoDef->Departments();
}

void SetLines(TStringListFX& AList, const QStringList& ALines)
{
    AList.SetText(ALines.join(QLatin1Char('\n')));
}

// The list as the statement takes it; raises for anything but whole numbers.
QString HotelList(const QString& ACSV)
{
    return TIntegerList::Parse(ACSV).CSV();
}

}   // namespace

const QString TDepartmentFX::SharedName = QStringLiteral("TDepartmentFX_Shared");
const QString TDepartmentFX::SharedInclDisabledName = QStringLiteral("TDepartmentFX_SharedInclDisabled");

TDepartmentFX::TDepartmentFX(TObject* AOwner, TDbState* AState) : TBaseDepartmentsFX(AOwner, AState) {}

TDepartmentFX::~TDepartmentFX() = default;

TDepartmentFX* TDepartmentFX::SharedInstance(const QString& AName, bool AOnlyActive)
{
    if (auto* shared = dynamic_cast<TDepartmentFX*>(Nexus().FindComponent(AName)))
        return shared;
    auto created = std::make_unique<TDepartmentFX>();
    created->SetName(AName);
    if (AOnlyActive)
        created->SelectOnlyActive();
    created->Client()->Open();
    return static_cast<TDepartmentFX*>(Nexus().InsertComponent(AName, std::move(created)));
}

TDepartmentFX* TDepartmentFX::Shared()
{
    return SharedInstance(SharedName, true);
}

TDepartmentFX* TDepartmentFX::SharedInclDisabled()
{
    return SharedInstance(SharedInclDisabledName, false);
}

// ---------------------------------------------------------------------------------------
// Selects

void TDepartmentFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND IsNull(Departments.MarkAsDeleted, 0) = 0"));
}

void TDepartmentFX::SelectForHotel(const QString& AHotelNumberCSV)
{
    const QString hotels = HotelList(AHotelNumberCSV);
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND Departments.HotelNumber IN (%1)").arg(hotels));
}

void TDepartmentFX::SelectWithHotels(const QString& AHotelNumberList, bool AOnlyActive)
{
    const QString hotels = HotelList(AHotelNumberList);
    SetLines(SelectSQL(),
             {QStringLiteral("SELECT CAST(0 AS BIT) AS Checked, Departments.*, CustomerNumber, Customer.LastName AS "
                             "HotelName FROM Departments") +
                  GetTableHintSQL(),
              QStringLiteral("  LEFT JOIN Customer") + GetTableHintSQL() +
                  QStringLiteral(" ON Departments.HotelNumber = Customer.HotelNumber")});
    WhereSQL().Clear();
    if (AOnlyActive) {
        SelectOnlyActive();
        WhereSQL().Add(QStringLiteral("AND ISNULL(Customer.MarkAsDeleted, 0) = 0"));
    }
    if (!hotels.isEmpty() && hotels != QLatin1String("-1"))
        WhereSQL().Add(QStringLiteral("AND Departments.HotelNumber IN (%1)").arg(hotels));
    WhereSQL().Add(QStringLiteral("AND (Customer.HotelNumber>0 OR Customer.LocalHotel=1)"));
    SetOrderBySQL(QString());
    ClearSortOrder();
    if (hotels.isEmpty()) {
        TableDef()->GetItem(Def().DepartmentNumber())->SortNumber = 1;
    } else {
        TableDef()->GetItem(Def().HotelNumber())->SortNumber = 1;
        TableDef()->GetItem(Def().DepartmentNumber())->SortNumber = 2;
    }
}

void TDepartmentFX::Select4Selector(const QString& AhotelNumberList, bool AOnlyActive)
{
    SelectWithHotels(AhotelNumberList, AOnlyActive);
    WhereSQL().Add(QStringLiteral("  AND Departments.Pk_Department IN ("));
    WhereSQL().Add(QStringLiteral("    SELECT DISTINCT PDX.FK_Department FROM PersonelDepartmentsXtab PDX WITH (NOLOCK)"));
    WhereSQL().Add(QStringLiteral("      INNER JOIN Personel P WITH (NOLOCK) ON P.UserIDNumber = PDX.UserIDNumber"));
    WhereSQL().Add(QStringLiteral("    WHERE P.UserTypeNumber = 1)"));
}

void TDepartmentFX::SelectWithChecked(const QString& AHotelCSV)
{
    const QString hotels = HotelList(AHotelCSV);
    SetLines(SelectSQL(), {QStringLiteral("/*TDepartmentFX.SelectWithChecked*/"),
                           QStringLiteral("SELECT CAST(0 AS Bit) AS Selected, PK_Department,"),
                           QStringLiteral("DepartmentNumber, Name, Customer.LastName AS HotelName"),
                           QStringLiteral("FROM Departments WITH (NOLOCK)"),
                           QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.HotelNumber = Departments.HotelNumber"),
                           QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) = 0"),
                           QStringLiteral("  AND Customer.CustomerTypeNUmber = 7")});
    WhereSQL().Clear();
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND Departments.HotelNumber IN (%1)").arg(hotels));
}

void TDepartmentFX::SelectEdit()
{
    SetLines(SelectSQL(),
             {QStringLiteral("/*TDepartmentFX.SelectEdit*/SELECT DepartmentNumber, Name, MarkAsDeleted, SortNumber, "
                             "Internal, HotelNumber, Technical, PK_Department, DefaultPayment, ForceOnCashierID,"),
              QStringLiteral("  UseQuickLogin, QuickUserChange, OneClickPosting, TransferID, ExportDepartment, "
                             "PMIDepartment, QuickUserChangeSelector, Autocharge, BigWareListRowCount,"),
              QStringLiteral("  BigWareListAsDefault, BillPrintCorrOnlyTypes, OneClickPayment, QuickLoginTablet, "
                             "QuickUserChangeTablet, QuickUserChangeSelectorTablet, PinpadLogin,"),
              QStringLiteral("  EnterGuestCountAtCheckin, NoteOnFolioOpen, BarWareColorBg, BarPaymentWidth, "
                             "ISNULL(BarWareWidth,  1) AS BarWareWidth"),
              QStringLiteral("FROM Departments") + GetTableHintSQL()});
}

void TDepartmentFX::SelectLast()
{
    SetLines(SelectSQL(), {QStringLiteral("SELECT TOP 1 * FROM Departments") + GetTableHintSQL()});
    SetOrderBySQL(QStringLiteral("ORDER BY Departments.DepartmentNumber DESC"));
}

void TDepartmentFX::SelectLoginDepartments()
{
    SetLines(SelectSQL(), {QStringLiteral("/*TDepartmentFX.SelectLoginDepartments*/"),
                           QStringLiteral("SELECT PK_Department, Name, HotelNumber FROM Departments") + GetTableHintSQL()});
    SelectOnlyActive();
}

void TDepartmentFX::SelectUserRelated(int AUserNumber)
{
    SetLines(SelectSQL(), {QStringLiteral("SELECT * FROM Departments") + GetTableHintSQL(),
                           QStringLiteral("INNER JOIN PersonelDepartmentsXTab  WITH (NOLOCK) ON Departments.PK_Department "
                                          "= PersonelDepartmentsXTab.FK_Department"),
                           QStringLiteral("AND PersonelDepartmentsXTab.UserIDNumber = %1").arg(AUserNumber)});
}

void TDepartmentFX::SelectWithUserIdNumber(int APK_UserIdNumber)
{
    WhereSQL().Add(QStringLiteral("AND PK_Department IN (SELECT FK_Department FROM PersonelDepartmentsXtab WITH (NOLOCK) "
                                  "WHERE UserIdNumber=%1)")
                       .arg(APK_UserIdNumber));
}

void TDepartmentFX::SelectWithWareDepartments(int AWareNumber)
{
    WhereSQL().Add(QStringLiteral("AND PK_Department IN (SELECT FK_Department FROM WareDepartmentsXtab WITH (NOLOCK) "
                                  "WHERE Type = 1 AND WareNumber=%1)")
                       .arg(AWareNumber));
}

void TDepartmentFX::OrderByDepartmentNumber(bool Value)
{
    SetOrderBySQL(Value ? QStringLiteral("ORDER BY ") + Def().DepartmentNumber() : QString());
}

void TDepartmentFX::ClearWhereSQL()
{
    WhereSQL().Clear();
}

void TDepartmentFX::SetHotelNumbers(const QString& Value)
{
    FHotelNumbers = HotelList(Value);
}

void TDepartmentFX::SetActive(bool Value)
{
    if (Value && !TDataSet::Active()) {
        // One line at the head of the where lines, whatever the list was at the last open.
        if (!FHotelNumbersLine.isEmpty()) {
            const int at = WhereSQL().IndexOf(FHotelNumbersLine);
            if (at >= 0)
                WhereSQL().Delete(at);
            FHotelNumbersLine.clear();
        }
        if (!FHotelNumbers.isEmpty()) {
            FHotelNumbersLine = QStringLiteral("And HotelNumber in (%1)").arg(FHotelNumbers);
            WhereSQL().Insert(0, FHotelNumbersLine);
        }
    }
    TBaseDepartmentsFX::SetActive(Value);
}

void TDepartmentFX::ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data)
{
    TBaseDepartmentsFX::ClientObserverUpdate(Sender, Msg, Data);
    if (Msg == ClientMsg::AfterClose)
        FClone.reset();
}

// ---------------------------------------------------------------------------------------
// The current row

QChar TDepartmentFX::DepartmentNumber()
{
    const QString number = Properties->DepartmentNumber();
    return number.trimmed().isEmpty() ? QChar() : number.at(0);
}

void TDepartmentFX::SetDepartmentNumber(QChar Value)
{
    Properties->SetDepartmentNumber(QString(Value));
}

QString TDepartmentFX::All()
{
    if (FAll.isEmpty() && ActiveDataset()->Active())
        FAll = GetDepartmentList().toUpper();
    return FAll;
}

TClientDataSet& TDepartmentFX::Clone()
{
    if (!FClone) {
        FClone = std::make_unique<TClientDataSet>();
        FClone->CloneCursor(*Client());
    }
    return *FClone;
}

int TDepartmentFX::BarPaymentWidth()
{
    return Carries(Def().BarPaymentWidth()) ? Properties->BarPaymentWidth() : -1;
}

bool TDepartmentFX::BarWareColorBg()
{
    return Carries(Def().BarWareColorBg()) && Properties->BarWareColorBg();
}

int TDepartmentFX::BarWareWidth()
{
    if (!Carries(Def().BarWareWidth()))
        return -1;
    return IsNull(Def().BarWareWidth()) ? 1 : Properties->BarWareWidth();
}

TFolioTypeSet TDepartmentFX::BillPrintCorrOnlyTypeSet()
{
    TFolioTypeSet result;
    if (!Carries(Def().BillPrintCorrOnlyTypes()))
        return result;
    for (const QString& piece : Properties->BillPrintCorrOnlyTypes().split(QLatin1Char(','))) {
        const int ordinal = StrToIntDef(piece.trimmed(), 0);
        if (ordinal >= 1 && ordinal <= 7)
            result.Include(static_cast<TFolioType>(ordinal));
    }
    return result;
}

bool TDepartmentFX::EnterGuestCountAtCheckin()
{
    return Carries(Def().EnterGuestCountAtCheckin()) && Properties->EnterGuestCountAtCheckin();
}

bool TDepartmentFX::LoginByPin()
{
    return Carries(Def().PinpadLogin()) && Properties->PinpadLogin();
}

bool TDepartmentFX::ForceUponOperator()
{
    return Properties->ForceOnCashierID();
}

bool TDepartmentFX::OneClickPosting()
{
    return Properties->OneClickPosting();
}

int TDepartmentFX::TransferWareID()
{
    return Properties->TransferID();
}

bool TDepartmentFX::QuickLogin(bool IsTablet)
{
    return IsTablet ? Properties->QuickLoginTablet() : Properties->UseQuickLogin();
}

bool TDepartmentFX::QuickUserChange(bool IsTablet)
{
    return IsTablet ? Properties->QuickUserChangeTablet() : Properties->QuickUserChange();
}

bool TDepartmentFX::QuickUserChangeSelector(bool IsTablet)
{
    return IsTablet ? Properties->QuickUserChangeSelectorTablet() : Properties->QuickUserChangeSelector();
}

// ---------------------------------------------------------------------------------------
// Finding rows

bool TDepartmentFX::FindName(const QString& Value)
{
    return LocateX(Def().Name(), Variant(Value), TLocateOptions{TLocateOption::loCaseInsensitive});
}

bool TDepartmentFX::FindDepartmentNumber(QChar Value)
{
    return LocateX(Def().DepartmentNumber(), Variant(QString(Value)), TLocateOptions{TLocateOption::loCaseInsensitive});
}

bool TDepartmentFX::FindPKDepartmentNumber(int Value)
{
    return LocateX(Def().PK_Department(), Variant(Value));
}

bool TDepartmentFX::FindByHotel(int AHotelNumber, int APkDepartment)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return LocateX(Def().HotelNumber() + QLatin1Char(';') + Def().PK_Department(),
                   QList<Variant>{Variant(AHotelNumber), Variant(APkDepartment)});
}

int TDepartmentFX::MatchCount(const QString& FieldName, int KeyValue)
{
    TClientDataSet& clone = Clone();
    clone.SetFiltered(false);
    clone.SetFilter(FieldName + QStringLiteral(" = ") + QString::number(KeyValue));
    clone.SetFiltered(true);
    return clone.RecordCount();
}

Variant TDepartmentFX::GetFieldValue(int ADepartmentId, const QString& AFieldName)
{
    TDataSet* data = ActiveDataset();
    if (!data->Active())
        return Variant();
    return data->Lookup(Def().PK_Department(), Variant(ADepartmentId), AFieldName);
}

bool TDepartmentFX::GetDefaultPayment(int& ADefaultPayment)
{
    ADefaultPayment = Properties->DefaultPayment();
    return ADefaultPayment > 0;
}

bool TDepartmentFX::GetDefaultPaymentById(int ADepartmentId, int& ADefaultPayment)
{
    ADefaultPayment = 0;
    if (Carries(Def().PK_Department()) && Carries(Def().DefaultPayment())) {
        const Variant value = GetFieldValue(ADepartmentId, Def().DefaultPayment());
        ADefaultPayment = value.IsNull() || value.IsEmpty() ? 0 : value.AsInteger();
    }
    return ADefaultPayment > 0;
}

QString TDepartmentFX::GetDepartmentList()
{
    TDataSet* data = ActiveDataset();
    const bool client = HasClient() && data == Client();
    const TBookmark current = client ? data->GetBookmark() : TBookmark();
    QString result;
    for (data->First(); !data->Eof(); data->Next())
        result += data->FieldByName(Def().DepartmentNumber())->AsString();
    if (client && data->BookmarkValid(current))
        data->GotoBookmark(current);
    return result;
}

bool TDepartmentFX::GetPK_Department(QChar ADepartmentNumber, int& APK_Department)
{
    Close();
    SetDepartmentNumber(ADepartmentNumber);
    bool found = false;
    try {
        Open();
        found = !Eof();
        if (found)
            APK_Department = Properties->PK_Department();
    } catch (...) {
        Close();
        throw;
    }
    Close();
    return found;
}

QChar TDepartmentFX::GetNextValid(int LastHotelNumber)
{
    TClientDataSet* client = Client();
    const bool editing = client->State() == TDataSetState::dsEdit || client->State() == TDataSetState::dsInsert;
    const bool noHotel = IsNull(Def().HotelNumber());
    const int hotel = editing && noHotel ? LastHotelNumber : Properties->HotelNumber();
    if (MatchCount(Def().HotelNumber(), hotel) == 0)
        return Alphabet.at(0);
    TClientDataSet& clone = Clone();
    clone.Last();
    const QString last = clone.FieldByName(Def().DepartmentNumber())->AsString().trimmed().toUpper();
    const int at = last.isEmpty() ? -1 : int(Alphabet.indexOf(last.at(0)));
    if (at < 0 || at + 1 >= Alphabet.size())
        return QLatin1Char('0');
    return Alphabet.at(at + 1);
}

void TDepartmentFX::RefreshOrder(TDataSet& SharedHotelsDataset)
{
    TClientDataSet& clone = Clone();
    for (SharedHotelsDataset.First(); !SharedHotelsDataset.Eof(); SharedHotelsDataset.Next()) {
        const int hotel = SharedHotelsDataset.FieldByName(Def().HotelNumber())->AsInteger();
        if (MatchCount(Def().HotelNumber(), hotel) == 0)
            continue;
        int sort = 0;
        for (clone.First(); !clone.Eof(); clone.Next()) {
            clone.Edit();
            clone.FieldByName(Def().SortNumber())->SetAsInteger(++sort);
            clone.Post();
        }
    }
}

// ---------------------------------------------------------------------------------------
// The shared list and conversions

QChar TDepartmentFX::DepartmentNumberById(int ADepartmentId)
{
    TDepartmentFX* shared = Shared();
    return shared->FindPKDepartmentNumber(ADepartmentId) ? shared->DepartmentNumber() : QChar();
}

int TDepartmentFX::DepartmentNumberToPK_Department(const QString& ADepartmentNumber, int AHotelNumber)
{
    TDepartmentFX* shared = Shared();
    const bool found =
        AHotelNumber >= 0
            ? shared->LocateX(Def().DepartmentNumber() + QLatin1Char(';') + Def().HotelNumber(),
                              QList<Variant>{Variant(ADepartmentNumber), Variant(AHotelNumber)})
            : shared->LocateX(Def().DepartmentNumber(), Variant(ADepartmentNumber));
    return found ? shared->Properties->PK_Department() : 0;
}

QString TDepartmentFX::PK_DepartmentToDepartmentNumber(int APK_Department, int AHotelNumber)
{
    TDepartmentFX* shared = Shared();
    const bool found = AHotelNumber >= 0
                           ? shared->LocateX(Def().PK_Department() + QLatin1Char(';') + Def().HotelNumber(),
                                             QList<Variant>{Variant(APK_Department), Variant(AHotelNumber)})
                           : shared->FindPKDepartmentNumber(APK_Department);
    return found ? shared->Properties->DepartmentNumber() : QString();
}

bool TDepartmentFX::IsDepartmentInHotel(const QString& ADepartmentNumber, int AHotelNumber)
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("SELECT Count(*) FROM Departments WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE Departmentnumber = :pDepartmentnumber AND ((HotelNumber = :pHotelNumber) OR "
                                   "(HotelNumber IS NULL))"));
    query.ParamByName(QStringLiteral("pDepartmentnumber")).SetAsString(ADepartmentNumber);
    query.ParamByName(QStringLiteral("pHotelNumber")).SetAsInteger(AHotelNumber);
    query.Open();
    return query.Fields(0)->AsInteger() > 0;
}

namespace {

// The key of the first department of that number (in that hotel when AHotelNumber is 0 or
// more), appended to AResult with "," before it when AResult is not blank.
void AppendPKDepartment(QChar ADepartmentNumber, int AHotelNumber, QString& AResult)
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("/*TBaseQuery.PKDepartmentStrList*/ SELECT PK_Department FROM Departments WITH (NOLOCK)"));
    if (AHotelNumber >= 0) {
        query.SQL().Add(QStringLiteral("WHERE DepartmentNumber = :pDepartmentNumber AND HotelNumber = :pHotelNumber"));
        query.ParamByName(QStringLiteral("pHotelNumber")).SetAsInteger(AHotelNumber);
    } else {
        query.SQL().Add(QStringLiteral("WHERE DepartmentNumber = :pDepartmentNumber"));
    }
    query.ParamByName(QStringLiteral("pDepartmentNumber")).SetAsString(QString(ADepartmentNumber));
    query.Open();
    if (query.Eof())
        return;
    if (!AResult.trimmed().isEmpty())
        AResult += QLatin1Char(',');
    AResult += query.Fields(0)->AsString();
}

}   // namespace

QString TDepartmentFX::PKDepartmentStrList(const QString& ADepartments)
{
    QString result;
    for (const QChar number : ADepartments)
        AppendPKDepartment(number, -1, result);
    return result;
}

QString TDepartmentFX::PKDepartmentStrList(const QString& ADepartments, const QString& AHotelCSV)
{
    const TIntegerList hotels = TIntegerList::Parse(AHotelCSV);
    QString result;
    for (const int64_t hotel : hotels.Items())
        for (const QChar number : ADepartments)
            AppendPKDepartment(number, int(hotel), result);
    return result;
}

QString TDepartmentFX::DepartmentStr()
{
    return Alphabet;
}

QString TDepartmentFX::DepartmentStrList(const QString& APK_Departments)
{
    const TIntegerList positions = TIntegerList::Parse(APK_Departments);
    QString result;
    for (const int64_t position : positions.Items())
        if (position >= 1 && position <= Alphabet.size())
            result += Alphabet.at(position - 1);
    return result;
}

bool TDepartmentFX::Validate(const QString& AValue, const QString& AValidDepartments)
{
    if (AValue.size() != 1)
        return false;
    return (AValidDepartments.isEmpty() ? Alphabet : AValidDepartments).contains(AValue.at(0));
}

int TDepartmentFX::ValidateStr(QString& Departments, const QString& AValidDepartments)
{
    int result = -1;
    Departments = Departments.toUpper();
    const QString valid = AValidDepartments.toUpper();
    QString kept;
    for (const QChar c : std::as_const(Departments)) {
        if (!valid.isEmpty() && !valid.contains(c)) {
            result = 2;
        } else if (Validate(QString(c), valid)) {
            kept += c;
            result = 0;
        } else {
            result = 1;
        }
    }
    if (kept != Departments)
        Departments = kept;
    return result;
}

int TDepartmentFX::GetDefaultAutoChargeDepartment(int& AHotelNumber)
{
    TDepartmentFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectWithHotels(QString::number(AHotelNumber), true);
    fx.Properties->SetAutocharge(true);
    fx.Client()->Open();
    if (fx.Client()->IsEmpty())
        return -1;
    fx.Client()->First();
    if (AHotelNumber == -1)
        AHotelNumber = fx.Properties->HotelNumber();
    return fx.Properties->PK_Department();
}
