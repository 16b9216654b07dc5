#include "Units/reports/economy/PaymentAuthorize.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/economy/OnlinePaymentModule.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The service's amounts, after the room list's columns.
const char* const AmountFields[] = {"TotalAuthorizedAmount", "TotalCapturedAmount", "AvailableAmountForCapture",
                                    "AvailableAmountForRefunding"};

}   // namespace

TPaymentAuthorizeRep::TPaymentAuthorizeRep(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Control - Payment Authorize"));
    QWidget* filters = Criteria()->FilterPanel()->widget();
    CustomerNumbers = AddFilterEdit("CustomerNumbers", tr("Customer number (no1,no2,no3)"));
    // Digits, "-" and the comma the caption asks for; only whole numbers reach the list.
    AcceptNumberList(CustomerNumbers);
    ProductNames = AddFilterEdit("ProductNames", tr("Product"));
    sbbtnProdSearch = new QPushButton(tr("Search"), filters);
    sbbtnProdSearch->setObjectName(S("sbbtnProdSearch"));
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, sbbtnProdSearch);
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    auto* minRooms = new QLabel(tr("Min number of rooms"), filters);
    spedMinNrRooms = new QSpinBox(filters);
    spedMinNrRooms->setObjectName(S("spedMinNrRooms"));
    spedMinNrRooms->setRange(0, std::numeric_limits<int>::max());
    minRooms->setBuddy(spedMinNrRooms);
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, minRooms);
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, spedMinNrRooms);
    // Added at the end, then moved before the panel's closing stretch.
    const int at = FilterLayout()->count() - 1;
    cbOnlyAuthorized = AddCriteriaCheckBox(filters, FilterLayout(), "cbOnlyAuthorized", tr("Only with authorized"));
    cbOnlyAuthorized->setToolTip(tr("Only show reservations with authorized amount"));
    FilterLayout()->insertWidget(at, cbOnlyAuthorized);
    cbOnlyMissingCapture = AddCriteriaCheckBox(filters, FilterLayout(), "cbOnlyMissingCapture", tr("Only missing Capture"));
    cbOnlyMissingCapture->setToolTip(tr("Only show reservations with amount available for capture"));
    FilterLayout()->insertWidget(at + 1, cbOnlyMissingCapture);

    rbtn_Sort_Alfa->setText(tr("Last name"));
    rbtn_Sort_Ref->setText(tr("Reference No."));
    rbtn_Sort_RoomNumber->setText(tr("Room Number"));
    for (QWidget* w : std::initializer_list<QWidget*>{cbCalcWithVATFactor, sbPagePerDay, pnlHallCriteria, rbtn_Sort_GrpAlpha,
                                                      rbtn_Sort_Date, rbtn_Group_HRes})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{rbExcelFormatOld, rbExcelFormatNew, Criteria()->ReportAutomationButton()})
        w->show();

    FList = std::make_unique<TMemQueryTable>();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    BuildLayout();
}

TPaymentAuthorizeRep::~TPaymentAuthorizeRep()
{
    if (FPipeline)
        FPipeline->SetDataSet(nullptr);
}

void TPaymentAuthorizeRep::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    CustomerNumbers->clear();
    ProductNames->clear();
    spedMinNrRooms->setValue(0);
    rbtn_Sort_Alfa->setChecked(true);
    cbOnlyAuthorized->setChecked(true);
    cbOnlyMissingCapture->setChecked(true);
}

void TPaymentAuthorizeRep::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

QString TPaymentAuthorizeRep::TitleText() const
{
    const QString from = DateToStr(FromDate()), to = DateToStr(ToDate());
    if (from == to)
        return tr("Payment Authorize for %1").arg(from);
    return tr("Payment Authorize for %1 to %2").arg(from, to);
}

