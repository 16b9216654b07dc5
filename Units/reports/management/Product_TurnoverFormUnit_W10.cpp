#include "Units/reports/management/Product_TurnoverFormUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

using St = TReservationStatus;
const char* const CodeProperty = "StatusCode";
constexpr int ProgressMaximum = 100;
constexpr int ProductNameSize = 100, DescriptionSize = 20, GroupNameSize = 50, HotelNameSize = 60;
constexpr int StatusCaptionLength = 11;
constexpr double Thousand = 1000;
const QString KeyOwnerState = QStringLiteral("cUISettingcbOwnerReservationState");

const QString ProductNumber = QStringLiteral("ProductNumber");
const QString GroupProductNumber = QStringLiteral("GroupProductNumber");
const QString HotelName = QStringLiteral("HotelName");
const QString TotalPrice = QStringLiteral("TotalPrice");
// The counts the rows add up: the select's column and the dataset's field.
const std::pair<const char*, const char*> Counts[] = {
    {"Pax", "Pax"}, {"Adult", "Adults"}, {"Children1", "Children1"}, {"Children2", "Children2"}, {"Rooms", "Rooms"}};

// The default statuses: all but cancelled and no-show.
bool DefaultStatus(St AStatus) { return AStatus != St::rsCancelled && AStatus != St::rsNoShow; }

}   // namespace

