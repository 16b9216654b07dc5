#include "Units/reports/economy/GDPRReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/foundation/CustomerKL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/UserTypeTL.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/followups/FollowupTL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <map>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

constexpr int ProgressMaximum = 100;
constexpr int TextFieldSize = 50;
constexpr int ReferenceFieldSize = 25;
// A spin edit without limits.
constexpr int MaxRecordsLimit = std::numeric_limits<int>::max();

const char* const SubType2Texts[] = {"Unknown",     "Online Payment", "Precharge",      "Allocation", "Checkin",
                                     "Checkin Table", "Checkout",     "Early PayOut",   "GDPR Mail Send",
                                     "SMS Send",    "Bill Created",   "Checkout Batch"};

// The specified toggles in their order, with the sub-type each stands for.
const struct {
    const char* Name;
    const char* Caption;
    TFollowupSubType2 SubType;
} SpecifiedToggles[TGDPR::SpecifiedCount] = {
    {"cbSpecifiedPrecharge", "Precharge", TFollowupSubType2::fst2Precharge},
    {"cbSpecifiedAllocation", "Allocation", TFollowupSubType2::fst2Allocation},
    {"cbSpecifiedCheckin", "Checkin", TFollowupSubType2::fst2Checkin},
    {"cbSpecifiedCheckinTable", "Checkin Table", TFollowupSubType2::fst2CheckinTable},
    {"cbSpecifiedCheckout", "Checkout", TFollowupSubType2::fst2Checkout},
    {"cbSpecifiedEarlyPayout", "Early PayOut", TFollowupSubType2::fst2EarlyPayOut},
    {"cbSpecifiedGDPRMail", "GDPR Mail Send", TFollowupSubType2::fst2GDPRMailSend},
    {"cbSpecifiedSMSSend", "SMS Send", TFollowupSubType2::fst2SMSSend},
    {"cbSpecifiedBillCreated", "Bill Created", TFollowupSubType2::fst2BillCreated},
    {"cbSpecifiedCheckoutBatch", "Checkout Batch", TFollowupSubType2::fst2CheckoutBatch},
};
const char* const TagProperty = "SubType2";

// The day after ADate, 00:00: the end of a period that counts its last day whole.
TDateTime DayAfter(TDateTime ADate) { return TDateTime(std::floor(ADate.Value()) + 1); }
TDateTime WholeDay(TDateTime ADate) { return TDateTime(std::floor(ADate.Value())); }

std::unique_ptr<TClientDataSet> NewTable(std::initializer_list<std::pair<const char*, std::pair<TFieldType, int>>> AFields)
{
    auto table = std::make_unique<TClientDataSet>();
    for (const auto& f : AFields)
        table->FieldDefs().Add(S(f.first), f.second.first, f.second.second);
    table->CreateDataSet();
    return table;
}

}   // namespace

TGDPR::TGDPR(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Control - GDPR"));
    TReportCriteriaPanels* c = Criteria();
    c->StatusPanel()->hide();
    c->MenuButton(TUsageType::utStatus)->hide();

    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);

    f->addStretch();

    // Display: what to show, and how much.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    rgSearchType = new QGroupBox(display);
    rgSearchType->setObjectName(S("rgSearchType"));
    auto* search = new QVBoxLayout(rgSearchType);
    rbReservations = AddCriteriaRadioButton(rgSearchType, search, "rbReservations", tr("Reservations"));
    rbCustomers = AddCriteriaRadioButton(rgSearchType, search, "rbCustomers", tr("Customers"));
    d->addWidget(rgSearchType);

    auto* modes = new QGroupBox(display);
    modes->setObjectName(S("gbMode"));
    auto* m = new QVBoxLayout(modes);
    rbItems = AddCriteriaRadioButton(modes, m, "rbItems", tr("Items"));
    rbItems->setToolTip(tr("List anonymized items"));
    rbCount = AddCriteriaRadioButton(modes, m, "rbCount", tr("Count"));
    rbCount->setToolTip(tr("Show anonymized count"));
    d->addWidget(modes);
    for (QRadioButton* r : {rbItems, rbCount})
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                rbItemsClick();
        });

    lblMaxNumberOfRecords = new QLabel(tr("Max number of items (0=all)"), display);
    lblMaxNumberOfRecords->setObjectName(S("lblMaxNumberOfRecords"));
    d->addWidget(lblMaxNumberOfRecords);
    spedMaxNumberOfRecords = new QSpinBox(display);
    spedMaxNumberOfRecords->setObjectName(S("spedMaxNumberOfRecords"));
    spedMaxNumberOfRecords->setRange(0, MaxRecordsLimit);
    d->addWidget(spedMaxNumberOfRecords);

    gbSpecified = new QGroupBox(tr("Specified: "), display);
    gbSpecified->setObjectName(S("gbSpecified"));
    auto* specified = new QVBoxLayout(gbSpecified);
    for (int i = 0; i < SpecifiedCount; ++i) {
        Specified[i] = AddCriteriaCheckBox(gbSpecified, specified, SpecifiedToggles[i].Name, tr(SpecifiedToggles[i].Caption));
        Specified[i]->setProperty(TagProperty, int(SpecifiedToggles[i].SubType));
    }
    d->addWidget(gbSpecified);

    d->addStretch();

    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbSortByDate = AddCriteriaRadioButton(sort, o, "rbSortByDate", tr("Date"));
    rbSortByReason = AddCriteriaRadioButton(sort, o, "rbSortByReason", tr("Reference/Customer"));
    o->addStretch();

    AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFrom, lblTo);
    c->Contents(TUsageType::utPeriod)->addStretch();
    TickHandedHotelsIn(rcblHotel);
}

