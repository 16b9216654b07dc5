#include "Units/reports/economy/OwnerHouseForm1_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"
#include "Units/shell/HolidayCalendar.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

const char* const CodeProperty = "StatusCode";
constexpr int ProgressMaximum = 100;
constexpr int NameSize = 120;
constexpr int RoomNameSize = 50;
constexpr int DaySize = 8;
constexpr int CountrySize = 4;
constexpr double Hundred = 100.0;
const QString Day8Format = QStringLiteral("yyyyMMdd");
// The ware-group kinds whose postings are turnover of rooms and of halls.
const QString RoomTurnover = QString::number(int(TWareGroupType::wgtRooms));
const QString HallTurnover = QString::number(int(TWareGroupType::wgtHalls));
// The kind list's first element, which matches nothing, so that the list is never empty.
const QString NoKind = QStringLiteral("-1");

// Half to the even neighbour (the default rounding mode).
double HalfToEven(double AValue) { return std::nearbyint(AValue); }
double FourDecimals(double AValue) { return std::round(AValue * 10000.0) / 10000.0; }

QDate DayOf8(const QString& AText) { return QDate::fromString(AText.trimmed(), Day8Format); }
QString Day8(const QDate& ADay) { return ADay.toString(Day8Format); }

// Fields of the tables.
const QString FReferenceNumber = S("ReferenceNumber"), FRoomLineNumber = S("RoomLineNumber"), FRoomNumberKey = S("RoomNumberKey"),
              FGuestNumber = S("GuestNumber"), FOvernatninger = S("Overnatninger"), FArrivalDate = S("ArrivalDate"),
              FDepartureDate = S("DepartureDate"), FResArrival = S("ReservationArrivalDate"), FResDeparture = S("ReservationDepartureDate"),
              FELPrice = S("ELPrice"), FNetto = S("Netto"), FOwnerPortion = S("OwnerPortion"), FPercent = S("Percent"),
              FInvoice = S("INVOICEBILLNUMBER"), FRoomNumber = S("RoomNumber");
const QString FixedKey = FReferenceNumber + u';' + FRoomLineNumber + u';' + FRoomNumberKey;
const QString SplitKey = FReferenceNumber + u';' + FGuestNumber + u';' + FRoomNumberKey;
// The owner's name and address, in both letter tables.
const QStringList OwnerFields{S("Firstname"), S("lastName"), S("Address1"), S("Address2"), S("Address3"), S("ZipCodeOverWrite"),
                              S("CityOverWrite")};
// The total-per-room table's amounts, in field order.
const QStringList TotalAmounts{S("ReservationPrice"), S("ElectricityPrice"), S("CleaningPrice"), S("AdditionalPrice"), S("TotalPrice"),
                               S("ResTurnover"), S("OwnerPercent"), S("NettoPrice")};

QString Text(TDataSet& ARows, const QString& AField) { return ARows.FieldByName(AField)->AsString(); }
int Int(TDataSet& ARows, const QString& AField) { return ARows.FieldByName(AField)->AsInteger(); }
double Float(TDataSet& ARows, const QString& AField) { return ARows.FieldByName(AField)->AsFloat(); }

}   // namespace

