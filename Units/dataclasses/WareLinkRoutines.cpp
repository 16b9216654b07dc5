#include "Units/dataclasses/WareLinkRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/RecurringPatternTL.h"
#include "Units/foundation/StringCL.h"

#include <QTime>
#include <algorithm>
#include <optional>

namespace WareLinkRoutines {

namespace {

constexpr int NumberForSaleRule = static_cast<int>(TRecurringRule::rtNumberForSale);
constexpr int PriceRule = static_cast<int>(TRecurringRule::rtPricePerTime);
const QString Date8Format = QStringLiteral("yyyymmdd");
// Reservation statuses from cancelled on hold nothing.
constexpr int FirstReleasingStatus = 7;

struct TOccurrence {
    double Start = 0;
    double End = 0;
};

// The live occurrences of a pattern that meet the window [AFrom, ATo]: a window of one
// moment meets the occurrence that holds it.
QList<TOccurrence> Occurrences(TDbSession& ASession, int APattern, double AFrom, double ATo)
{
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT StartDateTime, EndDateTime FROM RecurringPatternSpecified WITH (NOLOCK) "
                       "WHERE FK_RecurringPatternId = :Pattern AND ISNULL(Deleted, 0) = 0 "
                       "  AND StartDateTime <= :ToMoment AND EndDateTime > :FromMoment ORDER BY StartDateTime"),
        {{QStringLiteral("Pattern"), APattern}, {QStringLiteral("FromMoment"), TDbValue(TDateTime(AFrom))},
         {QStringLiteral("ToMoment"), TDbValue(TDateTime(ATo))}});
    QList<TOccurrence> result;
    for (const auto& row : rs.Rows)
        result.append(TOccurrence{row.at(0).AsFloat(), row.at(1).AsFloat()});
    return result;
}

// The value of one rule of a pattern; none when the pattern lacks the rule.
std::optional<QString> RuleValue(TDbSession& ASession, int APattern, int ARuleType)
{
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT TOP 1 RuleValue FROM RecurringRule WITH (NOLOCK) WHERE FK_RecurringPatternId = :Pattern "
                       "AND RuleType = :RuleType ORDER BY Id"),
        {{QStringLiteral("Pattern"), APattern}, {QStringLiteral("RuleType"), ARuleType}});
    if (rs.RowCount() == 0 || rs.Value(0, 0).IsNull())
        return std::nullopt;
    return rs.Value(0, 0).AsString();
}

// The start of an arrangement line: its date and start time.
double LineStart(const TDbValue& ADate, const TDbValue& ATime)
{
    const double day = double(TString::ToDateTime(ADate.IsNull() ? QString() : ADate.AsString().trimmed()));
    const QTime time = QTime::fromString(ATime.IsNull() ? QString() : ATime.AsString().trimmed(), QStringLiteral("h:mm"));
    return day + (time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0);
}

// The pieces booked on live arrangement lines of the wares that AWaresSql (one integer
// column, parameter :Key) gives, whose start lies in the occurrence; the line ALeftOut does
// not count. A line of a cancelled or no-show reservation holds nothing.
int BookedPieces(TDbSession& ASession, const QString& AWaresSql, int AKey, const TOccurrence& AOccurrence, int ALeftOut)
{
    const QString fromDay = FormatDateTime(Date8Format, TDateTime(AOccurrence.Start));
    const QString toDay = FormatDateTime(Date8Format, TDateTime(AOccurrence.End));
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT AL.ArrangementLineNumber, AL.Date, AL.Time, ISNULL(AL.Pieces, 0) FROM ArrangementLines AL WITH (NOLOCK) "
                       "WHERE AL.WareNumber IN (") + AWaresSql +
            QStringLiteral(") AND AL.Date >= :FromDay AND AL.Date <= :ToDay AND AL.ArrangementLineNumber <> :LeftOut "
                           "  AND NOT EXISTS (SELECT 1 FROM ArrangementReservationsXtab ARX WITH (NOLOCK) "
                           "    INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = ARX.ReferenceNumber "
                           "      AND R.GuestNumber = ARX.GuestNumber "
                           "    WHERE ARX.ArrangementLineNumber = AL.ArrangementLineNumber AND R.Status >= :Releasing)"),
        {{QStringLiteral("Key"), AKey},
         {QStringLiteral("FromDay"), fromDay},
         {QStringLiteral("ToDay"), toDay},
         {QStringLiteral("LeftOut"), ALeftOut},
         {QStringLiteral("Releasing"), FirstReleasingStatus}});
    int pieces = 0;
    for (const auto& row : rs.Rows) {
        const double start = LineStart(row.at(1), row.at(2));
        if (start >= AOccurrence.Start && start < AOccurrence.End)
            pieces += int(row.at(3).AsInteger());
    }
    return pieces;
}

