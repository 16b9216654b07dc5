#include "Units/reports/conference/HallAvail_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/conference/HallXTabFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/OccupancyHall_W10.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDate>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return RoomListReportParts::DayNumber(ADate); }

const QString FDateStamp = S("DateStamp");
const QString FAvailableRooms = S("AvailableRooms");
const QString HallData = S("HallData");
// What GetHallNumber answers when it finds none of the numbers: one column, "No hall".
const QString NoHallFound = S("-1");
constexpr int DateStampSize = 8, HallDataSize = 10;
// The course toggle's state when none is stored: included.
constexpr int DefaultCourseState = int(TReportOwnerReservation::rorIncluded);
// The spreadsheet's column spacing of the narrow hall columns.
constexpr int ExcelColSpacing = 6000;

constexpr double PageMargin = 6;
constexpr double FontSize = 8;
constexpr double HeaderHeight = 28.575;
constexpr double CaptionTop = 23.283, LabelHeight = 3.969, DataHeight = 3.26;
constexpr double HallLeft = 27, HallPitch = 9.5, HallWidth = 8, NoHallWidth = 12;

}   // namespace

THallAvailFrm::THallAvailFrm(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Raderivize Vor - Hall availability"));
    SetHallReport(true);
    TReportCriteriaPanels* c = Criteria();

    // Filters: the resource types beneath the hall criteria.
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

    // Display: the course toggle and the combined halls.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    int shown = d->indexOf(CheckBoxOwnerReservation1) + 1;
    const auto toggle = [&](const char* AName, const QString& ACaption) {
        QCheckBox* box = AddCriteriaCheckBox(display, d, AName, ACaption);
        d->removeWidget(box);
        d->insertWidget(shown++, box);
        return box;
    };
    cbCourseMainReservation = toggle("cbCourseMainReservation", QString());
    RoomListReportParts::SetupCourseMainToggle(*cbCourseMainReservation);
    cbCourseMainReservation->setCheckState(Qt::Checked);
    cbCourseMainReservation->hide();
    cbDoNotShowCollectHall = toggle("cbDoNotShowCollectHall", tr("Do not show collect halls"));

    // Sort: by date or by the vacant rooms.
    rbtn_Sort_Date->setText(tr("Date"));
    rbtn_Sort_GrpAlpha->setText(tr("Avaialble rooms"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbtn_Sort_Alfa, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        w->hide();
    HideNotesAndPageControls();
    pplReservations = std::make_unique<TppDBPipeline>(nullptr, S("pplReservations"));
    BuildLayout();
}

THallAvailFrm::~THallAvailFrm()
{
    FreeReportObj();
}

void THallAvailFrm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    mqtReservations = std::make_unique<TMemQueryTable>();
    TMemQueryTable& list = *mqtReservations;
    list.Criteria.QueryType = TQueryType::qtArrivalDate;
    list.Criteria.BookingType = TBookingType::btRooms;
    list.Criteria.PagePerDay = false;
    list.RoomCriteria.IncludeGroupSeperator = false;
    list.RoomCriteria.GroupList = false;
    const bool types = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall);
    cxcbHallRessourceType->setVisible(types);
    lblRessourceType->setVisible(types);
    cbCourseMainReservation->setVisible(
        THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, RoomListReportParts::LoginHotel()));
}

void THallAvailFrm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
}

void THallAvailFrm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
}

void THallAvailFrm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    if (!cxcbHallRessourceType->isHidden()) {
        cxcbHallRessourceType->SetUnCheckedAll();
        cxcbHallRessourceType->SetState(int(THallTypeResourceType::htrtHall), Qt::Checked);
        cxcbHallRessourceType->UpdateHeaderText();
    }
    cbDoNotShowCollectHall->setChecked(false);
    rbtn_Sort_Date->setChecked(true);
}

void THallAvailFrm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, HallTypeTexts::HallResourceTypeKey, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    AFile.WriteInteger(AKey, HallTypeTexts::CourseMainReservationStateKey, ReportOwnerToggle::OwnerStateValue(*cbCourseMainReservation));
}

void THallAvailFrm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    if (!cxcbHallRessourceType->isHidden()) {
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, HallTypeTexts::HallResourceTypeKey, QString()));
        cxcbHallRessourceType->UpdateHeaderText();
    }
    ReportOwnerToggle::SetCheckState(*cbCourseMainReservation,
                                     ReportOwnerToggle::StateFromValue(
                                         AFile.ReadInteger(AKey, HallTypeTexts::CourseMainReservationStateKey, DefaultCourseState)));
}

