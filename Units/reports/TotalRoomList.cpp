#include "Units/reports/TotalRoomList.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString KeyOwnerState = QStringLiteral("cbOwnerReservationState");
const QString KeyRoomType = QStringLiteral("RoomType");
const QString Day8 = QStringLiteral("yyyyMMdd");
constexpr int ProgressMaximum = 100;
// Booking statuses of the arrivals counted apart.
constexpr int StatusWaitingList = 3;
constexpr int StatusTentative = 4;

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

std::unique_ptr<TMemQueryTable> NewList(bool APagePerDay)
{
    auto list = std::make_unique<TMemQueryTable>();
    list->Criteria.QueryType = TQueryType::qtNone;
    list->Criteria.BookingType = TBookingType::btRooms;
    list->Criteria.PagePerDay = APagePerDay;
    return list;
}

}   // namespace

TTotalRoomList::TTotalRoomList(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Total Room List"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: hotels and room types.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { rcblHotelClickCheck(); };
    auto* typeHead = new QHBoxLayout;
    f->addLayout(typeHead);
    auto* typeCaption = new QLabel(tr("Room type"), filters);
    typeCaption->setObjectName(S("lblRoomType"));
    typeHead->addWidget(typeCaption);
    btnRoomTypeAll = AddCriteriaButton(filters, typeHead, "btnRoomTypeAll", tr("All"));
    btnRoomTypeNone = AddCriteriaButton(filters, typeHead, "btnRoomTypeNone", tr("None"));
    connect(btnRoomTypeAll, &QPushButton::clicked, this, [this] { btnRoomTypesAllClick(true); });
    connect(btnRoomTypeNone, &QPushButton::clicked, this, [this] { btnRoomTypesAllClick(false); });
    RoomTypeList = new TCheckListBox(filters);
    RoomTypeList->setObjectName(S("RoomTypeList"));
    f->addWidget(RoomTypeList);
    f->addStretch();

    // Display: the owner toggle (the base's spreadsheet-format choice stands there too).
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    CheckBoxOwnerReservation1->setTristate(true);
    connect(CheckBoxOwnerReservation1, &QCheckBox::stateChanged, this,
            [this] { ReportOwnerToggle::UpdateOwnerCaption(*CheckBoxOwnerReservation1); });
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

    // The three lists live as long as the window.
    FArrivals = NewList(false);
    FInhouse = NewList(true);
    FDepartures = NewList(false);
    FFinalList = std::make_unique<TClientDataSet>();
    FFinalList->FieldDefs().Add(S("Date"), TFieldType::ftString, 8);
    for (const char* name : {"ArrPax", "ArrRooms", "InhousePax", "InhouseRooms", "DepPax", "DepRooms", "WaitPax", "WaitRooms",
                             "TenPax", "TenRooms", "StayPax", "StayRooms"})
        FFinalList->FieldDefs().Add(S(name), TFieldType::ftInteger, 0);
    FFinalList->CreateDataSet();
    FFinalList->SetLogChanges(false);
    FOldWeekNo = 0;
}

TTotalRoomList::~TTotalRoomList() = default;

void TTotalRoomList::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    SetOwnerState(TReportOwnerReservation::rorIncluded);
    FillRoomTypes({});
}

void TTotalRoomList::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TTotalRoomList::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TTotalRoomList::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TTotalRoomList::FillRoomTypes(const QList<int>& AHotels)
{
    RoomTypeList->Clear();
    TRoomTypeFX& shared = *TRoomTypeFX::Shared();
    TDataSet& types = *shared.ActiveDataset();
    const QString order = types.IndexFieldNames();
    types.SetIndexFieldNames(S("SortNumber"));
    for (types.First(); !types.Eof(); types.Next()) {
        const int hotel = types.FieldByName(S("HotelNumber"))->AsInteger();
        // A type without hotel is one of every hotel.
        if (!AHotels.isEmpty() && hotel > 0 && !AHotels.contains(hotel))
            continue;
        RoomTypeList->AddItem(types.FieldByName(S("Type"))->AsString(), types.FieldByName(S("RoomTypeNumber"))->AsInteger());
    }
    types.SetIndexFieldNames(order);
    btnRoomTypesAllClick(true);
}

