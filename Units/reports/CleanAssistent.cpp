#include "Units/reports/CleanAssistent.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString KeyRoomType = QStringLiteral("RoomType");
constexpr int ProgressMaximum = 100;
constexpr int MinutesPerHour = 60;

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

// A room type's cleaning times and sort number; -1 for a time the type does not give.
struct TTypeTimes {
    int Stay = -1, Departure = -1, SortNumber = 0;
};

QMap<int, TTypeTimes> RoomTypeTimes()
{
    QMap<int, TTypeTimes> times;
    TDataSet& types = *TRoomTypeFX::Shared()->ActiveDataset();
    const auto value = [&types](const char* AName) {
        TField* f = types.FieldByName(S(AName));
        return f->IsNull() ? -1 : f->AsInteger();
    };
    for (types.First(); !types.Eof(); types.Next())
        times.insert(types.FieldByName(S("RoomTypeNumber"))->AsInteger(),
                     {value("StayCleanMinutes"), value("DepartureCleanMinutes"), types.FieldByName(S("SortNumber"))->AsInteger()});
    return times;
}

}   // namespace

TCleaningAssistant::TCleaningAssistant(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Housekeeping - Clean Assistant"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: the minutes of an assistant, hotels and room types.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    auto* minutesCaption = new QLabel(tr("Minutes per cleaning assistant"), filters);
    minutesCaption->setWordWrap(true);
    f->addWidget(minutesCaption);
    spedMinutesPerAssistant = new QSpinBox(filters);
    spedMinutesPerAssistant->setObjectName(S("spedMinutesPerAssistant"));
    spedMinutesPerAssistant->setRange(0, MaxMinutesPerAssistant);
    f->addWidget(spedMinutesPerAssistant);
    AddHotelCriteria(filters, f, [this] { rcblHotelClickCheck(); }).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { rcblHotelClickCheck(); };
    pnlRoomType = new QWidget(filters);
    pnlRoomType->setObjectName(S("pnlRoomType"));
    auto* typeBox = new QVBoxLayout(pnlRoomType);
    typeBox->setContentsMargins(0, 0, 0, 0);
    auto* typeHead = new QHBoxLayout;
    typeBox->addLayout(typeHead);
    typeHead->addWidget(new QLabel(tr("Room type"), pnlRoomType));
    btnRoomTypeAll = AddCriteriaButton(pnlRoomType, typeHead, "btnRoomTypeAll", tr("All"));
    btnRoomTypeNone = AddCriteriaButton(pnlRoomType, typeHead, "btnRoomTypeNone", tr("None"));
    RoomTypeList = new TCheckListBox(pnlRoomType);
    RoomTypeList->setObjectName(S("RoomTypeList"));
    typeBox->addWidget(RoomTypeList);
    connect(btnRoomTypeAll, &QPushButton::clicked, this, [this] { ReportFormParts::CheckAll(*RoomTypeList, true); });
    connect(btnRoomTypeNone, &QPushButton::clicked, this, [this] { ReportFormParts::CheckAll(*RoomTypeList, false); });
    f->addWidget(pnlRoomType);
    f->addStretch();

    // Statuses with All, Default and None.
    QWidget* status = c->StatusPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utStatus);
    // Two rows: the three buttons side by side are wider than the panel.
    auto* statusButtons = new QHBoxLayout;
    s->addLayout(statusButtons);
    btnStatusAll = AddCriteriaButton(status, statusButtons, "btnStatusAll", tr("All"));
    btnStatusNone = AddCriteriaButton(status, statusButtons, "btnStatusNone", tr("None"));
    auto* defaultRow = new QHBoxLayout;
    s->addLayout(defaultRow);
    btnStatusDefault = AddCriteriaButton(status, defaultRow, "btnStatusDefault", tr("Default"));
    connect(btnStatusAll, &QPushButton::clicked, this, [this] { CheckStatuses(true); });
    connect(btnStatusDefault, &QPushButton::clicked, this, [this] { bbtnDefaultStatusClick(); });
    connect(btnStatusNone, &QPushButton::clicked, this, [this] { CheckStatuses(false); });
    cbConfirmed = AddCriteriaCheckBox(status, s, "cbConfirmed", tr("Confirmed"));
    cbTentativ = AddCriteriaCheckBox(status, s, "cbTentativ", tr("Tentativ"));
    cbProvisional = AddCriteriaCheckBox(status, s, "cbProvisional", tr("Provisional"));
    cbGuaranteed = AddCriteriaCheckBox(status, s, "cbGuaranteed", tr("Guaranteed"));
    cbWaitingList = AddCriteriaCheckBox(status, s, "cbWaitingList", tr("WaitingList"));
    cbInHouse = AddCriteriaCheckBox(status, s, "cbInHouse", tr("In-House"));
    cbOutOfHouse = AddCriteriaCheckBox(status, s, "cbOutOfHouse", tr("Out of House"));
    cbXCancelled = AddCriteriaCheckBox(status, s, "cbXCancelled", tr("X-Cancelled"));
    cbNoShow = AddCriteriaCheckBox(status, s, "cbNoShow", tr("No-Show"));
    s->addStretch();

    // Display: page per day (the base's spreadsheet-format choice stands there too).
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    sbPagePerDay = AddCriteriaCheckBox(display, d, "sbPagePerDay", tr("Page per day"));
    d->addStretch();

    // Period.
    QWidget* period = c->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFrom, lblTo);
    TickHandedHotelsIn(rcblHotel);
    auto* buttons = new QHBoxLayout;
    p->addRow(buttons);
    bbtnToday = AddCriteriaButton(period, buttons, "bbtnToday", tr("Today"));
    bbtnTomorrow = AddCriteriaButton(period, buttons, "bbtnTomorrow", tr("Tomorrow"));
    connect(bbtnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(bbtnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    c->Contents(TUsageType::utPeriod)->addStretch();

    // The lists live as long as the window; the in-house one holds a line per day.
    for (auto* list : {&FInhouse, &FDepartures}) {
        *list = std::make_unique<TMemQueryTable>();
        (*list)->Criteria.BookingType = TBookingType::btRooms;
        (*list)->Criteria.PagePerDay = list == &FInhouse;
    }
    FFinalList = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FFinalList->FieldDefs();
    defs.Add(S("Date"), TFieldType::ftString, 8);
    defs.Add(S("RoomTypeId"), TFieldType::ftInteger, 0);
    defs.Add(S("RoomTypeName"), TFieldType::ftString, 50);
    defs.Add(S("RoomTypeSortOrder"), TFieldType::ftInteger, 0);
    for (const char* part : {"Stay", "Departure"}) {
        defs.Add(S(part) + S("Rooms"), TFieldType::ftInteger, 0);
        defs.Add(S(part) + S("Minutes"), TFieldType::ftInteger, 0);
        defs.Add(S(part) + S("Hours"), TFieldType::ftFloat, 0);
        defs.Add(S(part) + S("MinutesPerRoom"), TFieldType::ftInteger, 0);
    }
    defs.Add(S("TotalRooms"), TFieldType::ftInteger, 0);
    defs.Add(S("TotalMinutes"), TFieldType::ftInteger, 0);
    defs.Add(S("TotalHours"), TFieldType::ftFloat, 0);
    defs.Add(S("TotalBedSheetChange"), TFieldType::ftInteger, 0);
    FFinalList->CreateDataSet();
    FFinalList->SetLogChanges(false);
    BuildLayout();
}

TCleaningAssistant::~TCleaningAssistant() = default;

void TCleaningAssistant::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    const int hotel = RoomListReportParts::LoginHotel();
    FStayCleanTime = THotelSetupTX::SettingInt(TSetting::hsStayCleanTime, hotel);
    FDepartureCleanTime = THotelSetupTX::SettingInt(TSetting::hsDepartureCleanTime, hotel);
    FLinenChange = THotelSetupTX::SettingInt(TSetting::hsLinenChange, hotel);
    spedMinutesPerAssistant->setValue(THotelSetupTX::SettingInt(TSetting::hsCleaningAssistantMinute, hotel));
    bbtnDefaultStatusClick();
    ReportFormParts::FillRoomTypesBySortNumber(*RoomTypeList);
}