void TProduct_Turnover::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();

    // Filter: hotels, customer numbers and products.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(btnHotelsAll, &QPushButton::clicked, this, [this] { btnHotelsAllClick(true); });
    connect(btnHotelsNone, &QPushButton::clicked, this, [this] { btnHotelsAllClick(false); });
    f->addWidget(new QLabel(tr("Customer number (no1,no2,no3)"), filters));
    CustomerNumbers = new QLineEdit(filters);
    CustomerNumbers->setObjectName(QStringLiteral("CustomerNumbers"));
    AcceptCustomerNumbers(CustomerNumbers);
    f->addWidget(CustomerNumbers);
    f->addWidget(new QLabel(tr("Product"), filters));
    auto* products = new QHBoxLayout;
    f->addLayout(products);
    ProductNames = new QLineEdit(filters);
    ProductNames->setObjectName(QStringLiteral("ProductNames"));
    products->addWidget(ProductNames);
    sbbtnProdSearch = AddCriteriaButton(filters, products, "sbbtnProdSearch", tr("Search"));
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { sbbtnProdSearchClick(); });
    f->addStretch();

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbOvernightProducts = AddCriteriaCheckBox(display, d, "cbOvernightProducts", tr("Overnight Products"));
    cbDayProducts = AddCriteriaCheckBox(display, d, "cbDayProducts", tr("Day Products"));
    cbDayProducts->setToolTip(tr("Number of rooms (not the percent)"));
    cbOvernightProducts->setChecked(true);
    connect(cbOvernightProducts, &QCheckBox::clicked, this, [this] { cbOvernightProductsClick(cbOvernightProducts); });
    connect(cbDayProducts, &QCheckBox::clicked, this, [this] { cbOvernightProductsClick(cbDayProducts); });
    const auto group = [display, d](std::initializer_list<std::pair<QRadioButton**, std::pair<const char*, QString>>> AButtons) {
        auto* box = new QWidget(display);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        for (const auto& [target, item] : AButtons)
            *target = AddCriteriaRadioButton(box, l, item.first, item.second);
        d->addWidget(box);
    };
    group({{&rbProductName, {"rbProductName", tr("Product name")}}, {&rbTurnover, {"rbTurnover", tr("Turnover")}}});
    group({{&rbAvgPrStay, {"rbAvgPrStay", tr("Avg pr. reservation")}}, {&rbAvgPrRoom, {"rbAvgPrRoom", tr("Avg pr. room")}}});
    group({{&rbShowPerCreateDate, {"rbShowPerCreateDate", tr("Res. create date")}},
           {&rbShowPerArrivalDate, {"rbShowPerArrivalDate", tr("MIS date")}},
           {&rbShowPerCancelDate, {"rbShowPerCancelDate", tr("Res. cancel date")}}});
    rbProductName->setChecked(true);
    rbAvgPrRoom->setChecked(true);
    rbShowPerArrivalDate->setChecked(true);
    for (QRadioButton* date : {rbShowPerCreateDate, rbShowPerArrivalDate, rbShowPerCancelDate})
        connect(date, &QRadioButton::clicked, this, [this] { rbShowPerCancelDateClick(); });
    cbIncludeEmptyProducts = AddCriteriaCheckBox(display, d, "cbIncludeEmptyProducts", tr("Include empty products"));
    cbIncludeNulProducts = AddCriteriaCheckBox(display, d, "cbIncludeNulProducts", tr("Include NUL products"));
    cbIncludeEmptyProducts->setChecked(true);
    cbIncludeNulProducts->setChecked(true);
    cbIncludeNonReservationFolio = AddCriteriaCheckBox(display, d, "cbIncludeNonReservationFolio", tr("Include non reservation related"));
    cbIncludeNonReservationFolio->setToolTip(tr("Include products from folios not related to a reservation"));
    connect(cbIncludeNonReservationFolio, &QCheckBox::clicked, this, [this] { cbIncludeNonReservationFolioClick(); });
    cbInclVAT = AddCriteriaCheckBox(display, d, "cbInclVAT", tr("Inclusive vat"));
    cbInclVAT->setChecked(true);
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    CheckBoxOwnerReservation1->hide();
    cbIncludeProvision = AddCriteriaCheckBox(display, d, "cbIncludeProvision", tr("Include Provision"));
    d->addStretch();

    // Sort by.
    QWidget* sortBy = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    const struct {
        QRadioButton** Target;
        const char* Name;
        const char* Caption;
    } sorts[] = {
        {&rbSortByPension, "rbSortByPension", "Pension type"},   {&rbSortByProduct, "rbSortByProduct", "Product type"},
        {&rbSortBySubProduct, "rbSortBySubProduct", "Sub product"}, {&rbSortByPOS, "rbSortByPOS", "Point of sale"},
        {&rbSortByPurposeCode, "rbSortByPurposeCode", "Purpose code"}, {&rbSortByGuestType, "rbSortByGuestType", "Guest type"},
        {&rbSortBySegment, "rbSortBySegment", "Segment"},          {&rbSortByRoomType, "rbSortByRoomType", "Room type"},
        {&rbSortByReservationType, "rbSortByReservationType", "Reservation type"},
    };
    for (const auto& sort : sorts)
        *sort.Target = AddCriteriaRadioButton(sortBy, s, sort.Name, tr(sort.Caption));
    rbSortByProduct->setChecked(true);
    cbGroupByHotel = AddCriteriaCheckBox(sortBy, s, "cbGroupByHotel", tr("Group by Hotel"));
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

    // Period: the dates, Today and Tomorrow, and when MIS is calculated.
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    auto* days = new QHBoxLayout;
    QWidget* period = c->PeriodPanel()->widget();
    QPushButton* today = AddCriteriaButton(period, days, "bbtnToday", tr("Today"));
    QPushButton* tomorrow = AddCriteriaButton(period, days, "bbtnTomorrow", tr("Tomorrow"));
    connect(today, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(tomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    p->addRow(days);
    lblMISInfo = new QLabel(period);
    lblMISInfo->setObjectName(QStringLiteral("lblMISInfo"));
    lblMISInfo->setTextFormat(Qt::RichText);
    lblMISInfo->setWordWrap(true);
    lblMISInfo->setText(tr("Please note that MIS is calculated once a day in the Night Audit. Reservations created today is not "
                           "included in report.<br>Reservations that is cancelled today is included.<br>If a reservation is modified "
                           "today, then the change is not included.<br><br>You can recalculate MIS in the Marketing module by pressing "
                           "the Recalculate button, select \"Recalculate MIS\" and then select \"Only changed\"."));
    lblMISInfo->hide();
    c->Contents(TUsageType::utPeriod)->addWidget(lblMISInfo);
    c->Contents(TUsageType::utPeriod)->addStretch();
    ConnectMenuButtons({TUsageType::utAll, TUsageType::utFilters, TUsageType::utStatus, TUsageType::utDisplay, TUsageType::utSortBy,
                        TUsageType::utPeriod});
}

void TProduct_Turnover::Creating()
{
    TStandardReportModulForm_W10::Creating();
    CreateDataSet();
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    cbGroupByHotel->setVisible(!HotelPanel->isHidden());
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(today);
    bbtnDefaultStatusClick();
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    SetDisablingSettings();
}

void TProduct_Turnover::SetDisablingSettings()
{
    if (THotelSetupTX::SettingBool(TSetting::hsRoomDisabling, 0)) {
        cbDayProducts->setChecked(true);
        cbOvernightProducts->setChecked(false);
        cbOvernightProductsClick(cbDayProducts);
        cbDayProducts->setEnabled(false);
        cbOvernightProducts->setEnabled(false);
    }
    if (THotelSetupTX::SettingBool(TSetting::hsHallDisabling, 0))
        cbDayProducts->setEnabled(false);
}

void TProduct_Turnover::showEvent(QShowEvent* AEvent)
{
    TStandardReportModulForm_W10::showEvent(AEvent);
    rbSortByPOS->setText(THeader::GetPOSHeader(false, true));
    rbSortBySegment->setText(THeader::GetSegmentHeader(true));
    rbSortByGuestType->setText(THeader::GetGuestTypeHeader(true));
    rbSortByPurposeCode->setText(THeader::GetPurposeHeader(false, true));
}

void TProduct_Turnover::closeEvent(QCloseEvent* AEvent)
{
    // The build walks the datasets a close would free: the window stays until it ends.
    if (FBuilding) {
        AEvent->ignore();
        return;
    }
    TStandardReportModulForm_W10::closeEvent(AEvent);
}

void TProduct_Turnover::CreateDataSet()
{
    cds = std::make_unique<TClientDataSet>();
    TFieldDefs& f = cds->FieldDefs();
    f.Add(ProductNumber, TFieldType::ftInteger);
    f.Add(QStringLiteral("ProductName"), TFieldType::ftString, ProductNameSize);
    f.Add(QStringLiteral("Description"), TFieldType::ftString, DescriptionSize);
    for (const char* name : {"Pax", "Adults", "Children1", "Children2", "Rooms", "DayRooms", "NightRooms", "Stays"})
        f.Add(QString::fromLatin1(name), TFieldType::ftInteger);
    f.Add(TotalPrice, TFieldType::ftFloat);
    f.Add(GroupProductNumber, TFieldType::ftInteger);
    f.Add(QStringLiteral("GroupProductName"), TFieldType::ftString, GroupNameSize);
    f.Add(HotelName, TFieldType::ftString, HotelNameSize);
    cds->CreateDataSet();
}

void TProduct_Turnover::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    cbOvernightProducts->setEnabled(true);
    cbDayProducts->setEnabled(true);
    rbSortByProduct->setChecked(true);
    rbProductName->setChecked(true);
    rbAvgPrRoom->setChecked(true);
    const bool day = cbDayProducts->isChecked();
    for (QCheckBox* toggle : {cbIncludeEmptyProducts, cbIncludeNulProducts}) {
        toggle->setChecked(!day);
        toggle->setEnabled(!day);
    }
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    cbInclVAT->setChecked(true);
    rbShowPerArrivalDate->setChecked(true);
    rbShowPerCancelDateClick();
    cbIncludeNonReservationFolio->setChecked(false);
    cbIncludeNonReservationFolioClick();
    cbIncludeProvision->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS, 0));
    SetDisablingSettings();
}

