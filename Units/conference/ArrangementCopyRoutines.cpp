#include "Units/conference/ArrangementCopyRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/foundation/WareTL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {

const QString Date8Format = QStringLiteral("yyyymmdd");
constexpr int CancelledStatus = static_cast<int>(TReservationStatus::rsCancelled);
constexpr int CopyOneLine = 1;
constexpr int FeeWareType = static_cast<int>(TWareTypeWare::wtEnvironmentFee);
// Products.EnvironmentFeeType of a fee charged for every night.
constexpr int FeePerNight = 0;

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

QString Day8(TDateTime ADay)
{
    return FormatDateTime(Date8Format, ADay);
}

// The days of the stay: the first arrival and the last departure of the reservation's rows
// below cancelled; false without such rows.
bool StayOf(TDbSession& ASession, int AReference, TDateTime& AFirst, TDateTime& ALast)
{
    const TDbResultSet stay = ASession.Query(QStringLiteral("SELECT MIN(ArrivalDate), MAX(DepartureDate) FROM Reservations WITH (NOLOCK) "
                                                            "WHERE ReferenceNumber = :Ref AND Status < :Cancelled"),
                                             {{QStringLiteral("Ref"), AReference}, {QStringLiteral("Cancelled"), CancelledStatus}});
    if (stay.RowCount() == 0 || stay.Value(0, 0).IsNull() || stay.Value(0, 1).IsNull())
        return false;
    AFirst = TString::ToDateTime(stay.Value(0, 0).AsString().trimmed());
    ALast = TString::ToDateTime(stay.Value(0, 1).AsString().trimmed());
    return double(AFirst) > 0 && double(ALast) >= double(AFirst);
}

// What a copy request names, read from the procedure's parameters.
struct TCopyRequest {
    int Reference = 0;
    int Guest = 0;
    int Line = 0;
    bool OneLine = false;
    TDateTime SourceDay;
};

TCopyRequest CopyRequestOf(const TDbCallContext& ACall)
{
    TCopyRequest r;
    r.Reference = IntegerOf(ACall.Param(QStringLiteral("AReferencenumber")));
    r.Guest = IntegerOf(ACall.Param(QStringLiteral("AGuestNumber")));
    r.Line = IntegerOf(ACall.Param(QStringLiteral("AArrangementLineNumber")));
    r.OneLine = IntegerOf(ACall.Param(QStringLiteral("ACopyType"))) == CopyOneLine;
    const TDbValue& source = ACall.Param(QStringLiteral("ASourceDate"));
    r.SourceDay = source.IsNull() ? TDateTime() : DateOf(source.AsDateTime());
    return r;
}

// The extras of the reservation on the source day that the request copies.
QList<int> LinesToCopy(TDbSession& ASession, const TCopyRequest& R)
{
    QString sql = QStringLiteral("SELECT DISTINCT al.ArrangementLineNumber FROM ArrangementLines al WITH (NOLOCK) "
                                 "INNER JOIN ArrangementReservationsXtab ax WITH (NOLOCK) ON ax.ArrangementLineNumber = al.ArrangementLineNumber "
                                 "WHERE ax.ReferenceNumber = :Ref AND al.Date = :Day AND ISNULL(al.PacketItemNumber, 0) < 1 "
                                 "  AND NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab rx WITH (NOLOCK) "
                                 "    WHERE rx.ArrangementLineNumber = al.ArrangementLineNumber)");
    if (R.OneLine)
        sql += QStringLiteral(" AND al.ArrangementLineNumber = :Line");
    else if (R.Guest >= 0)
        sql += QStringLiteral(" AND ax.GuestNumber = :Guest");
    sql += QStringLiteral(" ORDER BY al.ArrangementLineNumber");
    QList<int> lines;
    for (const auto& row : ASession
                               .Query(sql, {{QStringLiteral("Ref"), R.Reference},
                                            {QStringLiteral("Day"), Day8(R.SourceDay)},
                                            {QStringLiteral("Line"), R.Line},
                                            {QStringLiteral("Guest"), R.Guest}})
                               .Rows)
        lines << IntegerOf(row.at(0));
    return lines;
}

