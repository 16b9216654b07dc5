#include "Units/reports/Itinerary.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString FMainReference = QStringLiteral("MainReferenceNumber");
const QString FReference = QStringLiteral("ReferenceNumber");
const QString FFullName = QStringLiteral("FullName");
const QString FArrival = QStringLiteral("ArrivalDate");
const QString FDeparture = QStringLiteral("DepartureDate");
constexpr int FullNameSize = 50;
constexpr int DateSize = 8;

constexpr double FontSize = 9;
constexpr double RowHeight = 4.5;
constexpr double CaptionTop = 24;

// The columns: caption and left edge.
struct TColumn {
    const char* Caption;
    double Left;
    double Width;
};
constexpr TColumn ColMainRef{"Main Ref.", 0, 22};
constexpr TColumn ColRef{"Ref.", 24, 22};
constexpr TColumn ColName{"Name", 48, 80};
constexpr TColumn ColArrival{"Arrival", 130, 25};
constexpr TColumn ColDeparture{"Departure", 157, 25};

}   // namespace

TItinerary::TItinerary(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Itinerary"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: the allotment toggle on a panel of its own that is not shown.
    QWidget* filters = c->FilterPanel()->widget();
    pnlAllocated = new QWidget(filters);
    pnlAllocated->setObjectName(QStringLiteral("pnlAllocated"));
    auto* allocated = new QVBoxLayout(pnlAllocated);
    cbIncludeAllocated = new QCheckBox(tr("Include allocated reservations"), pnlAllocated);
    cbIncludeAllocated->setObjectName(QStringLiteral("cbIncludeAllocated"));
    allocated->addWidget(cbIncludeAllocated);
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    f->insertWidget(std::max(0, f->count() - 1), pnlAllocated);
    pnlAllocated->hide();

    // Display: the two toggles of their own group; the notes, VAT factor, page per day and
    // extra lines are not offered.
    QWidget* display = c->DisplayPanel()->widget();
    auto* showPer = new QWidget(display);
    showPer->setObjectName(QStringLiteral("grpShowPer"));
    auto* per = new QVBoxLayout(showPer);
    per->setContentsMargins(0, 0, 0, 0);
    rbShowPerArrivalDate = AddCriteriaRadioButton(showPer, per, "rbShowPerArrivalDate", tr("For arrival date"));
    rbShowPerCreateDate = AddCriteriaRadioButton(showPer, per, "rbShowPerCreateDate", tr("For create date"));
    rbShowPerArrivalDate->setChecked(true);
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    d->insertWidget(0, showPer);
    HideNotesAndPageControls();

    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
}

TItinerary::~TItinerary() = default;

void TItinerary::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    if (!FFirstShow)
        return;
    FFirstShow = false;
    bbtnDefaultStatusClick();
    bbtnSelectAllTypesClick(true);
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        r->hide();
}

void TItinerary::closeEvent(QCloseEvent* AEvent)
{
    FPipeline->SetDataSet(nullptr);
    FResFX.reset();
    FclData.reset();
    TADIListsStandardMDIForm_W10::closeEvent(AEvent);
}

void TItinerary::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
    for (QCheckBox* c : {cbXCancelled, cbNoShow})
        c->setChecked(false);
}

void TItinerary::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    // The statuses that make sense for the period: what happened, what is due, or both.
    FOverrideAttr = false;
    const double day = std::floor(double(AValue)), today = std::floor(double(THotelSetupTX::SystemDateGet()));
    if (day < today) {
        for (QCheckBox* c : {cbInHouse, cbXCancelled, cbNoShow, cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed})
            c->setChecked(false);
        cbOutOfHouse->setChecked(true);
        FLastMode = lmPast;
    } else if (day == today) {
        bbtnDefaultStatusClick();
        FLastMode = lmToday;
    } else {
        for (QCheckBox* c : {cbInHouse, cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed})
            c->setChecked(true);
        for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
        FLastMode = lmFuture;
    }
}

void TItinerary::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    cbIncludeAllocated->setChecked(false);
}

QString TItinerary::FullName(const QString& ALastName, const QString& AFirstName)
{
    return AFirstName.isEmpty() ? ALastName : ALastName + QStringLiteral(", ") + AFirstName;
}

QString TItinerary::ShortDate(const QString& AYmd)
{
    return AYmd.trimmed().isEmpty() ? QString() : DateToStr(TString::ToDateTime(AYmd.trimmed()));
}

int TItinerary::MainReferenceOf(int AReference)
{
    // Every row carries the first reservation of its chain or 0, so this ends at once or
    // after one more step.
    TClientDataSet& data = *FclData;
    int reference = AReference;
    for (;;) {
        data.SetFilter(FReference + QLatin1Char('=') + QString::number(reference));
        data.SetFiltered(true);
        data.First();
        if (data.Eof())
            return 0;
        const int main = data.FieldByName(FMainReference)->AsInteger();
        if (main == data.FieldByName(FReference)->AsInteger() || main == 0)
            return main;
        reference = main;
    }
}

