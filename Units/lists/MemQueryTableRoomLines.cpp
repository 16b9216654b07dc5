// The room list's reading: how many lines a fetched row gives and for which day, and the
// completion of each line with what the select does not give (day products and prices,
// reservation totals, balances, names, logs).
#include "Units/lists/MemQueryTable.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/economy/FolioFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/login/LoginSMX.h"
#include "Units/lists/RoomListLine.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <cmath>

namespace {

// Log kind of a cancellation in the change log; with a cancelled or no-show status it counts
// rooms, persons and amounts negative.
constexpr int LogTypeCancelled = 3;
constexpr int StatusXCancelled = 7;
constexpr int StatusNoShow = 8;
// Statuses 0-4 (booked, not arrived) are the ones an existing line takes over.
constexpr int LastBookedStatus = 4;
// Rooms per floor in the shown room numbers (1204 is on floor 12).
constexpr int RoomsPerFloor = 100;

const QString DayFormat = QStringLiteral("yyyymmdd");
// The select's column of the line's room key (0 or Null without a room).
constexpr const char* RoomKeyColumn = "SpecRoomNumberId";

int DayNumber(TDateTime ADate)
{
    return int(std::floor(ADate.Value()));
}

QString Date8(int ADay)
{
    return FormatDateTime(DayFormat, TDateTime(double(ADay)));
}

// A note as the lines show it: without leading and trailing blanks and control characters.
QString CleanNote(const QString& ANote)
{
    qsizetype first = 0;
    qsizetype last = ANote.size();
    while (first < last && ANote.at(first) <= QLatin1Char(' '))
        ++first;
    while (last > first && ANote.at(last - 1) <= QLatin1Char(' '))
        --last;
    return ANote.mid(first, last - first);
}

// A hotel's identification number as its lines show it (-1 where it has none); 0 is the
// login's hotel.
int HotelNumberOfCustomer(int ACustomer)
{
    bool ok = false;
    const int hotel = THotelSetupTX::Setting(TSetting::hsHotelIdentificationNumber, ACustomer).trimmed().toInt(&ok);
    return ok ? hotel : -1;
}

} // namespace

// The fetched row being read, by column name (each column found once per open); a column
// that this variant of the select does not give reads as empty.
class TMemQueryTable::TRoomRow {
public:
    explicit TRoomRow(const TFieldLookup& AColumns) : FColumns(AColumns) {}

    TField* Find(const char* AName) const { return FColumns.Find(AName); }
    QString S(const char* AName) const
    {
        TField* f = Find(AName);
        return f ? f->AsString() : QString();
    }
    int I(const char* AName) const
    {
        TField* f = Find(AName);
        return f && !f->IsNull() ? f->AsInteger() : 0;
    }
    Currency C(const char* AName) const
    {
        TField* f = Find(AName);
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    }
    bool B(const char* AName) const
    {
        TField* f = Find(AName);
        return f && !f->IsNull() && f->AsBoolean();
    }
    Variant V(const char* AName) const
    {
        TField* f = Find(AName);
        return f ? f->AsVariant() : Variant();
    }
    bool Booking() const { return I("GuestNumber") == 0; }
    // A log of a cancelled or no-show reservation in the new/changed/cancelled list.
    bool Cancellation() const
    {
        const int status = I("Status");
        return I("LogType") == LogTypeCancelled && (status == StatusXCancelled || status == StatusNoShow);
    }
    bool PaysForSomeone() const { return I("PaysAdults") >= 1 || I("PaysChildren1") >= 1 || I("PaysChildren2") >= 1; }

private:
    const TFieldLookup& FColumns;
};

TField* TMemQueryTable::Out(const char* AName)
{
    return FOutFields.Get(AName);
}

void TMemQueryTable::ReadDataRooms()
{
    if (Criteria.FromDate.Value() > Criteria.ToDate.Value())
        std::swap(Criteria.FromDate, Criteria.ToDate);
    const int first = DayNumber(Criteria.FromDate);
    const int last = DayNumber(Criteria.ToDate);
    FDayLines.assign(size_t(std::max(0, last - first + 1)), QSet<int>());
    if (!Active())
        Open();
    EmptyDataSet();
    FRowDaysAdded.clear();
    FLineDaysAdded.clear();
    FRowLinesAdded.clear();
    FDayStamps.clear();
    const TRoomRow row(*FRowFields);
    FCurrentRefNo = FCurrentGuestNo = -1;
    FCurrentDate = 0;

    RoomListLine::TInHouseRules rules;
    rules.IncludeDepartureOnInhouse = RoomCriteria.IncludeDepartureOnInhouse;
    rules.IncludeDayReservations = RoomCriteria.IncludeDayReservations;
    rules.DayroomsInSoldRooms = THotelSetupTX::SettingBool(TSetting::hsIncludeDayroomsInSoldRooms);
    rules.IncludeChildren1 = RoomCriteria.IncludeChildren1;
    rules.IncludeChildren2 = RoomCriteria.IncludeChildren2;
    FRunFacts.SystemDay = DayNumber(THotelSetupTX::SystemDateGet());
    FRunFacts.Central = TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS;
    FRunFacts.LoginHotelNumber = HotelNumberOfCustomer(0);
    FRunFacts.UserName = GetLoginSMX().UserName();
    rules.SystemDate = FRunFacts.SystemDay;
    rules.DayRoomLaterThan = FDayRoomLaterThan;

    if (FCountLines) {
        FRoomNumberSize = Out("RoomNumber")->Size();
        FRoomTypeSize = Out("RoomType")->Size();
    }
    const bool stepped = SteppedRows();
    const bool handsCountLines = HandsCountLines();
    const int count = stepped ? 0 : FClientDataSet1->RecordCount();
    // A fetched row adds about one line: the keys' sets are made large enough once (where
    // the number of rows is known before they are read).
    if (!RoomCriteria.NCCReport && count > 0) {
        if (Criteria.QueryType == TQueryType::qtArrivalDate)
            FRowDaysAdded.reserve(count);
        if (Criteria.QueryType == TQueryType::qtInHouse)
            FRowLinesAdded.reserve(count);
        FLineDaysAdded.reserve(count);
    }
    const auto readRow = [&] {
        if (SkipsLineOfRoom(row.I(RoomKeyColumn)))
            return;
        const int reference = row.I("ReferenceNumber");
        const int guest = row.I("GuestNumber");
        const int lineNumber = row.I("LINENUMBER");
        // The line of this row for a day, added when the list has none yet. Outside the log
        // list the lines added so far answer by their keys (a search per row grows with the
        // list); without days every line has the day of offset 1.
        const auto lineOfDay = [&](const QString& AStamp, int AOffset) {
            bool found = false;
            if (RoomCriteria.NCCReport)
                found = AStamp.isEmpty() ? Locate(QStringLiteral("ReferenceNumber;GuestNumber;LineNumber"), {reference, guest, lineNumber})
                                         : Locate(QStringLiteral("ReferenceNumber;GuestNumber;DateStamp;LineNumber"),
                                                  {reference, guest, AStamp, lineNumber});
            else
                found = FRowLinesAdded.contains({reference, guest, first + AOffset, lineNumber});
            if (!found)
                AddRoomLine(AOffset);
        };
        if (Criteria.QueryType != TQueryType::qtInHouse) {
            if (!RoomCriteria.NCCReport) {
                AddRoomLine(1);
            } else {
                if (TReservationRoomLineFX::GetNumberOfRooms(reference) >= RoomCriteria.MinNrOfRooms)
                    AddRoomLine(1);
                FCurrentRefNo = reference;
                FCurrentGuestNo = guest;
            }
        } else if (Criteria.PagePerDay) {
            const bool booking = guest == 0;
            RoomListLine::TInHouseStay stay;
            stay.Arrival = DayNumber(TString::ToDateTime(row.S(booking ? "SpecArrivalDate" : "ArrivalDate")));
            stay.Departure = DayNumber(TString::ToDateTime(row.S(booking ? "SpecDepartureDate" : "DepartureDate")));
            // A booking row is checked as a day room by its own departure, a guest row by its line's.
            stay.DayRoomDeparture = DayNumber(TString::ToDateTime(row.S(booking ? "DepartureDate" : "SpecDepartureDate")));
            stay.DayRoomDepartureTime = row.S(booking ? "DepartureTime" : "SpecDepartureTime");
            stay.PaysAdults = row.I("PaysAdults");
            stay.PaysChildren1 = row.I("PaysChildren1");
            stay.PaysChildren2 = row.I("PaysChildren2");
            for (int day = first; day <= last; ++day) {
                if (!RoomListLine::InHouseOnDay(stay, rules, day))
                    continue;
                FCurrentDate = day;
                lineOfDay(DayStamp(day), day - first);
            }
        } else {
            // The day only the lines' day products read, which the room counts' handed lines
            // never fill.
            if (!handsCountLines)
                FCurrentDate = first == last ? first : DayNumber(TString::ToDateTime(row.S("ArrivalDate"))) + 1;
            lineOfDay(QString(), 1);
        }
    };
    if (stepped) {
        // The rows that readRow skips are left out before their columns are read.
        TSQLQuery::TStepFilter filter;
        if (FCountRoomsOnly)
            filter = {QString::fromLatin1(RoomKeyColumn), [this](int64_t ARoom) { return !SkipsLineOfRoom(ARoom); }};
        FQReservations->StepRows(readRow, filter);
        ShowProgress(1, 1);
    } else {
        TClientDataSet& rows = *FClientDataSet1;
        int read = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            readRow();
            ShowProgress(++read, count);
        }
    }
    if (State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert)
        Post();
    if (ReadsSaldo())
        SetSaldos();
    if (!stepped)
        FClientDataSet1->Close();
    if (FProductPriceQuery)
        FProductPriceQuery->Close();
    FProductPriceQuery.reset();
    FYieldQuery.reset();
    First();
}