void TOwnerHouse1::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();

    // Filter: one hotel and the rooms.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int AIndex) { rcblHotelClickCheck(AIndex); };
    auto* roomCaption = new QLabel(tr("Room numbers (1,2,6-8)"), filters);
    roomCaption->setObjectName(QStringLiteral("lblRoomNo"));
    f->addWidget(roomCaption);
    auto* rooms = new QHBoxLayout;
    f->addLayout(rooms);
    edRoomNo = new QLineEdit(filters);
    edRoomNo->setObjectName(QStringLiteral("edRoomNo"));
    // Digits, "," and "-": the caption's own example has commas.
    AcceptNumberList(edRoomNo);
    connect(edRoomNo, &QLineEdit::returnPressed, this, [this] { Preview(); });
    rooms->addWidget(edRoomNo);
    btnRoomsAll = AddCriteriaButton(filters, rooms, "btnRoomsAll", tr("A"));
    btnRoomsNone = AddCriteriaButton(filters, rooms, "btnRoomsNone", tr("N"));
    connect(btnRoomsAll, &QPushButton::clicked, this, [this] { btnRoomsAllClick(); });
    connect(btnRoomsNone, &QPushButton::clicked, this, [this] { btnRoomsNoneClick(); });
    f->addStretch();

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    CheckBoxReservationPeriodTrans = AddCriteriaCheckBox(display, d, "CheckBoxReservationPeriodTrans", tr("Calc by transactions"));
    cbIncOwnerTotalResTurnover = AddCriteriaCheckBox(display, d, "cbIncOwnerTotalResTurnover", tr("Include res. turnover"));
    cbAfterDiscount = AddCriteriaCheckBox(display, d, "cbAfterDiscount", tr("Calc owner part after discount"));
    cbShowOnlyTotals = AddCriteriaCheckBox(display, d, "cbShowOnlyTotals", tr("Only totals"));
    cbExcludeVAT = AddCriteriaCheckBox(display, d, "cbExcludeVAT", tr("Amount excl VAT"));
    cbIncludeMoved = AddCriteriaCheckBox(display, d, "cbIncludeMoved", tr("Include moved"));
    cbIncludeMoved->setToolTip(tr("Include moved transactions"));
    d->addStretch();

    // Sort by: the method.
    QWidget* sortBy = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    auto* methods = new QButtonGroup(this);
    const struct {
        QRadioButton** Target;
        const char* Name;
        const char* Caption;
    } toggles[] = {{&rbFixedRate, "rbFixedRate", "Fixed rate"},       {&rbSplitPackage, "rbSplitPackage", "% Split minus package"},
                   {&rbPercentage, "rbPercentage", "% Split"},        {&rbMixed, "rbMixed", "Mixed"},
                   {&rbTotal, "rbTotal", "Total room - Fixed"},       {&rbTotalSplit, "rbTotalSplit", "Total room - %split"}};
    for (const auto& t : toggles) {
        *t.Target = AddCriteriaRadioButton(sortBy, s, t.Name, tr(t.Caption));
        methods->addButton(*t.Target);
        connect(*t.Target, &QRadioButton::clicked, this, [this] { rbTotalClick(); });
    }
    rbTotal->setToolTip(tr("Only possible for TimeShare owner calculation"));
    rbFixedRate->setChecked(true);
    cbIncludeRoomTurnover = AddCriteriaCheckBox(sortBy, s, "cbIncludeRoomTurnover", tr("Include room turnover"));
    cbIncludeHallTurnover = AddCriteriaCheckBox(sortBy, s, "cbIncludeHallTurnover", tr("Include hall turnover"));
    for (QCheckBox* turnover : {cbIncludeRoomTurnover, cbIncludeHallTurnover}) {
        turnover->setChecked(true);
        connect(turnover, &QCheckBox::clicked, this, [this] { rbTotalClick(); });
    }
    s->addStretch();

    // Status.
    QWidget* status = c->StatusPanel()->widget();
    QVBoxLayout* st = c->Contents(TUsageType::utStatus);
    const TStatusButtons statusButtons = AddStatusTogglesWithButtons(
        status, st, CodeProperty,
        {&cbTentativ, &cbProvisional, &cbConfirmed, &cbGuaranteed, &cbInHouse, &cbOutOfHouse, &cbXCancelled, &cbNoShow, &cbWaitingList});
    bbtnSelectAllStatus = statusButtons.All;
    bbtnDefaultStatus = statusButtons.Default;
    bbtnDeselectAllStatus = statusButtons.None;
    connect(bbtnSelectAllStatus, &QPushButton::clicked, this, [this] { bbtnSelectAllStatusClick(true); });
    connect(bbtnDefaultStatus, &QPushButton::clicked, this, [this] { bbtnDefaultStatusClick(); });
    connect(bbtnDeselectAllStatus, &QPushButton::clicked, this, [this] { bbtnSelectAllStatusClick(false); });
    st->addStretch();

    // Period.
    AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    c->Contents(TUsageType::utPeriod)->addStretch();
    ConnectMenuButtons({TUsageType::utAll, TUsageType::utFilters, TUsageType::utStatus, TUsageType::utDisplay, TUsageType::utSortBy,
                        TUsageType::utPeriod});
}

void TOwnerHouse1::ReadHotelSettings()
{
    fIncludeSundayOnReport = THotelSetupTX::SettingBool(TSetting::hsReportHouseOwnerIncludeSunday);
    fIncludeHelligDayAsWeekend = THotelSetupTX::SettingBool(TSetting::hsReportHouseOwnerIncludeHelligDayAsWeekend);
    HouseownerByProduct = THotelSetupTX::SettingBool(TSetting::hsHouseownerByProduct);
    TimeShareProductNumber = THotelSetupTX::SettingInt(TSetting::hsTimeShareProduct);
    Everyday = THotelSetupTX::SettingInt(TSetting::hsFree1Day);
    Weekend = THotelSetupTX::SettingInt(TSetting::hsFree3Days);
    DayString = THotelSetupTX::Setting(TSetting::hsDaysInWeekend);
    FElectricityWareNumber = THotelSetupTX::SettingInt(TSetting::hsElectricityWareName);
    FElectricityRate = float(THotelSetupTX::SettingFloat(TSetting::hsElectricityAccountRate));
}