void TCleaningAssistant::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TCleaningAssistant::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TCleaningAssistant::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TCleaningAssistant::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        TickHotels(*rcblHotel, AValue);
}

void TCleaningAssistant::rcblHotelClickCheck()
{
    const QString hotels = ReportFormParts::ObjectsCSV(*rcblHotel);
    // No hotel checked lists no type rather than every one.
    ReportFormParts::FillRoomTypesOfHotels(*RoomTypeList, hotels.isEmpty() ? S("-2") : hotels);
}

void TCleaningAssistant::CheckStatuses(bool AAll)
{
    for (QCheckBox* c : {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse, cbXCancelled,
                         cbNoShow})
        c->setChecked(AAll);
}

void TCleaningAssistant::bbtnDefaultStatusClick()
{
    CheckStatuses(false);
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbTentativ, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
}

void TCleaningAssistant::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    ReportFormParts::CheckAll(*RoomTypeList, true);
    spedMinutesPerAssistant->setValue(THotelSetupTX::SettingInt(TSetting::hsCleaningAssistantMinute, RoomListReportParts::LoginHotel()));
    sbPagePerDay->setChecked(false);
}

void TCleaningAssistant::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeyRoomType, ReportFormParts::ObjectsCSV(*RoomTypeList, false));
}

void TCleaningAssistant::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (AFile.SectionExists(AKey))
        ReportFormParts::CheckAllBut(*RoomTypeList, AFile.ReadString(AKey, KeyRoomType, QString()));
}

