#include "Units/reports/conference/OccupancyHall_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/shell/sCheckListBoxCL.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The unit's data, shared by every window of the class.
int GMaxHallColumns = TOccupancyHallForm::HallColumnsWithoutDayPercent;
std::array<QString, 4> GPeriodTypeTexts{QStringLiteral("Period0"), QStringLiteral("Period1"), QStringLiteral("Period2"),
                                         QStringLiteral("Period3")};

// The window's own stored keys.
const QString KeySegments = QStringLiteral("Segemnt");
// The course toggle's state when none is stored: included.
constexpr int DefaultCourseState = int(TReportOwnerReservation::rorIncluded);
// The spin edits' range.
constexpr int MaxOwnHour = 999;
// The customer numbers typed: digits, "," between numbers and "-" in a range.
const QString CustomerNumberKeys = QStringLiteral("[0-9,\\-]*");

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

}   // namespace

int TOccupancyHallForm::MaxHallColumns()
{
    return GMaxHallColumns;
}

void TOccupancyHallForm::SetMaxHallColumns(int AValue)
{
    GMaxHallColumns = AValue;
}

const std::array<QString, 4>& TOccupancyHallForm::PeriodTypeTexts()
{
    return GPeriodTypeTexts;
}

TOccupancyHallForm::~TOccupancyHallForm() = default;