// Every row of a room line has the line's room: where only the lines of a room are handed
// on, a row of a line without one gives nothing, and what it would keep (the keys of its
// line and the line's rooms counted) only a row of the same line would read.
bool TMemQueryTable::SkipsLineOfRoom(int64_t ARoomKey) const
{
    return FCountRoomsOnly && ARoomKey < 1;
}

// The keys and kind of the line being added, as the steps of AddRoomLine read them.
struct TMemQueryTable::TRoomLine {
    bool booking, ncc, cancellation, firstOfRow, newLine;
    int reference, guest, lineNumber, lineDay, logType, Offset;
    QString stamp;
};

// The line's stay: a booking line's room line decides, where it has one; the log list reads
// the booking's whole stay.
struct TMemQueryTable::TLineStay {
    QString Arrival, ArrivalTime, Departure, DepartureTime;
};

void TMemQueryTable::AddRoomLine(int AOffset)
{
    const TRoomRow row(*FRowFields);
    const bool booking = row.Booking();
    const bool ncc = RoomCriteria.NCCReport;
    const bool cancellation = ncc && row.Cancellation();
    const int reference = row.I("ReferenceNumber");
    const int guest = row.I("GuestNumber");
    const int lineNumber = row.I("LINENUMBER");
    const int lineDay = DayNumber(Criteria.FromDate) + AOffset;
    const QString stamp = DayStamp(lineDay);
    const int logType = row.I("LogType");

    // 1. The first line of the row in the arrival list. Outside the log list every line is
    // added once and keeps its keys, so the keys added so far answer without a search.
    const TRoomLineKey rowDayKey{reference, guest, lineDay, 0};
    const TRoomLineKey lineDayKey{0, 0, lineDay, lineNumber};
    bool firstOfRow = false;
    if (Criteria.QueryType == TQueryType::qtArrivalDate)
        firstOfRow = ncc ? !Locate(QStringLiteral("ReferenceNumber;GuestNumber;DateStamp"), {reference, guest, stamp})
                         : !FRowDaysAdded.contains(rowDayKey);

    // 2. A room line's rooms count on its first line of the day.
    // A log line stands for one log entry (its kind, day and time): two check-ins or changes
    // of one booking in the period are two lines, each with the booking's rooms.
    const QString logDate = row.S("LogDate");
    const QString logTime = row.S("LogTime").left(5);
    const bool lineExists = ncc ? Locate(QStringLiteral("DateStamp;LogType;LogDate;LogTime;LineNumber"),
                                         {stamp, logType, logDate, logTime, lineNumber})
                                : FLineDaysAdded.contains(lineDayKey);
    // (The list has no hall or table counts; their persons count in step 14.)
    int rooms = 0;
    if (!lineExists)
        rooms = ncc ? (cancellation ? -1 : 1) * (booking ? row.I("SpecNumberOfRooms") : 1) : row.I("SpecNumberOfRooms");

    // 3. Whether the row adds anything, and whether it completes a line of the same log.
    bool edit = false;
    if (ncc) {
        edit = Locate(QStringLiteral("DateStamp;ReferenceNumber;LogType;LogDate;LogTime"), {stamp, reference, logType, logDate, logTime});
        if (guest > 0 && reference == FCurrentRefNo && guest == FCurrentGuestNo)
            return;
    } else if (RoomCriteria.ExcludeOwnerTypeSet.Contains(TExcludeOwnerType::eotProduct)) {
        TProductCoreFX& products = *TProductCoreFX::Shared();
        if (products.FindNumber(row.I(booking ? "SpecProductNumber" : "ProductNumber")) && products.Properties->IsOwnerProduct())
            return;
    }

    // Each set is kept only where a later row asks it: a row's first line of a day in the
    // arrival list, a row's line of a day in the in-house list.
    const auto keepKeys = [&] {
        if (ncc)
            return;
        if (Criteria.QueryType == TQueryType::qtArrivalDate)
            FRowDaysAdded.insert(rowDayKey);
        FLineDaysAdded.insert(lineDayKey);
        if (Criteria.QueryType == TQueryType::qtInHouse)
            FRowLinesAdded.insert({reference, guest, lineDay, lineNumber});
    };
    // 31. A booking without room lines gives no line in the short list.
    const auto withoutRoomLines = [&](bool ANewLine) {
        return RoomCriteria.Optimized && !ncc && ANewLine && booking && row.Find("NumberOfRoomlines") && row.I("NumberOfRoomlines") == 0;
    };

    // The room counts' line handed on instead of kept (the log list never edits a line here),
    // where its rooms count: the stay, room and room type of the others are not worked out.
    if (HandsCountLines()) {
        const int counted = RoomsOnceADay(lineNumber, AOffset, rooms);
        if (withoutRoomLines(true))
            return;
        if (counted >= 1) {
            const TRoomLine line{booking, ncc, cancellation, firstOfRow, true, reference, guest, lineNumber, lineDay, logType, AOffset, stamp};
            ++FCountLinesHanded;
            (*FCountLines)(RoomCountLine(row, line, LineStay(row, line), counted));
        }
        keepKeys();
        return;
    }

    // 4.
    if (edit) {
        Edit();
        Out("NumberOfRooms")->SetAsInteger(Out("NumberOfRooms")->AsInteger() + rooms);
    } else {
        Append();
        Out("NumberOfRooms")->SetAsInteger(rooms);
    }
    const bool newLine = !edit;
    const TRoomLine line{booking, ncc, cancellation, firstOfRow, newLine, reference, guest, lineNumber, lineDay, logType, AOffset, stamp};

    if (RoomCriteria.StaysOnly && !ncc) {
        FillRoomLineStayOnly(row, line);
    } else if (RoomCriteria.GuestFactsOnly && !ncc) {
        FillRoomLineGuestFacts(row, line);
    } else {
        const Currency reservationTotal = FillRoomLineDepositAndLog(row, line);
        FillRoomLineGuest(row, line, reservationTotal);
        FillRoomLineStay(row, line);
        FillRoomLineRoom(row, line);
        FillRoomLineHotelAndExtras(row, line);
    }
    if (withoutRoomLines(newLine)) {
        Cancel();
        return;
    }
    Post();
    keepKeys();
}