QString TCleaningAssistant::RoomTypeCSV() const
{
    return ReportFormParts::ObjectsCSV(*RoomTypeList);
}

QString TCleaningAssistant::RequiredStaff(int AMinutes, int AMinutesPerAssistant)
{
    if (AMinutes < 1 || AMinutesPerAssistant <= 0)
        return {};
    return QString::number((AMinutes + AMinutesPerAssistant - 1) / AMinutesPerAssistant);
}

int TCleaningAssistant::DaysBetween(const QString& AFrom, const QString& ATo)
{
    const QDate from = QDate::fromString(AFrom.trimmed(), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(ATo.trimmed(), QStringLiteral("yyyyMMdd"));
    return from.isValid() && to.isValid() ? int(from.daysTo(to)) : 0;
}

bool TCleaningAssistant::IsBedSheetChangeDay(int ADays, int AInterval)
{
    return AInterval <= 0 || ADays % AInterval == 0;
}

QString TCleaningAssistant::TitleText() const
{
    if (WholeDay(FromDate()) == WholeDay(ToDate()))
        return tr("Cleaning assistant on: %1").arg(DateToStr(FromDate()));
    return tr("%1 on period: %2 to %3").arg(tr("Cleaning assistant"), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TCleaningAssistant::StatusCriteriaText() const
{
    QStringList names;
    for (const QCheckBox* c : {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse,
                               cbXCancelled, cbNoShow})
        if (c->isChecked())
            names << c->text().trimmed();
    return tr("Status criteria: %1").arg(names.join(QStringLiteral(", ")));
}

QString TCleaningAssistant::MinutesText() const
{
    return tr("Minutes per cleaning assistant") + QStringLiteral(": ") + QString::number(spedMinutesPerAssistant->value());
}

void TCleaningAssistant::FillList(TMemQueryTable& AList, bool AInhouse)
{
    TListCriteria& c = AList.Criteria;
    TRoomListCriteria& r = AList.RoomCriteria;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.QueryType = AInhouse ? TQueryType::qtInHouse : TQueryType::qtDepartureDate;
    c.BookingType = TBookingType::btRooms;
    c.IncludeSingle = c.IncludeGroups = c.IncludeWalkin = c.IncludeConference = c.IncludeDayroom = c.IncludeMeetings =
        c.IncludeOther1 = c.IncludeOther2 = true;
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.HotelNumbers = ReportFormParts::ObjectsCSV(*rcblHotel);
    c.IncludeNotes = false;
    r.CalcProductPrice = false;
    r.Optimized = true;
    c.RoomTypeCSV = RoomTypeCSV();
    r.GetTheRoomTypes = true;
    TVelkadoSplash* splash = Splash();
    if (splash)
        AList.Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
    AList.DoIt();
    AList.Progress = {};
}

void TCleaningAssistant::BuildFinalList()
{
    TClientDataSet& out = *FFinalList;
    out.SetIndexFieldNames(QString());
    out.EmptyDataSet();
    FDayMinutes.clear();
    TVelkadoSplash* splash = Splash();
    if (splash)
        splash->SetCurrentItem(tr("(1) Reading Inhouse Data!"));
    FillList(*FInhouse, true);
    if (splash)
        splash->SetCurrentItem(tr("(2) Reading Departure Data!"));
    FillList(*FDepartures, false);
    if (splash)
        splash->SetCurrentItem(tr("(3) Calculating"));

    const QMap<int, TTypeTimes> times = RoomTypeTimes();
    const auto o = [&out](const char* AName) { return out.FieldByName(S(AName)); };
    // The day's row of the room type, made when new with the type's times.
    const auto rowOf = [&](const QString& ADate, TMemQueryTable& AList) {
        const int type = AList.FieldByName(S("RoomTypeId"))->AsInteger();
        if (out.Locate(S("Date;RoomTypeId"), {Variant(ADate), Variant(type)})) {
            out.Edit();
            return;
        }
        const TTypeTimes t = times.value(type);
        out.Append();
        o("Date")->SetAsString(ADate);
        o("RoomTypeId")->SetAsInteger(type);
        o("RoomTypeName")->SetAsString(AList.FieldByName(S("RoomType"))->AsString());
        o("StayMinutesPerRoom")->SetAsInteger(t.Stay >= 0 ? t.Stay : FStayCleanTime);
        o("DepartureMinutesPerRoom")->SetAsInteger(t.Departure >= 0 ? t.Departure : FDepartureCleanTime);
        o("RoomTypeSortOrder")->SetAsInteger(t.SortNumber);
    };

    TMemQueryTable& inhouse = *FInhouse;
    if (inhouse.Active()) {
        const THeadLines heads(inhouse, S("DateStamp"));
        for (inhouse.First(); !inhouse.Eof(); inhouse.Next()) {
            const QString day = inhouse.FieldByName(S("DateStamp"))->AsString();
            const QString arrival = inhouse.FieldByName(S("ArrivalDate"))->AsString();
            // The arrival day itself is no stay cleaning.
            if (!(arrival < day))
                continue;
            rowOf(day, inhouse);
            const int rooms = inhouse.FieldByName(S("NumberOfRooms"))->AsInteger();
            const int stayRooms = o("StayRooms")->AsInteger() + rooms;
            const int stayMinutes = stayRooms * o("StayMinutesPerRoom")->AsInteger();
            o("StayRooms")->SetAsInteger(stayRooms);
            o("StayMinutes")->SetAsInteger(stayMinutes);
            o("StayHours")->SetAsFloat(double(stayMinutes) / MinutesPerHour);
            o("TotalRooms")->SetAsInteger(o("TotalRooms")->AsInteger() + rooms);
            o("TotalMinutes")->SetAsInteger(stayMinutes);
            o("TotalHours")->SetAsFloat(double(stayMinutes) / MinutesPerHour);
            const int own = inhouse.FieldByName(S("ChangeOfBedSheets"))->AsInteger();
            const int interval = own >= 1 ? own : FLinenChange;
            // A group's named guests share their line's persons with its head row.
            if (!heads.CountedByHead() && IsBedSheetChangeDay(DaysBetween(arrival, day), interval))
                o("TotalBedSheetChange")->SetAsInteger(o("TotalBedSheetChange")->AsInteger() +
                                                       inhouse.FieldByName(S("Pax"))->AsInteger());
            out.Post();
        }
    }
    TMemQueryTable& departures = *FDepartures;
    if (departures.Active())
        for (departures.First(); !departures.Eof(); departures.Next()) {
            rowOf(departures.FieldByName(S("DepartureDate"))->AsString(), departures);
            const int rooms = departures.FieldByName(S("NumberOfRooms"))->AsInteger();
            const int departureRooms = o("DepartureRooms")->AsInteger() + rooms;
            const int departureMinutes = departureRooms * o("DepartureMinutesPerRoom")->AsInteger();
            o("DepartureRooms")->SetAsInteger(departureRooms);
            o("DepartureMinutes")->SetAsInteger(departureMinutes);
            o("DepartureHours")->SetAsFloat(double(departureMinutes) / MinutesPerHour);
            o("TotalRooms")->SetAsInteger(o("TotalRooms")->AsInteger() + rooms);
            const int total = o("StayMinutes")->AsInteger() + departureMinutes;
            o("TotalMinutes")->SetAsInteger(total);
            o("TotalHours")->SetAsFloat(double(total) / MinutesPerHour);
            out.Post();
        }
    for (out.First(); !out.Eof(); out.Next())
        FDayMinutes[o("Date")->AsString()] += o("TotalMinutes")->AsInteger();
    out.SetIndexFieldNames(S("Date;RoomTypeSortOrder;RoomTypeName"));
    out.First();
}

TppReport* TCleaningAssistant::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    const ReportFormParts::TUpdatesHeld held(this);
    if (!HotelNumberCSV().isEmpty())
        TickHotels(*rcblHotel, HotelNumberCSV());
    TVelkadoSplash* splash = Splash();
    if (splash) {
        splash->SetCaption(tr("Building %1 report...").arg(tr("Cleaning assistant")));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->SetMaxPosition(ProgressMaximum);
        splash->show();
        splash->StepIt(1);
    }
    BuildFinalList();
    if (FFinalList->RecordCount() == 0) {
        if (splash)
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No reservations meet the selected criteria."), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    FReport->Groups(0).SetNewPage(sbPagePerDay->isChecked());
    GetEmailInfo()->Subject = tr("Cleaning assistant %1 - %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (splash)
        splash->close();
    return FReport.get();
}