TOccupancyHallForm::TOccupancyHallForm(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Statistics - Occupancy halls"));
    SetHallReport(true);
    TReportCriteriaPanels* c = Criteria();

    // Filters: the customers among the hall criteria, the resource types and the segments
    // counted as internal.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    if (auto* form = qobject_cast<QFormLayout*>(pnlHallCriteria->layout())) {
        edCustomerNumber = new QLineEdit(pnlHallCriteria);
        edCustomerNumber->setObjectName(S("edCustomerNumber"));
        auto* customers = new QHBoxLayout;
        customers->addWidget(edCustomerNumber);
        customers->addWidget(new QLabel(QStringLiteral("(1, 3, 5-12)"), pnlHallCriteria));
        form->addRow(tr("Customer nr:"), customers);
    }
    // Every other key is dropped as it is typed or pasted.
    edCustomerNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(CustomerNumberKeys), edCustomerNumber));
    int at = f->indexOf(pnlHallCriteria) + 1;
    lblRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblRessourceType->setObjectName(S("lblRessourceType"));
    f->insertWidget(at++, lblRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    f->insertWidget(at++, cxcbHallRessourceType);
    lblRessourceType->hide();
    cxcbHallRessourceType->hide();
    auto* segmentHead = new QHBoxLayout;
    segmentHead->addWidget(new QLabel(tr("Display as internal:"), filters));
    QPushButton* all = AddCriteriaButton(filters, segmentHead, "btnSegmentsAll", tr("All"));
    QPushButton* none = AddCriteriaButton(filters, segmentHead, "btnSegmentsNone", tr("None"));
    f->insertLayout(at++, segmentHead);
    clSegment = new TCheckListBox(filters);
    clSegment->setObjectName(S("clSegment"));
    f->insertWidget(at++, clSegment);
    connect(all, &QPushButton::clicked, this, [this] { btnSegmentsAllClick(true); });
    connect(none, &QPushButton::clicked, this, [this] { btnSegmentsAllClick(false); });

    // Period: the own day.
    auto* own = new QFormLayout;
    c->Contents(TUsageType::utPeriod)->insertLayout(1, own);
    QWidget* period = c->PeriodPanel()->widget();
    spedDayStart = new QSpinBox(period);
    spedDayStart->setObjectName(S("spedDayStart"));
    spedDayEnd = new QSpinBox(period);
    spedDayEnd->setObjectName(S("spedDayEnd"));
    for (QSpinBox* spin : {spedDayStart, spedDayEnd})
        spin->setRange(0, MaxOwnHour);
    own->addRow(tr("Day start:"), spedDayStart);
    own->addRow(tr("Day end:"), spedDayEnd);

    // Display: the counting mode and the options.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    // Before the base's display toggles, below the panel's caption.
    int shown = d->indexOf(CheckBoxOwnerReservation1);
    const auto place = [&](QWidget* AWidget) {
        d->removeWidget(AWidget);
        d->insertWidget(shown++, AWidget);
    };
    const auto toggle = [&](const char* AName, const QString& ACaption) {
        QCheckBox* box = AddCriteriaCheckBox(display, d, AName, ACaption);
        place(box);
        return box;
    };
    const auto choice = [&](const char* AName, const QString& ACaption, QButtonGroup* AGroup) {
        QRadioButton* r = AddCriteriaRadioButton(display, d, AName, ACaption);
        place(r);
        AGroup->addButton(r);
        return r;
    };
    cbEmptyHalls = toggle("cbEmptyHalls", tr("Include empty halls"));
    auto* modes = new QButtonGroup(this);
    rbAllHours = choice("rbAllHours", tr("All hour"), modes);
    rbRealHour = choice("rbRealHour", tr("Real hour"), modes);
    rbNumberOfReservations = choice("rbNumberOfReservations", tr("Number of Res."), modes);
    rbNumberOfReservations->setToolTip(tr("Number of reservations for each hall"));
    cbShowOccPercent = toggle("cbShowOccPercent", tr("Occ. % for day"));
    cbDoNotShowCollectHall = toggle("cbDoNotShowCollectHall", tr("Do not show collect halls"));
    cbIncludeEmptyDays = toggle("cbIncludeEmptyDays", tr("Include empty days"));
    cbOccupancyPerHour = toggle("cbOccupancyPerHour", tr("Occupancy per hour"));
    cbCourseMainReservation = toggle("cbCourseMainReservation", QString());
    RoomListReportParts::SetupCourseMainToggle(*cbCourseMainReservation);
    cbShowPeriodPart = toggle("cbShowPeriodPart", tr("Per period part"));
    rbShowOnlyTotals = toggle("rbShowOnlyTotals", tr("Only totals"));

    // Sort by: the grouping takes the place of the base's sorts, which this report has not.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        r->hide();
    auto* groups = new QButtonGroup(this);
    const auto grouping = [&](const char* AName, const QString& ACaption) {
        QRadioButton* r = AddCriteriaRadioButton(sort, o, AName, ACaption);
        o->removeWidget(r);
        o->insertWidget(o->count() - 1, r);
        groups->addButton(r);
        return r;
    };
    rbTotalYear = grouping("rbTotalYear", tr("Totals per year"));
    rbTotalMonth = grouping("rbTotalMonth", tr("Totals per month"));
    rbTotalWeek = grouping("rbTotalWeek", tr("Totals per week"));
    rbSpecified = grouping("rbSpecified", tr("Specified per day"));

    // What the run does not read of the base's criteria.
    HideNotesAndPageControls();
    lblExtraLines->show();
    SpinEditExtraLines->show();
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxOwnerReservation1, cbShowRoomName, meArrivalsBefore})
        w->hide();
    for (auto* form : c->PeriodPanel()->widget()->findChildren<QFormLayout*>())
        if (QWidget* caption = form->labelForField(meArrivalsBefore))
            caption->hide();

    // The design state.
    rbRealHour->setChecked(true);
    rbSpecified->setChecked(true);
    cbShowPeriodPart->setChecked(true);
    cbCourseMainReservation->setCheckState(Qt::Checked);
    cbCourseMainReservation->hide();

    FNotStored = {edCustomerNumber, cxcbHallRessourceType, spedDayStart, spedDayEnd, clSegment, cbEmptyHalls, rbAllHours,
                  rbRealHour, rbNumberOfReservations, cbShowOccPercent, cbDoNotShowCollectHall, cbIncludeEmptyDays,
                  cbOccupancyPerHour, cbCourseMainReservation, cbShowPeriodPart, rbShowOnlyTotals, rbTotalYear,
                  rbTotalMonth, rbTotalWeek, rbSpecified};
    pplReservations = std::make_unique<TppDBPipeline>(nullptr, S("pplReservations"));
    pplOccupancy = std::make_unique<TppDBPipeline>(nullptr, S("pplOccupancy"));
}

void TOccupancyHallForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    // Every run sets the list's criteria again.
    mqtReservations = std::make_unique<TMemQueryTable>();
    TMemQueryTable& list = *mqtReservations;
    list.Criteria.QueryType = TQueryType::qtArrivalDate;
    list.Criteria.BookingType = TBookingType::btRooms;
    list.Criteria.PagePerDay = true;
    list.RoomCriteria.IncludeGroupSeperator = false;
    list.RoomCriteria.GroupList = false;
    const bool types = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall);
    cxcbHallRessourceType->setVisible(types);
    lblRessourceType->setVisible(types);
    clSegment->Clear();
    TDataSet* segments = TSegmentFX::Shared()->ActiveDataset();
    for (segments->First(); !segments->Eof(); segments->Next())
        clSegment->AddItem(segments->FieldByName(S("Text"))->AsString(), segments->FieldByName(S("Number"))->AsInteger());
    if (!cbOccupancyPerHour->isChecked())
        SetDayPeriods();
    dtDayStarts = 0;
    dtDayEnds = 1;
    rbRealHour->setText(tr("Real hour"));
    rbRealHour->setToolTip(tr("9:15 to 10:30 counted as 1 hour and 15 minutes"));
    rbAllHours->setText(tr("All hour"));
    rbAllHours->setToolTip(tr("9:15 to 10:30 counted as two hours"));
    cbCourseMainReservation->setVisible(
        THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, RoomListReportParts::LoginHotel()));
    // The Status panel stands under the Period panel: the column is as wide as it needs.
    TReportCriteriaPanels* c = Criteria();
    c->Contents(TUsageType::utPeriod)->addStrut(c->StatusPanel()->widget()->sizeHint().width());
}

void TOccupancyHallForm::SetDayPeriods()
{
    dtPeriod1Start = TimeOf(THotelSetupTX::SettingTime(TSetting::hsHallPeriod1Start)).Value();
    dtPeriod2Start = TimeOf(THotelSetupTX::SettingTime(TSetting::hsHallPeriod2Start)).Value();
    dtPeriod3Start = TimeOf(THotelSetupTX::SettingTime(TSetting::hsHallPeriod3Start)).Value();
    const auto hours = [](double AFrom, double ATo) { return int(HoursBetween(TDateTime(AFrom), TDateTime(ATo))); };
    FNumberOfHoursP[0] = hours(0, dtPeriod1Start);
    FNumberOfHoursP[1] = hours(dtPeriod1Start, dtPeriod2Start);
    FNumberOfHoursP[2] = dtPeriod2Start < dtPeriod3Start ? hours(dtPeriod2Start, dtPeriod3Start) : hours(dtPeriod2Start, 1) + 1;
    if (dtPeriod3Start > 0) {
        // A span just short of whole hours (the time's fraction) counts as the whole hour.
        const double span = std::fabs(1 - dtPeriod3Start) * HoursPerDay;
        FNumberOfHoursP[3] = int(std::trunc(span)) + (span - std::trunc(span) > 0.9 ? 1 : 0);
    } else {
        FNumberOfHoursP[3] = 0;
    }
    const QString shortTime = FormatSettings().ShortTimeFormat;
    const auto text = [&shortTime](double AFrom, double ATo) {
        return FormatDateTime(shortTime, TDateTime(AFrom)) + QStringLiteral(" - ") + FormatDateTime(shortTime, TDateTime(ATo));
    };
    GPeriodTypeTexts = {text(0, dtPeriod1Start), text(dtPeriod1Start, dtPeriod2Start), text(dtPeriod2Start, dtPeriod3Start),
                        text(dtPeriod3Start, 0)};
}

void TOccupancyHallForm::resizeEvent(QResizeEvent* AEvent)
{
    // The panels' layouts place the controls under each other; nothing to move by hand.
    TADIListsStandardMDIForm_W10::resizeEvent(AEvent);
}