void TPaymentAuthorizeRep::SelectReservations()
{
    TMemQueryTable& list = *FList;
    TListCriteria& c = list.Criteria;
    TRoomListCriteria& r = list.RoomCriteria;
    // Not closed: the list empties itself for a new run, and a closed list cannot be reopened.
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.SetArrivalTime(meArrivalsBefore->text());
    c.CustomerNumbers = ReportFormParts::WholeNumbers(CustomerNumbers->text());
    c.Products = GetProductNumberCSV(ProductNames->text());
    c.QueryType = TQueryType::qtArrivalDate;
    c.BookingType = TBookingType::btRooms;
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    r.MinNrOfRooms = spedMinNrRooms->value();
    r.MinRooms = spedMinNrRooms->value();
    r.GroupList = spedMinNrRooms->value() > 0;
    r.IncludeGroupSeperator = false;
    c.PagePerDay = sbPagePerDay->isChecked();
    c.HotelNumbers = CheckedHotelNumbers();
    c.includeDeposit = false;
    r.IncludeDayReservations = true;
    c.ShowRoomName = cbShowRoomName->isChecked();
}

TppReport* TPaymentAuthorizeRep::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("Authorize"), tr("Drawing report.... Please wait"));
    if (TVelkadoSplash* splash = Splash())
        FList->Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
    FPipeline->SetDataSet(nullptr);
    SelectReservations();
    FList->DoIt();
    FList->Progress = {};
    const auto nothing = [this] {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    };
    if (!FList->Active() || FList->IsEmpty()) {
        nothing();
        return result;
    }
    PrepareAuthorizationDataSet();
    FillAuthorizations();
    FRows->First();
    if (FRows->Eof()) {
        nothing();
        return result;
    }
    SetupLayout();
    FPipeline->SetDataSet(FRows.get());
    FRows->First();
    FReport->SetDeviceType(S("Screen"));
    GetEmailInfo()->Subject = TitleText();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

void TPaymentAuthorizeRep::PrepareAuthorizationDataSet()
{
    if (!FRows) {
        FRows = std::make_unique<TClientDataSet>();
        TFieldDefs& defs = FRows->FieldDefs();
        ReportFieldDefs::SetupRoomListFieldDefs(defs, false);
        for (const char* name : AmountFields)
            defs.Add(S(name), TFieldType::ftCurrency, 0);
        FRows->CreateDataSet();
        FRows->SetLogChanges(false);
        return;
    }
    FRows->SetFiltered(false);
    FRows->SetIndexFieldNames(QString());
    FRows->EmptyDataSet();
}

void TPaymentAuthorizeRep::FillAuthorizations()
{
    TMemQueryTable& list = *FList;
    TClientDataSet& rows = *FRows;
    // The room list's columns come first in both, in the same order.
    const int copied = std::min(list.FieldCount(), rows.FieldCount() - int(std::size(AmountFields)));
    for (list.First(); !list.Eof(); list.Next()) {
        const QString id = list.FieldByName(S("OnlinePaymentId"))->AsString().trimmed();
        if (cbOnlyAuthorized->isChecked() && id.isEmpty())
            continue;
        rows.Append();
        for (int i = 0; i < copied; ++i)
            rows.Fields(i)->SetAsVariant(list.Fields(i)->AsVariant());
        if (!id.isEmpty()) {
            TOnlinePaymentModule client;
            client.SetPaymentId(id);
            const TOnlinePaymentInfo info = client.PaymentInformation();
            if (info.ResultCode == 0) {
                const Currency amounts[] = {info.TotalAuthorizedAmount, info.TotalCapturedAmount, info.AvailableAmountForCapture,
                                            info.AvailableAmountForRefunding};
                for (size_t i = 0; i < std::size(AmountFields); ++i)
                    rows.FieldByName(S(AmountFields[i]))->SetAsCurrency(amounts[i]);
            }
        }
        rows.Post();
    }
    if (cbOnlyMissingCapture->isChecked()) {
        rows.SetFilter(S("AvailableAmountForCapture > 0"));
        rows.SetFiltered(true);
    }
}

void TPaymentAuthorizeRep::SetupLayout()
{
    FExtraLines->SetLines(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()));
    const std::pair<QRadioButton*, const char*> sorts[] = {{rbtn_Sort_Alfa, "FullName;ReferenceNumber;GuestNumber"},
                                                           {rbtn_Sort_Ref, "ReferenceNumber;GuestNumber;RoomNumberSort"},
                                                           {rbtn_Sort_RoomNumber, "RoomNumberSort;ReferenceNumber;GuestNumber"}};
    for (const auto& [button, fields] : sorts)
        if (button->isChecked()) {
            FRows->SetIndexFieldNames(S(fields));
            break;
        }
}
