#pragma once
// What several report windows of this folder share: painting held for the time of a
// preparation (the owner toggle they share is the report framework's ReportOwnerToggle.h),
// the room-type check lists with their stored choice; the save dialog of the files they
// write; the status and type toggles into a list's criteria; the whole numbers of
// a comma text that a window hands its list; the status page with its three buttons, the
// "Today" and "Tomorrow" buttons of the period page and the progress window of a build.
#include "Platform/rtl/Currency.h"
#include "Units/lists/ListCriteria.h"

#include <QCheckBox>
#include <array>
#include <QString>

class QDate;
class QFormLayout;
class QLineEdit;
class TADIListsStandardMDIForm_W10;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TCheckListBox;
class TDataSet;
class TReportCriteriaPanels;
class TVelkadoSplash;

namespace ReportFormParts {

// Holds a widget's painting until the object ends, whichever way the preparation is left.
class TUpdatesHeld {
public:
    explicit TUpdatesHeld(QWidget* AWidget);
    ~TUpdatesHeld();
    TUpdatesHeld(const TUpdatesHeld&) = delete;
    TUpdatesHeld& operator=(const TUpdatesHeld&) = delete;

private:
    QWidget* FWidget;
    bool FWas;
};


// An amount as whole thousands, rounded on the exact value with halves to the even
// thousand (1,234,500 gives 1,234 and 1,235,500 gives 1,236).
Currency InThousands(Currency AValue);

// The whole numbers of a comma text ("12, 7,x" gives "12,7"): what is no number is left
// out, so that only numbers reach a list's select.
QString WholeNumbers(const QString& AText);

// --- the status and type toggles (cbConfirmed ... cbNoShow, cbSingle ... cbOther2) of a window
template <class TForm>
void StatusIntoCriteria(const TForm& AForm, TListCriteria& ACriteria)
{
    ACriteria.IncludeConfirmed = AForm.cbConfirmed->isChecked();
    ACriteria.IncludeProvisional = AForm.cbProvisional->isChecked();
    ACriteria.IncludeGuaranteed = AForm.cbGuaranteed->isChecked();
    ACriteria.IncludeWaitinglist = AForm.cbWaitingList->isChecked();
    ACriteria.IncludeTentativ = AForm.cbTentativ->isChecked();
    ACriteria.IncludeInHouse = AForm.cbInHouse->isChecked();
    ACriteria.IncludeOutOfHouse = AForm.cbOutOfHouse->isChecked();
    ACriteria.IncludeXCancelled = AForm.cbXCancelled->isChecked();
    ACriteria.IncludeNoShow = AForm.cbNoShow->isChecked();
}

template <class TForm>
void TypesIntoCriteria(const TForm& AForm, TListCriteria& ACriteria)
{
    ACriteria.IncludeSingle = AForm.cbSingle->isChecked();
    ACriteria.IncludeGroups = AForm.cbGroups->isChecked();
    ACriteria.IncludeWalkin = AForm.cbWalkIn->isChecked();
    ACriteria.IncludeConference = AForm.cbConference->isChecked();
    ACriteria.IncludeMeetings = AForm.cbMeetings->isChecked();
    ACriteria.IncludeDayroom = AForm.cbDayRoom->isChecked();
    ACriteria.IncludeOther1 = AForm.cbOther1->isChecked();
    ACriteria.IncludeOther2 = AForm.cbOther2->isChecked();
}

// --- the hall list of a hall report: the period with the hotel's arrangement day start, the
// checked hotels, the hall type and number edits, the customers and products typed (only
// whole numbers and product numbers reach the select), the types, statuses and notes.
void HallListFilters(const TADIListsStandardMDIForm_W10& AForm, const QLineEdit& ACustomers, const QLineEdit& AProducts,
                     TListCriteria& ACriteria, THallListCriteria& AHalls);

// --- the file a window writes
// What the save dialog proposes.
struct TSaveRequest {
    QString DefaultSuffix;
    QString Filter;
    QString Folder;
    QString FileName;
};
// The desktop's save dialog; the chosen file, or an empty text when the user cancels.
QString AskForSaveFile(QWidget* AParent, const TSaveRequest& ARequest);

// --- room-type check lists: text the type's code, object its RoomTypeNumber
// Every room type of the shared list in the order of its sort number (the shared list's own
// order kept), all checked.
void FillRoomTypesBySortNumber(TCheckListBox& AList);
// The room types of the listed hotels (every hotel for an empty list), all checked.
void FillRoomTypesOfHotels(TCheckListBox& AList, const QString& AHotelNumberCSV);
// The numbers of the checked (or, with AChecked false, the unchecked) items, comma-separated.
QString ObjectsCSV(const TCheckListBox& AList, bool AChecked = true);
// Checks every item but those whose numbers the stored list names: a list of the unchecked
// types, so that a type created after it was stored starts checked.
void CheckAllBut(TCheckListBox& AList, const QString& AUncheckedCSV);
void CheckAll(TCheckListBox& AList, bool AChecked);

// --- code check lists: a list under its caption with "All" and "None"
// A panel (named APanel) in ALayout holding the caption label ("lbl" and the list's name
// without its two-letter prefix) and the list (AList); the panel and label come back through
// APanelOut and ALabel.
TCheckListBox* AddCodeCheckList(QWidget* AOwner, QVBoxLayout* ALayout, const char* APanel, const char* AList,
                                QWidget*& APanelOut, QLabel*& ALabel);
// The same, with its "All" and "None" buttons (named the list's name and "All" or "None").
struct TCodeCheckList {
    QWidget* Panel = nullptr;
    QLabel* Label = nullptr;
    QPushButton *All = nullptr, *None = nullptr;
    TCheckListBox* List = nullptr;
};
TCodeCheckList AddCodeCheckListParts(QWidget* AOwner, QVBoxLayout* ALayout, const char* APanel, const char* AList);
// The rows of a shared code list into a check list (text and number fields), all unchecked;
// sorted by text when asked, else in the list's own order.
void FillCodeCheckList(TCheckListBox& AList, TDataSet& AData, const QString& AKey, const QString& AText, bool ASortByText);
// Checks exactly the items whose numbers the comma list names.
void CheckObjects(TCheckListBox& AList, const QString& ACSV);

// --- the status page of a standard report window: the nine toggles (AddStatusToggles of
// the criteria panels, code property "StatusCode") and "All", "Default" and "None"
// (bbtnSelectAllStatus, bbtnDefaultStatus, bbtnDeselectAllStatus) under them.
// The buttons come back through AAll, ADefault and ANone.
void AddStatusPage(const TReportCriteriaPanels& ACriteria, const std::array<QCheckBox**, 9>& AToggles, QPushButton*& AAll,
                   QPushButton*& ADefault, QPushButton*& ANone);
// "Today" and "Tomorrow" side by side as the next row of the period page's form.
void AddDayButtons(QWidget* APanel, QFormLayout* APeriod, const char* ATodayName, QPushButton*& AToday, const char* ATomorrowName,
                   QPushButton*& ATomorrow);
// The progress window of a build: "Building %s report..." with AReport, "Drawing report....
// Please wait", centred over AOver, AMaximum steps with the gauge when asked, one step made.
void ShowBuildProgress(TVelkadoSplash* ASplash, QWidget* AOver, const QString& AReport, int AMaximum, bool AGauge);

// Whether a day's weekday is not among the excluded ones (a comma list of weekday indexes,
// 0 Monday to 6 Sunday).
bool IsDayIncluded(const QDate& ADay, const QString& AExcludedCSV);

// --- staff check lists: text first name, a blank and last name, object the user number
// Refills AList with the personnel (only the active unless AIncludeDeleted), sorted by
// name; empty while nobody is signed in.
void FillStaff(TCheckListBox& AList, bool AIncludeDeleted, bool ACheckAll);
// The staff criteria under ACaption: "All" and "None" (which check or uncheck everybody),
// "Del" (checkable; the window reloads the list when it is pressed) and the list.
struct TStaffCriteria {
    TCheckListBox* rzclUser = nullptr;
    QPushButton *bbtnUserAllChecked = nullptr, *bbtnUserNoneChecked = nullptr, *spedIncludeDeletedUser = nullptr;
};
TStaffCriteria AddStaffCriteria(QWidget* AOwner, QVBoxLayout* ALayout, const QString& ACaption);
// "Room type: " with the one checked type's code, "All" when all are checked, else "Several".
QString RoomTypeCriteriaText(const TCheckListBox& AList);

}   // namespace ReportFormParts