void TOccupancyHallForm::IncludeControl(QWidget* AControl, bool& AInclude)
{
    TADIListsStandardMDIForm_W10::IncludeControl(AControl, AInclude);
    if (FNotStored.contains(AControl))
        AInclude = false;
}

void TOccupancyHallForm::SetFromDate(TDateTime AValue)
{
    TqxhReportMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TOccupancyHallForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
}

void TOccupancyHallForm::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbInHouse, cbOutOfHouse, cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed})
        c->setChecked(true);
    cbXCancelled->setChecked(false);
    cbNoShow->setChecked(false);
}

void TOccupancyHallForm::btnSegmentsAllClick(bool AAll)
{
    TCheckListBoxCL::SetAllChecked(clSegment, AAll);
}

void TOccupancyHallForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    btnSegmentsAllClick(false);
    if (!cxcbHallRessourceType->isHidden()) {
        cxcbHallRessourceType->SetUnCheckedAll();
        cxcbHallRessourceType->SetState(int(THallTypeResourceType::htrtHall), Qt::Checked);
        cxcbHallRessourceType->UpdateHeaderText();
    }
    rbRealHour->setChecked(true);
    cbShowOccPercent->setChecked(false);
    spedDayStart->setValue(0);
    spedDayEnd->setValue(0);
    cbIncludeEmptyDays->setChecked(false);
    cbOccupancyPerHour->setChecked(false);
    cbShowPeriodPart->setChecked(true);
    rbSpecified->setChecked(true);
}

void TOccupancyHallForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, HallTypeTexts::HallResourceTypeKey, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    AFile.WriteString(AKey, KeySegments, TCheckListBoxCL::GetCheckedObjects(clSegment, true));
    AFile.WriteInteger(AKey, HallTypeTexts::CourseMainReservationStateKey, ReportOwnerToggle::OwnerStateValue(*cbCourseMainReservation));
}

void TOccupancyHallForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    if (!cxcbHallRessourceType->isHidden()) {
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, HallTypeTexts::HallResourceTypeKey, QString()));
        cxcbHallRessourceType->UpdateHeaderText();
    }
    TsCheckListBoxCL::SetCheckedObjects(clSegment, AFile.ReadString(AKey, KeySegments, QString()), true);
    ReportOwnerToggle::SetCheckState(*cbCourseMainReservation,
                                     ReportOwnerToggle::StateFromValue(
                                         AFile.ReadInteger(AKey, HallTypeTexts::CourseMainReservationStateKey, DefaultCourseState)));
}

bool TOccupancyHallForm::RealHour() const { return rbRealHour->isChecked(); }
bool TOccupancyHallForm::AllHours() const { return rbAllHours->isChecked(); }
bool TOccupancyHallForm::NumberOfReservations() const { return rbNumberOfReservations->isChecked(); }

void TOccupancyHallForm::SetDayCounts()
{
    FNumberOfDays = WholeDay(ToDate()) - WholeDay(FromDate()) + 1;
    FNumberOfDaysWeekday = 0;
    FNumberOfDaysWeekend = 0;
    FDaysInWeekend = THotelSetupTX::Setting(TSetting::hsDaysInWeekend, RoomListReportParts::LoginHotel());
    for (int day = WholeDay(FromDate()); day <= WholeDay(ToDate()); ++day) {
        if (TTDateTime::IsWeekend(TDateTime(day), FDaysInWeekend))
            ++FNumberOfDaysWeekend;
        else
            ++FNumberOfDaysWeekday;
    }
}

bool TOccupancyHallForm::CheckOwnDay()
{
    // An hour of 24 or more is no time of the day: the time library's error, as it gives it.
    for (const int hour : {spedDayStart->value(), spedDayEnd->value()})
        if (hour >= HoursPerDay)
            throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    const int start = spedDayStart->value(), end = spedDayEnd->value();
    if ((start != 0 || end != 0) && end <= start) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("\"Day end\" must be after \"Day start\"."), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return false;
    }
    return true;
}

