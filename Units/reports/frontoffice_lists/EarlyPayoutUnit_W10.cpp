#include "Units/reports/frontoffice_lists/EarlyPayoutUnit_W10.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/StatisticLeadsFX.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace {

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

}   // namespace

TEarlyPayout::TEarlyPayout(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName), FReportType(AReportType)
{
    setWindowTitle(FReportType == TSubReportType::srtProlonged ? tr("Departures - Prolonged") : tr("Departures - Early"));
    rbtn_Sort_Alfa->setText(tr("Last name"));
    rbtn_Sort_Date->setText(tr("Date"));
    rbtn_Sort_Ref->setText(tr("Reference No."));
    rbtn_Sort_RoomNumber->setText(tr("Room Number"));
    for (QRadioButton* r : {rbtn_Sort_GrpAlpha, rbtn_Group_HRes})
        r->hide();
    // Only a user's click keeps the toggles: setChecked emits no click.
    connect(cbWaitingList, &QCheckBox::clicked, this, [this] { FOverrideAttr = true; });
    BuildLayout();
}

TEarlyPayout::~TEarlyPayout() = default;

TStatisticLeadsType TEarlyPayout::LeadsType() const
{
    return FReportType == TSubReportType::srtProlonged ? TStatisticLeadsType::slProlong
                                                       : TStatisticLeadsType::slEarlyCheckout;
}

void TEarlyPayout::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    CheckBoxOwnerReservation1->hide();
    // A single choice: the clicked hotel alone stays checked.
    auto previous = rcblHotel->OnClickCheck;
    rcblHotel->OnClickCheck = [previous](TCheckListBox& ASender, int AIndex) {
        if (AIndex >= 0) {
            for (int i = 0; i < ASender.Count(); ++i)
                ASender.SetChecked(i, i == AIndex);
        }
        if (previous)
            previous(ASender, AIndex);
    };
}

void TEarlyPayout::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ApplyStatusMode();
}

void TEarlyPayout::SetToDate(TDateTime AValue) { TADIListsStandardMDIForm_W10::SetToDate(AValue); }

void TEarlyPayout::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse,
                         cbXCancelled, cbNoShow})
        c->setChecked(c == cbInHouse || c == cbOutOfHouse);
}

void TEarlyPayout::ApplyStatusMode()
{
    const int today = WholeDay(THotelSetupTX::SystemDateGet());
    const int from = WholeDay(FromDate());
    const unsigned char mode = from > today ? pmLater : from == today ? pmEqual : pmEarlier;
    if (FOverrideAttr && mode == FLastMode)
        return;
    if (mode == pmLater) {
        for (QCheckBox* c : {cbInHouse, cbOutOfHouse, cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed})
            c->setChecked(true);
        for (QCheckBox* c : {cbXCancelled, cbNoShow})
            c->setChecked(false);
    } else if (mode == pmEqual) {
        bbtnDefaultStatusClick();
    } else {
        for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbXCancelled,
                             cbNoShow})
            c->setChecked(false);
        cbOutOfHouse->setChecked(true);
    }
    FLastMode = mode;
    FOverrideAttr = false;
}

int TEarlyPayout::ChosenHotel() const
{
    bool ok = false;
    const int hotel = CheckedHotelNumbers().trimmed().toInt(&ok);
    return ok ? hotel : -1;
}

QString TEarlyPayout::OrderBy() const
{
    const QString order = rbtn_Sort_Alfa->isChecked()   ? QStringLiteral("ReservationAddress.LastName, ReservationAddress.FirstName")
                          : rbtn_Sort_Date->isChecked() ? QStringLiteral("sl.SystemDateTime")
                          : rbtn_Sort_Ref->isChecked()  ? QStringLiteral("sl.ReferenceNumber")
                                                        : QStringLiteral("Rooms.Number");
    // The recorded date in front by the select's GroupDate (CONVERT(CHAR(8), SystemDateTime,
    // 112)): the data class takes column references only.
    return QStringLiteral("ORDER BY ") + (sbPagePerDay->isChecked() ? QStringLiteral("GroupDate, ") : QString()) + order;
}

QString TEarlyPayout::TitleText() const
{
    const bool prolonged = FReportType == TSubReportType::srtProlonged;
    if (sbPagePerDay->isChecked())
        return (prolonged ? tr("Prolonged reservations on %1") : tr("Early departures on %1")).arg(DateToStr(FPageDay));
    return tr("%1 on period: %2 to %3")
        .arg(prolonged ? tr("Prolonged reservations") : tr("Early Departures"), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TEarlyPayout::SubjectText() const
{
    const bool prolonged = FReportType == TSubReportType::srtProlonged;
    if (sbPagePerDay->isChecked())
        return prolonged ? tr("Prolonged reservations report") : tr("Early Departures report");
    return (prolonged ? tr("Prolonged reservations on ") : tr("Early Departures on ")) + DateToStr(FromDate()) + tr(" to ") +
           DateToStr(ToDate());
}

void TEarlyPayout::OpenLeadsList()
{
    const int hotel = ChosenHotel();
    if (!FStatisticLeadsFX)
        FStatisticLeadsFX = std::make_unique<TStatisticLeadsFX>();
    TStatisticLeadsFX& fx = *FStatisticLeadsFX;
    FPipeline->SetDataSet(nullptr);
    fx.Close();
    // The data class keeps only early check-outs of guests no longer in house.
    fx.SetupForLeadsPlan(FromDate(), LeadsType(), hotel, ToDate(), GetStatusCSV(), GetTypeCSV(), OrderBy());
    fx.Open();
    FPipeline->SetDataSet(fx.ActiveDataset());
}

void TEarlyPayout::SetupExtraLines()
{
    if (auto* memo = dynamic_cast<TppMemo*>(FReport->Detail().FindComponent(QStringLiteral("mmExtraLines"))))
        memo->SetLines(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()));
    FDayGroup->SetNewPage(sbPagePerDay->isChecked());
}

TppReport* TEarlyPayout::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    const bool prolonged = FReportType == TSubReportType::srtProlonged;
    ShowProgress(prolonged ? tr("prolonged reservation") : tr("early departures"), tr("Drawing report.... Please wait"));
    OpenLeadsList();
    CloseProgress();
    TDataSet& rows = *FStatisticLeadsFX->ActiveDataset();
    rows.First();
    if (!rows.Eof()) {
        FFirstDay = rows.FieldByName(QStringLiteral("SystemDateTime"))->AsDateTime();
        SetupExtraLines();
        GetEmailInfo()->Subject = SubjectText();
        FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
        return FReport.get();
    }
    TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                              TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    return result;
}
