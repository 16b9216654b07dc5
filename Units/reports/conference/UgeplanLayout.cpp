// The week plan's layout, built once per window: A4 landscape over FinalList, a header with
// the criteria, hotels and title, a group per day (weekday, date, the day's sales note and
// the column captions; the ISO week under it), a detail row with blank lines for notes
// under it, and the page count. PrepareLayout applies a run's options.
#include "Units/reports/conference/UgeplanFormUnit_W10.h"

#include "Units/reportframework/ReportProgress.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/RoomBookingStatusYieldFX.h"
#include "Units/conference/HallFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double Margin = 6.35;
constexpr double FontSize = 8;
constexpr double TitleFontSize = 12;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 25;
constexpr double CriteriaWidth = 160, HotelWidth = 100;
constexpr double TitleTop = 17, TitleHeight = 5.5;
constexpr double GroupHeaderHeight = 15;
constexpr double CaptionTop = 6.5;
// A plan is meant for the coming weeks: a longer period asks first.
constexpr int MaxPlanDays = 366;
constexpr auto Rt = TppTextAlignment::taRightJustified;

// The detail's columns, left to right, in millimetres.
struct TColumn {
    const char* Name;
    const char* Field;
    const char* Caption1;
    const char* Caption2;
    double Left, Width;
    bool Right;
    bool BlankWhenZero;
};
constexpr TColumn Columns[] = {
    {"ppDBArrName", "ArrName", "Arr name", "", 0, 40, false, false},
    {"ppDBFirma", "Firma", "Firm", "", 41, 40, false, false},
    {"ppDBCountryCode", "CountryCode1", "Country", "Code", 82, 12, false, false},
    {"ppDBReferenceNumber", "Referencenumber", "Ref.nr.", "", 95, 16, true, false},
    {"ppDBNumberOfRooms", "NumberOfRooms", "Pcs.", "", 112, 9, true, true},
    {"ppDBArrivalTime", "ArrivalTime", "Arr.", "Time", 123, 11, false, false},
    {"ppDBPaxAdults", "PaxAdults", "Pax", "A", 135, 8, true, true},
    {"ppDBPaxChildren", "PaxChildren", "", "C", 144, 8, true, true},
    {"ppDBHallArrivalTime", "HallArrivalTime", "Hall time", "", 155, 22, false, false},
    {"ppDBHallName", "HallName", "Hall name", "", 178, 30, false, false},
    {"ppDBHallPax", "HallPax", "Pax", "", 209, 9, true, true},
    {"ppDBDayProduct", "DayProduct", "Day product", "", 220, 18, false, false},
    {"ppDBOvernightProduct", "OvernightProduct", "Overnight product", "", 239, 45, false, false},
};

QDate DayOf(const QString& ADay) { return QDate::fromString(ADay.trimmed(), S("yyyyMMdd")); }

}   // namespace

struct TUgePlan::TLayout {
    std::unique_ptr<TppDBPipeline> Pipeline;
    std::unique_ptr<TppReport> Report;
    TppGroup* DayGroup = nullptr;
    TppMemo* Memo = nullptr;
    TppLabel *CountryCaption1 = nullptr, *CountryCaption2 = nullptr, *LastCaption = nullptr;
    TppDBText *Country = nullptr, *Last = nullptr;
    // The day of the group being printed, for its footer.
    QString GroupDay;
};

// Here, where the layout's type is complete.
TUgePlan::TUgePlan(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setObjectName(S("UgePlan"));
    CreateControls();
    CreateFinalList();
    ListQuery = std::make_unique<THallFX>();
    ListQueryRooms = std::make_unique<TReservationRoomLineFX>();
    CreateLayout();
}

TUgePlan::~TUgePlan()
{
    // In the order the window frees them.
    FinalList.reset();
    RoomQuery.reset();
    ListQuery.reset();
    ListQueryRooms.reset();
}

TppReport* TUgePlan::ppUgePlanReport() const { return FLayout->Report.get(); }