QString THallAvailFrm::OccupationText(const QString& AArrivalDate, const QString& AArrivalTime, const QString& ADepartureDate,
                                      const QString& ADepartureTime, const QString& ADay)
{
    const QString arrival = AArrivalDate.left(DateStampSize) < ADay ? S(" <") : AArrivalTime.left(2);
    const QString departure = ADepartureDate.left(DateStampSize) > ADay ? S("> ") : ADepartureTime.left(2);
    return arrival + QLatin1Char('-') + departure;
}

QString THallAvailFrm::TitleText() const
{
    if (WholeDay(FromDate()) != WholeDay(ToDate()))
        return tr("Hall Availability on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    return tr("Hall Availability on %1").arg(DateToStr(FromDate()));
}

// --- the run ------------------------------------------------------------------------------

TppReport* THallAvailFrm::PrepareNew()
{
    TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("Hall Availability"), tr("Drawing report.... Please wait"));
    SetListCriteria();
    {
        // The list's gauge with the output's Cancel; taken off again on every way out.
        const RoomListReportParts::TListProgress progress(*mqtReservations, *this);
        mqtReservations->DoIt();
    }
    CloseProgress();
    ChooseHalls();
    CreateDayTable();
    if (cbDoNotShowCollectHall->isChecked())
        TOccupancyHallForm::RemoveCollectHalls(FHallStringList);
    AddVacantRooms();
    AddOccupation();
    BuildHallColumns();
    FReport->SetDeviceType(S("Screen"));
    GetEmailInfo()->Subject = TitleText();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return FReport.get();
}

void THallAvailFrm::SetListCriteria()
{
    TMemQueryTable& list = *mqtReservations;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    c.HotelNumbers = CheckedHotelNumbers();
    list.Close();
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btHalls;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.DateStart = TimeOf(THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
    // One row per booking and day, the day in DateStamp.
    c.PagePerDay = true;
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(TTStrings::GetNumbers(editHallNumber->text(), QLatin1Char(','), QLatin1Char('-')));
    c.CustomerNumbers.clear();
    c.Products.clear();
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.IncludeNotes = false;
    h.IncludeEmptyHalls = false;
    h.IncludeTableSetupNote = false;
    h.IncludeTables = false;
    h.IncludeScreenHallNumber = false;
    h.IncludeHallNameList = false;
    list.RoomCriteria.ShowPrices = true;
    if (!cxcbHallRessourceType->isHidden())
        h.HallResourceTypeSet = RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    if (!cbCourseMainReservation->isHidden())
        h.ReportCourseMainReservation = ReportOwnerToggle::StateFromValue(ReportOwnerToggle::OwnerStateValue(*cbCourseMainReservation));
}

void THallAvailFrm::ChooseHalls()
{
    FHallStringList.clear();
    const QString hotels = CheckedHotelNumbers();
    const QString hallTypes = editHallType->text().trimmed();
    const QString hallNumbers = TTStrings::GetNumbers(editHallNumber->text(), QLatin1Char(','), QLatin1Char('-'));
    if (!hallTypes.isEmpty()) {
        // Halls of those types of no hotel or of a checked one, by shown number.
        const QString types = THallTypeFX::CreateHallTypeNumberList(hallTypes, -1);
        if (types.isEmpty())
            return;
        QSet<int> checked;
        for (const QString& hotel : hotels.split(QLatin1Char(','), Qt::SkipEmptyParts))
            checked.insert(hotel.trimmed().toInt());
        THallFX halls;
        halls.OpenHallsByHallType(types, -1);
        halls.Open();
        for (halls.First(); !halls.Eof() && FHallStringList.size() < MaxHallColumns; halls.Next()) {
            const TField* hotel = halls.FieldByName(S("HotelNumber"));
            if (hotel->IsNull() || checked.contains(hotel->AsInteger()))
                FHallStringList << halls.FieldByName(S("ConferenceRoomNumber"))->AsString();
        }
    } else if (!hallNumbers.isEmpty()) {
        // The keys of those numbers in the checked hotels; "-1" when none is found.
        FHallStringList = THallFX::GetHallNumber(hallNumbers, hotels).split(QLatin1Char(','), Qt::SkipEmptyParts).mid(0, MaxHallColumns);
    } else {
        THallFX halls;
        halls.OpenHallsByHotelNumberStr(CheckedHotelNumbersWithDummy());
        halls.Open();
        for (halls.First(); !halls.Eof() && FHallStringList.size() < MaxHallColumns; halls.Next())
            FHallStringList << halls.FieldByName(S("ConferenceRoomNumber"))->AsString();
    }
}

void THallAvailFrm::CreateDayTable()
{
    pplReservations->SetDataSet(nullptr);
    FclDataSet = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FclDataSet->FieldDefs();
    defs.Add(FDateStamp, TFieldType::ftString, DateStampSize);
    defs.Add(FAvailableRooms, TFieldType::ftInteger);
    for (const QString& k : FHallStringList)
        if (!defs.Find(HallData + k))
            defs.Add(HallData + k, TFieldType::ftString, HallDataSize);
    FclDataSet->CreateDataSet();
    for (int day = WholeDay(FromDate()); day <= WholeDay(ToDate()); ++day) {
        FclDataSet->Append();
        FclDataSet->FieldByName(FDateStamp)->SetAsString(ReservationSQL::Date8(TDateTime(day)));
        FclDataSet->FieldByName(FAvailableRooms)->SetAsInteger(0);
        FclDataSet->Post();
    }
    pplReservations->SetDataSet(FclDataSet.get());
}

void THallAvailFrm::AddVacantRooms()
{
    TCalculateAvailabilityRec request;
    request.Clear();
    request.StartDate = FromDate();
    request.EndDate = ToDate();
    request.HotelNumberCSV = CheckedHotelNumbers();
    if (!CheckBoxOwnerReservation1->isHidden())
        request.SoldRoomType = OwnerReservationState();
    request.RoomTypeCSV.clear();
    // A row per day, to match the grid's days.
    request.OccFrequence = TOccupancyFrequence::ocDay;
    request.InclAllotment = THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment);
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    if (!engine.CalculateAvailability(request, true))
        return;
    engine.ClearFilter();
    TOccupancyTotalClient& totals = engine.OccupancyTotal();
    if (!totals.Active())
        return;
    TClientDataSet& grid = *FclDataSet;
    for (totals.First(); !totals.Eof(); totals.Next()) {
        const QString day = ReservationSQL::Date8(TAvailabilityCL::IDToDate(totals.Number()));
        if (!grid.Locate(FDateStamp, Variant(day)))
            continue;
        grid.Edit();
        grid.FieldByName(FAvailableRooms)->SetAsInteger(grid.FieldByName(FAvailableRooms)->AsInteger() + totals.Vacant());
        grid.Post();
    }
}