TGDPR::~TGDPR() = default;

bool TGDPR::MasterLogin() const { return GetLoginSMX().SignedIn() && GetLoginSMX().IsMasterLogin(); }

void TGDPR::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    gbSpecified->setVisible(MasterLogin());
}

void TGDPR::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    rbItemsClick();
}

void TGDPR::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    rbReservations->setChecked(true);
    spedMaxNumberOfRecords->setValue(0);
    rbSortByDate->setChecked(true);
    rbItems->setChecked(true);
    for (QCheckBox* s : Specified) {
        s->setChecked(false);
        if (!gbSpecified->isHidden())
            s->setEnabled(false);
    }
    rbItemsClick();
}

// The window keeps no keys of its own: the settings base keeps its controls' state.
void TGDPR::PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) {}
void TGDPR::PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) {}

void TGDPR::rbItemsClick()
{
    const bool items = rbItems->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{rgSearchType, rbSortByDate, rbSortByReason})
        w->setEnabled(items);
    const bool max = items || MasterLogin();
    spedMaxNumberOfRecords->setEnabled(max);
    lblMaxNumberOfRecords->setEnabled(max);
    if (!gbSpecified->isHidden()) {
        gbSpecified->setEnabled(!items);
        for (QCheckBox* s : Specified)
            s->setEnabled(!items);
    }
}

void TGDPR::btnHotelsAllClick(bool AAll) { TickAllOrLoginHotel(*rcblHotel, AAll); }

QString TGDPR::SubType2Text(int ASubType2)
{
    return ASubType2 >= 0 && ASubType2 < int(std::size(SubType2Texts)) ? tr(SubType2Texts[ASubType2]) : tr(SubType2Texts[0]);
}

bool TGDPR::IsLusaUser(int AUserTypeNumber)
{
    switch (static_cast<TUserType>(AUserTypeNumber)) {
    case TUserType::utVelkadoOnline:
    case TUserType::utChannelBooking:
    case TUserType::utVelkadoOnlineOther:
    case TUserType::utAutoService:
    case TUserType::utCallbackService: return true;
    default: return false;
    }
}

QString TGDPR::SpecifiedCSV() const
{
    QStringList tags;
    for (const QCheckBox* s : Specified)
        if (s->isChecked())
            tags << QString::number(s->property(TagProperty).toInt());
    return tags.join(QLatin1Char(','));
}

QString TGDPR::SubReportTitle(const QString& AName) const
{
    if (WholeDay(FromDate()).Value() == WholeDay(ToDate()).Value())
        return tr("%1 on: %2").arg(AName, DateToStr(FromDate()));
    return tr("%1 on period: %2 to %3").arg(AName, DateToStr(FromDate()), DateToStr(ToDate()));
}

void TGDPR::ShowProgress()
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetCaption(tr("Building GDPR report..."));
    splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    splash->SetShowGauge(false);
    splash->show();
    splash->repaint();
    splash->SetMaxPosition(ProgressMaximum);
    splash->StepIt(1);
}

