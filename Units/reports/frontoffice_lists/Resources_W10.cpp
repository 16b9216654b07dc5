#include "Units/reports/frontoffice_lists/Resources_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// Hall numbers are kept as six digits, so that the text order is the number order.
constexpr int HallNumberDigits = 6;
constexpr int TimeSize = 5, ProductSize = 50;

const QString NameToPrint = QStringLiteral("NameToPrint");
const QString Pax = QStringLiteral("Pax");

}   // namespace

const QString TResourcesReport::ResourceTypeKey = QStringLiteral("HallRessourceType");

TResourcesReport::TResourcesReport(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Namelist - Resources"));
    TReportCriteriaPanels* c = Criteria();
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    int at = f->indexOf(pnlHallCriteria) + 1;
    lblRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblRessourceType->setObjectName(S("lblRessourceType"));
    f->insertWidget(at++, lblRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    f->insertWidget(at++, cxcbHallRessourceType);
    lblRessourceType->hide();
    cxcbHallRessourceType->hide();
    sbPagePerDay->setText(tr("Page per week"));
    // Neither notes, the VAT factor, extra lines nor a sort apply to the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor,
                                                      SpinEditExtraLines, lblExtraLines, rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha,
                                                      rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        w->hide();

    FList = std::make_unique<TMemQueryTable>();
    FList->Criteria.BookingType = TBookingType::btHalls;
    FList->Criteria.PagePerDay = false;
    FList->RoomCriteria.IncludeGroupSeperator = false;
    FList->RoomCriteria.GroupList = false;
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, S("pplReservations"));
    BuildLayout();
}

TResourcesReport::~TResourcesReport() = default;

void TResourcesReport::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    SetHallReport(true);
    const bool types = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall);
    cxcbHallRessourceType->setVisible(types);
    lblRessourceType->setVisible(types);
    CheckDefaultResourceTypes();
}

void TResourcesReport::CheckDefaultResourceTypes()
{
    if (cxcbHallRessourceType->isHidden())
        return;
    cxcbHallRessourceType->SetUnCheckedAll();
    for (const THallTypeResourceType type : {THallTypeResourceType::htrtHall, THallTypeResourceType::htrtInstructor})
        cxcbHallRessourceType->SetState(int(type), Qt::Checked);
    cxcbHallRessourceType->UpdateHeaderText();
}

void TResourcesReport::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    CheckDefaultResourceTypes();
}

// Only the resource types are stored: the base's keys stay out, "Page per week" included.
void TResourcesReport::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, ResourceTypeKey, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
}

void TResourcesReport::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (AFile.SectionExists(AKey) && !cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, ResourceTypeKey, QString()));
}

void TResourcesReport::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
    ListStatusModes::Apply(*this, {.LaterInHouse = true, .EarlierInHouseOnly = false}, FLastMode, FOverrideAttr);
}

void TResourcesReport::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

QString TResourcesReport::TitleText() const
{
    return tr("%0 on period: %1 to %2").arg(tr("Resources"), DateToStr(FromDate()), DateToStr(ToDate()));
}

TppReport* TResourcesReport::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    StartProgressBox();
    BuildHallColumns();
    CreateHallDataSet();
    RunResourceList();
    FReport->SetDeviceType(ppScreenDevice);
    if (FList->AnyData() && FHallsDataSet->RecordCount() > 0) {
        GetEmailInfo()->Subject = TitleText();
        FReport->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
        FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
        FreeHallList();
        CloseProgress();
        return FReport.get();
    }
    ShowNoReservations();
    FreeHallList();
    return result;
}

void TResourcesReport::StartProgressBox() { ShowProgress(tr("Resources"), tr("Drawing report.... Please wait")); }

void TResourcesReport::FreeHallList() { FHallStringList.clear(); }

void TResourcesReport::FreeColumns()
{
    for (const auto& [owner, component] : FReportObjOwners)
        owner->RemoveComponent(component);
    FReportObjOwners.clear();
    FReportObj.clear();
    FHallColumns.clear();
}

bool TResourcesReport::ChooseHall(int ANumber)
{
    if (FHallStringList.size() >= MaxHallColumns)
        return false;
    const QString key = QString::number(ANumber).rightJustified(HallNumberDigits, QLatin1Char('0'));
    if (!FHallStringList.contains(key)) {
        FHallStringList << key;
        FHallStringList.sort();
    }
    return true;
}

