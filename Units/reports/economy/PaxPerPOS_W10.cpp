#include "Units/reports/economy/PaxPerPOS_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }
constexpr int DateSize = 8, NameSize = 50;
const QString DateStamp = S("DateStamp");
const QString POSNumber = S("POSNumber");
const QString NumberOfRes = S("NumberOfRes");
const QString PaxInternal = S("PaxInternal");
const QString PaxExternal = S("PaxExternal");
const QString PaxTotal = S("PaxTotal");
const QString WeekNumber = S("WeekNumber");
const QString POSName = S("POSName");

int WeekOf(const QString& ADay8) { return WeekOfTheYear(DateTimeFromQDate(QDate::fromString(ADay8, S("yyyyMMdd")))); }

}   // namespace

const QString TPaxPOS::ResourceTypeKey = QStringLiteral("HallRessourceType");
const QString TPaxPOS::POSKey = QStringLiteral("POS");

TPaxPOS::TPaxPOS(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("PaxPOS"));
    TReportCriteriaPanels* c = Criteria();
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    int at = f->indexOf(pnlHallCriteria) + 1;
    auto* customer = new QLabel(tr("Customer:") + S(" ") + tr("(1, 3, 5-12)"), filters);
    f->insertWidget(at++, customer);
    edCustomerNumber = new QLineEdit(filters);
    edCustomerNumber->setObjectName(S("edCustomerNumber"));
    AcceptNumberList(edCustomerNumber);
    customer->setBuddy(edCustomerNumber);
    f->insertWidget(at++, edCustomerNumber);
    lblRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblRessourceType->setObjectName(S("lblRessourceType"));
    f->insertWidget(at++, lblRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    f->insertWidget(at++, cxcbHallRessourceType);
    lblRessourceType->hide();
    cxcbHallRessourceType->hide();
    auto* pos = new QVBoxLayout;
    f->insertLayout(at++, pos);
    const ReportFormParts::TCodeCheckList points = ReportFormParts::AddCodeCheckListParts(filters, pos, "pnlPointOfSale", "clPOS");
    lblPointOfSale = points.Label;
    lblPointOfSale->setObjectName(S("lblPointOfSale"));
    btnPOSAll = points.All;
    btnPOSNone = points.None;
    btnPOSAll->setObjectName(S("btnPOSAll"));
    btnPOSNone->setObjectName(S("btnPOSNone"));
    clPOS = points.List;
    QWidget* display = c->DisplayPanel()->widget();
    cbIncludeEmptyDays = AddCriteriaCheckBox(display, c->Contents(TUsageType::utDisplay), "cbIncludeEmptyDays", tr("Include empty days"));
    sbPagePerDay->setText(tr("Page per Week"));
    // A count per day and point of sale: no order, notes or VAT factor to choose.
    for (QWidget* w : std::initializer_list<QWidget*>{cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor, sbPagePerDay,
                                                      rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber,
                                                      rbtn_Group_HRes})
        w->hide();

    FList = std::make_unique<TMemQueryTable>();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->Criteria.BookingType = TBookingType::btRooms;
    FList->Criteria.PagePerDay = false;
    FList->RoomCriteria.IncludeGroupSeperator = false;
    FList->RoomCriteria.GroupList = false;
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, S("pplReservations"));
    BuildLayout();
}

TPaxPOS::~TPaxPOS() = default;

void TPaxPOS::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    SetHallReport(true);
    const bool types = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall);
    cxcbHallRessourceType->setVisible(types);
    lblRessourceType->setVisible(types);
    ReportFormParts::FillCodeCheckList(*clPOS, *TPointOfSalesFX::Shared()->ActiveDataset(), S("Number"), S("Text"), true);
    ReportFormParts::CheckAll(*clPOS, true);
    lblPointOfSale->setText(THeader::GetPOSHeader(true, true));
}

void TPaxPOS::CheckDefaultResourceTypes()
{
    if (cxcbHallRessourceType->isHidden())
        return;
    cxcbHallRessourceType->SetUnCheckedAll();
    cxcbHallRessourceType->SetState(int(THallTypeResourceType::htrtHall), Qt::Checked);
    cxcbHallRessourceType->UpdateHeaderText();
}

void TPaxPOS::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    CheckDefaultResourceTypes();
    cbIncludeEmptyDays->setChecked(false);
}

void TPaxPOS::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, ResourceTypeKey, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    AFile.WriteString(AKey, POSKey, CheckedPOSCSV());
}

void TPaxPOS::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    if (!cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, ResourceTypeKey, QString()));
    ReportFormParts::CheckObjects(*clPOS, AFile.ReadString(AKey, POSKey, QString()));
}

