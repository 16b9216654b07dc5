#include "Units/reports/frontoffice_lists/ListStatusModes.h"

#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>

namespace ListStatusModes {

TPeriodMode ModeOf(TDateTime AFromDate, TDateTime ASystemDate)
{
    const int from = RoomListReportParts::DayNumber(AFromDate), today = RoomListReportParts::DayNumber(ASystemDate);
    return from > today ? pmLater : from == today ? pmEqual : pmEarlier;
}

void Apply(TADIListsStandardMDIForm_W10& AForm, const TStatusSets& ASets, unsigned char& ALastMode, bool& AOverride)
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const TPeriodMode mode = ModeOf(AForm.FromDate(), today);
    if (AOverride && mode == ALastMode)
        return;
    TADIListsStandardMDIForm_W10& f = AForm;
    const QList<QCheckBox*> booking{f.cbConfirmed, f.cbProvisional, f.cbGuaranteed, f.cbWaitingList, f.cbTentativ};
    if (mode == pmLater) {
        for (QCheckBox* c : booking)
            c->setChecked(true);
        f.cbInHouse->setChecked(ASets.LaterInHouse);
        for (QCheckBox* c : {f.cbOutOfHouse, f.cbXCancelled, f.cbNoShow})
            c->setChecked(false);
    } else if (mode == pmEqual) {
        f.bbtnDefaultStatusClick();
    } else if (ASets.EarlierOutOfHouseOnly) {
        for (QCheckBox* c : booking)
            c->setChecked(false);
        for (QCheckBox* c : {f.cbInHouse, f.cbXCancelled, f.cbNoShow})
            c->setChecked(false);
        f.cbOutOfHouse->setChecked(true);
    } else if (ASets.EarlierInHouseOnly) {
        for (QCheckBox* c : booking)
            c->setChecked(false);
        for (QCheckBox* c : {f.cbXCancelled, f.cbNoShow})
            c->setChecked(false);
        for (QCheckBox* c : {f.cbInHouse, f.cbOutOfHouse})
            c->setChecked(true);
    } else {
        for (QCheckBox* c : {f.cbInHouse, f.cbOutOfHouse, f.cbXCancelled, f.cbNoShow})
            c->setChecked(true);
        const bool due = RoomListReportParts::DayNumber(f.ToDate()) >= RoomListReportParts::DayNumber(today);
        for (QCheckBox* c : booking)
            c->setChecked(due);
    }
    ALastMode = mode;
    AOverride = false;
}

void ApplyComingOrCame(TADIListsStandardMDIForm_W10& AForm)
{
    const TPeriodMode mode = ModeOf(AForm.FromDate(), THotelSetupTX::SystemDateGet());
    if (mode == pmEqual) {
        AForm.bbtnDefaultStatusClick();
        return;
    }
    const bool coming = mode == pmLater;
    TADIListsStandardMDIForm_W10& f = AForm;
    for (QCheckBox* c : {f.cbConfirmed, f.cbProvisional, f.cbGuaranteed, f.cbWaitingList, f.cbTentativ})
        c->setChecked(coming);
    for (QCheckBox* c : {f.cbInHouse, f.cbOutOfHouse, f.cbXCancelled, f.cbNoShow})
        c->setChecked(!coming);
}

}   // namespace ListStatusModes