void TUgePlan::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Pipeline = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipeline1"));
    l.Pipeline->SetDataSet(FinalList.get());
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, S("ppUgePlanReport"), l.Pipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();
    const auto field = [this](const char* AField) { return FinalList->FieldByName(S(AField))->AsString(); };

    // --- header
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    const auto line = [&](const char* AName, double ALeft, double ATop, double AWidth, TppTextAlignment AAlign,
                          std::function<QString()> AText) -> TppLabel& {
        TppLabel& label = header.AddLabel(QString(), ALeft, ATop, AWidth, AAlign);
        label.SetName(S(AName));
        label.OnGetText = [AText](QString& AOut) { AOut = AText(); };
        return label;
    };
    const auto left = TppTextAlignment::taLeftJustified;
    line("ppCriteria1", 0, 0.5, CriteriaWidth, left, [this] { return TypeCriteriaText(); }).SetWordWrap(true);
    line("ppCriteria2", 0, 4.5, CriteriaWidth, left, [this] { return StatusCriteriaText(); }).SetWordWrap(true);
    line("pplblCriteria3", 0, 8.5, CriteriaWidth, left, [this] { return OwnerCriteriaText(); }).SetWordWrap(true);
    line("pplblDateType", 0, 12.5, CriteriaWidth, left, [this] { return DateTypeText(); });
    line("ppHotelName", width - HotelWidth, 0.5, HotelWidth, Rt, [this] { return GetHotelNameString(rcblHotel); });
    line("ppSysInfo", width - HotelWidth, 4.5, HotelWidth, Rt, [] { return GetSystemInfoText(); });
    TppLabel& title = line("ppTitle", 0, TitleTop, width, TppTextAlignment::taCentered, [this] { return TitleText(); });
    title.Font().Size = TitleFontSize;
    title.Font().Bold = true;
    title.SetHeight(TitleHeight);
    header.AddHLine(0, HeaderHeight - 1, width);
    TppReport* self = l.Report.get();
    header.BeforePrint = [this, self] {
        // A spreadsheet keeps the header on its first page only, unless the hotel wants it.
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && self->PageNo() > 1;
        self->Header().SetHeight(hide ? 0 : HeaderHeight);
        self->Header().SetVisible(!hide);
    };

    // --- the day group
    TppGroup& day = r.AddGroup(S("Dato"));
    l.DayGroup = &day;
    day.SetReprintOnSubsequentPage(true);
    TppBand& gh = day.Header();
    gh.SetHeight(GroupHeaderHeight);
    const auto groupLabel = [&](const char* AName, double ALeft, double AWidth, std::function<QString()> AText) -> TppLabel& {
        TppLabel& label = gh.AddLabel(QString(), ALeft, 0.5, AWidth);
        label.SetName(S(AName));
        label.OnGetText = [AText](QString& AOut) { AOut = AText(); };
        label.Font().Bold = true;
        return label;
    };
    groupLabel("ppLblDay", 0, 25, [this, field] { return WeekdayText(field("Dato")); });
    groupLabel("ppLblGroupDato", 26, 25, [this, field] {
        FLayout->GroupDay = field("Dato");
        const QDate d = DayOf(FLayout->GroupDay);
        return d.isValid() ? DateToStr(DateTimeFromQDate(d)) : QString();
    });
    groupLabel("pplblDatetype1", 52, 15, [this] { return tr("Arrival: "); });
    groupLabel("ppLblSalesNote", 68, 150, [this, field] { return SalesNoteOf(field("Dato")); }).Font().Bold = false;
    groupLabel("ppLblActivtyNote", 220, 60, [] { return QString(); }).Font().Bold = false;
    for (const TColumn& c : Columns) {
        const auto align = c.Right ? Rt : TppTextAlignment::taLeftJustified;
        TppLabel& first = gh.AddLabel(tr(c.Caption1), c.Left, CaptionTop, c.Width, align);
        first.SetName(S("lbl") + S(c.Name));
        first.Font().Bold = true;
        TppLabel& second = gh.AddLabel(tr(c.Caption2), c.Left, CaptionTop + RowHeight - 0.5, c.Width, align);
        second.SetName(S("lbl") + S(c.Name) + S("2"));
        second.Font().Bold = true;
        if (QLatin1String(c.Field) == QLatin1String("CountryCode1")) {
            l.CountryCaption1 = &first;
            l.CountryCaption2 = &second;
        }
        if (QLatin1String(c.Field) == QLatin1String("OvernightProduct"))
            l.LastCaption = &first;
    }
    gh.AddHLine(0, GroupHeaderHeight - 0.7, width);
    TppBand& gf = day.Footer();
    gf.SetHeight(RowHeight + 2);
    TppLabel& week = gf.AddLabel(QString(), 0, 1, 40);
    week.SetName(S("ppLblWeek"));
    week.OnGetText = [this](QString& AOut) { AOut = WeekText(FLayout->GroupDay); };

    // --- detail
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    d.SetPrintHeight(TppPrintHeight::phStatic);
    for (const TColumn& c : Columns) {
        TppDBText& text = d.AddDBText(S(c.Field), c.Left, 0, c.Width, c.Right ? Rt : TppTextAlignment::taLeftJustified);
        text.SetName(S(c.Name));
        text.SetHeight(RowHeight);
        text.SetBlankWhenZero(c.BlankWhenZero);
        if (QLatin1String(c.Field) == QLatin1String("CountryCode1"))
            l.Country = &text;
        if (QLatin1String(c.Field) == QLatin1String("OvernightProduct"))
            l.Last = &text;
    }
    // The last column shows the creation date instead when asked.
    l.Last->OnGetText = [this](QString& AText) {
        if (!cbShowCreateDate->isChecked())
            return;
        const TField* created = FinalList->FieldByName(S("ReservationCreateDate"));
        AText = created->IsNull() ? QString() : DateToStr(DateOf(created->AsDateTime()));
    };
    l.Memo = &d.AddMemo({}, Columns[0].Left, 0, Columns[0].Width, RowHeight);
    l.Memo->SetName(S("ppMemo1"));
    l.Memo->SetStretch(true);

    // --- page footer
    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 2);
    ListLayoutParts::AddPageCount(footer, width, 1).SetName(S("ppLabel1"));
}