void TProduct_Turnover::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    const std::pair<const char*, QCheckBox*> statuses[] = {
        {"WaitingList", cbWaitingList}, {"Tentativ", cbTentativ},   {"Provisional", cbProvisional},
        {"Confirmed", cbConfirmed},     {"Guaranteed", cbGuaranteed}, {"InHouse", cbInHouse},
        {"OutofHouse", cbOutOfHouse},   {"XCancelled", cbXCancelled}, {"NoShow", cbNoShow}};
    for (const auto& [key, toggle] : statuses)
        AFile.WriteBool(AKey, QString::fromLatin1(key), toggle->isChecked());
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
}

void TProduct_Turnover::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    const struct {
        const char* Key;
        QCheckBox* Toggle;
        bool Default;
    } statuses[] = {{"WaitingList", cbWaitingList, true}, {"Tentativ", cbTentativ, true},     {"Provisional", cbProvisional, true},
                    {"Confirmed", cbConfirmed, true},     {"Guaranteed", cbGuaranteed, true}, {"InHouse", cbInHouse, true},
                    {"OutofHouse", cbOutOfHouse, true},   {"XCancelled", cbXCancelled, false}, {"NoShow", cbNoShow, false}};
    for (const auto& s : statuses)
        s.Toggle->setChecked(AFile.ReadBool(AKey, QString::fromLatin1(s.Key), s.Default));
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
}