void TTotalRoomList::rcblHotelClickCheck()
{
    QList<int> hotels;
    for (int i = 0; i < rcblHotel->Count(); ++i)
        if (rcblHotel->Checked(i))
            hotels << rcblHotel->Objects(i);
    // No hotel checked lists no type rather than all of them.
    if (hotels.isEmpty())
        hotels << -1;
    FillRoomTypes(hotels);
}

void TTotalRoomList::btnRoomTypesAllClick(bool AAll)
{
    for (int i = 0; i < RoomTypeList->Count(); ++i)
        RoomTypeList->SetChecked(i, AAll);
}

TReportOwnerReservation TTotalRoomList::OwnerState() const
{
    return ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
}

void TTotalRoomList::SetOwnerState(TReportOwnerReservation AState)
{
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, AState);
}

void TTotalRoomList::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    SetOwnerState(TReportOwnerReservation::rorIncluded);
    btnRoomTypesAllClick(true);
}

void TTotalRoomList::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteString(AKey, KeyRoomType, RoomTypeCSV());
}

void TTotalRoomList::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                        AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
    if (!AFile.SectionExists(AKey))
        return;
    const QString saved = AFile.ReadString(AKey, KeyRoomType, QString());
    QList<int> numbers;
    for (const QString& n : saved.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers << n.trimmed().toInt();
    for (int i = 0; i < RoomTypeList->Count(); ++i)
        RoomTypeList->SetChecked(i, numbers.contains(RoomTypeList->Objects(i)));
}

QString TTotalRoomList::RoomTypeCSV() const
{
    QStringList numbers;
    for (int i = 0; i < RoomTypeList->Count(); ++i)
        if (RoomTypeList->Checked(i))
            numbers << QString::number(RoomTypeList->Objects(i));
    return numbers.join(QLatin1Char(','));
}

QString TTotalRoomList::RoomTypeText() const
{
    QStringList codes;
    for (int i = 0; i < RoomTypeList->Count(); ++i)
        if (RoomTypeList->Checked(i))
            codes << RoomTypeList->Items(i);
    if (codes.size() == 1)
        return tr("Room type: %1").arg(codes.first());
    return tr("Room type: %1").arg(codes.size() == RoomTypeList->Count() ? tr("All") : tr("Several"));
}

QString TTotalRoomList::TitleText() const
{
    if (WholeDay(FromDate()) != WholeDay(ToDate()))
        return tr("Totallist on : ") + DateToStr(FromDate()) + tr(" to ") + DateToStr(ToDate());
    return tr("Totallist on : ") + DateToStr(FromDate());
}

void TTotalRoomList::FillList(TMemQueryTable& AList, const QString& AProgressText)
{
    TVelkadoSplash* splash = Splash();
    if (splash)
        splash->SetCurrentItem(AProgressText);
    // The list keeps its columns and empties itself for the run.
    TListCriteria& c = AList.Criteria;
    TRoomListCriteria& r = AList.RoomCriteria;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.BookingType = TBookingType::btRooms;
    c.IncludeSingle = c.IncludeGroups = c.IncludeDayroom = c.IncludeConference = c.IncludeWalkin = true;
    c.IncludeInHouse = c.IncludeOutOfHouse = true;
    c.IncludeXCancelled = c.IncludeNoShow = false;
    QStringList hotels;
    for (int i = 0; i < rcblHotel->Count(); ++i)
        if (rcblHotel->Checked(i))
            hotels << QString::number(rcblHotel->Objects(i));
    c.HotelNumbers = hotels.join(QLatin1Char(','));
    c.IncludeNotes = false;
    r.CalcProductPrice = false;
    r.Optimized = true;
    if (!CheckBoxOwnerReservation1->isHidden())
        r.ReportOwnerReservation = OwnerState();
    c.RoomTypeCSV = RoomTypeCSV();
    const bool arrivals = &AList == FArrivals.get();
    c.QueryType = arrivals ? TQueryType::qtArrivalDate : &AList == FInhouse.get() ? TQueryType::qtInHouse : TQueryType::qtDepartureDate;
    c.IncludeMeetings = c.IncludeOther1 = c.IncludeOther2 = true;
    c.IncludeConfirmed = c.IncludeProvisional = c.IncludeGuaranteed = true;
    c.IncludeWaitinglist = c.IncludeTentativ = arrivals;
    if (splash)
        AList.Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
    AList.DoIt();
    AList.Progress = {};
}