void TOwnerHouse1::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    fElPrice = DefaultElectricityPrice;
    OwnerHouseQrySplit = std::make_unique<TTransactionFX>();
    OwnerHouseQry1 = std::make_unique<TTransactionFX>();
    ReadHotelSettings();
    // The previous calendar month.
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    SetFromDate(DateTimeFromQDate(first));
    SetToDate(DateTimeFromQDate(first.addMonths(1).addDays(-1)));
    for (QCheckBox* toggle : StatusToggles())
        toggle->setChecked(toggle != cbXCancelled && toggle != cbNoShow);
    if (TWareFX* provision = TWareFX::SharedProvision(); provision && provision->Active()) {
        TDataSet& wares = *provision->ActiveDataset();
        for (wares.First(); !wares.Eof(); wares.Next())
            if (Int(wares, S("SortNumber")) == DiscountWareSortNumber) {
                FDiscountWareNumber = Int(wares, S("WareNumber"));
                break;
            }
    }
    rbTotal->setEnabled(HouseownerByProduct && THotelSetupTX::SettingBool(TSetting::hsTimeShare));
    rbTotalSplit->setEnabled(!rbTotal->isEnabled());
    rbTotalClick();
}

void TOwnerHouse1::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    CheckBoxReservationPeriodTrans->setChecked(false);
    bbtnDefaultStatusClick();
    edRoomNo->clear();
    rbFixedRate->setChecked(true);
    cbIncOwnerTotalResTurnover->setChecked(false);
    cbIncOwnerTotalResTurnover->setEnabled(false);
    cbIncludeRoomTurnover->setChecked(true);
    cbIncludeHallTurnover->setChecked(true);
    for (QCheckBox* toggle : {cbExcludeVAT, cbIncludeMoved}) {
        toggle->setChecked(false);
        toggle->setEnabled(false);
    }
}

std::array<QCheckBox*, 9> TOwnerHouse1::StatusToggles() const
{
    return {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow};
}

void TOwnerHouse1::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    // Months are compared with their years, so that a December run in January is a past month.
    const QDate from = QDateFromDateTime(AValue);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const int month = from.year() * 12 + from.month(), current = today.year() * 12 + today.month();
    const bool booking = month >= current, stayed = month <= current;
    for (QCheckBox* toggle : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ})
        toggle->setChecked(booking);
    cbInHouse->setChecked(stayed);
    cbOutOfHouse->setChecked(stayed);
    cbXCancelled->setChecked(false);
    cbNoShow->setChecked(false);
}

void TOwnerHouse1::SetToDate(TDateTime AValue) { TStandardReportModulForm_W10::SetToDate(AValue); }

void TOwnerHouse1::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        TickHotels(*rcblHotel, AValue);
}

TOwnerHouse1::TOwnerMethod TOwnerHouse1::Method() const
{
    if (rbSplitPackage->isChecked())
        return TOwnerMethod::omSplitPackage;
    if (rbPercentage->isChecked())
        return TOwnerMethod::omPercentage;
    if (rbMixed->isChecked())
        return TOwnerMethod::omMixed;
    if (rbTotal->isChecked())
        return TOwnerMethod::omTotal;
    if (rbTotalSplit->isChecked())
        return TOwnerMethod::omTotalSplit;
    return TOwnerMethod::omFixedRate;
}

QString TOwnerHouse1::StatusCSV() const { return CheckedStatusCSV(StatusToggles()); }

int TOwnerHouse1::SingleHotelNumber() const { return SingleCheckedHotel(*rcblHotel, NoSingleHotel); }

QString TOwnerHouse1::HotelCustomerCSV() const
{
    QStringList hotels;
    for (int i = 0; i < rcblHotel->Count(); ++i)
        if (rcblHotel->Checked(i))
            hotels << QString::number(rcblHotel->Objects(i));
    return TCustomerFX::GetCustomerNumbersFromHotelNumbers(hotels.join(u','));
}

THolidayCalendar* TOwnerHouse1::MonthCalendar() const
{
    return qobject_cast<THolidayCalendar*>(property("FMonthCalendar").value<QObject*>());
}

// --- handlers

void TOwnerHouse1::rbTotalClick()
{
    const bool total = rbTotal->isEnabled() && rbTotal->isChecked();
    cbIncOwnerTotalResTurnover->setEnabled(total);
    if (!total)
        cbIncOwnerTotalResTurnover->setChecked(false);
    const bool split = rbSplitPackage->isChecked() || rbPercentage->isChecked() || rbMixed->isChecked();
    cbExcludeVAT->setEnabled(split);
    cbIncludeMoved->setEnabled(split);
}

void TOwnerHouse1::rcblHotelClickCheck(int AIndex)
{
    for (int i = 0; i < rcblHotel->Count(); ++i)
        rcblHotel->SetChecked(i, i == AIndex);
}

void TOwnerHouse1::btnHotelsAllClick(bool AAll) { TickAllOrLoginHotel(*rcblHotel, AAll); }

