// Hostile texts where criteria, settings and typed values meet statements: the list engine's
// selects (group names, member ids, the day-room time, number lists), a time setting, a
// quoted literal, LIKE patterns of typed texts, and the table and column names the dataset
// provider writes its statements with. Every path checks that the statement run is the one
// intended: a select's text does not depend on the values it binds (the same text as for a
// harmless value), a literal reads back as the text it quotes, a pattern matches its text
// alone, and no statement changes a row it was not meant to. A broken rule aborts.
#include "FuzzSupport.h"

#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/dataset/QueryDataSet.h"
#include "Platform/rtl/StringList.h"
#include "Units/foundation/LikePattern.h"
#include "Units/lists/GroupsList.h"
#include "Units/lists/ListSQL.h"
#include "Units/lists/RoomListSelect.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Require(bool ACondition, const char* ARule, const QString& AText)
{
    if (ACondition)
        return;
    std::fprintf(stderr, "broken: %s\ninput: %s\n", ARule, AText.toUtf8().constData());
    std::abort();
}

// The items of a comma-separated list as the selects bind them, and a harmless list of as many.
QStringList Items(const QString& ACSV)
{
    QStringList items;
    if (ACSV.isEmpty())
        return items;
    for (const QString& item : ACSV.split(QLatin1Char(',')))
        items << item.trimmed();
    return items;
}

// Blanks alone (or nothing) stay: the selects leave such a list out.
QString Harmless(const QString& ACSV)
{
    return ACSV.trimmed().isEmpty() ? ACSV : QStringList(Items(ACSV).size(), QStringLiteral("x")).join(QLatin1Char(','));
}

void RequireListBound(const ListSQL::TBoundValues& AValues, const QString& AName, const QString& ACSV)
{
    const QStringList items = Items(ACSV);
    for (qsizetype i = 0; i < items.size(); ++i)
        Require(AValues.Value(AName + QString::number(i + 1)) == items[i], "a list item is bound as given", ACSV);
}

// The room list, in house with day reservations and the member facts, for texts of the user
// and a time of the settings.
void RoomList(const QString& AText)
{
    const auto select = [](const QString& AGroups, const QString& ATier, const QString& AMembers, const QString& ADayRoom,
                           ListSQL::TBoundValues& AValues) {
        TListCriteria criteria;
        criteria.QueryType = TQueryType::qtInHouse;
        criteria.SerialNumbers = AGroups;
        TRoomListCriteria rooms;
        rooms.IncludeDayReservations = true;
        rooms.IncludeKVXInfo = true;
        rooms.KVXTier = ATier;
        rooms.KVXMemberIdCSV = AMembers;
        const THallListCriteria halls;
        TRoomListSelect::TFacts facts;
        facts.DayRoomLaterThan = ADayRoom;
        TStringList sql;
        TRoomListSelect(criteria, rooms, halls).AddTo(sql, facts, AValues);
        return sql.Text();
    };
    QString dayRoom = QStringLiteral("13:00");
    Refusable([&] { dayRoom = THotelSetupTX::TimeOfDayText(TSetting::hsDayroomsLaterThanTime, AText); });
    ListSQL::TBoundValues hostile, harmless;
    const QString text = select(AText, AText, AText, dayRoom, hostile);
    const QString tier = AText.isEmpty() ? QString() : QStringLiteral("x");
    Require(text == select(Harmless(AText), tier, Harmless(AText), QStringLiteral("13:00"), harmless),
            "the room list's text does not depend on its values", AText);
    RequireListBound(hostile, QStringLiteral("GroupName"), AText);
    RequireListBound(hostile, QStringLiteral("KVXMember"), AText);
    if (!AText.isEmpty())
        Require(hostile.Value(QStringLiteral("KVXTier")) == AText, "the tier is bound as given", AText);
    Require(hostile.Value(QStringLiteral("DayRoomLaterThan")) == dayRoom, "the day-room time is bound checked", AText);
}

// The group list by group names.
void GroupList(const QString& AText)
{
    const auto select = [](const QString& AGroups, ListSQL::TBoundValues& AValues) {
        TListCriteria criteria;
        criteria.SerialNumbers = AGroups;
        TStringList sql;
        TGroupsList::BuildGroupSelect(sql, criteria, TGroupListCriteria(), AValues);
        return sql.Text();
    };
    ListSQL::TBoundValues hostile, harmless;
    Require(select(AText, hostile) == select(Harmless(AText), harmless), "the group list's text does not depend on its values", AText);
    if (!AText.trimmed().isEmpty())
        RequireListBound(hostile, QStringLiteral("GroupName"), AText);
}

// A number list of the criteria: whole numbers, or refused before a select is made.
void NumberList(const QString& AText)
{
    static const QRegularExpression numbers(QStringLiteral("^(-?\\d+(,-?\\d+)*)?$"));
    Refusable([&] {
        const QString list = ReservationSQL::NumberList(AText);
        Require(numbers.match(list).hasMatch(), "a number list holds whole numbers alone", AText);
        TListCriteria criteria;
        criteria.ReferenceNumberStr = AText;
        criteria.CustomerNumbers = AText;
        TStringList sql;
        ListSQL::TBoundValues values;
        TRoomListSelect(criteria, TRoomListCriteria(), THallListCriteria()).AddTo(sql, {}, values);
        Require(values.IsEmpty(), "numbers are written, not bound", AText);
    });
}