// The columns a copy takes from its line, as the program's own copy of an extra does.
const QString CopiedColumns = QStringLiteral(
    "AttachedRoomLine, Correction, CurrencyRate, DepartureTime, FK_CurrencyCountryNumber, FK_ExDepartment, FK_HallLineNumber, "
    "FK_HallNumber, FK_PacketChargeDepartment, HallNumber, IsHallnumberPlenum, Note, Pieces, PlaceText, Price, Priority, ReadOnly, "
    "Time, TimeDT, TotalPrice, WareHasRule, WareNumber, WareText");

// Whether the day already holds the line: a line of the same ware, time and text tied to the
// same reservation rows.
bool DayHoldsLine(TDbSession& ASession, int ALine, const QString& ADay)
{
    return ASession
               .Query(QStringLiteral(
                          "SELECT COUNT(*) FROM ArrangementLines c WITH (NOLOCK) INNER JOIN ArrangementLines s WITH (NOLOCK) "
                          "  ON s.ArrangementLineNumber = :Line "
                          "WHERE c.Date = :Day AND ISNULL(c.WareNumber, 0) = ISNULL(s.WareNumber, 0) AND ISNULL(c.Time, '') = ISNULL(s.Time, '') "
                          "  AND ISNULL(c.WareText, '') = ISNULL(s.WareText, '') AND ISNULL(c.PacketItemNumber, 0) < 1 "
                          "  AND NOT EXISTS (SELECT 1 FROM ArrangementReservationsXtab sx WITH (NOLOCK) WHERE sx.ArrangementLineNumber = :Line "
                          "    AND NOT EXISTS (SELECT 1 FROM ArrangementReservationsXtab cx WITH (NOLOCK) "
                          "      WHERE cx.ArrangementLineNumber = c.ArrangementLineNumber AND cx.ReferenceNumber = sx.ReferenceNumber "
                          "        AND cx.GuestNumber = sx.GuestNumber))"),
                      {{QStringLiteral("Line"), ALine}, {QStringLiteral("Day"), ADay}})
               .Value(0, 0)
               .AsInteger() > 0;
}

// One copy of the line on the day, with the line's reservation links and departments.
void CopyLine(TDbSession& ASession, int ALine, const QString& ADay)
{
    ASession.Execute(QStringLiteral("INSERT INTO ArrangementLines (Date, %1) SELECT :Day, %1 FROM ArrangementLines WHERE ArrangementLineNumber = :Line")
                         .arg(CopiedColumns),
                     {{QStringLiteral("Day"), ADay}, {QStringLiteral("Line"), ALine}});
    const int copy = int(ASession.Identity());
    const TDbParams both{{QStringLiteral("Copy"), copy}, {QStringLiteral("Line"), ALine}};
    ASession.Execute(QStringLiteral("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, PlusProductLineNumber) "
                                    "SELECT DISTINCT :Copy, ReferenceNumber, GuestNumber, PlusProductLineNumber FROM ArrangementReservationsXtab "
                                    "WHERE ArrangementLineNumber = :Line"),
                     both);
    ASession.Execute(QStringLiteral("INSERT INTO ArrangementLineDepartmentXTab (FK_ArrangementLineNumber, FK_DepartmentNumber) "
                                    "SELECT DISTINCT :Copy, FK_DepartmentNumber FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = :Line"),
                     both);
}

// Copies the request's lines to each day of ADays within the stay other than the source
// day; the lines made.
int CopyToDays(TDbSession& ASession, const TCopyRequest& R, const QList<TDateTime>& ADays)
{
    const QList<int> lines = LinesToCopy(ASession, R);
    int made = 0;
    for (const TDateTime day : ADays) {
        if (double(day) == double(R.SourceDay))
            continue;
        const QString day8 = Day8(day);
        for (const int line : lines) {
            if (DayHoldsLine(ASession, line, day8))
                continue;
            CopyLine(ASession, line, day8);
            ++made;
        }
    }
    return made;
}

void CopyArrangementToMonths(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TCopyRequest request = CopyRequestOf(ACall);
    TDateTime first, last;
    if (double(request.SourceDay) <= 0 || !StayOf(session, request.Reference, first, last))
        return;
    QList<TDateTime> days;
    for (int step : {-1, 1})
        for (int months = step;; months += step) {
            const TDateTime day = IncMonth(request.SourceDay, months);
            if (double(day) < double(first) || double(day) > double(last))
                break;
            days << day;
        }
    ACall.SetRowsAffected(CopyToDays(session, request, days));
}