void TOwnerHouse1::btnRoomsAllClick()
{
    if (FAllRoomsString.isEmpty()) {
        TRoomFX rooms;
        rooms.SelectOwnerSettlement(false, QString(), QString());
        rooms.Open();
        QStringList numbers;
        TDataSet& rows = *rooms.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next())
            numbers << QString::number(Int(rows, S("Number")));
        rooms.Close();
        FAllRoomsString = numbers.join(u',');
    }
    edRoomNo->setText(FAllRoomsString);
}

void TOwnerHouse1::btnRoomsNoneClick() { edRoomNo->clear(); }

void TOwnerHouse1::bbtnSelectAllStatusClick(bool AAll)
{
    for (QCheckBox* toggle : StatusToggles())
        toggle->setChecked(AAll);
}

void TOwnerHouse1::bbtnDefaultStatusClick() { SetFromDate(GetFromDate()); }

// --- the run

void TOwnerHouse1::StepProgress()
{
    if (TVelkadoSplash* splash = Splash())
        splash->StepIt(1);
}

bool TOwnerHouse1::ShowNoData(TClientDataSet* ATable)
{
    if (ATable && ATable->RecordCount() > 0)
        return false;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    return true;
}

TppReport* TOwnerHouse1::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building Owner house report..."));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetCenterOver(this);
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    bool rows = false;
    GetEmailInfo()->Subject = tr("Provision report");
    switch (Method()) {
    case TOwnerMethod::omFixedRate:
        CreateFixedTable();
        FillFixedTable();
        rows = !ShowNoData(kbmMemTableFixed.get());
        break;
    case TOwnerMethod::omSplitPackage:
    case TOwnerMethod::omPercentage:
        CreateSplitTable();
        FillSplitTable();
        rows = !ShowNoData(kbmMemTableSplit.get());
        break;
    case TOwnerMethod::omMixed:
        CreateFixedTable();
        FillFixedTable();
        CreateSplitTable();
        FillSplitTable();
        rows = kbmMemTableFixed->RecordCount() > 0 || !ShowNoData(kbmMemTableSplit.get());
        break;
    case TOwnerMethod::omTotal:
    case TOwnerMethod::omTotalSplit:
        CreateTotalOwnerTable();
        SelectTotalOwnerReservations();
        FillTotalOwnerTable();
        rows = !ShowNoData(TotalOwnerCL.get());
        if (rows)
            GetEmailInfo()->Subject = OwnerTotalTitle();
        break;
    }
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return rows ? ChooseLayout() : result;
}

void TOwnerHouse1::CreateFixedTable()
{
    if (kbmMemTableFixed) {
        kbmMemTableFixed->SetIndexFieldNames(QString());
        kbmMemTableFixed->EmptyDataSet();
        return;
    }
    kbmMemTableFixed = std::make_unique<TClientDataSet>();
    TFieldDefs& d = kbmMemTableFixed->FieldDefs();
    for (const QString& name : OwnerFields)
        d.Add(name, TFieldType::ftString, NameSize);
    for (const char* name : {"CUSTOMERNUMBER", "RoomTypeNumber", "PAXadult", "PAXChild1", "PAXChild2"})
        d.Add(S(name), TFieldType::ftInteger);
    d.Add(FResArrival, TFieldType::ftString, DaySize);
    d.Add(FResDeparture, TFieldType::ftString, DaySize);
    d.Add(S("Country"), TFieldType::ftString, CountrySize);
    d.Add(S("number"), TFieldType::ftInteger);
    d.Add(S("RoomName"), TFieldType::ftString, RoomNameSize);
    for (const QString& name : {FRoomNumberKey, FReferenceNumber, FRoomLineNumber, FOvernatninger})
        d.Add(name, TFieldType::ftInteger);
    d.Add(FArrivalDate, TFieldType::ftString, DaySize);
    d.Add(FDepartureDate, TFieldType::ftString, DaySize);
    d.Add(FELPrice, TFieldType::ftCurrency);
    kbmMemTableFixed->CreateDataSet();
}