// A time setting as a statement gets it: "hh:nn", or a clear error.
void TimeSetting(const QString& AText)
{
    static const QRegularExpression time(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    Refusable([&] {
        Require(time.match(THotelSetupTX::TimeOfDayText(TSetting::hsArr24HoursStarts, AText)).hasMatch(),
                "a time setting reaches a statement as hh:nn", AText);
    });
}

// The engine's database of the statements below: a table to change and one to keep.
struct TDatabase {
    TDatabase() : Engine(QStringLiteral(":memory:")), Session(Engine.CreateSession())
    {
        Session->Execute(QStringLiteral("CREATE TABLE T (Num INT PRIMARY KEY, Name VARCHAR(200))\n"
                                        "CREATE TABLE U (Num INT PRIMARY KEY, Name VARCHAR(200))\n"
                                        "INSERT INTO T VALUES (1, 'one'), (2, 'o''Brien'), (3, '50%_[x]')\n"
                                        "INSERT INTO U VALUES (1, 'kept')"));
        Before = Rows();
    }
    // Every row of both tables and the catalogue's objects, as text.
    QString Rows()
    {
        QStringList rows;
        for (const char* sql : {"SELECT Num, Name FROM T ORDER BY Num", "SELECT Num, Name FROM U ORDER BY Num",
                                "SELECT name FROM sysobjects ORDER BY name"}) {
            const TDbResultSet rs = Session->Query(QLatin1String(sql));
            for (const auto& row : rs.Rows) {
                QStringList values;
                for (const TDbValue& v : row)
                    values << (v.IsNull() ? QStringLiteral("<null>") : v.AsString());
                rows << values.join(QLatin1Char(':'));
            }
            rows << QStringLiteral("--");
        }
        return rows.join(QLatin1Char('\n'));
    }
    TDbEngine Engine;
    std::unique_ptr<TDbSession> Session;
    QString Before;
};

// A quoted literal reads back as its text and changes nothing.
void QuotedLiteral(const QString& AText)
{
    TDatabase db;
    Refusable([&] {
        const TDbResultSet rs = db.Session->Query(QStringLiteral("SELECT COUNT(*) AS N, %1 AS V FROM T WHERE Name = %1").arg(ListSQL::Quoted(AText)));
        Require(rs.RowCount() == 1 && rs.Value(0, 1).AsString() == AText, "a quoted literal reads back as its text", AText);
    });
    Require(db.Rows() == db.Before, "a select with a literal changes nothing", AText);
}

// A typed text's LIKE pattern matches the text itself, within or at the end of another, and
// never the text with more behind it.
void Patterns(const QString& AText)
{
    TDatabase db;
    const auto like = [&](const QString& AValue, const QString& APattern) {
        const TDbResultSet rs = db.Session->Query(QStringLiteral("SELECT CASE WHEN :V LIKE :P THEN 1 ELSE 0 END"),
                                                  {{QStringLiteral("V"), TDbValue(AValue)}, {QStringLiteral("P"), TDbValue(APattern)}});
        return rs.Value(0, 0).AsInteger() == 1;
    };
    Refusable([&] {
        Require(like(AText, LikePattern::Literal(AText)), "a literal pattern matches its text", AText);
        Require(!like(AText + QStringLiteral("z"), LikePattern::Literal(AText)), "a literal pattern matches nothing longer", AText);
        Require(like(QStringLiteral("q") + AText, LikePattern::Suffix(AText)), "a suffix pattern matches a text that ends so", AText);
        Require(like(QStringLiteral("a") + AText + QStringLiteral("b"), LikePattern::Containing(AText)), "a containing pattern matches", AText);
        Require(like(AText + QStringLiteral("tail"), LikePattern::Prefix(AText)), "a prefix pattern matches", AText);
    });
    Require(db.Rows() == db.Before, "a select with patterns changes nothing", AText);
}

// The provider writes one row of T back under a table or column name of the text: it
// changes that row, or refuses, and nothing else.
void ProviderNames(const QString& AText, bool AAsColumn)
{
    TDatabase db;
    QString changedTo;
    Refusable([&] {
        QString alias = AText;
        TSQLQuery query(db.Session.get());
        query.SetSQLText(AAsColumn ? QStringLiteral("SELECT Num, Name AS [%1] FROM T").arg(alias.replace(u']', QStringLiteral("]]")))
                                   : QStringLiteral("SELECT Num, Name FROM T"));
        query.Open();
        TDataSetProvider provider;
        provider.SetDataSet(&query);
        provider.SetTableName(AAsColumn ? QStringLiteral("T") : AText);
        TClientDataSet rows;
        rows.SetProvider(&provider);
        rows.Open();
        query.FieldByName(QStringLiteral("Num"))->SetProviderFlags({TProviderFlag::pfInWhere, TProviderFlag::pfInKey});
        if (!rows.Locate(QStringLiteral("Num"), Variant(1)))
            return;
        rows.Edit();
        rows.Fields(1)->SetAsString(QStringLiteral("changed"));
        rows.Post();
        changedTo = QStringLiteral("changed");
        rows.ApplyUpdates(0);
    });
    // At most the first row of the table named, to the value written.
    const QStringList before = db.Before.split(u'\n');
    const QStringList after = db.Rows().split(u'\n');
    Require(before.size() == after.size(), "the provider adds and removes no row", AText);
    int changed = 0;
    for (qsizetype i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i])
            continue;
        ++changed;
        Require(before[i].startsWith(QStringLiteral("1:")) && after[i] == QStringLiteral("1:") + changedTo,
                "the provider changes the row it writes, to the value written", AText);
    }
    Require(changed <= 1, "the provider changes one row at most", AText);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput input(data, size);
    const uint8_t path = input.Byte();
    const QString text = input.Text();
    switch (path % 8) {
    case 0: RoomList(text); break;
    case 1: GroupList(text); break;
    case 2: NumberList(text); break;
    case 3: TimeSetting(text); break;
    case 4: QuotedLiteral(text); break;
    case 5: Patterns(text); break;
    case 6: ProviderNames(text, false); break;
    default: ProviderNames(text, true); break;
    }
    return 0;
}