void TProduct_Turnover::ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage)
{
    lblMISInfo->setVisible(AUsage == TUsageType::utPeriod);
    TStandardReportModulForm_W10::ShowPanelsForMenuButton(AUsage, AImage);
}

void TProduct_Turnover::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFromDate->setText(DateToStr(AValue));
}

void TProduct_Turnover::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblToDate->setText(DateToStr(AValue));
}

void TProduct_Turnover::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
}

void TProduct_Turnover::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

void TProduct_Turnover::sbbtnProdSearchClick() { SearchForProduct(); }

void TProduct_Turnover::btnHotelsAllClick(bool AAll)
{
    if (AAll)
        rcblHotel->Controller()->SetAllHotelsChecked(true);
    else
        rcblHotel->Controller()->SetHotelNumbersSelected(QString::number(GetLoginSMX().HotelNumber()));
}

// --- handlers

void TProduct_Turnover::cbOvernightProductsClick(QCheckBox* AClicked)
{
    // Exactly one of the two kinds is on.
    QCheckBox* other = AClicked == cbOvernightProducts ? cbDayProducts : cbOvernightProducts;
    if (AClicked->isChecked() == other->isChecked())
        other->setChecked(!AClicked->isChecked());
    const bool day = cbDayProducts->isChecked();
    rbAvgPrRoom->setText(day ? tr("Avg pr. pax") : tr("Avg pr. room"));
    for (QCheckBox* toggle : {cbIncludeEmptyProducts, cbIncludeNulProducts}) {
        toggle->setChecked(!day);
        toggle->setEnabled(!day);
    }
}

void TProduct_Turnover::cbIncludeNonReservationFolioClick()
{
    const bool folios = cbIncludeNonReservationFolio->isChecked();
    QRadioButton* const reservationSorts[] = {rbSortByPOS, rbSortBySegment, rbSortByGuestType, rbSortByPurposeCode, rbSortByReservationType};
    for (QRadioButton* sort : reservationSorts) {
        if (folios && sort->isChecked())
            rbSortByProduct->setChecked(true);
        sort->setEnabled(!folios);
    }
    if (folios)
        rbShowPerArrivalDate->setChecked(true);
    rbShowPerCreateDate->setEnabled(!folios);
    rbShowPerCancelDate->setEnabled(!folios);
    for (QWidget* w : std::initializer_list<QWidget*>{rbAvgPrStay, rbAvgPrRoom, CustomerNumbers, Criteria()->StatusPanel(),
                                                      CheckBoxOwnerReservation1})
        w->setEnabled(!folios);
    if (!folios)
        rbShowPerCancelDateClick();
}

void TProduct_Turnover::rbShowPerCancelDateClick()
{
    const bool cancelled = rbShowPerCancelDate->isChecked();
    for (QCheckBox* toggle : {cbWaitingList, cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse})
        toggle->setEnabled(!cancelled);
    if (!cancelled)
        return;
    bbtnSelectAllStatusClick(false);
    cbXCancelled->setChecked(true);
}

void TProduct_Turnover::bbtnSelectAllStatusClick(bool AAll)
{
    for (QCheckBox* toggle :
         {cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow, cbWaitingList})
        toggle->setChecked(AAll);
}

void TProduct_Turnover::bbtnDefaultStatusClick()
{
    for (QCheckBox* toggle :
         {cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow, cbWaitingList})
        toggle->setChecked(DefaultStatus(St(toggle->property(CodeProperty).toInt())));
}

// --- the criteria as the select takes them

TMISProdTurnoverSort TProduct_Turnover::Grouping() const
{
    using P = TMISProdTurnoverSort;
    const std::pair<QRadioButton*, P> order[] = {
        {rbSortBySegment, P::mptsSegment},         {rbSortByPension, P::mptsPensionType}, {rbSortByProduct, P::mptsProductType},
        {rbSortBySubProduct, P::mptsSubProduct},   {rbSortByGuestType, P::mptsGuestType}, {rbSortByPOS, P::mptsPOS},
        {rbSortByPurposeCode, P::mptsPurposeCode}, {rbSortByReservationType, P::mptsReservationType},
        {rbSortByRoomType, P::mptsRoomType}};
    for (const auto& [button, sort] : order)
        if (button->isChecked())
            return sort;
    return P::mptsProductType;
}