TDataSet* TGDPR::BuildItems()
{
    const bool customers = rbCustomers->isChecked();
    const TReportSortMode sort = rbSortByDate->isChecked() ? TReportSortMode::rsmDateStamp
                                 : customers               ? TReportSortMode::rsmCustomerNumber
                                                           : TReportSortMode::rsmReferenceNumber;
    const int max = spedMaxNumberOfRecords->value();
    if (customers) {
        if (!FCustomerFX)
            FCustomerFX = std::make_unique<TCustomerFX>();
        FCustomerFX->Close();
        FCustomerFX->SelectForGDPRReport(FromDate(), ToDate(), max, sort);
        FCustomerFX->Open();
        return FCustomerFX.get();
    }
    if (!FReservationAddressFX)
        FReservationAddressFX = std::make_unique<TReservationAddressFX>();
    FReservationAddressFX->Close();
    FReservationAddressFX->SelectForGDPRReport(FromDate(), ToDate(), ReportFormParts::ObjectsCSV(*rcblHotel), max, sort);
    FReservationAddressFX->Open();
    return FReservationAddressFX.get();
}

void TGDPR::CountAnonymized(const QString& AHotels)
{
    TCustomerFX counts;
    counts.SelectGDPRCountReport(AHotels);
    counts.Open();
    // Rows by count type and customer type (-1 for the kinds without one).
    std::map<std::pair<int, int>, std::pair<int, int>> sums;
    for (counts.First(); !counts.Eof(); counts.Next()) {
        TField* type = counts.FieldByName(S("CustomerTypeNumber"));
        const int customerType = type->IsNull() ? -1 : type->AsInteger();
        auto& sum = sums[{counts.FieldByName(S("CountType"))->AsInteger(), customerType}];
        (counts.FieldByName(S("IsAnonymized"))->AsBoolean() ? sum.first : sum.second) += counts.FieldByName(S("cnt"))->AsInteger();
    }
    counts.Close();
    TClientDataSet& t = *Fcds;
    for (const auto& [key, sum] : sums) {
        t.Append();
        t.FieldByName(S("CountType"))->SetAsInteger(key.first);
        if (key.second >= 0)
            t.FieldByName(S("CustomerTypeNumber"))->SetAsInteger(key.second);
        QString text;
        if (key.first == CountCustomers)
            text = key.second >= 0 && key.second < int(CustomerTypeNames.size()) ? tr(qPrintable(CustomerTypeNames[key.second]))
                                                                               : QString();
        else if (key.first == CountReservations)
            text = tr("Reservations");
        else if (key.first == CountInvoices)
            text = tr("Invoices");
        t.FieldByName(S("CountTypeText"))->SetAsString(text);
        t.FieldByName(S("AnonymizeCount"))->SetAsInteger(sum.first);
        t.FieldByName(S("NonAnonymizeCount"))->SetAsInteger(sum.second);
        t.Post();
    }
    t.SetIndexFieldNames(S("CountType;CustomerTypeNumber"));
}

void TGDPR::CountLusa(const QString& AHotels)
{
    TFollowUPFX events;
    events.SelectForLusaStatistic(AHotels, WholeDay(FromDate()), DayAfter(ToDate()));
    events.Open();
    std::map<int, std::pair<int, int>> sums;
    for (events.First(); !events.Eof(); events.Next()) {
        auto& sum = sums[events.FieldByName(S("SubType2"))->AsInteger()];
        (IsLusaUser(events.FieldByName(S("UserTypeNumber"))->AsInteger()) ? sum.first : sum.second) +=
            events.FieldByName(S("cnt"))->AsInteger();
    }
    events.Close();
    TClientDataSet& t = *FcdsLusa;
    for (const auto& [subType, sum] : sums) {
        const int total = sum.first + sum.second;
        t.Append();
        t.FieldByName(S("CountType"))->SetAsInteger(subType);
        t.FieldByName(S("CountTypeText"))->SetAsString(SubType2Text(subType));
        t.FieldByName(S("LUSACount"))->SetAsInteger(sum.first);
        t.FieldByName(S("OtherCount"))->SetAsInteger(sum.second);
        t.FieldByName(S("TotalCount"))->SetAsInteger(total);
        if (total > 0) {
            t.FieldByName(S("LUSAPercentage"))->SetAsFloat(double(sum.first) / total * 100);
            t.FieldByName(S("OtherPercentage"))->SetAsFloat(double(sum.second) / total * 100);
        }
        t.Post();
    }
    t.SetIndexFieldNames(S("CountType"));
}