// The week days a text names: the digits 0 (Monday) to 6 (Sunday), as ISO day numbers 1 to 7.
QSet<int> WeekDaysOf(const QString& AText)
{
    QSet<int> days;
    for (const QChar c : AText) {
        if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('6'))
            throw EDatabaseError(dbeGeneral, QStringLiteral("CopyArrangementToWeekDays: '%1' is not a list of week days "
                                                            "(0 Monday to 6 Sunday)")
                                                 .arg(AText));
        days.insert(c.unicode() - u'0' + 1);
    }
    return days;
}

void CopyArrangementToWeekDays(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue& text = ACall.Param(QStringLiteral("AWeekDayString"));
    const QSet<int> weekDays = WeekDaysOf(text.IsNull() ? QString() : text.AsString());
    const TCopyRequest request = CopyRequestOf(ACall);
    TDateTime first, last;
    if (weekDays.isEmpty() || double(request.SourceDay) <= 0 || !StayOf(session, request.Reference, first, last))
        return;
    QList<TDateTime> days;
    for (TDateTime day = first; double(day) <= double(last); day = IncDay(day, 1))
        if (weekDays.contains(DayOfTheWeek(day)))
            days << day;
    ACall.SetRowsAffected(CopyToDays(session, request, days));
}

// --- the environment fee

bool SettingOn(TDbSession& ASession, TSetting ASetting, int ACustomer)
{
    const QString value = HotelSetupRoutines::SettingValue(ASession, ASetting, ACustomer);
    return !value.isEmpty() && value != QLatin1String("0") && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// The fee a product sets: its amount and whether it counts every night.
struct TFeeRule {
    double Amount = 0;
    bool PerNight = true;
};

// The reservation's environment fee, by the rules of the header.
double EnvironmentFee(TDbSession& ASession, int AReference, int ACustomer)
{
    const bool perRoom = SettingOn(ASession, TSetting::hsEnvironmentFeePerRoom, ACustomer);
    const bool onlyProducts = SettingOn(ASession, TSetting::hsOnlyEnvironmentfeeOnProducts, ACustomer);
    TFeeRule withoutProduct;
    if (!onlyProducts) {
        withoutProduct.Amount = HotelSetupRoutines::SettingValue(ASession, TSetting::hsNullEnvFee, ACustomer).toDouble();
        withoutProduct.PerNight = !SettingOn(ASession, TSetting::hsNullEnvType, ACustomer);
    }
    const auto ruleOf = [&](const TDbValue& AProduct) {
        const int product = IntegerOf(AProduct);
        if (product <= 0)
            return withoutProduct;
        const TDbResultSet rs = ASession.Query(
            QStringLiteral("SELECT ISNULL(EnvironmentFee, 0), ISNULL(EnvironmentFeeType, 0) FROM Products WITH (NOLOCK) WHERE ProductNumber = :P"),
            {{QStringLiteral("P"), product}});
        TFeeRule rule;
        if (rs.RowCount() > 0) {
            rule.Amount = rs.Value(0, 0).AsFloat();
            rule.PerNight = IntegerOf(rs.Value(0, 1)) == FeePerNight;
        }
        return rule;
    };
    const TDbResultSet lines = ASession.Query(
        QStringLiteral("SELECT rl.LINENUMBER, rl.ArrivalDate, rl.DepartureDate, ISNULL(rl.NumberOfRooms, 1), "
                       "ISNULL(rl.Adults, 0) + ISNULL(rl.Children1, 0) + ISNULL(rl.Children2, 0), "
                       "rl.ProductNumber, rl.ProductNumber2, rl.ProductNumber3, rl.ProductNumber4, ISNULL(rl.Day2, 0), ISNULL(rl.Day3, 0), "
                       "ISNULL(rl.Day4, 0) FROM ReservationRoomline rl WITH (NOLOCK) "
                       "WHERE rl.LINENUMBER IN (SELECT x.LINENUMBER FROM ReservationRoomLineXTab x WITH (NOLOCK) INNER JOIN Reservations r "
                       "  WITH (NOLOCK) ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                       "  WHERE x.ReferenceNumber = :Ref AND r.Status < :Cancelled) "
                       "ORDER BY rl.LINENUMBER"),
        {{QStringLiteral("Ref"), AReference}, {QStringLiteral("Cancelled"), CancelledStatus}});
    double fee = 0;
    for (const auto& line : lines.Rows) {
        const TDateTime arrival = TString::ToDateTime(line.at(1).AsString().trimmed());
        const TDateTime departure = TString::ToDateTime(line.at(2).AsString().trimmed());
        const int nights = std::max(1, int(double(departure) - double(arrival)));
        const int rooms = std::max(0, IntegerOf(line.at(3), 1));
        const int units = perRoom ? rooms : rooms * std::max(0, IntegerOf(line.at(4)));
        // The product periods: period n from its start day (counted from 1 on arrival) to the
        // next period's start, the last to the departure.
        QList<std::pair<int, TDbValue>> periods{{1, line.at(5)}};
        for (int p = 2; p <= 4; ++p)
            if (const int start = IntegerOf(line.at(7 + p)); start > periods.last().first && start <= nights)
                periods.append({start, line.at(4 + p)});
        QSet<int> stayCharged;
        for (int i = 0; i < periods.size(); ++i) {
            const int periodNights = (i + 1 < periods.size() ? periods[i + 1].first : nights + 1) - periods[i].first;
            const TFeeRule rule = ruleOf(periods[i].second);
            if (rule.Amount == 0)
                continue;
            if (rule.PerNight)
                fee += rule.Amount * units * periodNights;
            else if (!stayCharged.contains(IntegerOf(periods[i].second))) {
                // Once per stay: a product that comes back in a later period is not charged again.
                stayCharged.insert(IntegerOf(periods[i].second));
                fee += rule.Amount * units;
            }
        }
    }
    return fee;
}

