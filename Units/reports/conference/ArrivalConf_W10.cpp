#include "Units/reports/conference/ArrivalConf_W10.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QDate>

#include <cmath>

namespace {

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

}   // namespace

TArrivalConfForm::TArrivalConfForm(QWidget* AOwner, const QString& AReportName) : TConferenceListForm(AOwner, AReportName)
{
    setWindowTitle(tr("Arrivals - Conference"));
}

void TArrivalConfForm::ApplyStatusMode(TPeriodMode AMode)
{
    const QList<QCheckBox*> booked{cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ};
    const QList<QCheckBox*> done{cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow};
    switch (AMode) {
    case TPeriodMode::Later:
        for (QCheckBox* c : booked)
            c->setChecked(true);
        for (QCheckBox* c : done)
            c->setChecked(false);
        break;
    case TPeriodMode::Equal:
        bbtnDefaultStatusClick();
        break;
    case TPeriodMode::Earlier: {
        for (QCheckBox* c : done)
            c->setChecked(true);
        const bool due = WholeDay(ToDate()) >= WholeDay(THotelSetupTX::SystemDateGet());
        for (QCheckBox* c : booked)
            c->setChecked(due);
        break;
    }
    case TPeriodMode::None:
        break;
    }
}

QString TArrivalConfForm::ProgressWord() const
{
    return tr("arrival");
}

QString TArrivalConfForm::TitleText() const
{
    if (sbPagePerDay->isChecked())
        return tr("Arrivals on %1").arg(LineDate("ShownArrivalDate"));
    if (WholeDay(FromDate()) == WholeDay(ToDate()))
        return tr("Halls arr. on: %1").arg(DateToStr(FromDate()));
    return tr("%1 on period: %2 to %3").arg(tr("Halls arr."), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TArrivalConfForm::SubjectText() const
{
    if (sbPagePerDay->isChecked())
        return tr("Arrivals report");
    if (WholeDay(FromDate()) != WholeDay(ToDate()))
        return tr("Halls arr on : %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    return tr("Halls arr on : ") + DateToStr(FromDate());
}

TppReport* TArrivalConfForm::PrepareNew()
{
    TppReport* result = TConferenceListForm::PrepareNew();
    TppReport* list = PrepareList();
    return list ? list : result;
}
