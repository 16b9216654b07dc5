// The checks of limited wares before an arrangement is booked: the places a ware's recurring
// rule (its own, or its link group's) leaves per occurrence, a ware's stock and its maximum
// number of bookings. What does not fit is told to the windows that show arrangement
// warnings; whether booking may go on anyway is the user's access right.
#include "Units/conference/ArrangementUtilsMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/SystemCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <cmath>

namespace {

const TResString AvailableRes = {"Arrangement.WareAvailable", "There are %d %s available between %s and %s"};
const TResString AvailableWithLineRes = {"Arrangement.WareAvailableWithLine",
                                         "There would be %d %s available when arr.line pieces is incl in calculation between %s and %s"};
const TResString NotEnoughRes = {"Arrangement.WareNotEnough", "There are not enough available %s wares, available: %d between %s and %s"};

const QString LineBreak = QStringLiteral("\r\n");

QString Moment(TDateTime AValue)
{
    return DateTimeToStr(AValue);
}

// A ware's whole-number column of table Ware; 0 for a missing ware or a value that is no
// whole number.
int WholeWareValue(int AWareNumber, const char* AColumn)
{
    TWareFX ware(nullptr, TXState::GetDefaultState());
    ware.Properties->SetWareNumber(AWareNumber);
    ware.Open();
    if (ware.IsEmpty())
        return 0;
    TField* field = ware.FieldByName(QLatin1String(AColumn));
    if (field->IsNull())
        return 0;
    const double value = field->AsFloat();
    return value == std::floor(value) ? int(value) : 0;
}

// The pieces and the number of the ware's lines in the period, leaving out line ALeftOut.
std::pair<int, int> BookedLines(TDateTime AStartDate, TDateTime AEndDate, bool AIncludeTentative, int AWareNumber, int ALeftOut,
                                const QString& AHotelNumbersCSV)
{
    TArrangementLineFX lines;
    lines.OpenBetweenDates(AStartDate, AEndDate, AIncludeTentative, false, QString::number(AWareNumber), AHotelNumbersCSV, QString(), false,
                           false, 0, false);
    lines.Open();
    int pieces = 0, count = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (lines.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger() == ALeftOut)
            continue;
        pieces += lines.FieldByName(QStringLiteral("Pieces"))->AsInteger();
        ++count;
    }
    return {pieces, count};
}

}   // namespace

bool TArrangementUtilsMX::CheckArrLineWareRuleAvailability(TArrangementLineData& AArrangementLine, QString& AResultText, bool)
{
    AResultText.clear();
    const TArrangementLineData& L = AArrangementLine;
    if (L.WareNumber <= 0)
        return true;
    const int link = TWareFX::GetWareLinkNumber(L.State, L.WareNumber);
    const bool linkRule = link > 0 && TWareLinkGroupFX::HasWareLinkRule(L.State, link);
    const TDateTime start = ReservationSQL::DateAndTime(L.Date, L.Time);
    const TDateTime end = ReservationSQL::DateAndTime(L.Date, L.DepartureTime);
    const QString name = TWareFX::GetWarename(L.State, L.WareNumber);
    int available = 0;
    if (!linkRule) {
        if (L.DepartureTime.trimmed().isEmpty())
            return true;
        TWareFX::RecurringPatternWareAvailable(L.State, L.WareNumber, start, end, L.ArrangementLineNumber, available);
        if (available >= L.Pieces)
            return true;
        AResultText = Format(TResourceStrings::Load(AvailableRes), {available, name, Moment(start), Moment(end)});
        if (available == 0)
            AResultText += LineBreak + Format(TResourceStrings::Load(AvailableWithLineRes), {available - L.Pieces, name, Moment(start), Moment(end)});
        return false;
    }
    if (!TWareFX::GetWareAvailability(L.State, L.WareNumber, start, end, L.ArrangementLineNumber, available))
        return false;
    if (available != 0 && available >= L.Pieces)
        return true;
    QString text = Format(TResourceStrings::Load(NotEnoughRes), {name, available, Moment(start), Moment(end)}) + LineBreak + LineBreak;
    TExtStoredProc occurrences(nullptr, QStringLiteral("RecurringPatternGetWare"), L.State);
    occurrences.ParamByName(QStringLiteral("AStartDate")).SetAsDateTime(DateOf(start));
    occurrences.ParamByName(QStringLiteral("AEndDate")).SetAsDateTime(TDateTime(double(DateOf(end)) + (86399.0 / 86400.0)));
    occurrences.ParamByName(QStringLiteral("AWareNumberCSV")).SetAsString(QString::number(L.WareNumber));
    occurrences.ParamByName(QStringLiteral("AArrangementLineNumber")).SetAsInteger(L.ArrangementLineNumber);
    occurrences.Open();
    for (occurrences.First(); !occurrences.Eof(); occurrences.Next())
        text += Format(TResourceStrings::Load(AvailableRes),
                       {occurrences.FieldByName(QStringLiteral("Available"))->AsInteger(), name,
                        Moment(occurrences.FieldByName(QStringLiteral("StartDatetime"))->AsDateTime()),
                        Moment(occurrences.FieldByName(QStringLiteral("EndDatetime"))->AsDateTime())}) +
                LineBreak + LineBreak;
    AResultText = text;
    return false;
}

