// Calendar notes: one note per day shared by every module, and the shared period data
// class that queries again only when the period changes.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/DateTime.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/dataclasses/CalendarNoteFX.h"

namespace {

class TCalendarNoteTest : public TDataClassesTest {
protected:
    // Every stored row as "day:module:note", by day.
    QStringList StoredNotes() const
    {
        const TDbResultSet rs =
            Query(QStringLiteral("SELECT NoteDate, VelkadoModule, Note FROM CalenderNotes ORDER BY NoteDate"));
        QStringList result;
        for (const auto& row : rs.Rows)
            result << QStringLiteral("%1:%2:%3").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger()).arg(row.at(2).AsString());
        return result;
    }

    // The day numbers of the period data class's rows.
    static QList<int> Days(TCalendarNoteFX& AFX)
    {
        QList<int> result;
        TDataSet* client = AFX.Client();
        for (client->First(); !client->Eof(); client->Next())
            result << AFX.Properties->NoteDate();
        return result;
    }

    const TDateTime Day = EncodeDate(2024, 3, 5);
    const int DayNo = int(Day.Value());
};

TEST_F(TCalendarNoteTest, ADayWithoutNoteHasNone)
{
    TCalendarNoteFX::SetNote(0, Day + 1, QStringLiteral("the next day"));
    EXPECT_FALSE(TCalendarNoteFX::ExistsNote(0, Day));
    EXPECT_EQ(TCalendarNoteFX::GetNote(0, Day), QString());
}

TEST_F(TCalendarNoteTest, SettingTheSameDayTwiceUpdatesItsOneRow)
{
    TCalendarNoteFX::SetNote(0, Day + 0.25, QStringLiteral("first"));
    EXPECT_TRUE(TCalendarNoteFX::ExistsNote(0, Day));
    TCalendarNoteFX::SetNote(0, Day + 0.75, QStringLiteral("second"));
    EXPECT_EQ(StoredNotes(), QStringList{QStringLiteral("%1:0:second").arg(DayNo)});
    EXPECT_EQ(TCalendarNoteFX::GetNote(0, Day + 0.5), QStringLiteral("second"));
}

TEST_F(TCalendarNoteTest, EveryModuleSeesTheSameNote)
{
    TCalendarNoteFX::SetNote(3, Day, QStringLiteral("shared"));
    EXPECT_EQ(TCalendarNoteFX::GetNote(7, Day), QStringLiteral("shared"));
    EXPECT_TRUE(TCalendarNoteFX::ExistsNote(1, Day));
    EXPECT_EQ(StoredNotes(), QStringList{QStringLiteral("%1:0:shared").arg(DayNo)});
}

TEST_F(TCalendarNoteTest, ThePeriodIncludesItsFirstDayAndExcludesItsEndDay)
{
    for (int offset : {-1, 0, 2, 3})
        TCalendarNoteFX::SetNote(0, Day + offset, QStringLiteral("note %1").arg(offset));
    TCalendarNoteFX* fx = TCalendarNoteFX::RefreshPeriod(DayNo, DayNo + 3);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(Days(*fx), (QList<int>{DayNo, DayNo + 2}));
    fx->Client()->First();
    EXPECT_EQ(fx->Properties->Note(), QStringLiteral("note 0"));
}

TEST_F(TCalendarNoteTest, ThePeriodIsQueriedAgainOnlyWhenItChanges)
{
    TCalendarNoteFX::SetNote(0, Day, QStringLiteral("before"));
    TCalendarNoteFX* fx = TCalendarNoteFX::RefreshPeriod(DayNo, DayNo + 3);
    EXPECT_EQ(Nexus().FindComponent(QStringLiteral("TCalendarNoteFX_RefreshPeriod")), fx);
    EXPECT_EQ(Days(*fx), QList<int>{DayNo});

    // A note saved meanwhile shows only after the period changed.
    TCalendarNoteFX::SetNote(0, Day + 1, QStringLiteral("meanwhile"));
    const struct {
        const char* Name;
        int From, End;
        QList<int> Days;
    } steps[] = {
        {"same period: no new query", DayNo, DayNo + 3, {DayNo}},
        {"another end day", DayNo, DayNo + 2, {DayNo, DayNo + 1}},
        {"another first day", DayNo + 1, DayNo + 2, {DayNo + 1}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Name);
        EXPECT_EQ(TCalendarNoteFX::RefreshPeriod(s.From, s.End), fx);
        EXPECT_TRUE(fx->Client()->Active());
        EXPECT_EQ(Days(*fx), s.Days);
    }
}

TEST_F(TCalendarNoteTest, AClosedPeriodIsQueriedAgain)
{
    TCalendarNoteFX* fx = TCalendarNoteFX::RefreshPeriod(DayNo, DayNo + 1);
    EXPECT_EQ(Days(*fx), QList<int>{});
    TCalendarNoteFX::SetNote(0, Day, QStringLiteral("new"));
    fx->Client()->Close();
    EXPECT_EQ(Days(*TCalendarNoteFX::RefreshPeriod(DayNo, DayNo + 1)), QList<int>{DayNo});
}

}   // namespace