void TUgePlan::PrepareLayout()
{
    TLayout& l = *FLayout;
    // 1: the day first, then the chosen order.
    QString index = S("Dato;Referencenumber");
    if (rbSortByArrName->isChecked())
        index = S("Dato;ArrName;Firma");
    else if (rbSortByRef->isChecked())
        index = S("Dato;Referencenumber;ArrName");
    else if (rbSortByHallName->isChecked())
        index = S("Dato;HallName;Referencenumber");
    else if (rbSortByProductName->isChecked())
        index = S("Dato;OvernightProduct");
    else if (rbSortByTime->isChecked())
        index = S("Dato;HallArrivalTime;ArrivalTime");
    FinalList->SetIndexFieldNames(index);
    FinalList->First();
    // 2
    const bool country = cbShowCountryCode->isChecked();
    for (TppComponent* c : std::initializer_list<TppComponent*>{l.CountryCaption1, l.CountryCaption2, l.Country})
        c->SetVisible(country);
    // 3: blank lines under every row for notes; the row keeps its full height.
    const int lines = SpinEdit1->value() + 1;
    l.Memo->SetLines(RoomListReportParts::ExtraLines(lines));
    l.Memo->SetHeight(RowHeight * lines);
    l.Report->Detail().SetHeight(RowHeight * lines);
    // 4
    l.DayGroup->SetNewPage(sbPagePerDay->isChecked());
    // 5
    l.LastCaption->SetCaption(cbShowCreateDate->isChecked() ? tr("Res. Create date") : tr("Overnight product"));
}

// --- texts

