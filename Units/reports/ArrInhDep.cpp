#include "Units/reports/ArrInhDep.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString KeyOwnerState = QStringLiteral("cbOwnerReservationState");
const QString KeyRoomType = QStringLiteral("RoomType");
constexpr int ProgressMaximum = 100;

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

}   // namespace

TArrInhDepfrm::TArrInhDepfrm(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Arrival - Arrival/Inhouse/Departure"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: hotels and room types.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    pnlRoomType = new QWidget(filters);
    pnlRoomType->setObjectName(S("pnlRoomType"));
    auto* typeBox = new QVBoxLayout(pnlRoomType);
    typeBox->setContentsMargins(0, 0, 0, 0);
    auto* typeHead = new QHBoxLayout;
    typeBox->addLayout(typeHead);
    auto* typeCaption = new QLabel(tr("Room type"), pnlRoomType);
    typeCaption->setObjectName(S("lblRoomType"));
    typeHead->addWidget(typeCaption);
    btnRoomTypeAll = AddCriteriaButton(pnlRoomType, typeHead, "btnRoomTypeAll", tr("All"));
    btnRoomTypeNone = AddCriteriaButton(pnlRoomType, typeHead, "btnRoomTypeNone", tr("None"));
    RoomTypeList = new TCheckListBox(pnlRoomType);
    RoomTypeList->setObjectName(S("RoomTypeList"));
    typeBox->addWidget(RoomTypeList);
    connect(btnRoomTypeAll, &QPushButton::clicked, this, [this] { ReportFormParts::CheckAll(*RoomTypeList, true); });
    connect(btnRoomTypeNone, &QPushButton::clicked, this, [this] { ReportFormParts::CheckAll(*RoomTypeList, false); });
    f->addWidget(pnlRoomType);
    f->addStretch();

    // Display: the owner toggle, the notes and the prices.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    CheckBoxOwnerReservation1->setTristate(true);
    connect(CheckBoxOwnerReservation1, &QCheckBox::stateChanged, this,
            [this] { ReportOwnerToggle::UpdateOwnerCaption(*CheckBoxOwnerReservation1); });
    cbReceptionNote = AddCriteriaCheckBox(display, d, "cbReceptionNote", tr("Show reservation notes"));
    cbArrangementNotes = AddCriteriaCheckBox(display, d, "cbArrangementNotes", tr("Show arrangement notes"));
    cbSalesNotes = AddCriteriaCheckBox(display, d, "cbSalesNotes", tr("Show sales notes"));
    cbPrices = AddCriteriaCheckBox(display, d, "cbPrices", tr("Show prices"));
    d->addStretch();

    // Sort by.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbtn_Sort_Alfa = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Alfa", tr("Last name"));
    rbSortByFirstName = AddCriteriaRadioButton(sort, o, "rbSortByFirstName", tr("First name"));
    rbtn_Sort_Date = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Date", tr("Date"));
    rbtn_Sort_Ref = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Ref", tr("Reference No."));
    rbtn_Sort_RoomNumber = AddCriteriaRadioButton(sort, o, "rbtn_Sort_RoomNumber", tr("Room Number"));
    rbtn_Sort_RoomNumber->setChecked(true);
    o->addStretch();

    // Period.
    QWidget* period = c->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    TickHandedHotelsIn(rcblHotel);
    auto* buttons = new QHBoxLayout;
    p->addRow(buttons);
    bbtnToday = AddCriteriaButton(period, buttons, "bbtnToday", tr("Today"));
    bbtnTomorrow = AddCriteriaButton(period, buttons, "bbtnTomorrow", tr("Tomorrow"));
    connect(bbtnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(bbtnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    c->Contents(TUsageType::utPeriod)->addStretch();

    // The three lists live as long as the window; the in-house one holds a line per day.
    for (int s = 0; s < SectionCount; ++s) {
        auto list = std::make_unique<TMemQueryTable>();
        list->Criteria.QueryType = TQueryType::qtNone;
        list->Criteria.BookingType = TBookingType::btRooms;
        list->Criteria.PagePerDay = s == secInhouse;
        FFields[s] = std::make_unique<TFieldLookup>(*list);
        FLists[s] = std::move(list);
    }
    BuildLayout();
}

TArrInhDepfrm::~TArrInhDepfrm() = default;

void TArrInhDepfrm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    cbPrices->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowPricesInArrivalsReports, RoomListReportParts::LoginHotel()));
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    SetOwnerState(TReportOwnerReservation::rorIncluded);
    ReportFormParts::FillRoomTypesBySortNumber(*RoomTypeList);
}

void TArrInhDepfrm::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TArrInhDepfrm::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFromDate->setText(DateToStr(AValue));
}

void TArrInhDepfrm::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblToDate->setText(DateToStr(AValue));
}

void TArrInhDepfrm::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        TickHotels(*rcblHotel, AValue);
}

TReportOwnerReservation TArrInhDepfrm::OwnerState() const
{
    return ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
}

void TArrInhDepfrm::SetOwnerState(TReportOwnerReservation AState)
{
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, AState);
}

void TArrInhDepfrm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    SetOwnerState(TReportOwnerReservation::rorIncluded);
    ReportFormParts::CheckAll(*RoomTypeList, true);
    cbPrices->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowPricesInArrivalsReports, RoomListReportParts::LoginHotel()));
}

void TArrInhDepfrm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteString(AKey, KeyRoomType, ReportFormParts::ObjectsCSV(*RoomTypeList, false));
}

void TArrInhDepfrm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                        AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
    ReportFormParts::CheckAllBut(*RoomTypeList, AFile.ReadString(AKey, KeyRoomType, QString()));
}