const QString GroupWaresSql = QStringLiteral("SELECT WareNumber FROM Ware WITH (NOLOCK) WHERE WareLinkNumber = :Key");
const QString PatternWaresSql =
    QStringLiteral("SELECT FK_WareNumber FROM RecurringPatternWareXTab WITH (NOLOCK) WHERE FK_RecurringPatternId = :Key");

// The number a pattern offers for sale in each occurrence; none when it sets no limit.
std::optional<int> NumberForSale(TDbSession& ASession, int APattern)
{
    const std::optional<QString> limit = RuleValue(ASession, APattern, NumberForSaleRule);
    if (!limit)
        return std::nullopt;
    bool ok = false;
    const int max = limit->trimmed().toInt(&ok);
    if (!ok)
        throw EDatabaseError(dbeGeneral, QStringLiteral("The number for sale of recurring pattern %1 is not a whole number: '%2'")
                                 .arg(APattern)
                                 .arg(*limit));
    return max;
}

// What a pattern leaves for sale in one occurrence.
int OccurrenceAvailable(TDbSession& ASession, const std::optional<int>& AForSale, const QString& AWaresSql, int AKey,
                        const TOccurrence& AOccurrence, int ALeftOut)
{
    return AForSale ? *AForSale - BookedPieces(ASession, AWaresSql, AKey, AOccurrence, ALeftOut) : Unlimited;
}

// What a pattern leaves for sale in the window: the tightest of its occurrences; none
// when no occurrence meets the window.
std::optional<int> PatternAvailable(TDbSession& ASession, int APattern, const QString& AWaresSql, int AKey, double AFrom,
                                    double ATo, int ALeftOut)
{
    const QList<TOccurrence> occurrences = Occurrences(ASession, APattern, AFrom, ATo);
    if (occurrences.isEmpty())
        return std::nullopt;
    const std::optional<int> forSale = NumberForSale(ASession, APattern);
    int available = Unlimited;
    for (const TOccurrence& occurrence : occurrences)
        available = std::min(available, OccurrenceAvailable(ASession, forSale, AWaresSql, AKey, occurrence, ALeftOut));
    return available;
}

// The link group and its pattern of a ware; 0 when it has none.
std::pair<int, int> GroupAndPattern(TDbSession& ASession, int AWare)
{
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT ISNULL(W.WareLinkNumber, 0), ISNULL(G.FK_RecurringPatternId, 0) FROM Ware W WITH (NOLOCK) "
                       "LEFT JOIN WareLinkGroup G WITH (NOLOCK) ON G.Id = W.WareLinkNumber WHERE W.WareNumber = :Ware"),
        {{QStringLiteral("Ware"), AWare}});
    if (rs.RowCount() == 0)
        return {0, 0};
    return {int(rs.Value(0, 0).AsInteger()), int(rs.Value(0, 1).AsInteger())};
}

std::optional<int> GroupAvailable(TDbSession& ASession, int AWare, double AFrom, double ATo, int ALeftOut)
{
    const auto [group, pattern] = GroupAndPattern(ASession, AWare);
    if (group <= 0 || pattern <= 0)
        return std::nullopt;
    return PatternAvailable(ASession, pattern, GroupWaresSql, group, AFrom, ATo, ALeftOut);
}