QString TUgePlan::TypeCriteriaText() const
{
    QStringList captions;
    for (QCheckBox* t : {cbSingle, cbGroups, cbDayRoom, cbConference, cbMeetings, cbWalkIn, cbOther1, cbOther2}) {
        const bool free = t == cbOther1 || t == cbOther2;
        if (t->isChecked() && (!free || !t->isHidden()))
            captions << t->text().trimmed().left(CriteriaCaptionLength);
    }
    return tr("Type criteria: ") + captions.join(S(", "));
}

QString TUgePlan::StatusCriteriaText() const
{
    QStringList captions;
    for (QCheckBox* t : {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
        if (t->isChecked())
            captions << t->text().trimmed().left(CriteriaCaptionLength);
    return tr("Status criteria: ") + captions.join(S(", "));
}

QString TUgePlan::TitleText() const
{
    if (sbPagePerDay->isChecked()) {
        const QDate day = FinalList->Active() && !FinalList->IsEmpty() ? DayOf(FinalList->FieldByName(S("Dato"))->AsString()) : QDate();
        return Format(tr("Weekplan on %s"), {day.isValid() ? DateToStr(DateTimeFromQDate(day)) : DateToStr(GetFromDate())});
    }
    return Format(tr("Weekplan on %0:s to %1:s"), {DateToStr(GetFromDate()), DateToStr(GetToDate())});
}

QString TUgePlan::OwnerCriteriaText() const
{
    return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text();
}

QString TUgePlan::DateTypeText() const
{
    const QRadioButton* mode = rbShowPerCreateDate->isChecked()   ? rbShowPerCreateDate
                               : rbShowPerCancelDate->isChecked() ? rbShowPerCancelDate
                                                                  : rbShowPerArrivalDate;
    QString text = mode->text();
    if (!cbCreatedAfterDate->isEnabled())
        return text;
    QStringList which;
    const std::pair<QCheckBox*, QString> kinds[] = {
        {cbCreatedAfterDate, tr("Created")}, {cbModifiedAfterDate, tr("Modified")}, {cbCancelledAfterDate, tr("Cancelled")}};
    for (const auto& [toggle, name] : kinds)
        if (toggle->isChecked())
            which << name;
    if (which.isEmpty())
        return text;
    return text + S(", ") + which.join(tr(" or ")) + S(" ") +
           Format(tr("between %s and %s"), {DateToStr(DateTimeFromQDate(dtpCreateModDateFrom->date())),
                                            DateToStr(DateTimeFromQDate(dtpCreateModDateTo->date()))});
}

QString TUgePlan::WeekdayText(const QString& ADay)
{
    const QDate day = DayOf(ADay);
    if (!day.isValid())
        return QString();
    const QString name = QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat);
    return name.left(1).toUpper() + name.mid(1);
}

QString TUgePlan::WeekText(const QString& ADay)
{
    const QDate day = DayOf(ADay);
    // QDate's week number is the ISO 8601 week (weeks begin on Monday).
    return day.isValid() ? Format(tr("Week no: %s"), {QString::number(day.weekNumber())}) : QString();
}

QString TUgePlan::SalesNoteOf(const QString& ADay) const
{
    if (!DayOf(ADay).isValid())
        return QString();
    TRoomBookingStatusYieldFX yield;
    yield.SelectForDate(ADay.trimmed());
    yield.SelectHotel(HotelNumbers);
    yield.Open();
    return yield.IsEmpty() ? QString() : yield.Properties->SalesNote().trimmed();
}

// --- the base's operation

TppReport* TUgePlan::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    if (!ReportProgress::ConfirmLongPeriod(*this, MaxPlanDays))
        return nullptr;
    ShowProgress();
    PrepareOutput();
    if (FinalList->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No reservations in period."), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    PrepareLayout();
    GetEmailInfo()->Subject = sbPagePerDay->isChecked()
                                  ? tr("Weekplan report")
                                  : Format(tr("Weekplan on %s to %s"), {DateToStr(GetFromDate()), DateToStr(GetToDate())});
    ppUgePlanReport()->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return ppUgePlanReport();
}