// Steps 5 to 9 of a room-list line: day notes, deposit, balance, codes, day room, log facts and
// notes; gives the reservation total of the log list.
Currency TMemQueryTable::FillRoomLineDepositAndLog(const TRoomRow& row, const TRoomLine& ALine)
{
    const bool booking = ALine.booking;
    const bool ncc = ALine.ncc;
    const bool firstOfRow = ALine.firstOfRow;
    const bool newLine = ALine.newLine;
    const int lineDay = ALine.lineDay;
    const int logType = ALine.logType;
    const int AOffset = ALine.Offset;
    // 5.
    Currency reservationTotal;
    if (!RoomCriteria.Optimized) {
        if (RoomCriteria.IncludeYield && FYieldQuery) {
            if (FYieldQuery->Locate(QStringLiteral("DateStamp"), Variant(TDateTime(double(lineDay))))) {
                Out("DaySalesNote")->SetAsString(FYieldQuery->FieldByName(QStringLiteral("SalesNote"))->AsString());
                Out("DayActivityNote")->SetAsString(FYieldQuery->FieldByName(QStringLiteral("ActivityNote"))->AsString());
            }
        }
        if (ncc && (newLine || !booking))
            reservationTotal = GetReservationTotal();
        Out("DepositAmount")->SetAsCurrency(Currency());
        if (Criteria.QueryType == TQueryType::qtArrivalDate && Criteria.includeDeposit) {
            const bool skip = booking && (!firstOfRow || (Out("NameList")->AsBoolean() && RoomCriteria.IncludeGroupSeperator));
            if (!skip)
                Out("DepositAmount")->SetAsCurrency(row.C("DepDiff"));
            if (RoomCriteria.IncludeGroupSeperator)
                Out("MainDepositAmount")->SetAsCurrency(InThousands(row.C("MainDepDiff")));
        }
    }

    // 6.
    if (RoomCriteria.IncludeGroupName)
        Out("GroupName")->SetAsString(row.S("GroupName"));
    if (RoomCriteria.IncludeGroupCode)
        Out("GroupCode")->SetAsString(row.S("GroupCode"));
    if (RoomCriteria.IncludeGroupSortNumber)
        Out("GroupSortNumber")->SetAsInteger(row.I("GroupSortNumber"));
    for (const char* same : {"GroupNumber", "GroupNumber2", "PurposeCodeNumber", "GuestTypeNumber", "PointOfSaleNumber", "SegmentsNumber",
                             "MethodOfPaymentText", "PurposeText", "GuestType", "PointOfSale", "MarketSegment"})
        Out(same)->SetAsVariant(row.V(same));

    // 7. A day room: it leaves on its arrival day after the hotel's day-room time.
    {
        const QString arrival = row.S(booking ? "ArrivalDate" : "SpecArrivalDate");
        const QString departure = row.S(booking ? "DepartureDate" : "SpecDepartureDate");
        const QString departureTime = row.S(booking ? "DepartureTime" : "SpecDepartureTime");
        const int departureDay = DayNumber(TString::ToDateTime(departure));
        const bool dayRoom = DayNumber(TString::ToDateTime(arrival)) + AOffset == departureDay
                             && FRunFacts.SystemDay > departureDay && FDayRoomLaterThan < departureTime;
        Out("Dayroom")->SetAsBoolean(dayRoom);
    }

    // 8.
    if (!RoomCriteria.Optimized) {
        if (ncc) {
            Out("LogNote")->SetAsString(row.S("followupnote"));
            Out("LoggedBy")->SetAsString(row.S("UserIdCode"));
            Out("LogDate")->SetAsString(row.S("LogDate"));
            Out("LogTime")->SetAsString(row.S("LogTime").left(5));
            Out("Created")->SetAsString(row.S("Created"));
            Out("LogType")->SetAsInteger(logType);
        } else if (RoomCriteria.AddCreatedDate) {
            Out("Created")->SetAsString(FormatDateTime(DayFormat, row.Find("ResCreateDate") ? row.Find("ResCreateDate")->AsDateTime() : TDateTime()));
        }
    }

    // 9.
    FillRoomLineNotes(row);

    return reservationTotal;
}

void TMemQueryTable::FillRoomLineNotes(const TRoomRow& row)
{
    if (Criteria.IncludeNotes)
        for (const char* note : {"ReceptionNote", "ArrangementNote", "SalesNote"})
            Out(note)->SetAsString(CleanNote(row.S(note)));
}

