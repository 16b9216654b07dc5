#pragma once
// The hotel part of a report window's filters: a panel with the caption "Hotel", the All
// and None buttons and the hotel check list, and the two ways a window ticks it. Windows
// that offer it fill the list with TqxhReportMDIForm_W10::SetHotelList.
#include <QString>

#include <functional>

class QPushButton;
class QVBoxLayout;
class QWidget;
class TCheckListBox;
class TsHotelCheckListBox;

struct THotelCriteria {
    QWidget* HotelPanel = nullptr;
    TsHotelCheckListBox* rcblHotel = nullptr;
    QPushButton* btnHotelsAll = nullptr;
    QPushButton* btnHotelsNone = nullptr;

    // Hands the controls to the window's members, which keep the names its code uses.
    void Into(QWidget*& APanel, TsHotelCheckListBox*& AList, QPushButton*& AAll, QPushButton*& ANone) const;
};

// Makes the panel in AOwner and adds it to ALayout. All and None tick every hotel or only the
// signed-in one, then call AAfterTick when given: what the window reloads for the hotels.
THotelCriteria AddHotelCriteria(QWidget* AOwner, QVBoxLayout* ALayout, std::function<void()> AAfterTick = {});
// All: every hotel ticked; otherwise only the signed-in hotel.
void TickAllOrLoginHotel(TCheckListBox& AList, bool AAll);
// The number of the one checked hotel, ANone when none or several are checked.
int SingleCheckedHotel(const TCheckListBox& AList, int ANone);
// Exactly the hotels of a comma-separated list; an empty list changes nothing.
void TickHotels(TCheckListBox& AList, const QString& AHotelNumberCSV);