void TOwnerHouse1::CreateSplitTable()
{
    if (kbmMemTableSplit) {
        kbmMemTableSplit->SetIndexFieldNames(QString());
        kbmMemTableSplit->EmptyDataSet();
        return;
    }
    kbmMemTableSplit = std::make_unique<TClientDataSet>();
    TFieldDefs& d = kbmMemTableSplit->FieldDefs();
    for (const QString& name : {FReferenceNumber, FGuestNumber, S("CUSTOMERNUMBER")})
        d.Add(name, TFieldType::ftInteger);
    d.Add(S("RoomLineMonthNumber"), TFieldType::ftString, RoomNameSize);
    d.Add(S("RoomLineYearNumber"), TFieldType::ftInteger);
    for (const QString& name : {S("ProductPrice"), FPercent, FNetto, FOwnerPortion})
        d.Add(name, TFieldType::ftFloat);
    d.Add(S("Number"), TFieldType::ftInteger);
    d.Add(S("RoomName"), TFieldType::ftString, RoomNameSize);
    d.Add(FRoomNumberKey, TFieldType::ftInteger);
    for (const QString& name : OwnerFields)
        d.Add(name, TFieldType::ftString, NameSize);
    d.Add(S("Country"), TFieldType::ftString, NameSize);
    d.Add(FInvoice, TFieldType::ftInteger);
    d.Add(S("Debit"), TFieldType::ftBoolean);
    d.Add(S("Payment"), TFieldType::ftInteger);
    for (const char* name : {"ArrivalDate", "DepartureDate", "OriginalDate", "Status", "FolioNumber"})
        d.Add(S(name), TFieldType::ftString, NameSize);
    d.Add(FELPrice, TFieldType::ftCurrency);
    kbmMemTableSplit->CreateDataSet();
}

void TOwnerHouse1::CreateTotalOwnerTable()
{
    if (TotalOwnerCL) {
        TotalOwnerCL->SetIndexFieldNames(QString());
        TotalOwnerCL->EmptyDataSet();
        return;
    }
    TotalOwnerCL = std::make_unique<TClientDataSet>();
    TFieldDefs& d = TotalOwnerCL->FieldDefs();
    d.Add(FRoomNumber, TFieldType::ftInteger);
    for (const QString& name : TotalAmounts)
        d.Add(name, TFieldType::ftFloat);
    TotalOwnerCL->CreateDataSet();
}

void TOwnerHouse1::FillFixedTable()
{
    if (FElectricityWareNumber > 0) {
        TWareFX ware;
        ware.Properties->SetWareNumber(FElectricityWareNumber);
        ware.Open();
        if (!ware.IsEmpty())
            fElPrice = int(std::trunc(double(ware.Properties->Price())));
        ware.Close();
    }
    TTransactionFX& q = *OwnerHouseQry1;
    q.Close();
    q.SelectForOwnerReport(CheckBoxReservationPeriodTrans->isChecked(), rbMixed->isChecked(), GetFromDate(), GetToDate(), StatusCSV(),
                           edRoomNo->text(), HotelCustomerCSV());
    q.Open();
    TDataSet& rows = *q.ActiveDataset();
    TClientDataSet& t = *kbmMemTableFixed;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QList<Variant> key{Variant(Int(rows, S("ReferenceNumber"))), Variant(Int(rows, S("LineNumber"))),
                                 Variant(Int(rows, S("RoomNumberKey")))};
        if (t.Locate(FixedKey, key)) {
            // The same room line again: the stay's widest dates, and the period's.
            t.Edit();
            const QString arrival = Text(rows, FResArrival).trimmed(), departure = Text(rows, FResDeparture).trimmed();
            if (arrival < Text(t, FResArrival) || departure > Text(t, FResDeparture)) {
                t.FieldByName(FResArrival)->SetAsString(std::min(arrival, Text(t, FResArrival)));
                t.FieldByName(FResDeparture)->SetAsString(std::max(departure, Text(t, FResDeparture)));
                t.FieldByName(FOvernatninger)->SetAsInteger(Int(rows, S("Overnatninger")));
                t.FieldByName(FELPrice)->SetAsCurrency(Currency(Int(rows, S("Overnatninger")) * fElPrice));
            }
            t.FieldByName(FArrivalDate)->SetAsString(std::min(Text(rows, FArrivalDate).trimmed(), Text(t, FArrivalDate)));
            t.FieldByName(FDepartureDate)->SetAsString(std::max(Text(rows, FDepartureDate).trimmed(), Text(t, FDepartureDate)));
        } else {
            t.Append();
            for (const QString& name : OwnerFields)
                t.FieldByName(name)->SetAsString(Text(rows, name));
            t.FieldByName(S("CUSTOMERNUMBER"))->SetAsInteger(Int(rows, S("CustomerNumber")));
            for (const char* name : {"RoomTypeNumber", "PAXadult", "PAXChild1", "PAXChild2"})
                t.FieldByName(S(name))->SetAsInteger(Int(rows, S(name)));
            for (const QString& name : {FResArrival, FResDeparture, S("Country"), S("RoomName"), FArrivalDate, FDepartureDate})
                t.FieldByName(name)->SetAsString(Text(rows, name).trimmed());
            t.FieldByName(S("number"))->SetAsInteger(Int(rows, S("Number")));
            t.FieldByName(FRoomNumberKey)->SetAsInteger(Int(rows, S("RoomNumberKey")));
            t.FieldByName(FReferenceNumber)->SetAsInteger(Int(rows, S("ReferenceNumber")));
            t.FieldByName(FRoomLineNumber)->SetAsInteger(Int(rows, S("LineNumber")));
            int nights = Int(rows, S("Overnatninger"));
            // A stay that goes on after the last day counted also counts that day's night.
            const QDate next = DayOf8(Text(rows, FDepartureDate)).addDays(1);
            if (next.isValid() && Day8(next) < Text(rows, FResDeparture).trimmed()) {
                ++nights;
                t.FieldByName(FDepartureDate)->SetAsString(Day8(next));
            }
            t.FieldByName(FOvernatninger)->SetAsInteger(nights);
            t.FieldByName(FELPrice)->SetAsCurrency(Currency(nights * fElPrice));
        }
        t.Post();
        StepProgress();
    }
    q.Close();
    t.First();
    if (TVelkadoSplash* splash = Splash())
        splash->SetCurrentPosition(ProgressMaximum);
}