// Steps 10 to 12: the day's room count, the line's keys, prices, company and the guest's name.
void TMemQueryTable::FillRoomLineGuest(const TRoomRow& row, const TRoomLine& ALine, Currency reservationTotal)
{
    const bool ncc = ALine.ncc;
    const bool newLine = ALine.newLine;
    const int reference = ALine.reference;
    const int guest = ALine.guest;
    const int lineNumber = ALine.lineNumber;
    const QString& stamp = ALine.stamp;
    const int AOffset = ALine.Offset;
    // 10.
    if (!ncc)
        CountLineRoomsOnce(lineNumber, AOffset);

    // 11.
    Out("LineNumber")->SetAsInteger(lineNumber);
    Out("DateStamp")->SetAsString(stamp);
    Out("CountryNumber")->SetAsVariant(row.V("CountryNumber"));
    Out("CountryCode1")->SetAsString(row.S("CountryCode1"));
    Out("CurrencyCode")->SetAsString(row.S("CurrencyCode"));
    Out("ReferenceNumber")->SetAsInteger(reference);
    if (newLine)
        Out("GuestNumber")->SetAsInteger(guest);
    if (!RoomCriteria.Optimized)
        Out("GuestNumberMax")->SetAsInteger(row.I("GuestNumberMax"));

    // 12.
    if (!RoomCriteria.Optimized) {
        SetLinePriceAndTotal(row, newLine, reservationTotal);
        Out("GuestType")->SetAsString(row.S("GuestType"));
        Out("CountryCode")->SetAsString(row.S("CountryCode"));
        FillRoomLineName(row, reference);
    }

}

void TMemQueryTable::FillRoomLineName(const TRoomRow& row, int AReference)
{
    const QString company = row.S("CompanyName");
    Out("Company")->SetAsString(company.isEmpty() ? row.S("AgencyName") : company);
    Out("Agency")->SetAsString(row.S("AgencyName"));
    QString fullName = RoomListLine::FullName(row.S("LastName"), row.S("FirstName"), Criteria.SwitchFullName);
    const bool nameList = row.I("MaxGuestNumber") > 0;
    Out("NameList")->SetAsBoolean(nameList);
    QString arrName, unikArrName;
    if (RoomCriteria.IncludeGroupSeperator) {
        arrName = row.S("ArrName");
        unikArrName = arrName + QString::number(AReference);
        if (nameList)
            fullName = QStringLiteral("- ") + fullName;
    }
    Out(ListField::FullName)->SetAsString(fullName);
    Out("ArrName")->SetAsString(arrName.trimmed());
    Out("UnikArrName")->SetAsString(unikArrName.trimmed());
    // Within a booking's group its head row sorts before the named guests.
    Out("TagNumber")->SetAsInteger(row.Booking() ? 1 : 2);
}

void TMemQueryTable::FillRoomLineGuestFacts(const TRoomRow& row, const TRoomLine& ALine)
{
    CountLineRoomsOnce(ALine.lineNumber, ALine.Offset);
    Out("LineNumber")->SetAsInteger(ALine.lineNumber);
    Out("DateStamp")->SetAsString(ALine.stamp);
    Out("ReferenceNumber")->SetAsInteger(ALine.reference);
    Out("GuestNumber")->SetAsInteger(ALine.guest);
    Out("CountryCode")->SetAsString(row.S("CountryCode"));
    Out("CreditMax")->SetAsCurrency(row.C("CREDITMAX"));
    for (const char* same : {"MethodOfPaymentText", "MarketSegment"})
        Out(same)->SetAsVariant(row.V(same));
    FillRoomLineNotes(row);
    // The line's price and total before the day's product may replace the price (step 15).
    SetLinePriceAndTotal(row, ALine.newLine, Currency());
    FillRoomLineName(row, ALine.reference);
    FillRoomLineStay(row, ALine);
    FillRoomLinePriceOverwritten(row, ALine.booking);
    FillRoomLineType(row, ALine.booking);
    FillRoomLineRoomNumber(row);
    FillRoomLineParentRoom(row, ALine.ncc);
    Out("Pax")->SetAsInteger(LinePax(row, ALine.booking));
    FillRoomLinePrintedName(row);
}

QString TMemQueryTable::DayStamp(int ADay)
{
    auto at = FDayStamps.find(ADay);
    if (at == FDayStamps.end())
        at = FDayStamps.insert(ADay, Date8(ADay));
    return at.value();
}

// A room line's rooms count once a day across the rows that share it (not in the arrival
// list).
void TMemQueryTable::CountLineRoomsOnce(int ALineNumber, int AOffset)
{
    if (LineRoomsCounted(ALineNumber, AOffset))
        Out("NumberOfRooms")->SetAsInteger(0);
}

bool TMemQueryTable::LineRoomsCounted(int ALineNumber, int AOffset)
{
    if (Criteria.QueryType == TQueryType::qtArrivalDate || AOffset < 1 || AOffset - 1 >= int(FDayLines.size()))
        return false;
    QSet<int>& day = FDayLines[size_t(AOffset - 1)];
    const bool counted = day.contains(ALineNumber);
    day.insert(ALineNumber);
    return counted;
}


TMemQueryTable::TLineStay TMemQueryTable::LineStay(const TRoomRow& row, const TRoomLine& ALine)
{
    if (ALine.ncc)
        return {row.S("TotalArrivalDate"), row.S("ArrivalTime"), row.S("TotalDepartureDate"), row.S("DepartureTime")};
    const auto stay = [&](const char* AOwn, const char* ALineColumn) {
        return RoomListLine::StayValue(ALine.booking, row.S(ALineColumn), row.S(AOwn));
    };
    return {stay("ArrivalDate", "SpecArrivalDate"), stay("ArrivalTime", "SpecArrivalTime"), stay("DepartureDate", "SpecDepartureDate"),
            stay("DepartureTime", "SpecDepartureTime")};
}

// The line's room type: the allocated room's, else the booked one.
QString TMemQueryTable::LineRoomType(const TRoomRow& row, bool booking)
{
    const QString allocated = row.S("AllocatedType");
    return allocated.isEmpty() ? row.S(booking ? "SpecBookedType" : "BookedType") : allocated;
}

// The room as the line shows it (its name where the list shows names and the room has one)
// and its sort key, the number's value.
struct TMemQueryTable::TLineRoom {
    QString Number, Name, Shown;
    int Sort = 0;
};

TMemQueryTable::TLineRoom TMemQueryTable::LineRoom(const TRoomRow& row) const
{
    TLineRoom room;
    room.Number = row.S("SpecRoomNumber");
    room.Name = row.S("SpecRoomName");
    room.Shown = Criteria.ShowRoomName && !room.Name.isEmpty() ? room.Name : room.Number;
    room.Sort = room.Number.trimmed().toInt();
    return room;
}