void THallAvailFrm::AddOccupation()
{
    TMemQueryTable& list = *mqtReservations;
    if (!list.Active())
        return;
    TClientDataSet& grid = *FclDataSet;
    // The halls that collect a hall, asked once per hall.
    QHash<int, QStringList> collecting;
    const auto collectors = [&collecting](int AHall) -> const QStringList& {
        auto at = collecting.find(AHall);
        if (at == collecting.end()) {
            QStringList halls;
            THallXtabFX links;
            links.Properties->SetConferenceRoomNumber(AHall);
            TBasicClient& rows = *links.Client();
            rows.Open();
            for (rows.First(); !rows.Eof(); rows.Next())
                halls << rows.FieldByName(S("CollectsConferenceRoomNumber"))->AsString();
            at = collecting.insert(AHall, halls);
        }
        return *at;
    };
    list.SetIndexFieldNames(S("ReservationConfLineNumber;ConferenceRoomNumber"));
    for (list.First(); !list.Eof(); list.Next()) {
        const QString day = list.FieldByName(FDateStamp)->AsString();
        const QString text = OccupationText(list.FieldByName(S("ArrivalDate"))->AsString(), list.FieldByName(S("ArrivalTime"))->AsString(),
                                            list.FieldByName(S("DepartureDate"))->AsString(),
                                            list.FieldByName(S("DepartureTime"))->AsString(), day);
        for (const QString& k : collectors(list.FieldByName(S("RealConferenceRoomNumber"))->AsInteger())) {
            TField* cell = grid.FindField(HallData + k);
            if (!cell || !grid.Locate(FDateStamp, Variant(day)))
                continue;
            grid.Edit();
            grid.FieldByName(HallData + k)->SetAsString(text);
            grid.Post();
        }
    }
}

// --- the layout ---------------------------------------------------------------------------