void TPaxPOS::SetFromDate(TDateTime AValue)
{
    // Stored as given: the base's status rules do not apply to this count.
    TqxhReportMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TPaxPOS::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TPaxPOS::bbtnDefaultStatusClick()
{
    for (QCheckBox* toggle : {cbInHouse, cbOutOfHouse, cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed, cbXCancelled, cbNoShow})
        toggle->setChecked(toggle != cbXCancelled && toggle != cbNoShow);
}

QString TPaxPOS::CheckedPOSCSV() const { return ReportFormParts::ObjectsCSV(*clPOS); }

void TPaxPOS::SetListCriteria()
{
    TMemQueryTable& list = *FList;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    list.Close();
    c.HotelNumbers = CheckedHotelNumbers();
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btHalls;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    c.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    // One row per booking day.
    c.PagePerDay = true;
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(TTStrings::GetNumbers(editHallNumber->text(), QLatin1Char(','), QLatin1Char('-')));
    c.CustomerNumbers = TTStrings::GetNumbers(edCustomerNumber->text(), QLatin1Char(','), QLatin1Char('-'));
    c.Products.clear();
    h.IncludeHallNameList = false;
    c.IncludeNotes = false;
    h.IncludeEmptyHalls = false;
    h.IncludeTableSetupNote = false;
    h.IncludeTables = false;
    h.IncludeScreenHallNumber = false;
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    h.HallResourceTypeSet = cxcbHallRessourceType->isHidden() ? THallTypeResourceTypeSet()
                                                               : RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    list.RoomCriteria.ShowPrices = true;
    c.PointOfSaleCSV = CheckedPOSCSV();
}

void TPaxPOS::PrepareDataSet()
{
    if (!FData) {
        FData = std::make_unique<TClientDataSet>();
        TFieldDefs& f = FData->FieldDefs();
        f.Add(DateStamp, TFieldType::ftString, DateSize);
        f.Add(WeekNumber, TFieldType::ftInteger);
        f.Add(POSNumber, TFieldType::ftInteger);
        f.Add(POSName, TFieldType::ftString, NameSize);
        for (const QString& count : {NumberOfRes, PaxInternal, PaxExternal, PaxTotal})
            f.Add(count, TFieldType::ftInteger);
        FData->CreateDataSet();
        FData->SetLogChanges(false);
    } else {
        FData->SetIndexFieldNames(QString());
        FData->EmptyDataSet();
    }
}

void TPaxPOS::AddEmptyDays()
{
    const int first = RoomListReportParts::DayNumber(FromDate()), last = RoomListReportParts::DayNumber(ToDate());
    for (int day = first; day <= last; ++day) {
        const QString stamp = FormatDateTime(S("yyyymmdd"), TDateTime(double(day)));
        for (int i = 0; i < clPOS->Count(); ++i) {
            if (!clPOS->Checked(i))
                continue;
            FData->Append();
            FData->FieldByName(DateStamp)->SetAsString(stamp);
            FData->FieldByName(WeekNumber)->SetAsInteger(WeekOfTheYear(TDateTime(double(day))));
            FData->FieldByName(POSNumber)->SetAsInteger(clPOS->Objects(i));
            FData->FieldByName(POSName)->SetAsString(clPOS->Items(i));
            for (const QString& count : {NumberOfRes, PaxInternal, PaxExternal, PaxTotal})
                FData->FieldByName(count)->SetAsInteger(0);
            FData->Post();
        }
    }
}

bool TPaxPOS::BuildData()
{
    SetListCriteria();
    FList->DoIt();
    if (!FList->AnyData()) {
        if (FData)
            FData->EmptyDataSet();
        return false;
    }
    PrepareDataSet();
    if (cbIncludeEmptyDays->isChecked())
        AddEmptyDays();
    QHash<int, QString> names;
    TDataSet& shared = *TPointOfSalesFX::Shared()->ActiveDataset();
    for (shared.First(); !shared.Eof(); shared.Next())
        names.insert(shared.FieldByName(S("Number"))->AsInteger(), shared.FieldByName(S("Text"))->AsString());
    // A reservation counts once a day, at the first point of sale where it is met.
    std::set<QString> seen;
    TMemQueryTable& list = *FList;
    for (list.First(); !list.Eof(); list.Next()) {
        const int internal = list.FieldByName(S("PassPortNumberPax"))->AsInteger();
        const int external = list.FieldByName(S("GuestCompanyFormPax"))->AsInteger();
        const QString stamp = list.FieldByName(DateStamp)->AsString();
        const int pos = list.FieldByName(S("PointOfSaleNumber"))->AsInteger();
        if (!FData->Locate(DateStamp + QLatin1Char(';') + POSNumber, {Variant(stamp), Variant(pos)})) {
            FData->Append();
            FData->FieldByName(DateStamp)->SetAsString(stamp);
            FData->FieldByName(WeekNumber)->SetAsInteger(WeekOf(stamp));
            FData->FieldByName(POSNumber)->SetAsInteger(pos);
            FData->FieldByName(POSName)->SetAsString(names.value(pos));
            for (const QString& count : {NumberOfRes, PaxInternal, PaxExternal, PaxTotal})
                FData->FieldByName(count)->SetAsInteger(0);
        } else {
            FData->Edit();
        }
        const QString key = QString::number(list.FieldByName(S("ReferenceNumber"))->AsInteger()) + QLatin1Char('.') + stamp;
        if (seen.insert(key).second)
            FData->FieldByName(NumberOfRes)->SetAsInteger(FData->FieldByName(NumberOfRes)->AsInteger() + 1);
        FData->FieldByName(PaxInternal)->SetAsInteger(FData->FieldByName(PaxInternal)->AsInteger() + internal);
        FData->FieldByName(PaxExternal)->SetAsInteger(FData->FieldByName(PaxExternal)->AsInteger() + external);
        FData->FieldByName(PaxTotal)->SetAsInteger(FData->FieldByName(PaxTotal)->AsInteger() + internal + external);
        FData->Post();
    }
    FData->First();
    return true;
}

TppReport* TPaxPOS::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("Pax per POS statistic"), tr("Drawing report.... Please wait"));
    TVelkadoSplash* splash = Splash();
    FList->Progress = [splash](int APercent) {
        if (splash)
            splash->SetCurrentPosition(APercent);
    };
    if (!BuildData()) {
        ShowNoReservations();
        return result;
    }
    SetUpLayout();
    FReport->SetDeviceType(ppScreenDevice);
    if (FData->RecordCount() == 0) {
        CloseProgress();
        return result;
    }
    GetEmailInfo()->Subject = Format(tr("Pax per POS statistic on %s to %s"), {DateToStr(FromDate()), DateToStr(ToDate())});
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}