QString TItinerary::Title() const
{
    return tr("Itinerary Reservations %1 - %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

TppReport* TItinerary::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("Itinerary Reservations"));
    if (!FclData) {
        FclData = std::make_unique<TClientDataSet>();
        FclData->FieldDefs().Add(FMainReference, TFieldType::ftInteger);
        FclData->FieldDefs().Add(FReference, TFieldType::ftInteger);
        FclData->FieldDefs().Add(FFullName, TFieldType::ftString, FullNameSize);
        FclData->FieldDefs().Add(FArrival, TFieldType::ftString, DateSize);
        FclData->FieldDefs().Add(FDeparture, TFieldType::ftString, DateSize);
        FclData->CreateDataSet();
        FclData->SetLogChanges(false);
    } else {
        FclData->SetFiltered(false);
        FclData->SetIndexFieldNames(QString());
        FclData->EmptyDataSet();
    }
    if (!FResFX) {
        FResFX = std::make_unique<TReservationFX>();
        FPipeline->SetDataSet(FclData.get());
    }

    FResFX->Close();
    FResFX->SelectForItineraryReport(FromDate(), ToDate(), CheckedHotelNumbersWithDummy(),
                                     GetTypeCSV(), GetStatusCSV(), cbIncludeAllocated->isChecked());
    FResFX->Open();
    TClientDataSet& data = *FclData;
    for (FResFX->First(); !FResFX->Eof(); FResFX->Next()) {
        const int reference = FResFX->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
        const int main = FResFX->FieldByName(QStringLiteral("Idx"))->AsInteger() == 0
                             ? reference
                             : MainReferenceOf(FResFX->FieldByName(QStringLiteral("ReferenceNumber2"))->AsInteger());
        data.SetFiltered(false);
        data.AppendRecord({Variant(main), Variant(reference),
                           Variant(FullName(FResFX->FieldByName(QStringLiteral("LastName"))->AsString().trimmed(),
                                            FResFX->FieldByName(QStringLiteral("FirstName"))->AsString().trimmed())
                                       .left(FullNameSize)),
                           Variant(FResFX->FieldByName(QStringLiteral("ArrivalDate"))->AsString()),
                           Variant(FResFX->FieldByName(QStringLiteral("DepartureDate"))->AsString())});
    }
    data.SetFiltered(false);
    data.SetFilter(QString());
    data.First();

    if (data.IsEmpty()) {
        ShowNoReservations();
        return result;
    }
    data.SetIndexFieldNames(FMainReference + QLatin1Char(';') + FArrival);
    data.First();
    BuildLayout();
    GetEmailInfo()->Subject = Title();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

void TItinerary::BuildLayout()
{
    if (FReport)
        return;
    FReport = NewListLayout(QStringLiteral("ppReportItinerary"), FPipeline.get(), FontSize, [this] { return Title(); });
    TppReport& r = *FReport;
    const double width = r.PrintableWidth();
    constexpr auto L = TppTextAlignment::taLeftJustified;
    TppBand& header = r.Header();
    header.SetHeight(CaptionTop + RowHeight + 1);
    TppLabel& criteria1 = header.AddLabel(QString(), 0, 9, width - 82);
    criteria1.SetName(QStringLiteral("lblCriteria1"));
    criteria1.SetWordWrap(true);
    criteria1.OnGetText = [this](QString& AText) { AText = GetTypeText(); };
    TppLabel& criteria2 = header.AddLabel(QString(), 0, 13.5, width - 82);
    criteria2.SetName(QStringLiteral("lblCriteria2"));
    criteria2.SetWordWrap(true);
    criteria2.OnGetText = [this](QString& AText) { AText = GetStatusText(); };
    TppLabel& criteria3 = header.AddLabel(QString(), 0, 18, 120);
    criteria3.SetName(QStringLiteral("lblCriteria3"));
    criteria3.SetWordWrap(true);
    criteria3.SetVisible(false);
    for (const TColumn& c : {ColMainRef, ColRef, ColName, ColArrival, ColDeparture})
        header.AddLabel(tr(c.Caption), c.Left, CaptionTop, c.Width, L).Font().Bold = true;
    header.AddHLine(0, CaptionTop + RowHeight + 0.5, width);

    // One group per itinerary, never split over two pages.
    TppGroup& group = r.AddGroup();
    group.SetBreakName(FMainReference);
    group.OnGetBreakValue = [this] { return FclData->FieldByName(FMainReference)->AsString(); };
    group.SetKeepTogether(true);
    TppBand& gh = group.Header();
    gh.SetHeight(RowHeight + 1);
    TppDBText& main = gh.AddDBText(FMainReference, ColMainRef.Left, 1, ColMainRef.Width, L);
    main.SetName(QStringLiteral("ppDBTextMainRef"));
    main.Font().Bold = true;
    TppDBText& name = gh.AddDBText(FFullName, ColName.Left, 1, ColName.Width, L);
    name.SetName(QStringLiteral("ppDBTextFullName"));
    name.Font().Bold = true;

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.AddDBText(FReference, ColRef.Left, 0, ColRef.Width, L).SetName(QStringLiteral("ppDBTextRef"));
    for (const auto& [field, column] : {std::pair{FArrival, ColArrival}, std::pair{FDeparture, ColDeparture}}) {
        TppDBText& date = detail.AddDBText(field, column.Left, 0, column.Width, L);
        date.SetName(QStringLiteral("ppDBText") + field);
        date.OnGetText = [](QString& AText) { AText = ShortDate(AText); };
    }
    TppDBText& hidden = detail.AddDBText(FMainReference, ColMainRef.Left, 0, ColMainRef.Width, L);
    hidden.SetName(QStringLiteral("ppDBTextMainRefDetail"));
    hidden.SetVisible(false);

    AddPageFooter(r, RowHeight, true);
}