TDbResultSet AvailableResult()
{
    TDbResultSet result;
    result.Columns.append({QStringLiteral("WareNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("Available"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("StartDatetime"), QString(), TDbDataType::dtDateTime});
    result.Columns.append({QStringLiteral("EndDatetime"), QString(), TDbDataType::dtDateTime});
    return result;
}

// The span of the occurrences of the ware's link-group pattern that meet the window: the
// first one's start and the last one's end; the window itself when none does.
std::pair<TDbValue, TDbValue> OccurrenceSpan(TDbSession& ASession, int AWare, double AFrom, double ATo)
{
    const int pattern = GroupAndPattern(ASession, AWare).second;
    const QList<TOccurrence> occurrences = pattern > 0 ? Occurrences(ASession, pattern, AFrom, ATo) : QList<TOccurrence>();
    if (occurrences.isEmpty())
        return {TDbValue(TDateTime(AFrom)), TDbValue(TDateTime(ATo))};
    return {TDbValue(TDateTime(occurrences.first().Start)), TDbValue(TDateTime(occurrences.last().End))};
}

void RecurringPatternGetWare(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const double from = ACall.Param(QStringLiteral("AStartDate")).AsFloat();
    const double to = ACall.Param(QStringLiteral("AEndDate")).AsFloat();
    const TDbValue& leftOutValue = ACall.Param(QStringLiteral("AArrangementLineNumber"));
    const int leftOut = leftOutValue.IsNull() ? 0 : int(leftOutValue.AsInteger());
    const TDbValue& cacheValue = ACall.Param(QStringLiteral("AUseCache"));
    const bool useCache = !cacheValue.IsNull() && cacheValue.AsInteger() != 0;
    const TDbValue& csv = ACall.Param(QStringLiteral("AWareNumberCSV"));
    // The list names wares only: anything but whole numbers raises.
    const TIntegerList wares = TIntegerList::Parse(csv.IsNull() ? QString() : csv.AsString());
    TDbResultSet result = AvailableResult();
    for (const int64_t item : wares.Items()) {
        const int ware = int(item);
        if (cacheValue.IsNull()) {
            // Not asked about the cache: one row per occurrence, as a message lists them.
            const auto [group, pattern] = GroupAndPattern(session, ware);
            if (group <= 0 || pattern <= 0)
                continue;
            const std::optional<int> forSale = NumberForSale(session, pattern);
            for (const TOccurrence& occurrence : Occurrences(session, pattern, from, to))
                result.Rows.append({TDbValue(ware), TDbValue(OccurrenceAvailable(session, forSale, GroupWaresSql, group, occurrence, leftOut)),
                                    TDbValue(TDateTime(occurrence.Start)), TDbValue(TDateTime(occurrence.End))});
            continue;
        }
        std::optional<int> available;
        if (useCache) {
            const TDbResultSet cached = session.Query(
                QStringLiteral("SELECT MIN(Available), COUNT(*) FROM RecurringPatternWareCache WITH (NOLOCK) WHERE WareNumber = :Ware "
                               "AND StartDateTime <= :ToMoment AND EndDateTime > :FromMoment"),
                {{QStringLiteral("Ware"), ware}, {QStringLiteral("FromMoment"), TDbValue(TDateTime(from))},
                 {QStringLiteral("ToMoment"), TDbValue(TDateTime(to))}});
            if (cached.Value(0, 1).AsInteger() > 0)
                available = int(cached.Value(0, 0).AsInteger());
        } else {
            available = GroupAvailable(session, ware, from, to, leftOut);
        }
        if (available) {
            const auto [start, end] = OccurrenceSpan(session, ware, from, to);
            result.Rows.append({TDbValue(ware), TDbValue(*available), start, end});
        }
    }
    ACall.SetResult(std::move(result));
}

void RecurringPatternWareAvailable(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue& wareValue = ACall.Param(QStringLiteral("AWareNumber"));
    const int ware = wareValue.IsNull() ? 0 : int(wareValue.AsInteger());
    const double from = ACall.Param(QStringLiteral("AStartDateTime")).AsFloat();
    const double to = ACall.Param(QStringLiteral("AEndDateTime")).AsFloat();
    const TDbValue& leftOutValue = ACall.Param(QStringLiteral("AArrangementlineID"));
    const int leftOut = leftOutValue.IsNull() ? 0 : int(leftOutValue.AsInteger());
    const TDbResultSet patterns = session.Query(
        QStringLiteral("SELECT FK_RecurringPatternId FROM RecurringPatternWareXTab WITH (NOLOCK) WHERE FK_WareNumber = :Ware "
                       "ORDER BY FK_RecurringPatternId"),
        {{QStringLiteral("Ware"), ware}});
    int available = Unlimited;
    for (const auto& row : patterns.Rows) {
        const int pattern = int(row.at(0).AsInteger());
        if (const std::optional<int> left = PatternAvailable(session, pattern, PatternWaresSql, pattern, from, to, leftOut))
            available = std::min(available, *left);
    }
    ACall.SetOutput(QStringLiteral("AAvailable"), TDbValue(available));
}

void RecurringPatternGetWareUpdate(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDateTime from(ACall.Param(QStringLiteral("AStartDate")).AsFloat());
    const TDateTime to(ACall.Param(QStringLiteral("AEndDate")).AsFloat());
    const TDbParams period{{QStringLiteral("FromMoment"), TDbValue(from)}, {QStringLiteral("ToMoment"), TDbValue(to)}};
    session.Execute(QStringLiteral("DELETE FROM RecurringPatternWareCache WHERE StartDateTime <= :ToMoment AND EndDateTime > :FromMoment"),
                    period);
    const TDbResultSet bound = session.Query(
        QStringLiteral("SELECT W.WareNumber, W.WareLinkNumber, G.FK_RecurringPatternId FROM Ware W WITH (NOLOCK) "
                       "INNER JOIN WareLinkGroup G WITH (NOLOCK) ON G.Id = W.WareLinkNumber "
                       "WHERE ISNULL(G.FK_RecurringPatternId, 0) > 0 ORDER BY W.WareNumber"));
    for (const auto& row : bound.Rows) {
        const int ware = int(row.at(0).AsInteger());
        const int group = int(row.at(1).AsInteger());
        const int pattern = int(row.at(2).AsInteger());
        for (const TOccurrence& occurrence : Occurrences(session, pattern, double(from), double(to))) {
            // One occurrence at a time, so that each cache row holds that occurrence's count.
            const std::optional<int> available =
                PatternAvailable(session, pattern, GroupWaresSql, group, occurrence.Start, occurrence.Start, 0);
            if (!available)
                continue;
            session.Execute(QStringLiteral("INSERT INTO RecurringPatternWareCache (WareNumber, StartDateTime, EndDateTime, Available) "
                                           "VALUES (:Ware, :StartMoment, :EndMoment, :Available)"),
                            {{QStringLiteral("Ware"), ware},
                             {QStringLiteral("StartMoment"), TDbValue(TDateTime(occurrence.Start))},
                             {QStringLiteral("EndMoment"), TDbValue(TDateTime(occurrence.End))},
                             {QStringLiteral("Available"), *available}});
        }
    }
}

// RecurringPatternGetWareRuleValue(ware, moment, rule type): the ware's link-group pattern
// first, then the patterns linked to the ware; the first whose live occurrence holds the
// moment and which has the rule gives its text.
TDbValue RecurringPatternGetWareRuleValue(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    for (const TDbValue& arg : AArgs)
        if (arg.IsNull())
            return TDbValue();
    const int ware = int(AArgs.at(0).AsInteger());
    const double moment = AArgs.at(1).AsFloat();
    const int ruleType = int(AArgs.at(2).AsInteger());
    QList<int> patterns;
    if (const int pattern = GroupAndPattern(ASession, ware).second; pattern > 0)
        patterns << pattern;
    const TDbResultSet linked = ASession.Query(
        QStringLiteral("SELECT FK_RecurringPatternId FROM RecurringPatternWareXTab WITH (NOLOCK) WHERE FK_WareNumber = :Ware "
                       "ORDER BY FK_RecurringPatternId"),
        {{QStringLiteral("Ware"), ware}});
    for (const auto& row : linked.Rows)
        patterns << int(row.at(0).AsInteger());
    for (int pattern : patterns) {
        if (Occurrences(ASession, pattern, moment, moment).isEmpty())
            continue;
        if (const std::optional<QString> value = RuleValue(ASession, pattern, ruleType))
            return TDbValue(*value);
    }
    return TDbValue();
}

// RecurringPatternProductWare: one row per live occurrence starting in the period of each
// pattern linked to a ware of the product (ProductWareXtab), with the pattern's ware price
// at that start, else the ware's own price. Country and room type narrow nothing.
void RecurringPatternProductWare(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const double from = ACall.Param(QStringLiteral("AStartDateTime")).AsFloat();
    const double to = ACall.Param(QStringLiteral("AEndDateTime")).AsFloat();
    const TDbValue& productValue = ACall.Param(QStringLiteral("AProductNumber"));
    const int product = productValue.IsNull() ? 0 : int(productValue.AsInteger());
    const TDbResultSet links = session.Query(
        QStringLiteral("SELECT DISTINCT RPW.FK_RecurringPatternId, W.WareNumber, W.WareName, W.Note, W.Price "
                       "FROM RecurringPatternWareXTab RPW WITH (NOLOCK) "
                       "INNER JOIN ProductWareXtab PW WITH (NOLOCK) ON PW.WareNumber = RPW.FK_WareNumber "
                       "INNER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = RPW.FK_WareNumber "
                       "WHERE PW.ProductNumber = :Product ORDER BY RPW.FK_RecurringPatternId, W.WareNumber"),
        {{QStringLiteral("Product"), product}});
    struct TRow {
        double At;
        int Ware;
        TDbValue Name, Note, Price;
    };
    QList<TRow> rows;
    for (const auto& link : links.Rows) {
        const int pattern = int(link.at(0).AsInteger());
        const std::optional<QString> rule = RuleValue(session, pattern, PriceRule);
        const TDbValue price = rule ? TDbValue(StrToCurr(rule->trimmed())) : link.at(4);
        for (const TOccurrence& occurrence : Occurrences(session, pattern, from, to))
            if (occurrence.Start >= from && occurrence.Start < to)
                rows.append({occurrence.Start, int(link.at(1).AsInteger()), link.at(2), link.at(3), price});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& A, const TRow& B) { return A.At < B.At; });
    TDbResultSet result;
    result.Columns.append({QStringLiteral("ADatetime"), QString(), TDbDataType::dtDateTime});
    result.Columns.append({QStringLiteral("WareNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("WareName"), QString(), TDbDataType::dtString});
    result.Columns.append({QStringLiteral("WareNote"), QString(), TDbDataType::dtString});
    result.Columns.append({QStringLiteral("Price"), QString(), TDbDataType::dtCurrency});
    for (const TRow& row : rows)
        result.Rows.append({TDbValue(TDateTime(row.At)), TDbValue(row.Ware), row.Name, row.Note, row.Price});
    ACall.SetResult(std::move(result));
}

}   // namespace

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("RecurringPatternGetWare"),
                         {DbIn(QStringLiteral("AStartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AWareNumberCSV"), TDbDataType::dtString),
                          DbIn(QStringLiteral("AArrangementLineNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("AUseCache"), TDbDataType::dtBoolean, TDbValue())},
                         &RecurringPatternGetWare});
    DbRegisterProcedure({QStringLiteral("RecurringPatternWareAvailable"),
                         {DbIn(QStringLiteral("AWareNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AStartDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AArrangementlineID"), TDbDataType::dtInteger, TDbValue(0)),
                          DbOut(QStringLiteral("AAvailable"), TDbDataType::dtInteger)},
                         &RecurringPatternWareAvailable});
    DbRegisterProcedure({QStringLiteral("RecurringPatternGetWareUpdate"),
                         {DbIn(QStringLiteral("AStartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDate"), TDbDataType::dtDateTime)},
                         &RecurringPatternGetWareUpdate});
    DbRegisterScalarFunction({QStringLiteral("RecurringPatternGetWareRuleValue"), 3, {}, false, &RecurringPatternGetWareRuleValue});
    DbRegisterProcedure({QStringLiteral("RecurringPatternProductWare"),
                         {DbIn(QStringLiteral("AStartDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ACountryNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("ARoomTypeNumber"), TDbDataType::dtInteger, TDbValue(0))},
                         &RecurringPatternProductWare});
}

}   // namespace WareLinkRoutines
