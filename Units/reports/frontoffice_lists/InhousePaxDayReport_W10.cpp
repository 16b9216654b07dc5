#include "Units/reports/frontoffice_lists/InhousePaxDayReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/DialogCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/rooms/RoomFX.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString DayFormat = QStringLiteral("yyyyMMdd");
const char* const CountFields[] = {"Adults", "Children1", "Children2", "Pax"};

// Later: the five booking statuses and In-House; earlier: In-House and Out of House.
const ListStatusModes::TStatusSets StatusSets{true, true, false};

}   // namespace

TInhousePaxDayFrm::TInhousePaxDayFrm(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Inhouse - Pax/Day"));
    TReportCriteriaPanels* c = Criteria();
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbShowEmptyDate = AddCriteriaCheckBox(display, d, "cbShowEmptyDate", tr("Empty dates"));
    d->removeWidget(cbShowEmptyDate);
    d->insertWidget(d->indexOf(cbReceptionNote), cbShowEmptyDate);

    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    // Their own group: the base's hidden sort toggles share the panel.
    auto* grouping = new QButtonGroup(this);
    // Under the panel's caption, where the hidden sort toggles begin.
    const int first = o->indexOf(rbtn_Sort_Alfa);
    int at = 0;
    for (auto [button, name, caption] :
         {std::tuple{&rbSpecifiedPerMonth, "rbSpecifiedPerMonth", tr("Specified per month")},
          std::tuple{&rbSpecifiedPerWeek, "rbSpecifiedPerWeek", tr("Specified per week")},
          std::tuple{&rbTotalMonth, "rbTotalMonth", tr("Totals per month")}, std::tuple{&rbTotalWeek, "rbTotalWeek", tr("Totals per week")}}) {
        *button = AddCriteriaRadioButton(sort, o, name, caption);
        o->removeWidget(*button);
        o->insertWidget(first + at++, *button);
        grouping->addButton(*button);
        connect(*button, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                GroupingClick();
        });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref,
                                                       rbtn_Sort_RoomNumber, rbtn_Group_HRes, cbReceptionNote, cbArrangementNotes,
                                                       cbSalesNotes, cbCalcWithVATFactor})
        w->hide();
    // Only a user's click keeps the toggles: setChecked emits no click.
    connect(cbWaitingList, &QCheckBox::clicked, this, [this] { FOverrideAttr = true; });
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, S("pplPaxDay"));
    BuildLayout();
}

TInhousePaxDayFrm::~TInhousePaxDayFrm() = default;

void TInhousePaxDayFrm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
}

void TInhousePaxDayFrm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    rbSpecifiedPerMonth->setChecked(true);
    GroupingClick();
}

void TInhousePaxDayFrm::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    SetFromDate(FromDate());
    SetToDate(ToDate());
}

void TInhousePaxDayFrm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ListStatusModes::Apply(*this, StatusSets, FLastMode, FOverrideAttr);
}

void TInhousePaxDayFrm::SetToDate(TDateTime AValue) { TADIListsStandardMDIForm_W10::SetToDate(AValue); }

void TInhousePaxDayFrm::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse,
                         cbXCancelled, cbNoShow})
        c->setChecked(c == cbInHouse);
}

void TInhousePaxDayFrm::GroupingClick()
{
    sbPagePerDay->setText(MonthChoice() ? tr("Page per Month") : tr("Page per Week"));
}

bool TInhousePaxDayFrm::MonthChoice() const { return rbSpecifiedPerMonth->isChecked() || rbTotalMonth->isChecked(); }

int TInhousePaxDayFrm::GroupOf(const QDate& ADay) const { return MonthChoice() ? ADay.month() : ADay.weekNumber(); }

QString TInhousePaxDayFrm::GroupName(const QString& AGroupBy) const
{
    if (!MonthChoice())
        return tr("Week: ") + AGroupBy;
    bool ok = false;
    int month = AGroupBy.trimmed().toInt(&ok);
    if (!ok || month < 1 || month > 12)
        month = 1;
    return tr("Month: ") + FormatSettings().LongMonthNames[std::size_t(month - 1)];
}