bool TArrangementUtilsMX::CheckArrLinesWareAvailability(TDbState* AState, int AReferenceNumber, int AGuestNumber, bool AAllowZeroAvailability)
{
    bool ok = true;
    QStringList messages;
    TArrangementReservationXTabFX ruled(nullptr, AState);
    ruled.SelectArrLinesWithWareRule(AReferenceNumber);
    ruled.Open();
    TClientDataSet lines;
    lines.CopyFrom(ruled);
    ruled.Close();
    if (!lines.Active())
        lines.Open();
    lines.SetIndexFieldNames(QStringLiteral("Date;Time"));
    lines.SetFilter(QStringLiteral("WareHasRule = 1"));
    lines.SetFiltered(true);
    const double systemDay = std::floor(double(THotelSetupTX::SystemDateGet()));
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString departure = lines.FieldByName(QStringLiteral("DepartureTime"))->AsString();
        if (departure.trimmed().isEmpty())
            continue;
        TArrangementLineData line;
        line.State = AState;
        line.ReferenceNumber = AReferenceNumber;
        line.GuestNumber = AGuestNumber;
        line.ArrangementLineNumber = lines.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger();
        line.Date = lines.FieldByName(QStringLiteral("Date"))->AsString();
        line.Time = lines.FieldByName(QStringLiteral("Time"))->AsString();
        line.DepartureTime = departure;
        line.WareNumber = lines.FieldByName(QStringLiteral("WareNumber"))->AsInteger();
        line.Pieces = lines.FieldByName(QStringLiteral("Pieces"))->AsInteger();
        line.WareHasRule = lines.FieldByName(QStringLiteral("WareHasRule"))->AsBoolean();
        const double lineDay = std::floor(double(ReservationSQL::DateAndTime(line.Date, line.Time)));
        if (TWareFX::GetWareOnAllDays(AState, line.WareNumber) && lineDay < systemDay)
            continue;
        QString text;
        if (!CheckArrLineWareRuleAvailability(line, text, AAllowZeroAvailability) && !text.isEmpty()) {
            ok = false;
            messages << text;
        }
    }
    TAccessLevel access = TAccessLevel::alNoAccess;
    if (!ok || !messages.isEmpty())
        access = GetLoginSMX().HasAccess(TSelectorAreaFunctions::afExecBooking, OverbookLimitedWaresFunction);
    if (!ok)
        ok = access == TAccessLevel::alReadWrite;
    if (!messages.isEmpty()) {
        TArrangementNotAvail notice;
        notice.ReferenceNumber = AReferenceNumber;
        notice.GuestNumber = AGuestNumber;
        notice.AllowOverbooking = access == TAccessLevel::alReadWrite;
        notice.ShowMessage = true;
        notice.Message = messages.join(LineBreak);
        GetNotificationSMX().DoNotify(nullptr, TNotificationType::ntArrangementNotAvailable, &notice);
    }
    return ok;
}

bool TArrangementUtilsMX::WareIsOverBooked(TDateTime AStartDate, TDateTime AEndDate, bool IncludeTentativeInArrReports, int WareNumber, int Pcs,
                                           int ArrLineId, const QString& HotelNumbersCSV)
{
    const int stock = WholeWareValue(WareNumber, "CurrentStock");
    if (stock <= 0)
        return false;
    const int booked = BookedLines(AStartDate, AEndDate, IncludeTentativeInArrReports, WareNumber, ArrLineId, HotelNumbersCSV).first;
    return stock < booked + Pcs;
}

bool TArrangementUtilsMX::WareIsOverMaxNumberOfBookings(TDateTime AStartDate, TDateTime AEndDate, bool IncludeTentativeInArrReports, int WareNumber,
                                                        int ArrLineId, const QString& HotelNumbersCSV)
{
    const int max = WholeWareValue(WareNumber, "MaxNumberOfBookings");
    if (max <= 0)
        return false;
    const int count = BookedLines(AStartDate, AEndDate, IncludeTentativeInArrReports, WareNumber, ArrLineId, HotelNumbersCSV).second;
    return max < count + 1;
}