TppReport* TOccupancyHallForm::PrepareNew()
{
    TADIListsStandardMDIForm_W10::PrepareNew();
    FIncludeExtInfo = false;
    if (ReportOutputType() == TReportOutputType::rotFile)
        FIncludeExtInfo = TDialog::MessageDLGCenter(this, tr("Do you want to generate text file?"), TMsgDlgType::mtConfirmation,
                                                    TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, mrNo, 0)
                          != mrNo;
    SetDayCounts();
    if (!CheckOwnDay())
        return nullptr;
    // The hall list goes whichever way the run ends.
    struct TFreed {
        TOccupancyHallForm& Form;
        ~TFreed() { Form.FreeHallList(); }
    } freed{*this};
    BuildReport();
    const bool filled = clDataSet && clDataSet->Active() && !clDataSet->IsEmpty() && mqtReservations->AnyData();
    if (!filled)
        return nullptr;
    // 6: the tables in the order the report and the file read them, from their first rows.
    const QString byPointOfSale = FIncludeExtInfo ? QStringLiteral(";PointOfSaleName") : QString();
    clDataSet->SetIndexFieldNames(QStringLiteral("DateStamp;CountType") + byPointOfSale);
    cdsOccupancy->SetIndexFieldNames(QStringLiteral("PeriodType") + byPointOfSale);
    clDataSet->First();
    cdsOccupancy->First();
    CloseProgress();
    if (FIncludeExtInfo) {
        WriteTextFile();
        return nullptr;
    }
    GetEmailInfo()->Subject = sbPagePerDay->isChecked()
                                  ? tr("Halls statistic report in hours")
                                  : tr("Halls statistic in hours on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    BuildHallColumns();
    return OccupancyReport();
}

void TOccupancyHallForm::BuildReport()
{
    ShowProgress(tr("Halls statistic in hours"), tr("Drawing report.... Please wait"));
    FHallStringList.clear();
    // The list's gauge with the output's Cancel; taken off again on every way out.
    const RoomListReportParts::TListProgress progress(*mqtReservations, *this);
    LoadData();
}

void TOccupancyHallForm::LoadData()
{
    SetQueryCriteria();
    mqtReservations->DoIt();
    if (mqtReservations->AnyData()) {
        CreateDataSets();
        CalculateOccupancy();
    } else {
        ShowNoReservations();
    }
}

void TOccupancyHallForm::SetQueryCriteria()
{
    TMemQueryTable& list = *mqtReservations;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    // 1, 2: the hotels, the kind of list and the period.
    c.HotelNumbers = CheckedHotelNumbers();
    list.Close();
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btHalls;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    // 3, 4: the hotel's day start, a line per hall line and day.
    c.DateStart = TimeOf(THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
    c.PagePerDay = true;
    // 5 to 7: hall types, halls and customers as whole-number lists.
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(TTStrings::GetNumbers(editHallNumber->text(), QLatin1Char(','), QLatin1Char('-')));
    c.CustomerNumbers = TTStrings::GetNumbers(edCustomerNumber->text(), QLatin1Char(','), QLatin1Char('-'));
    c.Products.clear();
    // 8, 9: types and statuses.
    ReportFormParts::TypesIntoCriteria(*this, c);
    c.IncludeNotes = false;
    ReportFormParts::StatusIntoCriteria(*this, c);
    // 10 to 13: the halls without bookings, the resource types, prices and courses.
    h.IncludeEmptyHalls = cbEmptyHalls->isChecked();
    h.IncludeTableSetupNote = false;
    h.IncludeTables = false;
    h.IncludeScreenHallNumber = false;
    if (!cxcbHallRessourceType->isHidden())
        h.HallResourceTypeSet = RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    list.RoomCriteria.ShowPrices = true;
    h.IncludeHallNameList = false;
    // The counts read the lines' keys, stays, halls, segments and points of sale alone.
    h.StaysOnly = true;
    if (!cbCourseMainReservation->isHidden())
        h.ReportCourseMainReservation = ReportOwnerToggle::StateFromValue(ReportOwnerToggle::OwnerStateValue(*cbCourseMainReservation));
}