void TResourcesReport::BuildHallColumns()
{
    FreeColumns();
    FHallStringList.clear();
    FWeekGroup->SetNewPage(sbPagePerDay->isChecked());
    const QString hallNumbers = editHallNumber->text().trimmed();
    const QString hallTypes = editHallType->text().trimmed();
    if (hallNumbers.isEmpty() && hallTypes.isEmpty()) {
        // The checked hotels' halls by hotel and number, each with its column at once.
        THallFX halls;
        halls.OpenHallsByHotelNumberStr(CheckedHotelNumbers());
        halls.Open();
        for (halls.First(); !halls.Eof() && FHallColumns.size() < MaxHallColumns; halls.Next()) {
            if (halls.FieldByName(S("IsVirtual"))->AsBoolean())
                continue;
            const int number = halls.FieldByName(S("Number"))->AsInteger();
            // A number another hotel's hall has taken already has its column.
            const int before = int(FHallStringList.size());
            ChooseHall(number);
            if (FHallStringList.size() > before)
                AddHallColumn(number, halls.FieldByName(S("Name"))->AsString());
        }
        AddClosingRule();
        return;
    }
    if (!hallNumbers.isEmpty()) {
        // Typed numbers and ranges; the list refuses one beyond its size limit.
        const std::unique_ptr<TStringList> numbers = TTStrings::GetNumbersStringList(hallNumbers, QLatin1Char(','), QLatin1Char('-'));
        if (numbers)
            for (int i = 0; i < numbers->Count(); ++i) {
                bool ok = false;
                const int number = numbers->Strings(i).trimmed().toInt(&ok);
                if (ok && !ChooseHall(number))
                    break;
            }
    } else {
        const QString types = THallTypeFX::CreateHallTypeNumberList(hallTypes, -1);
        if (!types.isEmpty()) {
            THallFX halls;
            halls.OpenHallsByHallType(types, -1);
            halls.Open();
            for (halls.First(); !halls.Eof(); halls.Next()) {
                if (halls.FieldByName(S("IsVirtual"))->AsBoolean())
                    continue;
                if (!ChooseHall(halls.FieldByName(S("Number"))->AsInteger()))
                    break;
            }
        }
    }
    // Each chosen number, ascending, looked up among every hotel's halls.
    THallFX all;
    all.OpenHalls(-1, 0, QString());
    all.Open();
    for (const QString& key : FHallStringList) {
        if (FHallColumns.size() >= MaxHallColumns)
            break;
        const int number = key.toInt();
        if (all.Locate(S("Number"), Variant(number)))
            AddHallColumn(number, all.FieldByName(S("Name"))->AsString());
    }
    AddClosingRule();
}

void TResourcesReport::CreateHallDataSet()
{
    FPipeline->SetDataSet(nullptr);
    FHallsDataSet = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FHallsDataSet->FieldDefs();
    defs.Add(S("SortTime"), TFieldType::ftInteger);
    defs.Add(S("SortTimeNew"), TFieldType::ftInteger);
    defs.Add(S("Time"), TFieldType::ftString, TimeSize);
    defs.Add(S("WeekNumber"), TFieldType::ftInteger);
    for (const QString& key : FHallStringList) {
        const QString number = QString::number(key.toInt());
        defs.Add(NameToPrint + number, TFieldType::ftString, ProductSize);
        defs.Add(Pax + number, TFieldType::ftInteger);
    }
    FHallsDataSet->CreateDataSet();
}

void TResourcesReport::RunResourceList()
{
    SetResourceCriteria();
    FList->DoIt();
    if (FList->AnyData()) {
        FillHallGrid();
        FPipeline->SetDataSet(FHallsDataSet.get());
    }
}

void TResourcesReport::SetResourceCriteria()
{
    TMemQueryTable& list = *FList;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    TRoomListCriteria& r = list.RoomCriteria;
    c.HotelNumbers = CheckedHotelNumbers();
    list.Close();
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btHalls;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    c.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    c.PagePerDay = false;
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(TTStrings::GetNumbers(editHallNumber->text(), QLatin1Char(','), QLatin1Char('-')));
    c.CustomerNumbers.clear();
    c.Products.clear();
    ReportFormParts::TypesIntoCriteria(*this, c);
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    ReportFormParts::StatusIntoCriteria(*this, c);
    h.IncludeEmptyHalls = false;
    h.IncludeTableSetupNote = false;
    h.IncludeScreenHallNumber = true;
    r.ShowPrices = false;
    if (!cxcbHallRessourceType->isHidden())
        h.HallResourceTypeSet = RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    h.IncludeHallNameList = false;
    // Lines without a product of their own carry their course's main reservation's.
    h.ReportCourseMainReservation = TReportOwnerReservation::rorOnly;
}

void TResourcesReport::FillHallGrid()
{
    TClientDataSet& grid = *FHallsDataSet;
    grid.SetIndexFieldNames(QString());
    grid.EmptyDataSet();
    TMemQueryTable& list = *FList;
    list.SetIndexFieldNames(S("ConferenceRoomNumber;SortTime"));
    list.First();
    const int first = RoomListReportParts::DayNumber(FromDate()), last = RoomListReportParts::DayNumber(ToDate());
    for (int day = first; day <= last; ++day) {
        grid.Append();
        grid.FieldByName(S("SortTime"))->SetAsInteger(day);
        grid.FieldByName(S("WeekNumber"))->SetAsInteger(WeekOfTheYear(TDateTime(day)));
        grid.Post();
    }
    for (list.First(); !list.Eof(); list.Next()) {
        const QString hall = QString::number(list.FieldByName(S("ConferenceRoomNumber"))->AsInteger());
        TField* cell = grid.FindField(NameToPrint + hall);
        if (!grid.FindField(Pax + hall) || !cell)
            continue;
        const QString product = list.FieldByName(S("ProductDescription"))->AsString();
        const int arrival = RoomListReportParts::DayNumber(TString::ToDateTime(list.FieldByName(S("ArrivalDate"))->AsString()));
        const int departure = RoomListReportParts::DayNumber(TString::ToDateTime(list.FieldByName(S("DepartureDate"))->AsString()));
        for (int day = std::max(arrival, first); day <= std::min(departure, last); ++day) {
            if (!grid.Locate(S("SortTime"), Variant(day)))
                continue;
            grid.Edit();
            grid.FieldByName(NameToPrint + hall)->SetAsString(product);
            grid.Post();
        }
    }
    grid.SetIndexFieldNames(S("SortTime;SortTimeNew"));
    grid.First();
}