// The line of the room counts: steps 10 and 11 (its rooms once a day, its keys), 13 (the
// stay), 17 and 18 (room type and room).
void TMemQueryTable::FillRoomLineStayOnly(const TRoomRow& row, const TRoomLine& ALine)
{
    const TLineStay stay = LineStay(row, ALine);
    const TRoomCountLine line = RoomCountLine(row, ALine, stay, RoomsOnceADay(ALine.lineNumber, ALine.Offset, Out("NumberOfRooms")->AsInteger()));
    Out("NumberOfRooms")->SetAsInteger(line.Rooms);
    Out("LineNumber")->SetAsInteger(ALine.lineNumber);
    Out("DateStamp")->SetAsString(ALine.stamp);
    Out("ReferenceNumber")->SetAsInteger(ALine.reference);
    Out("GuestNumber")->SetAsInteger(ALine.guest);
    if (!stay.Arrival.isEmpty())
        Out("ArrivalDateTime")->SetAsDateTime(line.Arrival);
    if (!stay.Departure.isEmpty())
        Out("DepartureDateTime")->SetAsDateTime(line.Departure);
    Out("RoomType")->SetAsString(line.RoomType);
    Out("RoomNumber")->SetAsString(line.Number);
    Out("RoomNumberSort")->SetAsInteger(line.Sort);
    Out("RoomNumberId")->SetAsInteger(line.RoomId);
}

int TMemQueryTable::RoomsOnceADay(int ALineNumber, int AOffset, int ARooms)
{
    return LineRoomsCounted(ALineNumber, AOffset) ? 0 : ARooms;
}

TRoomCountLine TMemQueryTable::RoomCountLine(const TRoomRow& row, const TRoomLine& ALine, const TLineStay& stay, int ARooms)
{
    TRoomCountLine line;
    line.Rooms = ARooms;
    line.LineNumber = ALine.lineNumber;
    if (!stay.Arrival.isEmpty())
        line.Arrival = ReservationSQL::DateAndTime(stay.Arrival, stay.ArrivalTime);
    if (!stay.Departure.isEmpty())
        line.Departure = ReservationSQL::DateAndTime(stay.Departure, stay.DepartureTime);
    line.RoomType = LineRoomType(row, ALine.booking);
    const TLineRoom room = LineRoom(row);
    line.Number = room.Shown;
    line.Sort = room.Sort;
    line.RoomId = row.I(RoomKeyColumn);
    // Cut as the list's columns cut them (DoItCountLines reads their sizes once a run).
    if (FCountLines) {
        if (FRoomNumberSize > 0)
            line.Number.truncate(FRoomNumberSize);
        if (FRoomTypeSize > 0)
            line.RoomType.truncate(FRoomTypeSize);
    }
    return line;
}

// Step 13, the stay: a booking line's room line decides, where it has one. Gives the day of
// arrival.
int TMemQueryTable::FillRoomLineDates(const TRoomRow& row, const TRoomLine& ALine)
{
    const TLineStay stay = LineStay(row, ALine);
    const QString& arrival = stay.Arrival;
    const QString& arrivalTime = stay.ArrivalTime;
    const QString& departure = stay.Departure;
    const QString& departureTime = stay.DepartureTime;
    Out("ArrivalDate")->SetAsString(arrival);
    Out("ArrivalTime")->SetAsString(arrivalTime);
    Out("DepartureDate")->SetAsString(departure);
    Out("DepartureTime")->SetAsString(departureTime);
    if (!arrival.isEmpty())
        Out("ArrivalDateTime")->SetAsDateTime(ReservationSQL::DateAndTime(arrival, arrivalTime));
    if (!departure.isEmpty())
        Out("DepartureDateTime")->SetAsDateTime(ReservationSQL::DateAndTime(departure, departureTime));
    const int arrivalDay = DayNumber(TString::ToDateTime(arrival));
    Out("Days")->SetAsInteger(DayNumber(TString::ToDateTime(departure)) - arrivalDay);
    return arrivalDay;
}

// Steps 13 to 16: the stay, persons, the day's product and price, and the booking status.
void TMemQueryTable::FillRoomLineStay(const TRoomRow& row, const TRoomLine& ALine)
{
    const bool booking = ALine.booking;
    const bool ncc = ALine.ncc;
    const bool cancellation = ALine.cancellation;
    const bool newLine = ALine.newLine;
    // 13.
    const int arrivalDay = FillRoomLineDates(row, ALine);

    // 14. Persons.
    if (ncc) {
        const int sign = cancellation ? -1 : 1;
        const auto paxOf = [&](const char* AColumn) {
            int pax = 0;
            if (booking) {
                if (RoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfRooms))
                    pax += row.I(AColumn) * std::max(1, row.I("SpecNumberOfRooms"));
                const QString column = QString::fromLatin1(AColumn);
                if (RoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfHalls))
                    pax += row.I((column + QStringLiteral("Halls")).toLatin1().constData()) * std::max(1, row.I("SpecNumberOfHalls"));
                if (RoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfTables))
                    pax += row.I((column + QStringLiteral("Tables")).toLatin1().constData()) * std::max(1, row.I("SpecNumberOfTables"));
            } else {
                pax = row.I(AColumn);
            }
            return sign * pax;
        };
        for (const char* pax : {"Adults", "Children1", "Children2"})
            Out(pax)->SetAsInteger((newLine ? 0 : Out(pax)->AsInteger()) + paxOf(pax));
    } else {
        for (const char* pax : {"Adults", "Children1", "Children2"})
            Out(pax)->SetAsInteger(row.I(pax));
    }

    // 15. The product and price of the line's day.
    FLineArrivalDay = arrivalDay;
    CalcDayPrices(row);
    if (Criteria.QueryType == TQueryType::qtDepartureDate)
        Out("Product")->SetAsString(row.S("DepartureProduct"));

    // 16. Statuses after arrival do not replace a booked one on an existing line.
    const int status = row.I("Status");
    if (newLine) {
        Out("BookingStatus")->SetAsString(QString::number(status));
        if (ncc)
            Out("CreatedStatus")->SetAsInteger(row.I("CreatedStatus"));
    } else if (status >= 0 && status <= LastBookedStatus) {
        Out("BookingStatus")->SetAsString(QString::number(status));
    }

}