TMISValueTypes TProduct_Turnover::ProductKind() const
{
    if (cbOvernightProducts->isChecked())
        return {TMISValueType::mvtRooms};
    return {TMISValueType::mvtHalls, TMISValueType::mvtDaymeetings};
}

TReservationStatusSet TProduct_Turnover::CheckedStatuses() const
{
    TReservationStatusSet set;
    for (QCheckBox* toggle :
         {cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow, cbWaitingList})
        if (toggle->isChecked())
            set += St(toggle->property(CodeProperty).toInt());
    return set;
}

QString TProduct_Turnover::CustomerNumberCSV() const
{
    QStringList numbers;
    for (const QString& item : CustomerNumbers->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong number = item.trimmed().toLongLong(&ok);
        if (ok)
            numbers << QString::number(number);
    }
    return numbers.join(QLatin1Char(','));
}

bool TProduct_Turnover::GroupByHotel() const { return !cbGroupByHotel->isHidden() && cbGroupByHotel->isChecked(); }

QString TProduct_Turnover::ReservationTypeName(int AType)
{
    const TSetting names[] = {TSetting::hsHeaderRatesOnSingleRes,     TSetting::hsHeaderRatesOnGroupRes,
                              TSetting::hsHeaderRatesOnWalkInRes,     TSetting::hsHeaderRatesOnConferenceRes,
                              TSetting::hsHeaderRatesOnDayMeetingRes, TSetting::hsHeaderRatesOnDayRoomRes,
                              TSetting::hsChoseNameOfOtherProduct1,   TSetting::hsChoseNameOfOtherProduct2};
    if (AType < 0 || AType >= int(std::size(names)))
        return QString();
    return THotelSetupTX::Setting(names[AType], 0);
}

// --- the outputs

bool TProduct_Turnover::DeferredWhileBuilding(std::function<void()> AOutput)
{
    if (!FBuilding)
        return false;
    FDeferredOutputs.append(std::move(AOutput));
    return true;
}

void TProduct_Turnover::RunDeferredOutputs()
{
    // Each starts from the event loop, after the preparation that ran the build has returned.
    for (std::function<void()>& output : FDeferredOutputs)
        QTimer::singleShot(0, this, std::move(output));
    FDeferredOutputs.clear();
}

void TProduct_Turnover::Preview()
{
    if (!DeferredWhileBuilding([this] { Preview(); }))
        TStandardReportModulForm_W10::Preview();
}

void TProduct_Turnover::Print()
{
    if (!DeferredWhileBuilding([this] { Print(); }))
        TStandardReportModulForm_W10::Print();
}

void TProduct_Turnover::Save2File()
{
    if (!DeferredWhileBuilding([this] { Save2File(); }))
        TStandardReportModulForm_W10::Save2File();
}

void TProduct_Turnover::Excel()
{
    if (!DeferredWhileBuilding([this] { Excel(); }))
        TStandardReportModulForm_W10::Excel();
}

void TProduct_Turnover::Email()
{
    if (!DeferredWhileBuilding([this] { Email(); }))
        TStandardReportModulForm_W10::Email();
}

// --- the build

