// Hostile values where the lists' selects take texts of the user and of the hotel settings:
// group names, the member tier and ids, and the day-room time. Each gives the rows a harmless
// value gives, or a clear error, and no row of the database changes.
#include "tests/Units/lists/RoomListTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/GroupsList.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>
#include <memory>

namespace {

// Texts a typed value or a setting could hold to change a statement, or to widen a pattern.
const QStringList& HostileTexts()
{
    static const QStringList texts{
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("13:00' OR '1'='1"),
        QStringLiteral("13'00"),
        QStringLiteral("'; UPDATE Reservations SET Status = 9; --"),
        QStringLiteral("x'); DELETE FROM ReservationMain; --"),
        QStringLiteral("]"),
        QStringLiteral("x]; DROP TABLE Reservations; --"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("[a-z]%"),
        QStringLiteral(":Param"),
        QStringLiteral("x\" OR \"1\"=\"1"),
        QString(4000, u'x') + QStringLiteral("' OR '1'='1"),
    };
    return texts;
}

class THostileValuesTest : public TRoomListTestBase {
protected:
    void SetUp() override
    {
        TRoomListTestBase::SetUp();
        if (HasFatalFailure())
            return;
        // The busiest arrival day of the demo and the two days after it.
        FFrom = CommittedRows(QStringLiteral("SELECT TOP 1 ArrivalDate FROM ReservationRoomLine GROUP BY ArrivalDate "
                                             "ORDER BY COUNT(*) DESC, ArrivalDate"));
        ASSERT_TRUE(QDate::fromString(FFrom, QStringLiteral("yyyyMMdd")).isValid());
        FBefore = Digest();
    }
    void TearDown() override
    {
        EXPECT_EQ(Digest(), FBefore) << "a list changed the database";
        TRoomListTestBase::TearDown();
    }

    // Every row of the tables a crafted text would change.
    QByteArray Digest() const
    {
        return TableDigest(QStringLiteral("Reservations")) + TableDigest(QStringLiteral("ReservationMain")) +
               TableDigest(QStringLiteral("ReservationRoomLine")) + TableDigest(QStringLiteral("ReservationAddress"));
    }

    std::unique_ptr<TMemQueryTable> NewList(TQueryType AType) const
    {
        auto list = std::make_unique<TMemQueryTable>();
        TListCriteria& c = list->Criteria;
        c.QueryType = AType;
        const QDate from = QDate::fromString(FFrom, QStringLiteral("yyyyMMdd"));
        c.FromDate = DateTimeFromQDate(from);
        c.ToDate = DateTimeFromQDate(from.addDays(2));
        c.IncludeConfirmed = c.IncludeProvisional = c.IncludeGuaranteed = c.IncludeWaitinglist = c.IncludeTentativ = c.IncludeInHouse =
            c.IncludeOutOfHouse = true;
        c.IncludeSingle = c.IncludeGroups = c.IncludeWalkin = c.IncludeConference = c.IncludeMeetings = c.IncludeDayroom = c.IncludeOther1 =
            c.IncludeOther2 = true;
        return list;
    }
    // "reference:guest:line" of every line of the list, sorted.
    static QString RowKeys(TMemQueryTable& AList)
    {
        QStringList keys;
        for (AList.First(); !AList.Eof(); AList.Next())
            keys << QStringLiteral("%1:%2:%3")
                        .arg(AList.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger())
                        .arg(AList.FieldByName(QStringLiteral("GuestNumber"))->AsInteger())
                        .arg(AList.FieldByName(QStringLiteral("LineNumber"))->AsInteger());
        keys.sort();
        return keys.join(u',');
    }
    static QString RowsOf(const QString& AKeys, int AReference)
    {
        QStringList kept;
        for (const QString& key : AKeys.split(u',', Qt::SkipEmptyParts))
            if (key.section(u':', 0, 0).toInt() == AReference)
                kept << key;
        return kept.join(u',');
    }
    static QString References(TGroupsList& AList)
    {
        QStringList references;
        for (AList.First(); !AList.Eof(); AList.Next())
            references << AList.FieldByName(QStringLiteral("ReferenceNumber"))->AsString();
        references.sort();
        return references.join(u',');
    }
    void RunGroups(TGroupsList& AList, const QString& AGroups) const
    {
        TListCriteria& c = AList.Criteria;
        c.IncludeConfirmed = c.IncludeProvisional = c.IncludeGuaranteed = c.IncludeInHouse = c.IncludeWaitinglist = c.IncludeTentativ = true;
        c.IncludeSingle = c.IncludeGroups = c.IncludeWalkin = c.IncludeConference = c.IncludeMeetings = c.IncludeOther1 = c.IncludeOther2 = true;
        AList.GroupCriteria.ReportOwnerReservation = TReportOwnerReservation::rorIncluded;
        c.FromDate = TString::ToDateTime(FFrom);
        c.ToDate = c.FromDate + 2;
        AList.GroupCriteria.SetMinNrOfRooms(1);
        c.SerialNumbers = AGroups;
        AList.DoIt();
    }
    // Expects the setting's clear error from the run.
    static void ExpectSettingRefused(const std::function<void()>& ARun, const QString& AStored)
    {
        try {
            ARun();
            ADD_FAILURE() << "ran with the setting " << AStored.left(60).toStdString();
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The hotel setting hsDayroomsLaterThanTime holds \"%1\"").arg(AStored)))
                << e.Message().left(200).toStdString();
        }
    }

    QString FFrom;
    QByteArray FBefore;
};