bool TOwnerHouse1::CountsAsWeekend(const QDate& ADay) const
{
    const int weekday = ADay.dayOfWeek();
    bool candidate = DayString.contains(QChar(u'0' + weekday));
    if (!candidate && fIncludeHelligDayAsWeekend)
        if (THolidayCalendar* calendar = MonthCalendar(); calendar && calendar->StdDato()) {
            const QString name = calendar->GetHelligDagName(DateTimeFromQDate(ADay));
            // A plain Sunday's label is no holiday unless Sundays count.
            const bool sunday = name == calendar->GetSundayStr() || name == QLatin1String("Sunday");
            candidate = !name.isEmpty() && (fIncludeSundayOnReport || !sunday);
        }
    if (!candidate)
        return false;
    return weekday != Qt::Sunday || fIncludeSundayOnReport;
}

TOwnerHouse1::TFixedSettlement TOwnerHouse1::SettleFixedRow(const TFixedRow& ARow) const
{
    TFixedSettlement s;
    for (QDate day = ARow.ArrivalDate; day.isValid() && day <= ARow.DepartureDate; day = day.addDays(1))
        (CountsAsWeekend(day) ? s.WeekendDays : s.Weekdays) += 1;
    s.Nights = s.Weekdays + s.WeekendDays;
    s.Electricity = Currency(s.Nights * fElPrice);
    if (HouseownerByProduct) {
        // The row's last day is its last night: the priced part ends the day after it.
        Currency price;
        TProductCoreFX::CalculatePricesPeriod(DateTimeFromQDate(ARow.ReservationArrival), DateTimeFromQDate(ARow.ReservationDeparture),
                                              ARow.Adults, ARow.Children1, ARow.Children2, TimeShareProductNumber, ARow.RoomType,
                                              DateTimeFromQDate(ARow.ArrivalDate), DateTimeFromQDate(ARow.DepartureDate.addDays(1)), false,
                                              -1, -1, -1, price, true);
        s.OwnerAmount = price;
    } else {
        s.OwnerAmount = Currency(s.Weekdays * Everyday + s.WeekendDays * Weekend);
    }
    s.Total = s.Electricity + s.OwnerAmount;
    return s;
}

TOwnerHouse1::TFixedSettlement TOwnerHouse1::SettleCurrentFixedRow() const
{
    TClientDataSet& t = *kbmMemTableFixed;
    TFixedRow row;
    row.ArrivalDate = DayOf8(Text(t, FArrivalDate));
    row.DepartureDate = DayOf8(Text(t, FDepartureDate));
    row.ReservationArrival = DayOf8(Text(t, FResArrival));
    row.ReservationDeparture = DayOf8(Text(t, FResDeparture));
    row.Adults = Int(t, S("PAXadult"));
    row.Children1 = Int(t, S("PAXChild1"));
    row.Children2 = Int(t, S("PAXChild2"));
    row.RoomType = Int(t, S("RoomTypeNumber"));
    return SettleFixedRow(row);
}

Currency TOwnerHouse1::GetWareAmount(int AReferenceNumber, int AGuestNumber, int ARoomNumber, TDateTime AFrom, TDateTime ATo,
                                     int AWareNumber)
{
    if (!FWareAmounts)
        FWareAmounts = std::make_unique<TTransactionFX>();
    const bool oneHotel = TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS
                          && THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled);
    int hotel = -1;
    if (oneHotel && SingleHotelNumber() != NoSingleHotel)
        TCustomerFX::GetCustomerNumberFromHotelNumber(SingleHotelNumber(), hotel);
    int pieces = 0;
    const Currency amount = FWareAmounts->GetAmountByReferenceWareNumber(AReferenceNumber, AWareNumber, AGuestNumber, pieces, AFrom, ATo,
                                                                          ARoomNumber, true, hotel);
    return Currency(FourDecimals(double(amount)));
}