void THallAvailFrm::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(S("ppReportHallAvail"));
    r.SetDataPipeline(pplReservations.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    TppFont font;
    font.Name = S("Arial");
    font.Size = FontSize;
    r.SetDefaultFont(font);
    r.OnStartSecondPass = [] {};
    const double width = r.PrintableWidth();
    const auto named = [](auto& AComponent, const QString& AName) -> decltype(AComponent) {
        AComponent.SetName(AName);
        return AComponent;
    };
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TppLabel& criteria1 = named(header.AddLabel(QString(), 0, 0.5, width - 82), S("pplblCriteria1"));
    criteria1.SetWordWrap(true);
    criteria1.OnGetText = [this](QString& t) { t = GetTypeText(); };
    TppLabel& criteria2 = named(header.AddLabel(QString(), 0, 4.5, width - 82), S("pplblCriteria2"));
    criteria2.SetWordWrap(true);
    criteria2.OnGetText = [this](QString& t) { t = GetStatusText(); };
    named(header.AddLabel(QString(), width - 80, 0.5, 80, TppTextAlignment::taRightJustified), S("pplblHotelName")).OnGetText =
        [this](QString& t) { t = GetHotelNameString(rcblHotel); };
    named(header.AddLabel(QString(), width - 80, 4.5, 80, TppTextAlignment::taRightJustified), S("pplblSysInfo")).OnGetText =
        [](QString& t) { t = GetSystemInfoText(); };
    TppLabel& title = named(header.AddLabel(QString(), 0, 9.5, width, TppTextAlignment::taCentered), S("ppLblTitle"));
    title.Font().Size = 12;
    title.Font().Bold = true;
    title.SetHeight(5.5);
    title.OnGetText = [this](QString& t) { t = TitleText(); };
    header.AddHLine(0, 16.5, width);
    header.AddLabel(tr("Hall number"), HallLeft, 18.5, 60);
    header.AddLabel(tr("Date"), 0, CaptionTop, 17);
    header.AddLabel(tr("Avail"), 17, 18.5, 9, TppTextAlignment::taRightJustified);
    header.AddLabel(tr("Rooms"), 17, CaptionTop, 9, TppTextAlignment::taRightJustified);
    header.AddHLine(0, HeaderHeight - 0.8, width);
    header.BeforePrint = [this] {
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };
    TppBand& detail = r.Detail();
    detail.SetHeight(DataHeight + 0.5);
    detail.SetPrintHeight(TppPrintHeight::phStatic);
    named(detail.AddDBText(FDateStamp, 0, 0, 17), S("ppDBTextDateStamp")).OnGetText = [](QString& t) {
        t = DateToStr(TString::ToDateTime(t.left(DateStampSize)));
    };
    named(detail.AddDBText(FAvailableRooms, 17, 0, 9, TppTextAlignment::taRightJustified), S("ppDBTextAvailableRooms"));
    AddPageFooter(r, DataHeight, true);
    if (r.Footer().ComponentCount() > 0)
        r.Footer().Components(r.Footer().ComponentCount() - 1)->SetName(S("ppPageID"));
}

void THallAvailFrm::FreeReportObj()
{
    for (const auto& [owner, component] : FReportObj)
        owner->RemoveComponent(component);
    FReportObj.clear();
}

void THallAvailFrm::BuildHallColumns()
{
    FreeReportObj();
    FclDataSet->SetIndexFieldNames(rbtn_Sort_GrpAlpha->isChecked() ? FAvailableRooms : FDateStamp);
    FclDataSet->First();
    TppBand& header = FReport->Header();
    TppBand& detail = FReport->Detail();
    for (int i = 0; i < FHallStringList.size(); ++i) {
        const QString& k = FHallStringList.at(i);
        const double left = HallLeft + HallPitch * i;
        const QString number = TOccupancyHallForm::HallCaption(k);
        // "No hall" as wide as it needs.
        TppLabel& label = header.AddLabel(number.isEmpty() ? tr("No hall") : number, left, CaptionTop,
                                          number.isEmpty() ? NoHallWidth : HallWidth);
        label.SetName(S("ppLabelHallNumber") + k);
        label.SetHeight(LabelHeight);
        FReportObj.emplace_back(&header, &label);
        TppDBText& text = detail.AddDBText(HallData + k, left, 0, HallWidth);
        text.SetName(S("ppDBTextNoOfHours") + k);
        text.SetHeight(DataHeight);
        FReportObj.emplace_back(&detail, &text);
    }
    TReportBuilderComponent::SetExcelColSpacing(ExcelColSpacing);
}
