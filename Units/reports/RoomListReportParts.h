#pragma once
// What the arrival and in-house lists by room share: the texts of their columns (reference,
// status and type letters), the list options both copy alike (VAT factor, sub-room filter,
// rooms without a booking), the blank lines after each guest, the code combos of their
// criteria, and the point at which a window hands its list to the guest-data file instead
// of printing it.
#include "Platform/reporting/Report.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/GuestDataExport.h"

#include <QString>
#include <cmath>
#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class QVBoxLayout;
class QWidget;
class TADIListsStandardMDIForm_W10;
class TqxhReportMDIForm_W10;
class TVelkadoSplash;

namespace RoomListReportParts {

// The day of a date, for comparing dates without their time.
inline int DayNumber(TDateTime ADate) { return int(std::floor(ADate.Value())); }
// Empty for the markers below 1; otherwise at least six digits, and "/" with at least
// three digits for a guest above 0 ("000123/001").
QString ReferenceText(int AReferenceNumber, int AGuestNumber);
// First letter of the status ("Confirmed" ... "Noshow") or of the type ("Single" ... "None")
// by ordinal, upper case; empty outside the ranges.
QString StatusLetter(int AStatus);
// The status letter of a room list's BookingStatus, which holds the status number as text;
// empty when it holds none.
QString StatusLetterOfText(const QString& ABookingStatus);
// A "yyyymmdd" text as day and month joined by the locale's date separator ("dd%sMM"); an
// empty text stays empty and one that holds no date stands as it is.
QString DayAndMonth(const QString& AText);
QString TypeLetter(int AType);
// ACount lines of one blank each, printed after every guest line.
QStringList ExtraLines(int ACount);
// The list's filter for room-in-room hotels: every line with both toggles, only sub-rooms
// ("SubRoomNumber > 0") with beds alone, otherwise only whole rooms ("SubRoomNumber = -1").
QString SubRoomFilter(bool AShowRooms, bool AShowBeds);
// Filters the list by the toggles when they are shown, and switches the filter off when not.
void ApplySubRoomFilter(TMemQueryTable& AList, bool AVisible, bool AShowRooms, bool AShowBeds);
// While it lives, the list's progress moves the progress window's gauge (none: nothing);
// given the window, its progress window's Cancel also stops the run. The list lets go of
// the window whichever way the run ends.
class TListProgress {
public:
    TListProgress(TMemQueryTable& AList, TVelkadoSplash* ASplash);
    TListProgress(TMemQueryTable& AList, TqxhReportMDIForm_W10& AForm);
    ~TListProgress();
    TListProgress(const TListProgress&) = delete;
    TListProgress& operator=(const TListProgress&) = delete;

private:
    TMemQueryTable& FList;
};
// The factor the list multiplies amounts by: the hotel's VAT factor when asked for, else 1.
double ListVATFactor(bool ACalculateWithVATFactor);
// Adds a line for every room of the hotels that has none yet, with its type and the type's
// default and maximum pax, so that the vacant-pax list shows every room.
void AddRoomsWithoutLines(TMemQueryTable& AList, const QString& AHotelNumbers);
// The vacant pax of a room: its maximum pax less the booked pax; empty when the booked pax
// are below 1 or the result is negative.
QString VacantPaxText(int AMaxPax, int ABookedPax);
// Whole periods of 365.25 days from the date in the first six characters of AAltResNo
// (birthday) to AToday; empty when there is no such date.
QString AgeText(const QString& AAltResNo, TDateTime AToday);
// "101,103-105" as "101,103,104,105": whole numbers separated by "," with "-" for a range;
// anything else raises EConvertError, and so does a range longer than MaxRangeLength.
inline constexpr int MaxRangeLength = 10000;
QString ExpandNumberRanges(const QString& AText);
// The numbers of every room, comma-separated, in the rooms' order.
QString AllRoomNumbers();
// The stored keys of a window's checked segments and guest types.
inline const QString SegmentKey = QStringLiteral("Segment");
inline const QString GuestTypeKey = QStringLiteral("GuestType");
// Whether the hotel writes a guest-data file for file outputs.
bool GuestDataExportEnabled();
// The hotel setting of the signed-in hotel (0 without a sign-in).
int LoginHotel();
// The three-state course main-reservation toggle: its caption names the state (unchecked
// leaves course main reservations out, checked keeps only them), partly checked at start.
void SetupCourseMainToggle(QCheckBox& AToggle);

// A new room list of the window's period and checked hotels in house, telling the
// window's progress window how far it has read.
std::unique_ptr<TMemQueryTable> NewInHouseRoomList(const TADIListsStandardMDIForm_W10& AForm);
// The room types of the hotels into a combo (text the type's code, tag its number), all
// unchecked; nothing while nobody is signed in.
void FillRoomTypeCombo(TCheckedComboBox& ACombo, const QString& AHotelNumbers);

// A code combo with its "A" (all) and "N" (none) buttons in AOwner's layout under ACaption.
TCheckedComboBox* AddCodeCombo(QWidget* AOwner, QVBoxLayout* ALayout, const char* AName,
                               const QString& ACaption);
// Fills a code combo from a shared code list: one entry per row, its text and tag as the
// row's properties give them.
template <typename FX, typename TText, typename TTag>
void FillCodeCombo(TCheckedComboBox* ACombo, FX& AShared, TText AText, TTag ATag)
{
    ACombo->Clear();
    TBasicClient& rows = *AShared.Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        ACombo->AddItem(AText(*AShared.Properties), ATag(*AShared.Properties));
}
// The hall windows' resource-type combo: when the hall types use two or more resource
// types, the texts of every resource type by ordinal (the item's index) with AChecked
// alone checked, and true; otherwise emptied, and false.
bool FillResourceTypeCombo(TCheckedComboBox& ACombo, THallTypeResourceType AChecked);
// The checked items' indexes, comma-separated ("1,2"), as the windows store them.
QString CheckedIndexesCSV(const TCheckedComboBox& ACombo);
// Unchecks every item, then checks each stored index; an entry that is no whole number or
// no item's index is skipped.
void CheckIndexesCSV(TCheckedComboBox& ACombo, const QString& ACSV);
// The resource types of the checked items (indexes 0 to 31 count).
THallTypeResourceTypeSet CheckedResourceTypes(const TCheckedComboBox& ACombo);
// Shows or hides a code combo with its caption and buttons.
void SetCodeComboVisible(TCheckedComboBox* ACombo, bool AVisible);
// The checked numbers (with AChecked false the unchecked ones), comma-separated; checks
// exactly the numbers of a comma list (with AChecked false: unchecks exactly those).
QString CheckedCSV(const TCheckedComboBox* ACombo, bool AChecked = true);
void SetCheckedCSV(TCheckedComboBox* ACombo, const QString& ACSV, bool AChecked = true);

// Writes the guest-data file of a prepared list instead of a report (AShowPrices: the
// window's prices toggle; AHotelName names the hotels in the proposed file name; APrecedence
// which file the settings give). A window in file output with a text-file name (a job's text
// output) writes the lines there, without save dialog or opener; otherwise the user picks it.
void WriteGuestDataFile(TqxhReportMDIForm_W10* AWindow, TMemQueryTable& AList, bool AShowPrices, const QString& AHotelName,
                        TGuestDataExport::TPrecedence APrecedence = TGuestDataExport::TPrecedence::Arrival);

// One column of a list layout: two header lines, the field (empty for a computed text) and
// its box in millimetres.
struct TColumn {
    const char* Name;
    const char* Header1;
    const char* Header2;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment = TppTextAlignment::taLeftJustified;
};
// Header labels in AHeader at ATop and, with ADetail, the detail texts at ADetailTop, named
// after the column ("lbl" + Name for the first header line, "lbl" + Name + "2" for the
// second, Name for the text); a left-aligned text wraps within its column.
void AddColumns(TppBand& AHeader, double ATop, TppBand* ADetail, double ADetailTop,
                std::initializer_list<TColumn> AColumns);
// The named component of a band, typed; raises when it is absent or of another kind.
template <typename T>
T& Find(TppContainer& ABand, const QString& AName)
{
    auto* c = dynamic_cast<T*>(ABand.FindComponent(AName));
    if (!c)
        throw EReportError(QStringLiteral("Layout component %1 is missing").arg(AName));
    return *c;
}
// A report on the pipeline with the lists' paper, margins and default font.
void SetupLayout(TppReport& AReport, const QString& AName, TppDBPipeline& APipeline, TppOrientation AOrientation,
                 double ALeft, double ATop, double ARight, double ABottom);

}   // namespace RoomListReportParts
