#pragma once
// How the follow-up manager writes rows: a follow-up inserted and executed (exec mode) or
// inserted and applied (client dataset), its link to a reservation guest, and the links to
// the staff of departments; and who and when the login is.
#include "Platform/rtl/DateTime.h"
#include "Units/followups/FollowUpFX.h"

#include <QString>
#include <functional>

namespace FollowUpWrites {

using TFill = std::function<void(TFollowUpAccess& AFollowUp)>;

// The columns of an entry the system writes as done: the type, state done, priority 17,
// due and written at the moments given, its creator, hotel and note, not typed by a user
// and not overwritten.
void FillDoneEntry(TFollowUpAccess& AFollowUp, TFollowUpType AType, TDateTime ADate, TDateTime ACreatedDate, int AUser,
                   int AHotelNumber, const QString& ANote);

// The columns of a new to-do on a reservation guest's name, written by the system.
void FillNewTodo(TFollowUpAccess& AFollowUp, TFollowUpType AType, int APriority, TDateTime ADate, TDateTime ACreatedDate, int AUser,
                 int AHotelNumber, const QString& ANote);

// A follow-up written by one INSERT on AState; its number. AClassName and AProcName name
// the caller when the number cannot be read.
int ExecuteFollowUp(TDbState* AState, const TFill& AFill, const QString& AClassName, const QString& AProcName);
// A follow-up inserted into an empty client dataset on AState and applied; its number.
int ApplyFollowUp(TDbState* AState, const TFill& AFill, const QString& AClassName, const QString& AProcName);
// The link of the follow-up to a reservation guest, inserted into an empty client dataset
// and applied.
void ApplyReservationLink(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AFollowUpNumber);
// Puts the follow-up on the to-do lists of the staff of the comma-separated departments,
// each staff member once; the staff are read on the default state.
void LinkStaffOfDepartments(TDbState* AState, int AFollowUpNumber, const QString& ADepartmentListCSV);
// The hotel's customer number; -1 when the hotel is not known.
int HotelCustomerNumber(int AHotelNumber);

// The login's user id number and hotel number.
int LoginUser();
int LoginHotel();
// The day of ADate at the current time of day.
TDateTime AtTimeOfDayNow(TDateTime ADate);

}   // namespace FollowUpWrites