QString TInhousePaxDayFrm::TitleText() const
{
    return tr("Pax/Day %1 - %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

bool TInhousePaxDayFrm::IsOwnerChoiceMet(int ALink, int ACustomer) const
{
    if (CheckBoxOwnerReservation1->isHidden())
        return true;
    const bool own = ALink == ACustomer && ALink != 0;
    switch (OwnerReservationState()) {
    case TReportOwnerReservation::rorExcluded: return !own;
    case TReportOwnerReservation::rorOnly: return own && ALink > 0;
    case TReportOwnerReservation::rorIncluded: break;
    }
    return true;
}

void TInhousePaxDayFrm::ShowPaxProgress() { ShowProgress(tr("Pax/Day"), tr("Drawing report.... Please wait")); }

void TInhousePaxDayFrm::PrepareDataSet()
{
    if (FclDataSet) {
        FclDataSet->SetIndexFieldNames(QString());
        FclDataSet->EmptyDataSet();
        return;
    }
    FclDataSet = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FclDataSet->FieldDefs();
    defs.Add(S("DateStamp"), TFieldType::ftDateTime);
    defs.Add(S("GroupBy"), TFieldType::ftInteger);
    for (const char* f : CountFields)
        defs.Add(S(f), TFieldType::ftInteger);
    FclDataSet->CreateDataSet();
    FPipeline->SetDataSet(FclDataSet.get());
}

void TInhousePaxDayFrm::OpenPaxSelect()
{
    FResFX->InhouseAfterNation(QDateFromDateTime(FromDate()).toString(DayFormat), QDateFromDateTime(ToDate()).toString(DayFormat),
                               GetStatusCSV(), GetTypeCSV(), CheckedHotelNumbersWithDummy());
    FResFX->Open();
}

void TInhousePaxDayFrm::FillDays()
{
    TClientDataSet& days = *FclDataSet;
    const auto addDay = [this, &days](const QDate& ADay) {
        days.Append();
        days.FieldByName(S("DateStamp"))->SetAsDateTime(DateTimeFromQDate(ADay));
        days.FieldByName(S("GroupBy"))->SetAsInteger(GroupOf(ADay));
        for (const char* f : CountFields)
            days.FieldByName(S(f))->SetAsInteger(0);
    };
    if (cbShowEmptyDate->isChecked()) {
        const QDate last = QDateFromDateTime(ToDate());
        for (QDate day = QDateFromDateTime(FromDate()); day <= last; day = day.addDays(1)) {
            addDay(day);
            days.Post();
        }
    }
    TDataSet& rows = *FResFX->ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!IsOwnerChoiceMet(rows.FieldByName(S("Link"))->AsInteger(), rows.FieldByName(S("CustomerNumber"))->AsInteger()))
            continue;
        const QDate day = TString::DayOf8(rows.FieldByName(S("aDate"))->AsString().trimmed());
        if (!day.isValid())
            continue;
        if (days.Locate(S("DateStamp"), Variant(DateTimeFromQDate(day))))
            days.Edit();
        else
            addDay(day);
        for (const char* f : CountFields) {
            TField* count = days.FieldByName(S(f));
            count->SetAsInteger(count->AsInteger() + rows.FieldByName(S(f))->AsInteger());
        }
        days.Post();
    }
}

void TInhousePaxDayFrm::SetupPaxLayout()
{
    FclDataSet->SetIndexFieldNames(S("DateStamp"));
    FclDataSet->First();
    const bool pageDown = sbPagePerDay->isChecked();
    const bool totals = rbTotalMonth->isChecked() || rbTotalWeek->isChecked();
    FGroup->SetNewPage(pageDown);
    FReport->Detail().SetVisible(rbSpecifiedPerMonth->isChecked() || rbSpecifiedPerWeek->isChecked());
    FGroup->Header().SetVisible(pageDown || totals);
}

void TInhousePaxDayFrm::FinishRun()
{
    FResFX.reset();
    CloseProgress();
}

TppReport* TInhousePaxDayFrm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowPaxProgress();
    FResFX = std::make_unique<TReservationFX>();
    // The data class lives for the run only, also when the routine fails.
    struct TRunEnd {
        TInhousePaxDayFrm* Form;
        ~TRunEnd() { Form->FinishRun(); }
    };
    {
        TRunEnd end{this};
        PrepareDataSet();
        OpenPaxSelect();
        FillDays();
    }
    if (FclDataSet->RecordCount() == 0) {
        ShowNoReservations();
        return result;
    }
    SetupPaxLayout();
    GetEmailInfo()->Subject = TitleText();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return FReport.get();
}
