#pragma once
// What a report window's preparation does about long work and empty choices: the progress
// window of the output under way has a Cancel button (set by the report base), and
// preparation that can run long calls CheckCancel between its steps; a cancelled output
// ends silently, leaving the window as it was. A period far beyond what a report is meant
// for asks first, and a hotel list with nothing checked says so instead of counting no hotel.
#include "Platform/rtl/Exception.h"

#include <QString>

#include <functional>

class TCheckListBox;
class TqxhReportMDIForm_W10;

// The user cancelled the output under way: silent, like EAbort; the output catches it.
VELKADO_DECLARE_EXCEPTION(EReportCancelled, EAbort);

namespace ReportProgress {

// Called by the output before PrepareNew: not cancelled, and Cancel marks the window.
void StartOutput(TqxhReportMDIForm_W10& AForm);
void MarkCancelled(TqxhReportMDIForm_W10& AForm);
// True once the user has cancelled the window's output under way (or its last one).
bool Cancelled(const TqxhReportMDIForm_W10& AForm);
// Lets the progress window's Cancel button be clicked (input for any other window waits)
// and raises EReportCancelled when it was.
void CheckCancel(TqxhReportMDIForm_W10& AForm);
// A list's progress callback (percent) for the window's output under way: it moves the
// progress window's gauge and, at each new percent, lets Cancel stop the output
// (CheckCancel). The lists pass the exception through.
std::function<void(int APercent)> GaugeAndCancel(TqxhReportMDIForm_W10& AForm);
// A period of more than AMaxDays days asks the user first; false when the user declines.
bool ConfirmLongPeriod(TqxhReportMDIForm_W10& AForm, int AMaxDays);
// A shown hotel list with no hotel checked tells the user so and gives false.
bool HotelsChecked(TqxhReportMDIForm_W10& AForm, const TCheckListBox* AHotelList);
QString NoHotelCheckedText();

}   // namespace ReportProgress