Currency TOwnerHouse1::GetElectricityAmount(int AReferenceNumber, int AGuestNumber, int ARoomNumber)
{
    if (FElectricityRate <= 0)
        return Currency();
    const double amount = double(GetWareAmount(AReferenceNumber, AGuestNumber, ARoomNumber, GetFromDate(), GetToDate(),
                                               FElectricityWareNumber));
    return Currency(FourDecimals(amount * FElectricityRate / Hundred));
}

TOwnerHouse1::TSplitPart TOwnerHouse1::FirstPosting(double AAmount, double ADiscount, double AReduction, double APercent)
{
    TSplitPart part;
    part.Netto = AAmount - std::abs(ADiscount) - AReduction;
    part.OwnerPortion = FourDecimals(HalfToEven(APercent) / Hundred * HalfToEven(part.Netto));
    return part;
}

TOwnerHouse1::TSplitPart TOwnerHouse1::FurtherPosting(double ANetto, double AAmount, double APercent)
{
    TSplitPart part;
    part.Netto = ANetto + AAmount;
    part.OwnerPortion = FourDecimals(HalfToEven(APercent / Hundred * part.Netto));
    return part;
}

double TOwnerHouse1::AfterOwnerDiscount(double AOwnerPortion, double ARate)
{
    return ARate > 0 ? FourDecimals(AOwnerPortion * (1 - ARate / Hundred)) : AOwnerPortion;
}

void TOwnerHouse1::FillSplitTable()
{
    QString kinds = NoKind;
    if (cbIncludeRoomTurnover->isChecked())
        kinds += u',' + RoomTurnover;
    if (cbIncludeHallTurnover->isChecked())
        kinds += u',' + HallTurnover;
    const bool includeMoved = cbIncludeMoved->isEnabled() && cbIncludeMoved->isChecked();
    const bool excludeVAT = cbExcludeVAT->isChecked();
    const TOwnerMethod method = Method();
    TTransactionFX& q = *OwnerHouseQrySplit;
    q.Close();
    if (method == TOwnerMethod::omPercentage)
        q.SelectForOwnerSplitPercentageReport(edRoomNo->text(), StatusCSV(), HotelCustomerCSV(), kinds, includeMoved);
    else
        q.SelectForOwnerSplitMixReport(method == TOwnerMethod::omMixed, edRoomNo->text(), StatusCSV(), HotelCustomerCSV(), kinds,
                                       includeMoved);
    const QDate from = QDateFromDateTime(GetFromDate()), to = QDateFromDateTime(GetToDate());
    q.ParamByName(S("PerFromDate")).SetAsString(Day8(from));
    q.ParamByName(S("PerToDate")).SetAsString(Day8(to));
    q.Open();
    const int reductionWare = THotelSetupTX::SettingInt(TSetting::hsReductionWareName);
    const double reductionRate = THotelSetupTX::SettingFloat(TSetting::hsReductionAccountRate);
    const double loginSplit = THotelSetupTX::SettingFloat(TSetting::hsLoginSplit);
    TDataSet& rows = *q.ActiveDataset();
    TClientDataSet& t = *kbmMemTableSplit;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int reference = Int(rows, S("ReferenceNumber")), guest = Int(rows, S("GuestNumber")), room = Int(rows, S("Number"));
        const double discountRate = double(TReservationFX::GetOwnerDiscountRate(reference, guest));
        const double amount = Float(rows, excludeVAT ? S("SumWithoutVAT") : S("ProductPrice"));
        const int invoice = Int(rows, S("InvoiceBillNumber"));
        if (t.Locate(SplitKey, QList<Variant>{Variant(reference), Variant(guest), Variant(Int(rows, S("RoomNumberKey")))})) {
            t.Edit();
            const TSplitPart part = FurtherPosting(Float(t, FNetto), amount, Float(t, FPercent));
            t.FieldByName(FNetto)->SetAsFloat(part.Netto);
            t.FieldByName(FOwnerPortion)->SetAsFloat(part.OwnerPortion);
            if (invoice > 0)
                t.FieldByName(FInvoice)->SetAsInteger(invoice);
        } else {
            t.Append();
            double discount = 0, reduction = 0;
            if (cbAfterDiscount->isChecked())
                discount = std::abs(double(GetWareAmount(reference, guest, room, GetFromDate(), GetToDate(), FDiscountWareNumber)));
            // Only the percentage select carries the stay's arrival.
            if (method == TOwnerMethod::omPercentage && reductionWare > 0) {
                const QDate arrival = DayOf8(Text(rows, S("ArrDate")));
                if (arrival.isValid() && arrival >= from && arrival <= to)
                    reduction = std::trunc(double(TWareFX::GetPriceFromPattern(reductionWare, DateTimeFromQDate(arrival))) * reductionRate / Hundred);
            }
            const double percent = method == TOwnerMethod::omSplitPackage ? loginSplit : HalfToEven(Float(rows, S("OwnerSettlementPercent")));
            const TSplitPart part = FirstPosting(amount, discount, reduction, percent);
            t.FieldByName(S("ProductPrice"))->SetAsFloat(amount);
            t.FieldByName(FNetto)->SetAsFloat(part.Netto);
            t.FieldByName(FPercent)->SetAsFloat(percent);
            t.FieldByName(FOwnerPortion)->SetAsFloat(part.OwnerPortion);
            t.FieldByName(FReferenceNumber)->SetAsInteger(reference);
            t.FieldByName(FGuestNumber)->SetAsInteger(guest);
            t.FieldByName(S("CUSTOMERNUMBER"))->SetAsInteger(Int(rows, S("CustomerNumber")));
            t.FieldByName(S("RoomLineMonthNumber"))->SetAsString(Text(rows, S("RoomLineMonthNumber")).trimmed());
            t.FieldByName(S("RoomLineYearNumber"))->SetAsInteger(Int(rows, S("RoomLineYearNumber")));
            t.FieldByName(S("Number"))->SetAsInteger(room);
            t.FieldByName(S("RoomName"))->SetAsString(Text(rows, S("RoomName")).trimmed());
            t.FieldByName(FRoomNumberKey)->SetAsInteger(Int(rows, S("RoomNumberKey")));
            for (const QString& name : OwnerFields)
                t.FieldByName(name)->SetAsString(Text(rows, name));
            for (const char* name : {"Country", "ArrivalDate", "DepartureDate", "OriginalDate", "Status", "FolioNumber"})
                t.FieldByName(S(name))->SetAsString(Text(rows, S(name)).trimmed());
            if (invoice > 0)
                t.FieldByName(FInvoice)->SetAsInteger(invoice);
            t.FieldByName(FELPrice)->SetAsCurrency(GetElectricityAmount(reference, guest, room));
        }
        if (discountRate > 0)
            t.FieldByName(FOwnerPortion)->SetAsFloat(AfterOwnerDiscount(Float(t, FOwnerPortion), discountRate));
        t.Post();
    }
    q.Close();
    t.First();
}

