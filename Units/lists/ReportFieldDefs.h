#pragma once
// The column sets of the in-memory report lists: the room, name and hall lists of the list
// engine and the four lists of the arrangement reports. The Setup routines clear the
// definitions first; the Add routines append, and their callers clear before. None creates
// the dataset. Names are kept as the layouts bind them, odd spellings included.
#include <QString>

class TFieldDefs;
class TStrings;

// The names of columns that the lists write, the layouts bind and the sorts name, in one
// spelling each.
namespace ListField {
inline constexpr char FullName[] = "FullName";
} // namespace ListField

namespace ReportFieldDefs {

// The prefix of the hall list's time column per ware-link group ("WareLinkGroupTimeLunch").
inline const QString WareLinkGroupTimePrefix = QStringLiteral("WareLinkGroupTime");

// AIncludeTessoraInfo adds the 15 columns of member cards, agents and cancellation terms.
void SetupRoomListFieldDefs(TFieldDefs& AFieldDefs, bool AIncludeTessoraInfo);
// The room counts' list (the room list's StaysOnly): of the room list's columns only those its
// lines fill (keys, day, rooms, room, room type and stay), defined as the room list's.
void SetupRoomCountFieldDefs(TFieldDefs& AFieldDefs);
void SetupNameListFieldDefs(TFieldDefs& AFieldDefs);
// AIncludeOfficeHotelInfo adds the office-rental columns; AWareLinkGroups (may be null)
// adds one time column per group name, in list order.
void SetupHallListFieldDefs(TFieldDefs& AFieldDefs, bool AIncludeOfficeHotelInfo, const TStrings* AWareLinkGroups);
void AddArrangementFieldDefs(TFieldDefs& AFieldDefs);
void AddArrangementHallsListFieldDefs(TFieldDefs& AFieldDefs);
void AddArrangementRoomsListFieldDefs(TFieldDefs& AFieldDefs);
void AddArrangementFirmsFieldDefs(TFieldDefs& AFieldDefs);

} // namespace ReportFieldDefs