QString TArrInhDepfrm::RoomTypeCSV() const
{
    return ReportFormParts::ObjectsCSV(*RoomTypeList);
}

QString TArrInhDepfrm::RoomTypeText() const
{
    return ReportFormParts::RoomTypeCriteriaText(*RoomTypeList);
}

QString TArrInhDepfrm::OwnerText() const
{
    return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text();
}

QString TArrInhDepfrm::TitleText() const
{
    if (WholeDay(FromDate()) == WholeDay(ToDate()))
        return tr("Arr/Inh/Dep report on %1").arg(DateToStr(FromDate()));
    return tr("Arr/Inh/Dep report from %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TArrInhDepfrm::SortIndex() const
{
    if (rbtn_Sort_Alfa->isChecked() || rbSortByFirstName->isChecked())
        return S("FullName;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Date->isChecked())
        return S("ArrivalDate;ArrivalTime;ReferenceNumber");
    if (rbtn_Sort_Ref->isChecked())
        return S("ReferenceNumber;GuestNumber;RoomNumberSort");
    return S("RoomNumberSort;ReferenceNumber;GuestNumber");
}

void TArrInhDepfrm::FillList(TSection ASection, const QString& AProgressText)
{
    TVelkadoSplash* splash = Splash();
    if (splash)
        splash->SetCurrentItem(AProgressText);
    TMemQueryTable& list = *FLists[ASection];
    TListCriteria& c = list.Criteria;
    TRoomListCriteria& r = list.RoomCriteria;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.QueryType = ASection == secArrivals  ? TQueryType::qtArrivalDate
                  : ASection == secInhouse ? TQueryType::qtInHouse
                                           : TQueryType::qtDepartureDate;
    c.BookingType = TBookingType::btRooms;
    c.IncludeSingle = c.IncludeGroups = c.IncludeWalkin = c.IncludeConference = c.IncludeDayroom = c.IncludeMeetings =
        c.IncludeOther1 = c.IncludeOther2 = true;
    c.IncludeConfirmed = c.IncludeProvisional = c.IncludeGuaranteed = c.IncludeWaitinglist = c.IncludeTentativ =
        c.IncludeInHouse = c.IncludeOutOfHouse = true;
    c.IncludeXCancelled = c.IncludeNoShow = false;
    c.HotelNumbers = ReportFormParts::ObjectsCSV(*rcblHotel);
    // The notes are read whatever the toggles say; the toggles only show them.
    c.IncludeNotes = true;
    r.CalcProductPrice = false;
    // The report reads only the guests' facts of its lists (its own layout's columns, sums and sorts).
    r.GuestFactsOnly = true;
    if (!CheckBoxOwnerReservation1->isHidden())
        r.ReportOwnerReservation = OwnerState();
    c.RoomTypeCSV = RoomTypeCSV();
    r.ShowPrices = cbPrices->isChecked();
    c.SwitchFullName = rbSortByFirstName->isChecked();
    if (splash)
        list.Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
    list.DoIt();
    list.Progress = {};
    // The field that holds a row's day in the section: the sums count a stay once a day.
    const QString days[SectionCount] = {QStringLiteral("ArrivalDate"), QStringLiteral("DateStamp"), QStringLiteral("DepartureDate")};
    FHeads[ASection] = list.Active() ? std::make_unique<THeadLines>(list, days[ASection]) : nullptr;
    FHeadAnswer[ASection] = {};
}

bool TArrInhDepfrm::CountedByHead(TSection ASection) const
{
    THeadAnswer& answer = FHeadAnswer[ASection];
    const TBookmark row = FLists[ASection]->GetBookmark();
    if (!row.IsValid() || !(row == answer.Row))
        answer = {row, FHeads[ASection]->CountedByHead()};
    return answer.ByHead;
}

bool TArrInhDepfrm::CountsPersons(TSection ASection) const
{
    const TMemQueryTable& list = *FLists[ASection];
    return FHeads[ASection] && list.Active() && !list.IsEmpty();
}

int TArrInhDepfrm::PersonsOf(TSection ASection, const TField& AField) const
{
    return CountedByHead(ASection) ? 0 : AField.AsInteger();
}

int TArrInhDepfrm::PersonsOnce(TSection ASection, const QString& AField) const
{
    return CountsPersons(ASection) ? PersonsOf(ASection, *FLists[ASection]->FieldByName(AField)) : 0;
}

int TArrInhDepfrm::SumPersons(TSection ASection, const char* AField) const
{
    return CountsPersons(ASection) ? PersonsOf(ASection, *FFields[ASection]->Get(AField)) : 0;
}

TppReport* TArrInhDepfrm::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    const ReportFormParts::TUpdatesHeld held(this);
    if (!HotelNumberCSV().isEmpty())
        TickHotels(*rcblHotel, HotelNumberCSV());
    TVelkadoSplash* splash = Splash();
    if (splash) {
        splash->SetCaption(tr("Building Arr/Inh/Dep report..."));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(true);
        splash->SetMaxPosition(ProgressMaximum);
        splash->show();
        splash->StepIt(1);
    }
    FillList(secArrivals, tr("(1) Reading Arrival Data!"));
    FillList(secInhouse, tr("(2) Reading Inhouse Data!"));
    FillList(secDepartures, tr("(3) Reading Departure Data!"));
    if (splash)
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    const QString index = SortIndex();
    bool any = false;
    for (auto& list : FLists) {
        if (!list->Active())
            continue;
        list->SetIndexFieldNames(index);
        list->First();
        any = any || !list->Eof();
    }
    if (!any) {
        if (splash)
            splash->close();
        TDialog::MessageDLGCenter(this, tr("Sorry, no items meet the search criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    ApplyLayoutOptions();
    GetEmailInfo()->Subject = TitleText();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return FReport.get();
}