void TOwnerHouse1::SelectTotalOwnerReservations()
{
    if (!ResFX)
        ResFX = std::make_unique<TReservationFX>();
    ResFX->Close();
    const QString rooms = TTStrings::GetNumbers(edRoomNo->text(), u',', u'-');
    if (Method() == TOwnerMethod::omTotal)
        ResFX->OwnerReportReservationsTimeShare(GetFromDate(), GetToDate(), StatusCSV(), rooms, SingleHotelNumber());
    else
        ResFX->SelectOwnerReservations(GetFromDate(), GetToDate(), StatusCSV(), rooms, SingleHotelNumber(), false);
    ResFX->Open();
}

void TOwnerHouse1::FillTotalOwnerTable()
{
    const bool timeShare = Method() == TOwnerMethod::omTotal;
    TDataSet& rows = *ResFX->ActiveDataset();
    TClientDataSet& t = *TotalOwnerCL;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The three amounts that differ between the two procedures.
        const double reservation = Float(rows, timeShare ? S("ResTotalPrice") : S("TotalPrice"));
        const double total = Float(rows, timeShare ? S("TotalPrice") : S("OwnerTotal"));
        const double turnover = Float(rows, timeShare ? S("ResTurnover") : S("TotalPrice"));
        const double amounts[] = {reservation, Float(rows, S("ElectricityPrice")), Float(rows, S("CleaningPrice")),
                                  Float(rows, S("AdditionalPrice")), total, turnover};
        if (t.Locate(FRoomNumber, QList<Variant>{Variant(Int(rows, S("RoomNumber")))})) {
            t.Edit();
        } else {
            t.Append();
            t.FieldByName(FRoomNumber)->SetAsInteger(Int(rows, S("RoomNumber")));
            t.FieldByName(S("OwnerPercent"))->SetAsFloat(Float(rows, S("OwnerPercent")));
            t.FieldByName(S("NettoPrice"))->SetAsFloat(0);
            for (int i = 0; i < int(std::size(amounts)); ++i)
                t.FieldByName(TotalAmounts.at(i))->SetAsFloat(0);
        }
        for (int i = 0; i < int(std::size(amounts)); ++i) {
            TField* field = t.FieldByName(TotalAmounts.at(i));
            field->SetAsFloat(field->AsFloat() + amounts[i]);
        }
        TField* netto = t.FieldByName(S("NettoPrice"));
        netto->SetAsFloat(netto->AsFloat() + Float(rows, S("NettoPrice")));
        t.Post();
    }
    ResFX->Close();
    t.SetIndexFieldNames(FRoomNumber);
    t.First();
}