// Steps 17 to 23: room types, the room, the booking's numbers and the guest's facts.
void TMemQueryTable::FillRoomLineRoom(const TRoomRow& row, const TRoomLine& ALine)
{
    const bool booking = ALine.booking;
    const bool ncc = ALine.ncc;
    // 17.
    if ((!RoomCriteria.Optimized || RoomCriteria.GetTheRoomTypes) && !ncc)
        FillRoomLineType(row, booking);

    // 18.
    if (!RoomCriteria.Optimized && !ncc)
        FillRoomLineRoomNumber(row);

    // 19.
    if (!RoomCriteria.Optimized) {
        const QString altResNo = row.S("AltResNo");
        Out("AltResNo")->SetAsString(altResNo);
        Out("Sort")->SetAsInteger(row.I("Sort"));
        const RoomListLine::TAltResNoDate date = RoomListLine::AltResNoDate(altResNo);
        Out("dd")->SetAsInteger(date.dd);
        Out("mm")->SetAsInteger(date.mm);
        Out("yy")->SetAsInteger(date.yy);
        Out("CreditMax")->SetAsCurrency(row.C("CREDITMAX"));
        Out("AllotmentName")->SetAsString(row.S("AllotmentName"));
        if (!ncc)
            Out("ReservationType")->SetAsString(row.S("ReservationType"));
    }

    // 20. Persons of the room line's rooms.
    if (!ncc)
        Out("Pax")->SetAsInteger(LinePax(row, booking));

    // 21.
    if (!RoomCriteria.Optimized) {
        Out("MethodOfPayment")->SetAsInteger(row.I("METHODOFPAYMENT"));
        FillRoomLinePrintedName(row);
    }

    // 22.
    for (const char* same : {"CountryName", "ISO2", "GuestCustomerNumber", "GuestTitle", "ExternalAccommodationType"})
        Out(same)->SetAsVariant(row.V(same));

    // 23.
    if (RoomCriteria.IncludeAdditionalResInfo)
        CopyAdditionalResInfo(row);

}

int TMemQueryTable::LinePax(const TRoomRow& row, bool booking)
{
    const int pax = booking ? row.I("SpecAdults") + row.I("SpecChildren1") + row.I("SpecChildren2")
                            : row.I("Adults") + row.I("Children1") + row.I("Children2");
    return pax * row.I("SpecNumberOfRooms");
}

void TMemQueryTable::FillRoomLinePrintedName(const TRoomRow& row)
{
    Out("NameToPrint")->SetAsString(Out(ListField::FullName)->AsString());
    Out("SortNameToPrint")->SetAsString(RoomListLine::SortNameToPrint(row.S("LastName"), row.S("FirstName"), Criteria.SwitchFullName));
}

// Step 17, room types: the allocated room's, else the booked one.
void TMemQueryTable::FillRoomLineType(const TRoomRow& row, bool booking)
{
    Out("RoomTypeBooked")->SetAsString(row.S(booking ? "SpecBookedType" : "BookedType"));
    Out("RoomType")->SetAsString(LineRoomType(row, booking));
    if (!row.S("AllocatedType").isEmpty()) {
        Out("RoomTypeText")->SetAsString(row.S("AllocatedTypeText"));
        Out("RoomTypeMaxPax")->SetAsInteger(row.I("AllocatedMaxPax"));
        Out("RoomTypeDefaultPax")->SetAsInteger(row.I("AllocatedDefaultPax"));
        Out("RoomTypeId")->SetAsInteger(row.I("AllocatedRoomTypeNumber"));
    } else {
        Out("RoomTypeText")->SetAsString(row.S(booking ? "SpecBookedTypeText" : "BookedTypeText"));
        Out("RoomTypeMaxPax")->SetAsInteger(row.I(booking ? "SpecBookedMaxPax" : "BookedMaxPax"));
        Out("RoomTypeDefaultPax")->SetAsInteger(row.I(booking ? "SpecBookedDefaultPax" : "BookedDefaultPax"));
        Out("RoomTypeId")->SetAsInteger(row.I(booking ? "SpecBookedRoomTypeNumber" : "BookedRoomTypeNumber"));
    }
}

// Step 18, the room.
void TMemQueryTable::FillRoomLineRoomNumber(const TRoomRow& row)
{
    const TLineRoom room = LineRoom(row);
    Out("RoomNumber")->SetAsString(room.Shown);
    Out("RoomName")->SetAsString(room.Name);
    const int sort = room.Sort;
    Out("RoomNumberSort")->SetAsInteger(sort);
    if (RoomCriteria.GroupByRoomFloorNumber)
        Out("RoomFloorNumber")->SetAsInteger(sort / RoomsPerFloor);
    Out("RoomNumberId")->SetAsInteger(row.I(RoomKeyColumn));
    if (!FRoomsConverted.isEmpty())
        Out("GroupByRoomNumber")->SetAsInteger(sort);
}

// Steps 24 to 30: the hotel, member and agent facts, sub-rooms, loyalty and CRS numbers, nights,
// hand-set prices and the sales and payment facts.
void TMemQueryTable::FillRoomLineHotelAndExtras(const TRoomRow& row, const TRoomLine& ALine)
{
    const bool booking = ALine.booking;
    const bool ncc = ALine.ncc;
    const int reference = ALine.reference;
    const int guest = ALine.guest;
    // 24. The hotel: in a central office the row's own, else the login's.
    {
        int customer = 0;
        const bool found = FRunFacts.Central && TCustomerFX::GetCustomerNumberFromHotelNumber(row.I("HotelNumber"), customer);
        Out("HotelNumber")->SetAsInteger(found ? HotelNumberOfCustomer(customer) : FRunFacts.LoginHotelNumber);
        if (found)
            Out("HotelName")->SetAsString(TCustomerFX::GetHotelNameFromHotelNumber(row.I("HotelNumber")));
    }

    // 25.
    if (RoomCriteria.IncludeTessoraInfo) {
        Out("MemberCardNumber")->SetAsString(row.S("MemberCardNumber"));
        const Currency extras = TArrangementLineFX::ExtrasCalculate(reference, guest, FSQL2016OrNewer);
        Out("TotalPriceInclExtras")->SetAsCurrency(ListAmount(row.C("TotalPrice") + extras));
        Out("ProductTypeText")->SetAsString(row.S(booking ? "SpecProductTypeText" : "ProductTypeText"));
        Out("ProductSubTypeText")->SetAsString(row.S(booking ? "SpecProductSubTypeText" : "ProductSubTypeText"));
        Out("AgentDebtorNumber")->SetAsString(row.S("AgentExternDebitorNumber"));
        for (const char* same : {"AgentMemberCardNumber", "ReservationCreateDate", "CancellationPercent", "CompanyCustomerNumber",
                                 "AgencyCustomerNumber", "AgentCustomerNumber", "AgentPhone", "AgentAttentionName", "CompanyAttentionName"})
            Out(same)->SetAsVariant(row.V(same));
        Out("Agent")->SetAsString(row.S("AgentName"));
        Out("RealCompany")->SetAsString(row.S("CompanyName"));
    }

    // 26.
    FillRoomLineParentRoom(row, ncc);

    // 27.
    if (RoomCriteria.IncludeKVXInfo) {
        for (const char* same : {"KVX_CustomerID", "KVX_Program", "KVX_Tier", "KVX_Points"})
            Out(same)->SetAsVariant(row.V(same));
        Out("KVX_Status")->SetAsString(RoomListLine::LoyaltyStatusText(row.I("KVX_Status")));
        Out("CRSConfirmationNumber")->SetAsString(row.S("CRSConfNumber"));
        Out("CRSLegNumber")->SetAsString(row.S("CRSLegNo"));
        Out("CRSCancellationNumber")->SetAsString(row.S("CRSCancellationNo"));
    }

    // 28.
    Out("NumberOfDay")->SetAsInteger(Out("NumberOfDay")->AsInteger() + DayNumber(TString::ToDateTime(row.S("DepartureDate")))
                                     - DayNumber(TString::ToDateTime(row.S("ArrivalDate"))));

    // 29.
    FillRoomLinePriceOverwritten(row, booking);

    // 30.
    for (const char* same : {"SalesPersonUserIdCode", "OnlinePaymentId", "OnlineTransactionId", "ChangeOfBedSheets", "GuestRoomDiscountValue"})
        Out(same)->SetAsVariant(row.V(same));
    Out("CampaignCodeId")->SetAsVariant(row.V("FK_CampaignCode"));
    Out("UserIdCode")->SetAsString(FRunFacts.UserName);
    if (ncc)
        Out("MaxFollowPage")->SetAsString(row.S("MaxFollowPage"));

}