void TGDPR::ListSpecified(const QString& AHotels, const QString& ASubTypes)
{
    TFollowUPFX events;
    events.SelectForLusaStatisticSpecified(AHotels, ASubTypes, WholeDay(FromDate()), DayAfter(ToDate()));
    events.Open();
    TClientDataSet& t = *FcdsLusaSpec;
    for (events.First(); !events.Eof(); events.Next()) {
        const int subType = events.FieldByName(S("SubType2"))->AsInteger();
        const bool lusa = IsLusaUser(events.FieldByName(S("UserTypeNumber"))->AsInteger());
        t.Append();
        t.FieldByName(S("CountType"))->SetAsInteger(subType);
        t.FieldByName(S("CountTypeText"))->SetAsString(SubType2Text(subType));
        t.FieldByName(S("UserType"))->SetAsInteger(lusa ? LusaUserType : OtherUserType);
        t.FieldByName(S("UserTypeText"))->SetAsString(lusa ? tr("Lusa") : tr("Other"));
        t.FieldByName(S("ReferenceNumber"))
            ->SetAsString(TString::FormatCompleteNumber(events.FieldByName(S("ReferenceNumber"))->AsInteger(),
                                                        events.FieldByName(S("GuestNumber"))->AsInteger()));
        t.Post();
    }
    events.Close();
    t.SetIndexFieldNames(S("CountType;UserType;ReferenceNumber"));
}

TDataSet* TGDPR::BuildCounts()
{
    const auto text = std::make_pair(TFieldType::ftString, TextFieldSize);
    const auto number = std::make_pair(TFieldType::ftInteger, 0);
    const auto real = std::make_pair(TFieldType::ftFloat, 0);
    for (auto* p : {ppDBPipeline1.get(), ppDBPipeline2.get(), ppDBPipeline3.get()})
        if (p)
            p->SetDataSet(nullptr);
    Fcds = NewTable({{"CountType", number}, {"CountTypeText", text}, {"CustomerTypeNumber", number}, {"AnonymizeCount", number},
                     {"NonAnonymizeCount", number}, {"Total", number}});
    FcdsLusa = NewTable({{"CountType", number}, {"CountTypeText", text}, {"LUSACount", number}, {"LUSAPercentage", real},
                         {"OtherCount", number}, {"OtherPercentage", real}, {"TotalCount", number}});
    FcdsLusaSpec = NewTable({{"CountType", number}, {"CountTypeText", text}, {"UserType", number}, {"UserTypeText", text},
                             {"ReferenceNumber", std::make_pair(TFieldType::ftString, ReferenceFieldSize)}});
    const QString hotels = TCustomerFX::GetCustomerNumbersFromHotelNumbers(ReportFormParts::ObjectsCSV(*rcblHotel));
    CountAnonymized(hotels);
    CountLusa(hotels);
    const QString subTypes = SpecifiedCSV();
    FSpecifiedShown = !subTypes.isEmpty() && MasterLogin();
    if (FSpecifiedShown)
        ListSpecified(hotels, subTypes);
    return Fcds.get();
}

TppReport* TGDPR::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    ShowProgress();
    const bool items = rbItems->isChecked();
    TDataSet* data = items ? BuildItems() : BuildCounts();
    data->First();
    if (data->Eof()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    TppReport* report = nullptr;
    if (items) {
        BuildItemsLayout();
        ppDBPipeline1->SetDataSet(data);
        SetupItemsLayout();
        report = FItemsReport.get();
    } else {
        BuildCountLayout();
        ppDBPipeline1->SetDataSet(Fcds.get());
        ppDBPipeline2->SetDataSet(FcdsLusa.get());
        ppDBPipeline3->SetDataSet(FcdsLusaSpec.get());
        SetupCountLayout();
        report = FCountReport.get();
    }
    GetEmailInfo()->Subject = tr("GDPR report") + DateToStr(FromDate()) + QStringLiteral(" - ") + DateToStr(ToDate());
    report->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return report;
}