TppReport* TProduct_Turnover::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    TVelkadoSplash* splash = Splash();
    if (!cbOvernightProducts->isChecked() && !cbDayProducts->isChecked()) {
        if (splash)
            splash->close();
        TDialog::MessageDLGCenter(this, tr("Please select day or overnight products"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    if (splash) {
        splash->SetCaption(tr("Building products turnover report..."));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetCenterOver(this);
        splash->SetShowGauge(false);
        splash->show();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    BuildData();
    if (cds->IsEmpty()) {
        if (TVelkadoSplash* s = Splash())
            s->close();
        TDialog::MessageDLGCenter(this, tr("There are no reservations in selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    QString subject = tr("Product Turnover Plan for ") + DateToStr(GetFromDate());
    if (DateOf(GetFromDate()) != DateOf(GetToDate()))
        subject += tr(" to ") + DateToStr(GetToDate());
    GetEmailInfo()->Subject = subject;
    // The thousands before the index: a row whose indexed turnover changed would move under
    // the walk.
    if (AmountIn1000())
        for (cds->First(); !cds->Eof(); cds->Next()) {
            cds->Edit();
            // Whole thousands, a half to the even one.
            cds->FieldByName(TotalPrice)->SetAsFloat(std::nearbyint(cds->FieldByName(TotalPrice)->AsFloat() / Thousand));
            cds->Post();
        }
    QString index = GroupProductNumber + (rbTurnover->isChecked() ? QStringLiteral(";TotalPrice") : QStringLiteral(";ProductName"));
    if (GroupByHotel())
        index = HotelName + QLatin1Char(';') + index;
    cds->SetIndexFieldNames(index);
    AdjustLayout();
    cds->First();
    ppReportProductTurnover()->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* s = Splash())
        s->close();
    return ppReportProductTurnover();
}

void TProduct_Turnover::BuildData()
{
    if (!FMISTable)
        FMISTable = std::make_unique<TMISTableFX>();
    else {
        FMISTable->Client()->Close();
        FMISTable->Close();
    }
    cds->SetIndexFieldNames(QString());
    cds->EmptyDataSet();
    cds->SetLogChanges(false);
    FCurLineNumber = -1;
    fCurProductNumber = -1;
    const QString hotels = TCustomerFX::GetCustomerNumbersFromHotelNumbers(rcblHotel->Controller()->HotelNumbersSelected());
    const bool ownerShown = !CheckBoxOwnerReservation1->isHidden() && CheckBoxOwnerReservation1->isEnabled();
    const TReportOwnerReservation owner =
        ownerShown ? ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1) : TReportOwnerReservation::rorIncluded;
    const bool statusesShown = Criteria()->StatusPanel()->isEnabled();
    FMISTable->SelectForProductTurnoverReport(GetFromDate(), GetToDate(), ProductKind(), hotels, Grouping(), cbInclVAT->isChecked(), owner,
                                              statusesShown ? CheckedStatuses() : TReservationStatusSet(),
                                              CustomerNumbers->isEnabled() ? CustomerNumberCSV() : QString(),
                                              GetProductNumberCSV(ProductNames->text()), rbShowPerArrivalDate->isChecked(),
                                              rbShowPerCancelDate->isChecked(), cbIncludeNonReservationFolio->isChecked(),
                                              cbIncludeProvision->isChecked(), GroupByHotel());
    TBasicClient& rows = *FMISTable->Client();
    rows.Open();
    const bool byHotel = GroupByHotel();
    TVelkadoSplash* splash = Splash();
    if (splash)
        splash->SetMaxPosition(rows.RecordCount());
    FBuilding = true;
    // Whichever way the walk ends, clicks and closes are the user's again.
    struct TBuildEnd {
        TProduct_Turnover* Form;
        ~TBuildEnd()
        {
            Form->FBuilding = false;
            Form->RunDeferredOutputs();
        }
    } end{this};
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (splash)
            splash->StepIt(1);
        // Paint and timers only: a click or a close must not run inside the walk.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        AddRow(byHotel);
    }
    cds->SetLogChanges(true);
}

void TProduct_Turnover::AddRow(bool AGroupByHotel)
{
    TBasicClient& row = *FMISTable->Client();
    const int product = row.FieldByName(ProductNumber)->AsInteger();
    if (!cbDayProducts->isChecked() && ((product == EmptyProduct && !cbIncludeEmptyProducts->isChecked()) ||
                                        (product == NulProduct && !cbIncludeNulProducts->isChecked())))
        return;
    const int groupProduct = row.FieldByName(GroupProductNumber)->AsInteger();
    const QString hotel = AGroupByHotel ? row.FieldByName(QStringLiteral("LastName"))->AsString() : QString();
    if (cds->Locate(ProductNumber + QLatin1Char(';') + GroupProductNumber + QLatin1Char(';') + HotelName,
                    QList<Variant>{Variant(product), Variant(groupProduct), Variant(hotel)})) {
        cds->Edit();
    } else {
        cds->Append();
        cds->FieldByName(ProductNumber)->SetAsInteger(product);
        cds->FieldByName(QStringLiteral("ProductName"))->SetAsString(row.FieldByName(QStringLiteral("ProductName"))->AsString());
        cds->FieldByName(QStringLiteral("Description"))->SetAsString(row.FieldByName(QStringLiteral("Description"))->AsString());
        cds->FieldByName(GroupProductNumber)->SetAsInteger(groupProduct);
        cds->FieldByName(HotelName)->SetAsString(hotel);
        cds->FieldByName(QStringLiteral("GroupProductName"))
            ->SetAsString(Grouping() == TMISProdTurnoverSort::mptsReservationType ? ReservationTypeName(groupProduct)
                                                                                   : row.FieldByName(QStringLiteral("GroupProductName"))->AsString());
        for (const char* name : {"Pax", "Adults", "Children1", "Children2", "Rooms", "DayRooms", "NightRooms", "Stays"})
            cds->FieldByName(QString::fromLatin1(name))->SetAsInteger(0);
        cds->FieldByName(TotalPrice)->SetAsFloat(0);
    }
    for (const auto& [column, field] : Counts) {
        TField* sum = cds->FieldByName(QString::fromLatin1(field));
        sum->SetAsInteger(sum->AsInteger() + row.FieldByName(QString::fromLatin1(column))->AsInteger());
    }
    if (!cbIncludeNonReservationFolio->isChecked()) {
        const int rooms = row.FieldByName(QStringLiteral("Rooms"))->AsInteger();
        TField* kind = cds->FieldByName(row.FieldByName(QStringLiteral("IsDayRoom"))->AsBoolean() ? QStringLiteral("DayRooms")
                                                                                                     : QStringLiteral("NightRooms"));
        kind->SetAsInteger(kind->AsInteger() + rooms);
        const int line = row.FieldByName(QStringLiteral("LineNumber"))->AsInteger();
        if (line != FCurLineNumber || product != fCurProductNumber || line == 0) {
            TField* stays = cds->FieldByName(QStringLiteral("Stays"));
            stays->SetAsInteger(stays->AsInteger() + 1);
        }
        FCurLineNumber = line;
        fCurProductNumber = product;
    }
    TField* price = cds->FieldByName(TotalPrice);
    price->SetAsFloat(double(Currency(price->AsFloat()) + row.FieldByName(QStringLiteral("Price"))->AsCurrency()));
    cds->Post();
}

// --- averages and texts

Currency TProduct_Turnover::Average(Currency ATotal, int ARooms, int APax, int AStays) const
{
    const int divisor = rbAvgPrStay->isChecked() ? AStays : cbDayProducts->isChecked() ? APax : ARooms;
    if (ATotal == Currency(0) || divisor == 0)
        return Currency(0);
    return Currency(double(ATotal) / divisor);
}

double TProduct_Turnover::NightsPerStay(int ARooms, int AStays) { return AStays == 0 ? 0 : double(ARooms) / AStays; }

QString TProduct_Turnover::TitleText() const
{
    if (DateOf(GetFromDate()) == DateOf(GetToDate()))
        return tr("Product Turnover for ") + DateToStr(GetFromDate());
    return tr("Product Turnover from ") + DateToStr(GetFromDate()) + tr(" to ") + DateToStr(GetToDate());
}

QString TProduct_Turnover::Criteria1Text() const
{
    QString kinds;
    if (cbOvernightProducts->isChecked())
        kinds += tr("Overnight, ");
    if (cbDayProducts->isChecked())
        kinds += tr("Day, ");
    if (kinds.endsWith(QStringLiteral(", ")))
        kinds.chop(2);
    return tr("Product types : ") + kinds;
}

QString TProduct_Turnover::Criteria2Text() const
{
    QStringList checked;
    for (QCheckBox* toggle :
         {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
        if (toggle->isChecked())
            checked << toggle->text().trimmed().left(StatusCaptionLength);
    return Format(tr("Reservation status criteria: %s"), {checked.join(QStringLiteral(", "))});
}

QString TProduct_Turnover::Criteria3Text() const
{
    if (!CheckBoxOwnerReservation1->isHidden())
        return CheckBoxOwnerReservation1->text();
    if (AmountIn1000())
        return tr("Amount in 1.000");
    return QString();
}

QString TProduct_Turnover::VATFactorText() const
{
    // The cancel date shares the create date's word.
    return Format(tr("Show for %s date %s."), {rbShowPerArrivalDate->isChecked() ? tr("Arrival") : tr("Create"),
                                               cbInclVAT->isChecked() ? tr("incl. VAT") : tr("excl. VAT")});
}

QString TProduct_Turnover::AverageCaption() const
{
    if (rbAvgPrStay->isChecked())
        return tr("Avg. pr res.");
    return cbDayProducts->isChecked() ? tr("Avg. pr pax") : tr("Avg. pr room");
}

QString TProduct_Turnover::ProductNameText(int AProductNumber, const QString& AName)
{
    if (AProductNumber == EmptyProduct)
        return tr("Empty");
    if (AProductNumber == NulProduct)
        return tr("NUL");
    return AName;
}