void TMemQueryTable::FillRoomLineParentRoom(const TRoomRow& row, bool ANcc)
{
    if (!ANcc) {
        Out("MasterRoomNumber")->SetAsInteger(row.I("MasterRoomNumber"));
        Out("SubRoomNumber")->SetAsInteger(row.I("SubRoomNumber"));
    }
    Out("ParentRoomTypeNumber")->SetAsInteger(row.I("ParentRoomTypeNumber"));
}

void TMemQueryTable::FillRoomLinePriceOverwritten(const TRoomRow& row, bool booking)
{
    static const char* const lineOverwritten[] = {"SpecPriceOverWritten", "SpecPriceOverwritten2", "SpecPriceOverwritten3",
                                                  "SpecPriceOverwritten4"};
    static const char* const rowOverwritten[] = {"PriceOverwritten", "PriceOverwritten2", "PriceOverwritten3", "PriceOverwritten4"};
    bool overwritten = false;
    for (const char* column : booking ? lineOverwritten : rowOverwritten)
        overwritten = overwritten || row.B(column);
    Out("PriceOverwritten")->SetAsBoolean(overwritten);
}

void TMemQueryTable::CopyAdditionalResInfo(const TRoomRow& ARow)
{
    if (!RoomCriteria.ShowPrices && !RoomCriteria.IncludeTessoraInfo)
        Out("Price")->SetAsCurrency(Currency());
    Out("PassportNumber")->SetAsString(ARow.S("PassportNumber"));
    if (RoomCriteria.IncludeFlagText) {
        QStringList flags;
        for (const char* flag : {"GuestFlagA", "GuestFlagB", "GuestFlagC", "GuestFlagD"}) {
            const QString text = ARow.S(flag).trimmed();
            Out(flag)->SetAsString(text);
            if (!text.isEmpty())
                flags << text;
        }
        Out("GuestFlagText")->SetAsString(flags.join(QStringLiteral(", ")));
    }
    Out("GuestFirstName")->SetAsString(ARow.S("GuestFirstName"));
    Out("GuestLastName")->SetAsString(ARow.S("GuestLastName"));
    const QString guestAddress = RoomListLine::JoinAddress(ARow.S("GuestAddress1"), ARow.S("GuestAddress2"), ARow.S("GuestAddress3"));
    Out("GuestAddress")->SetAsString(guestAddress);
    for (const char* same : {"GuestAddress1", "GuestAddress2", "GuestAddress3", "GuestZip", "GuestCity", "GuestPhone", "GuestCell",
                             "GuestEmail", "MethodOfPaymentTypeNumber", "CompanyAddress1", "CompanyAddress2", "CompanyAddress3",
                             "CompanyZip", "CompanyCity", "CompanyPhone", "CompanyEmail", "CompanyFax", "InvoiceBillNumber"})
        Out(same)->SetAsVariant(ARow.V(same));
    Out("GuestAddressComplete")->SetAsString(guestAddress + QStringLiteral(", ") + ARow.S("GuestZip") + QLatin1Char(' ') + ARow.S("GuestCity"));
    Out("CompanyAddress")->SetAsString(RoomListLine::JoinAddress(ARow.S("CompanyAddress1"), ARow.S("CompanyAddress2"), ARow.S("CompanyAddress3")));
}

// ---------------------------------------------------------------------------------------
// Amounts

void TMemQueryTable::SetLinePriceAndTotal(const TRoomRow& ARow, bool ANewLine, Currency AReservationTotal)
{
    const bool booking = ARow.Booking();
    if (RoomCriteria.NCCReport) {
        if (booking && (!UsePayAdults || ARow.PaysForSomeone()))
            Out("Price")->SetAsCurrency(ListAmount(ARow.C("SpecPrice"), false));
        // The reservation's total, negative for a cancellation; lines of one log add up.
        const Currency total = ARow.Cancellation() ? Currency() - AReservationTotal : AReservationTotal;
        Out("TotalPrice")->SetAsCurrency(ANewLine ? total : Out("TotalPrice")->AsCurrency() + total);
    } else if (RoomCriteria.ShowPrices) {
        if (booking) {
            Out("Price")->SetAsCurrency(ListAmount(ARow.C("SpecPrice"), false));
            Out("TotalPrice")->SetAsCurrency(ListAmount(ARow.C("SpecTotalPrice"), false));
        } else {
            if (!UsePayAdults || ARow.PaysForSomeone())
                Out("Price")->SetAsCurrency(ListAmount(ARow.C("Price"), false));
            Out("TotalPrice")->SetAsCurrency(ListAmount(ARow.C("TotalPrice"), false));
        }
    }
    if (FAmountIn1000)
        Out("TotalPrice")->SetAsCurrency(InThousands(Out("TotalPrice")->AsCurrency()));
}

Currency TMemQueryTable::GetReservationTotal()
{
    const TRoomRow row(*FRowFields);
    TExtStoredProc& sp = *FTotalSP;
    sp.Close();
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(row.I("ReferenceNumber"));
    sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(row.I("GuestNumber"));
    sp.ParamByName(QStringLiteral("TotalAmount")).SetAsCurrency(Currency());
    sp.ParamByName(QStringLiteral("CancellationFeeAmount")).SetAsCurrency(Currency());
    sp.ParamByName(QStringLiteral("FK_Department")).SetAsInteger(1);
    sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(-1);
    sp.ParamByName(QStringLiteral("CountryNumber")).SetAsInteger(-1);
    sp.ParamByName(QStringLiteral("AllGuestNumbers")).SetAsInteger(RoomCriteria.NCCReport && row.Booking() ? 1 : 0);
    sp.ParamByName(QStringLiteral("FirstAddressNumber")).SetAsInteger(0);
    sp.ParamByName(QStringLiteral("IgnoreReservationStatuses")).SetAsInteger(1);
    sp.ParamByName(QStringLiteral("CalcCancelledRes")).SetAsInteger(RoomCriteria.NCCReport ? 1 : 0);
    sp.ExecProc();
    return ListAmount(sp.ParamByName(QStringLiteral("TotalAmount")).AsCurrency(), false);
}