void TTotalRoomList::AddToDay(const QString& ADate, const QString& APrefix, int APax, int ARooms)
{
    TClientDataSet& list = *FFinalList;
    TField* pax = list.FieldByName(APrefix + S("Pax"));
    TField* rooms = list.FieldByName(APrefix + S("Rooms"));
    if (list.Locate(S("Date"), Variant(ADate))) {
        list.Edit();
        pax->SetAsInteger(pax->AsInteger() + APax);
        rooms->SetAsInteger(rooms->AsInteger() + ARooms);
    } else {
        list.Append();
        list.FieldByName(S("Date"))->SetAsString(ADate);
        pax->SetAsInteger(APax);
        rooms->SetAsInteger(ARooms);
    }
    list.Post();
}

void TTotalRoomList::BuildFinalList()
{
    TClientDataSet& list = *FFinalList;
    list.SetIndexFieldNames(QString());
    list.EmptyDataSet();
    FillList(*FArrivals, tr("(1) Reading Arrival Data!"));
    FillList(*FInhouse, tr("(2) Reading Inhouse Data!"));
    FillList(*FDepartures, tr("(3) Reading Departure Data!"));
    if (TVelkadoSplash* splash = Splash())
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    if (!list.Active())
        list.Open();

    const auto field = [](TMemQueryTable& AList, const char* AName) { return AList.FieldByName(S(AName)); };
    TMemQueryTable& arrivals = *FArrivals;
    if (arrivals.Active()) {
        const THeadLines heads(arrivals, S("ArrivalDate"));
        for (arrivals.First(); !arrivals.Eof(); arrivals.Next()) {
            if (heads.CountedByHead())
                continue;
            const int status = field(arrivals, "BookingStatus")->AsString().toInt();
            const QString prefix = status == StatusWaitingList ? S("Wait") : status == StatusTentative ? S("Ten") : S("Arr");
            AddToDay(field(arrivals, "ArrivalDate")->AsString(), prefix, field(arrivals, "Pax")->AsInteger(),
                     field(arrivals, "NumberOfRooms")->AsInteger());
        }
    }
    TMemQueryTable& departures = *FDepartures;
    if (departures.Active()) {
        const THeadLines heads(departures, S("DepartureDate"));
        for (departures.First(); !departures.Eof(); departures.Next())
            if (!heads.CountedByHead())
                AddToDay(field(departures, "DepartureDate")->AsString(), S("Dep"), field(departures, "Pax")->AsInteger(),
                         field(departures, "NumberOfRooms")->AsInteger());
    }
    TMemQueryTable& inhouse = *FInhouse;
    if (inhouse.Active()) {
        const THeadLines heads(inhouse, S("DateStamp"));
        for (inhouse.First(); !inhouse.Eof(); inhouse.Next()) {
            if (heads.CountedByHead())
                continue;
            const QString day = field(inhouse, "DateStamp")->AsString();
            const int pax = field(inhouse, "Pax")->AsInteger();
            const int rooms = field(inhouse, "NumberOfRooms")->AsInteger();
            AddToDay(day, S("Inhouse"), pax, rooms);
            if (field(inhouse, "ArrivalDate")->AsString() < day)
                AddToDay(day, S("Stay"), pax, rooms);
        }
    }

    // Every day of the period has its line, also when nothing happens on it.
    const QDate first = QDateFromDateTime(FromDate()), last = QDateFromDateTime(ToDate());
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QString date = day.toString(Day8);
        if (list.Locate(S("Date"), Variant(date)))
            continue;
        list.Append();
        list.FieldByName(S("Date"))->SetAsString(date);
        list.Post();
    }
    list.SetIndexFieldNames(S("Date"));
    list.First();
}

TppReport* TTotalRoomList::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    const ReportFormParts::TUpdatesHeld held(this);
    if (!HotelNumberCSV().isEmpty())
        TickHotels(*rcblHotel, HotelNumberCSV());
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building total room report..."));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(true);
        splash->SetMaxPosition(ProgressMaximum);
        splash->show();
        splash->StepIt(1);
    }
    BuildFinalList();
    GetEmailInfo()->Subject = TitleText();
    BuildLayout();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    TReportBuilderComponent::SetExcelColSpacing(ExcelColumnSpacing);
    return FReport.get();
}
