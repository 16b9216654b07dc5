#pragma once
// TRoomCountWindow: what the two control reports that count the nights and stays of rooms
// from the in-house room list share ("Control - Room Count" and "Control - Occupancy Room"):
// the room-number field with "A" for the owned rooms of the checked hotels, the room types of
// the checked hotels (stored as "RoomType"), the statuses every change of period sets, the
// room list's criteria, the walk over its room lines as stays in whole days, and the layout
// components made per run, which the window frees before the next run and on closing.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reportframework/ListLayoutParts.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class TCheckedComboBox;
class TClientDataSet;
class TMemQueryTable;
struct TRoomCountLine;
class TppComponent;
class TppContainer;
class TppBand;
class TppLabel;
enum class TppTextAlignment;

// One room line of the list as the counts read it: days are whole dates (day numbers).
struct TRoomStay {
    int RoomId = 0;        // RoomNumberId: the room's key, 0 or below without a room
    QString Number;        // the room number as printed
    int Sort = 0;          // RoomNumberSort
    QString RoomType;
    int LineNumber = 0;
    int Rooms = 0;         // NumberOfRooms: 0 on a further guest of a line already listed
    int Arrival = 0, Departure = 0;
};

// The components a run adds to a layout, each with the band that owns it; cleared, they are
// taken off their bands (and freed) before the next run.
class TRunTimeComponents {
public:
    TRunTimeComponents() = default;
    TRunTimeComponents(const TRunTimeComponents&) = delete;
    TRunTimeComponents& operator=(const TRunTimeComponents&) = delete;
    ~TRunTimeComponents() { Clear(); }
    void Add(TppContainer& AOwner, TppComponent* AComponent) { FItems.emplace_back(&AOwner, AComponent); }
    void Clear();
    int Count() const { return int(FItems.size()); }
    TppComponent* Items(int AIndex) const { return FItems.at(AIndex).second; }

private:
    std::vector<std::pair<TppContainer*, TppComponent*>> FItems;
};

class TRoomCountWindow : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The stored key of the checked room types.
    static const QString RoomTypeKey;

    TRoomCountWindow(QWidget* AOwner, const QString& AReportName);
    ~TRoomCountWindow() override;

    // "A": the shown numbers of the rooms with an owner in the checked hotels, by number.
    void btnRoomsAllClick();
    // The room types of the checked hotels, all unchecked.
    void LoadRoomTypes();
    // The statuses every period change sets: the booked, in-house and out-of-house ones on,
    // X-Cancelled and No-Show off.
    void SetPeriodStatuses();

    // Half to the even neighbour, as the windows round their figures.
    static int RoundHalfEven(double AValue);
    // The room lines of the list, in its order.
    static void ForEachStay(TMemQueryTable& AList, const std::function<void(const TRoomStay&)>& AStay);
    // A line of the room counts' list as the counts read it.
    static TRoomStay StayOf(const TRoomCountLine& ALine);

    TMemQueryTable* QueryReservations() const { return FQueryReservations.get(); }
    TClientDataSet* cdsReservations() const { return FReservations.get(); }
    const TRunTimeComponents& ReportObj() const { return FReportObj; }
    TppReport* Report() const { return FReport.get(); }

    QLineEdit* edRoomNo;
    QPushButton *btnRoomsAll, *btnRoomsNone;
    TCheckedComboBox* cxcbRoomType;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // A new room list of the window's period in house under the criteria both windows give
    // it; the caller adds its own and runs it.
    TMemQueryTable& NewRoomList();
    // The count table, emptied, or made on first use with the room's key (RoomNumber), its
    // printed number (Number) and sort key (RoomNumberSort) and then AFields; bound to the
    // pipeline.
    TClientDataSet& CountTable(const std::function<void(TClientDataSet&)>& AFields);
    // The layout both windows print: A4 landscape with these margins (left, top, right,
    // bottom), the grey criteria lines at the header's top left, the hotels and system
    // information at the right, the title centred ATitleTop down; the page count and the
    // occupancy note in the footer. A spreadsheet shows the header on its first page only,
    // unless the hotel asks for it on every page.
    void NewCountLayout(const QString& AName, const double (&AMargins)[4], double AHeaderHeight, double ATitleTop,
                        const std::vector<TTextLine>& ACriteria, std::function<QString()> ATitle);
    // The base's setter with the value given, then with the window's own from-date (to-date):
    // the label shows it, the main window's calendar is told; a from-date sets the statuses.
    void SetSnappedFromDate(TDateTime AValue, TDateTime AFrom);
    void SetSnappedToDate(TDateTime AValue, TDateTime ATo);
    // After the count: the progress closed; with no row the no-data message and ANoReport,
    // else the layout on the count table with its mail subject and spreadsheet spacing.
    TppReport* FinishCountReport(TppReport* ANoReport, const QString& ASubject);
    // A fixed head of a layout.
    static TppLabel& AddHead(TppBand& ABand, const char* AName, const QString& ACaption, double ALeft, double ATop, double AWidth,
                             double AHeight, TppTextAlignment AAlignment, double AFontSize);
    // A new row of the count table with the room's key, printed number and sort key.
    void AppendRoomRow(int ARoomId, const TRoomStay& ARoom);
    // The period as given (the base's setters) with the statuses of a period change: the
    // main window's calendar told, the labels refreshed.
    void SetPeriodAndNotify(TDateTime AFrom, TDateTime ATo);

    std::unique_ptr<TMemQueryTable> FQueryReservations;
    std::unique_ptr<TClientDataSet> FReservations;
    std::unique_ptr<TppDBPipeline> pplReservations;
    // The window's layout, and after it the components each run adds to it, so that those
    // leave its bands before the layout goes.
    std::unique_ptr<TppReport> FReport;
    TRunTimeComponents FReportObj;
};