QList<int> TMemQueryTable::LinesReferences()
{
    const TField* reference = FieldByName(QStringLiteral("ReferenceNumber"));
    QList<int> references;
    QSet<int> listed;
    listed.reserve(RecordCount());
    for (First(); !Eof(); Next())
        if (const int number = reference->AsInteger(); !listed.contains(number)) {
            listed.insert(number);
            references << number;
        }
    return references;
}

bool TMemQueryTable::ReadsSaldo() const
{
    // The full and the guests' facts lines carry it; the room counts' lines have no balance.
    const bool balanceLines = RoomCriteria.NCCReport || !RoomCriteria.StaysOnly;
    return balanceLines && !RoomCriteria.Optimized && Criteria.QueryType == TQueryType::qtDepartureDate && !Criteria.includeDeposit
           && RoomCriteria.CalcProductPrice;
}

void TMemQueryTable::SetSaldos()
{
    const TField* reference = Out("ReferenceNumber");
    const TField* guest = Out("GuestNumber");
    TField* saldo = Out("Saldo");
    // A row without folios is not among the balances: its balance is 0.
    const QHash<QPair<int, int>, Currency> balances = TFolioFX::GetBalances(LinesReferences());
    for (First(); !Eof(); Next()) {
        Edit();
        saldo->SetAsCurrency(ListAmount(balances.value({reference->AsInteger(), guest->AsInteger()}), true));
        Post();
    }
}

Currency TMemQueryTable::GetProductDayPrice(const TRoomRow& ARow, const QString& AProductName)
{
    const bool booking = ARow.Booking();
    const QString arrival = Out("ArrivalDate")->AsString();
    const QString departure = Out("DepartureDate")->AsString();
    const QString stamp = Out("DateStamp")->AsString();
    if (booking ? ARow.B("SpecPriceOverWritten") : (ARow.B("PriceOverwritten") || stamp < arrival || stamp > departure))
        return Currency();
    if (!FProductPriceQuery)
        FProductPriceQuery = std::make_unique<TExtSQLQuery>();
    TExtSQLQuery& query = *FProductPriceQuery;
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("exec productdayprice @arrival = :arrivaldate, @departure = :departuredate, @adults = :adultpax, "
                                   "@children1 = :child1pax, @children2 = :child2pax, @productname = :productname, @date = :datestamp, "
                                   "@roomtypenumber = :roomtypenumber"));
    query.ParamByName(QStringLiteral("arrivaldate")).SetAsString(arrival);
    query.ParamByName(QStringLiteral("departuredate")).SetAsString(departure);
    query.ParamByName(QStringLiteral("productname")).SetAsString(AProductName);
    query.ParamByName(QStringLiteral("adultpax")).SetAsInteger(booking ? Out("Adults")->AsInteger() : ARow.I("PaysAdults"));
    query.ParamByName(QStringLiteral("child1pax")).SetAsInteger(booking ? Out("Children1")->AsInteger() : ARow.I("PaysChildren1"));
    query.ParamByName(QStringLiteral("child2pax")).SetAsInteger(booking ? Out("Children2")->AsInteger() : ARow.I("PaysChildren2"));
    query.ParamByName(QStringLiteral("datestamp")).SetAsString(stamp);
    query.ParamByName(QStringLiteral("roomtypenumber")).SetAsInteger(ARow.I("BookedTypeNumber"));
    query.Open();
    const Currency price = query.IsEmpty() ? Currency() : query.FieldByName(QStringLiteral("result"))->AsCurrency();
    return ListAmount(price, false);
}

void TMemQueryTable::CalcDayPrices(const TRoomRow& ARow)
{
    const bool booking = ARow.Booking();
    const bool ncc = RoomCriteria.NCCReport;
    // Product n (1-4) and, with ShowPrices, its price: one set by hand, else the day's.
    const auto setProduct = [&](int n) {
        static const char* const names[] = {"SpecProduct", "SpecProduct2", "SpecProduct3", "SpecProduct4"};
        static const char* const specOverwritten[] = {"SpecPriceOverWritten", "SpecPriceOverwritten2", "SpecPriceOverwritten3",
                                                      "SpecPriceOverwritten4"};
        static const char* const specPrices[] = {"SpecPrice", "SpecPrice2", "SpecPrice3", "SpecPrice4"};
        static const char* const ownOverwritten[] = {"PriceOverwritten", "PriceOverwritten2", "PriceOverwritten3", "PriceOverwritten4"};
        static const char* const ownPrices[] = {"Price", "price2", "price3", "price4"};
        const QString product = ARow.S(names[n - 1]);
        Out("Product")->SetAsString(product);
        if (!RoomCriteria.ShowPrices)
            return;
        if (booking && ARow.B(specOverwritten[n - 1]))
            Out("Price")->SetAsCurrency(ListAmount(ARow.C(specPrices[n - 1]), false));
        else if (!booking && ARow.B(ownOverwritten[n - 1]))
            Out("Price")->SetAsCurrency(ListAmount(ARow.C(ownPrices[n - 1]), false));
        else if (Criteria.PagePerDay && RoomCriteria.CalcProductPrice)
            Out("Price")->SetAsCurrency(GetProductDayPrice(ARow, product));
    };

    if (!booking && UsePayAdults && !ARow.PaysForSomeone()) {
        Out("Product")->SetAsString(ARow.S("SpecProduct"));
    } else {
        const bool ownProducts = !booking || !ncc;
        if (ownProducts)
            setProduct(1);
        // The day of the line within the stay, 1 on the arrival day.
        const int stayDay = FCurrentDate - FLineArrivalDay + 1;
        const auto applies = [&](const char* AOwn, const char* ASpec) {
            const int from = ARow.I(booking ? ASpec : AOwn);
            return from > 0 && stayDay >= from;
        };
        if (ownProducts && applies("Day2", "SpecDay2")) {
            setProduct(2);
            if (applies("Day3", "SpecDay3")) {
                setProduct(3);
                if (applies("Day4", "SpecDay4"))
                    setProduct(4);
            }
        }
        if (ownProducts && (FCurrentDate == FLineArrivalDay || FCurrentDate == 0))
            setProduct(1);
        if (FAmountIn1000 && ownProducts)
            Out("Price")->SetAsCurrency(InThousands(Out("Price")->AsCurrency()));
    }
    if (ncc && Out("Product")->AsString().isEmpty()) {
        const QString product = ARow.S("Product");
        if (!product.isEmpty())
            Out("Product")->SetAsString(product);
        else if (RoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfHalls) || RoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfTables) || !RoomCriteria.FullInclude())
            Out("Product")->SetAsString(ARow.S("ConferenceProduct"));
    }
}
