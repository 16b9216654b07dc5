#pragma once
// The layouts of the arrangement report window's list kinds (ware/time, arrival time in
// portrait and landscape, reservation/firm/time and firm/day in portrait and landscape), built in code
// once per window. Kept apart from the window's header so that only the window's own units
// see the layout parts; the window's constructor and destructor need them complete.
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// One column of a list: its captions, its field and the totals under it, placed from the
// left in print order among the shown columns.
struct TArrangementColumn {
    QString Name;
    std::vector<TppComponent*> Parts;
    double Width = 0;
    double ExtraWidth = 0;   // added while a toggle widens the column
    bool Shown = true;
    void SetLeftAndWidth(double ALeft, double AWidth) const;
};

// A column of a layout's table: its name (components "lbl"/"db" + name), field, caption,
// width and alignment.
struct TColDef {
    const char* Name;
    const char* Field;
    const char* Caption;
    double Width;
    TppTextAlignment Alignment = TppTextAlignment::taLeftJustified;
};

// One layout with its columns and the components its toggles show and hide, by role.
struct TArrangementLayout {
    std::unique_ptr<TppReport> Report;
    std::vector<TArrangementColumn> Columns;
    std::multimap<QString, TppComponent*> Roles;
    std::vector<TppGroup*> Groups;
    TArrangementColumn* Column(const QString& AName);
    void Show(const QString& ARole, bool AVisible);
    void ShowColumn(const QString& AName, bool AVisible);
    // The shown columns side by side from the left, each its width plus its extra.
    void Flow(double AGap);
};

// The title, hotel, system and criteria lines over every page and the page count under it.
void AddArrangementPageBands(TArrangementReports& AForm, TppReport& AReport);

struct TArrangementReports::TLayouts {
    TppDBPipeline Lines{nullptr, QStringLiteral("ppDBPipeline1")};
    // The firm/day layouts: the firms, and their lines, rooms per day and halls.
    TppDBPipeline Firms{nullptr, QStringLiteral("ppDBPipeline1")};
    TppDBPipeline FirmLines{nullptr, QStringLiteral("ArrangementListPipeLine")};
    TppDBPipeline FirmRooms{nullptr, QStringLiteral("RoomListPipeLine")};
    TppDBPipeline FirmHalls{nullptr, QStringLiteral("HallListPipeLine")};
    TFirmHeaderTexts FirmTexts;
    TppDBPipeline RoomCount{nullptr, QStringLiteral("ppDBPipelineRoomCount")};
    std::map<QString, TArrangementLayout> ByName;
    // The reservation whose notes the note memos show, read once per reservation.
    int NotesOf = -1;
    // Day/firm: the firm header of the current firm and day has printed, so its later
    // pages show the continuation line instead.
    bool DayFirmHeaderPrinted = false;
    TFullFirmData Notes;
    TFullFirmData FullFirmData;
    // The head data read in this run, by reservation and guest (0 for the booking's).
    std::map<std::pair<int, int>, TFullFirmData> HeadData;
    // Firm/day over the period: each firm's rows of the period's lines, rooms and halls, by
    // reservation in each list's order, found once per run instead of a filter of each whole
    // list for every firm. Collected at the run's first firm; Reference is the firm printing.
    struct TFirmRows {
        bool Collected = false;
        int Reference = 0;
        QHash<int, std::vector<TBookmark>> Lines, Rooms, Halls;
    } FirmRows;
};