void ArrangementCalcEnvironmentFee(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("AReferenceNumber")));
    const TDbResultSet head = session.Query(
        QStringLiteral("SELECT m.HotelNumber, (SELECT MIN(c.CustomerNumber) FROM Customer c WITH (NOLOCK) WHERE c.HotelNumber = m.HotelNumber) "
                       "FROM ReservationMain m WITH (NOLOCK) WHERE m.ReferenceNumber = :Ref"),
        {{QStringLiteral("Ref"), reference}});
    if (head.RowCount() == 0)
        return;
    const int hotel = IntegerOf(head.Value(0, 0));
    const int customer = IntegerOf(head.Value(0, 1));
    // A ware's MarkAsDeleted holds the day it was deleted.
    const QString feeWares = QStringLiteral("SELECT WareNumber FROM Ware WITH (NOLOCK) WHERE Type = %1 AND ISNULL(MarkAsDeleted, 0) <= 0").arg(FeeWareType);
    // The fee line the reservation had goes: the fee is made again from its stay.
    QStringList old;
    for (const auto& row : session
                               .Query(QStringLiteral("SELECT DISTINCT al.ArrangementLineNumber FROM ArrangementLines al WITH (NOLOCK) "
                                                     "INNER JOIN ArrangementReservationsXtab ax WITH (NOLOCK) ON ax.ArrangementLineNumber = "
                                                     "al.ArrangementLineNumber INNER JOIN Ware w WITH (NOLOCK) ON w.WareNumber = al.WareNumber "
                                                     "WHERE ax.ReferenceNumber = :Ref AND ax.GuestNumber = 0 AND w.Type = :Type"),
                                      {{QStringLiteral("Ref"), reference}, {QStringLiteral("Type"), FeeWareType}})
                               .Rows)
        old << QString::number(IntegerOf(row.at(0)));
    int rows = 0;
    if (!old.isEmpty()) {
        const QString list = old.join(QLatin1Char(','));
        session.Execute(QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber IN (%1)").arg(list));
        session.Execute(QStringLiteral("DELETE FROM ArrangementReservationsXtab WHERE ArrangementLineNumber IN (%1)").arg(list));
        rows += session.Execute(QStringLiteral("DELETE FROM ArrangementLines WHERE ArrangementLineNumber IN (%1)").arg(list));
    }
    TDateTime first, last;
    const double fee = SettingOn(session, TSetting::hsUseEnvironmentFee, customer) && StayOf(session, reference, first, last)
                           ? EnvironmentFee(session, reference, customer)
                           : 0;
    if (fee == 0) {
        ACall.SetRowsAffected(rows);
        return;
    }
    const TDbResultSet ware = session.Query(
        QStringLiteral("SELECT TOP 1 w.WareNumber, w.WareName, CASE WHEN dbo.IsWareInHotelList(w.WareNumber, :Hotel, %2) = 1 THEN 0 ELSE 1 END "
                       "AS Elsewhere FROM Ware w WITH (NOLOCK) WHERE w.WareNumber IN (%1) ORDER BY Elsewhere, w.WareNumber")
            .arg(feeWares)
            .arg(int(TBooleanFunction::bfOR)),
        {{QStringLiteral("Hotel"), QString::number(hotel)}});
    if (ware.RowCount() == 0)
        throw EDatabaseError(dbeGeneral, QStringLiteral("ArrangementCalcEnvironmentFee: reservation %1 owes an environment fee, but the database "
                                                        "has no environment-fee ware (ware type %2)")
                                             .arg(reference)
                                             .arg(FeeWareType));
    const TDbResultSet department = session.Query(
        QStringLiteral("SELECT TOP 1 PK_Department FROM Departments WITH (NOLOCK) WHERE HotelNumber = :Hotel AND Autocharge = 1 "
                       "AND ISNULL(MarkAsDeleted, 0) = 0 ORDER BY DepartmentNumber, PK_Department"),
        {{QStringLiteral("Hotel"), hotel}});
    const TDbValue amount = TDbValue(Currency(fee));
    session.Execute(QStringLiteral("INSERT INTO ArrangementLines (Date, Time, WareNumber, WareText, PacketItemNumber, Pieces, Price, TotalPrice, "
                                   "FK_ExDepartment, ReadOnly, IsUserModified, IsPiecesUserModified, PiecesModifiedDiff, WareHasRule) "
                                   "VALUES (:Day, '00:00', :Ware, :Text, 0, 1, :Amount, :Amount, :Department, 0, 0, 0, 0, 0)"),
                    {{QStringLiteral("Day"), Day8(first)},
                     {QStringLiteral("Ware"), ware.Value(0, 0)},
                     {QStringLiteral("Text"), ware.Value(0, 1)},
                     {QStringLiteral("Amount"), amount},
                     {QStringLiteral("Department"), department.RowCount() > 0 ? department.Value(0, 0) : TDbValue()}});
    const int line = int(session.Identity());
    session.Execute(QStringLiteral("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, "
                                   "PlusProductLineNumber) VALUES (:Line, :Ref, 0, 0)"),
                    {{QStringLiteral("Line"), line}, {QStringLiteral("Ref"), reference}});
    if (department.RowCount() > 0)
        session.Execute(QStringLiteral("INSERT INTO ArrangementLineDepartmentXTab (FK_ArrangementLineNumber, FK_DepartmentNumber) "
                                       "VALUES (:Line, :Department)"),
                        {{QStringLiteral("Line"), line}, {QStringLiteral("Department"), department.Value(0, 0)}});
    ACall.SetRowsAffected(rows + 1);
}

TDbProcParamDef In(const char* AName, TDbDataType AType = TDbDataType::dtInteger)
{
    return DbIn(QString::fromLatin1(AName), AType);
}

QList<TDbProcParamDef> CopyParams()
{
    return {In("ACopyType"), In("AReferencenumber"), In("AGuestNumber"), In("AArrangementLineNumber"), In("ASourceDate", TDbDataType::dtDateTime)};
}

}   // namespace

namespace ArrangementCopyRoutines {

void Register()
{
    DbRegisterProcedure({QStringLiteral("CopyArrangementToMonths"), CopyParams(), &CopyArrangementToMonths});
    QList<TDbProcParamDef> weekDays = CopyParams();
    weekDays << In("AWeekDayString", TDbDataType::dtString);
    DbRegisterProcedure({QStringLiteral("CopyArrangementToWeekDays"), weekDays, &CopyArrangementToWeekDays});
    DbRegisterProcedure({QStringLiteral("ArrangementCalcEnvironmentFee"), {In("AReferenceNumber")}, &ArrangementCalcEnvironmentFee});
}

}   // namespace ArrangementCopyRoutines
