#include "Units/reports/conference/ConfDeparture_W10.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"

#include <QCheckBox>
#include <QDate>
#include <QRadioButton>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

}   // namespace

TConfDepartureForm::TConfDepartureForm(QWidget* AOwner, const QString& AReportName)
    : TConferenceListForm(AOwner, AReportName, TDesign::Departure)
{
    setWindowTitle(tr("Departure - Conference"));
}

void TConfDepartureForm::ApplyStatusMode(TPeriodMode AMode)
{
    const QList<QCheckBox*> due{cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse};
    switch (AMode) {
    case TPeriodMode::Later:
        for (QCheckBox* c : due)
            c->setChecked(true);
        for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
        break;
    case TPeriodMode::Equal:
        bbtnDefaultStatusClick();
        break;
    case TPeriodMode::Earlier:
        for (QCheckBox* c : due)
            c->setChecked(false);
        cbOutOfHouse->setChecked(true);
        cbXCancelled->setChecked(false);
        cbNoShow->setChecked(false);
        break;
    case TPeriodMode::None:
        break;
    }
}

QString TConfDepartureForm::ProgressWord() const
{
    return tr("departure");
}

QString TConfDepartureForm::TitleText() const
{
    if (sbPagePerDay->isChecked())
        return tr("Halls dep. on %1").arg(LineDate("ShownDepartureDate"));
    return tr("%1 on period: %2 to %3").arg(tr("Halls dep."), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TConfDepartureForm::SubjectText() const
{
    if (sbPagePerDay->isChecked())
        return tr("Halls departure report");
    // The period form also for a single day.
    return tr("Halls dep. on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TConfDepartureForm::SortIndex() const
{
    const QString day = sbPagePerDay->isChecked() ? S("ShownDepartureDate;") : QString();
    if (rbtn_Sort_Alfa->isChecked())
        return day + S("NameToPrint;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Date->isChecked())
        return S("ShownDepartureDate;SortTime;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_DateHall->isChecked())
        return S("ShownDepartureDate;ConferenceRoomNumber;SortTime;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Ref->isChecked())
        return day + S("ReferenceNumber;GuestNumber;NameToPrint");
    if (rbtn_Sort_RoomNumber->isChecked())
        return day + S("ConferenceRoomNumber;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_GrpAlpha->isChecked())
        return day + S("Company;NameToPrint;ReferenceNumber;GuestNumber");
    return S("ShownDepartureDate;ProductDescription;NameToPrint;ReferenceNumber;GuestNumber");
}

TppReport* TConfDepartureForm::PrepareNew()
{
    TppReport* result = TConferenceListForm::PrepareNew();
    TppReport* list = PrepareList();
    return list ? list : result;
}