TEST_F(THostileValuesTest, TheDayRoomTimeIsATimeOrTheListsRefuseToRun)
{
    const auto inHouse = [this](const QString& AStored) {
        EXPECT_TRUE(THotelSetupTX::SetSetting(TSetting::hsDayroomsLaterThanTime, AStored));
        auto list = NewList(TQueryType::qtInHouse);
        list->RoomCriteria.IncludeDayReservations = true;
        list->DoIt();
        return RowKeys(*list);
    };
    const QString harmless = inHouse(QStringLiteral("13:00"));
    ASSERT_FALSE(harmless.isEmpty());
    // The same time written otherwise reads the same rows.
    EXPECT_EQ(inHouse(QStringLiteral(" 13:00 ")), harmless);
    EXPECT_EQ(inHouse(QStringLiteral("13")), harmless);

    for (const QString& stored : HostileTexts()) {
        SCOPED_TRACE(stored.left(60).toStdString());
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsDayroomsLaterThanTime, stored));
        auto rooms = NewList(TQueryType::qtInHouse);
        rooms->RoomCriteria.IncludeDayReservations = true;
        ExpectSettingRefused([&] { rooms->DoIt(); }, stored);
        // The name list per day compares departure times with it too.
        auto names = NewList(TQueryType::qtNameList);
        names->NameCriteria.PerDay = true;
        ExpectSettingRefused([&] { names->DoIt(); }, stored);
    }
    // Lists that do not compare with it still run.
    auto arrivals = NewList(TQueryType::qtNameList);
    arrivals->DoIt();
    EXPECT_GT(arrivals->RecordCount(), 0);
}

TEST_F(THostileValuesTest, GroupNamesFindTheirGroupAndNothingElse)
{
    // One reservation arriving in the period gets a group name with every character a
    // statement or a pattern reads.
    const int reference = CommittedRows(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x "
                                                       "ON x.LineNumber = rl.LineNumber WHERE x.GuestNumber = 0 AND x.ReferenceNumber > 0 "
                                                       "AND rl.ArrivalDate = '%1'")
                                              .arg(FFrom))
                              .toInt();
    ASSERT_GT(reference, 0);
    const QString group = QStringLiteral("O'Hara [50%]_x");
    Execute(QStringLiteral("UPDATE Reservations SET GroupName = :G WHERE ReferenceNumber = %1").arg(reference), {{QStringLiteral("G"), group}});
    FBefore = Digest();

    auto all = NewList(TQueryType::qtArrivalDate);
    all->DoIt();
    const QString expected = RowsOf(RowKeys(*all), reference);
    ASSERT_FALSE(expected.isEmpty());
    TGroupsList allGroups;
    RunGroups(allGroups, QString());
    const bool grouped = References(allGroups).split(u',').contains(QString::number(reference));

    const auto rooms = [this](const QString& AGroups) {
        auto list = NewList(TQueryType::qtArrivalDate);
        list->Criteria.SerialNumbers = AGroups;
        list->DoIt();
        return RowKeys(*list);
    };
    const auto groups = [this](const QString& AGroups) {
        TGroupsList list;
        RunGroups(list, AGroups);
        return References(list);
    };
    EXPECT_EQ(rooms(group), expected);
    EXPECT_EQ(rooms(QStringLiteral("No such group, ") + group), expected);
    EXPECT_EQ(groups(group), grouped ? QString::number(reference) : QString());
    const QString none = rooms(QStringLiteral("No such group"));
    EXPECT_EQ(none, QString());
    for (const QString& text : HostileTexts() + QStringList{QStringLiteral("O'Hara [50%]_%"), QStringLiteral("O'Hara [50%]__")}) {
        SCOPED_TRACE(text.left(60).toStdString());
        EXPECT_EQ(rooms(text), none);
        EXPECT_EQ(groups(text), QString());
    }
}

TEST_F(THostileValuesTest, MemberTiersAndIdsReadWhatAHarmlessValueReads)
{
    const auto members = [this](const QString& ATier, const QString& AIds) {
        auto list = NewList(TQueryType::qtArrivalDate);
        list->RoomCriteria.IncludeKVXInfo = true;
        list->RoomCriteria.KVXTier = ATier;
        list->RoomCriteria.KVXMemberIdCSV = AIds;
        list->DoIt();
        return RowKeys(*list);
    };
    const QString harmlessTier = members(QStringLiteral("Gold"), QString());
    const QString harmlessIds = members(QString(), QStringLiteral("12345, 67890"));
    for (const QString& text : HostileTexts()) {
        SCOPED_TRACE(text.left(60).toStdString());
        EXPECT_EQ(members(text, QString()), harmlessTier);
        EXPECT_EQ(members(QString(), text + QStringLiteral(", 67890")), harmlessIds);
    }
}

} // namespace
