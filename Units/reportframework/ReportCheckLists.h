#pragma once
// Check lists of report criteria (ware groups, wares, departments): the list with its caption,
// its "All" and "None" buttons and, when asked, the "Abc" and "No." order buttons; filling a
// list from a data class with every entry checked; and restoring the stored unchecked
// entries. Shared so that every window lays these lists out and restores them alike.
#include <QString>

class QPushButton;
class QLayout;
class QVBoxLayout;
class QWidget;
class TCheckListBox;
class TDataSet;

namespace ReportCheckLists {

// A toggle button that stays down (the order buttons).
QPushButton* SpeedButton(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption);
// The list under its caption; the buttons are named "btn" APrefix "All"/"None" and, with
// AAbc, "sb" APrefix "ABC"/"NO". "All" and "None" check or uncheck every entry.
TCheckListBox* AddCheckList(QWidget* AOwner, QVBoxLayout* ALayout, TCheckListBox* AList, const char* AName, const QString& ACaption,
                            QPushButton*& AAll, QPushButton*& ANone, QPushButton** AAbc, QPushButton** ANo, const char* APrefix);
// Every entry checked, then those whose objects the comma list names unchecked.
void UncheckListed(TCheckListBox* AList, const QString& AUnchecked);
// The rows of a data set into the list (AText shown, AKey the object), every entry checked.
void FillList(TCheckListBox* AList, TDataSet& ARows, const char* AKey, const char* AText);

}   // namespace ReportCheckLists
