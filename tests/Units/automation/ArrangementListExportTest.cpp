// The arrangement-list export over the small demo hotel, its criteria saved as the window
// keeps them (an ini document in UISetting, written through the settings' own save): a
// user without saved settings, the status text, the VAT factor and the reservation types of
// the saved boxes, the times and ware types with and without the hotel's time setting, the
// lines of a past, the current and a coming week against a plain select, and a saved list
// that is no list of numbers, which fails before any statement.
#include "tests/Units/reservations/ReservationsTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/Exception.h"
#include "Units/automation/ArrangementReportAsEMS.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reservations/ReservationSQL.h"

#include <functional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

const QString Window = S("ArrangementReports");
constexpr int JobUser = 4711;

class TArrangementListExportTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        if (HasFatalFailure())
            return;
        DbRegisterTagHandler(S("TArrangementQuery.CreateQuery"), &CountingTagHandler);
        GTaggedStatements = 0;
    }

    // A check box's saved state and a radio button's choice, as the window keeps them in the
    // control's own section.
    static void Box(TPropSaveFile& ADoc, const char* ABox, bool AState) { ADoc.WriteInteger(Window + u'.' + S(ABox), S("State"), AState ? 1 : 0); }
    static void Choice(TPropSaveFile& ADoc, const char* AButton) { ADoc.WriteBool(Window + u'.' + S(AButton), S("Checked"), true); }

    // The document saved for the job's user under the window's settings name.
    static void Save(const TPropSaveFile& ADoc)
    {
        TUISettingMX::SaveSettingInOwnState(S("TArrangementListExportTest.Save"), TArrangementReportAsEMS::SettingName, JobUser,
                                            ADoc.SaveToBytes(), TUISettingType::uistRosiIniFile);
    }

    // A dataset as the report generator makes it: the arrangement columns, empty.
    static std::unique_ptr<TClientDataSet> NewDataSet()
    {
        auto set = std::make_unique<TClientDataSet>();
        ReportFieldDefs::AddArrangementFieldDefs(set->FieldDefs());
        set->CreateDataSet();
        return set;
    }

    static QString SortedColumn(TDataSet& ARows, const char* AColumn)
    {
        QStringList values;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            values << ARows.FieldByName(S(AColumn))->AsString();
        values.sort();
        return values.join(u',');
    }

    QString SortedValues(const QString& ASQL) const
    {
        QStringList values = Values(ASQL).split(u',', Qt::SkipEmptyParts);
        values.sort();
        return values.join(u',');
    }
};

TEST_F(TArrangementListExportTest, AUserWithoutSavedSettingsLeavesTheDatasetAsItWas)
{
    const auto set = NewDataSet();
    set->Append();
    set->FieldByName(S("Arrangementlinenumber"))->SetAsInteger(42);
    set->Post();
    TArrangementReportAsEMS exporter;
    exporter.SetSubReportType(TSubReportType::artArr_Time);
    exporter.GetArrangementDataSet(set.get(), S("1"), Today(), Today(), JobUser);
    ASSERT_EQ(set->RecordCount(), 1);
    EXPECT_EQ(set->FieldByName(S("Arrangementlinenumber"))->AsInteger(), 42);
    EXPECT_EQ(GTaggedStatements, 0);
    // The columns of the file, whatever else the dataset holds.
    const QStringList columns = exporter.FieldsListCSV().split(u',');
    EXPECT_EQ(columns.size(), 23);
    EXPECT_EQ(columns.first(), S("ArrangementLineNumber"));
    EXPECT_EQ(columns.last(), S("Date"));
    for (const QString& column : columns)
        EXPECT_NE(set->FindField(column), nullptr) << column.toStdString();
}

TEST_F(TArrangementListExportTest, TheSavedBoxesGiveTheStatusTextTheVATFactorAndTheKinds)
{
    const char* statuses[] = {"cbConfirmed", "cbTentativ", "cbProvisional", "cbGuaranteed", "cbWaitingList",
                              "cbInHouse",   "cbOutOfHouse", "cbXCancelled", "cbNoShow"};
    const char* kinds[] = {"cbSingle", "cbGroups", "cbWalkIn", "cbConference", "cbMeetings", "cbDayRoom", "cbOther1", "cbOther2"};
    const struct {
        const char* Case;
        std::function<void(TPropSaveFile&)> Set;
        const char* Percent;
        const char* Statuses;
        double Factor;
        std::vector<TReservationType> Kinds;
    } cases[] = {
        {"nothing saved but a key: every default", [](TPropSaveFile& d) { d.WriteString(Window, S("FromTime"), S("00:00")); }, "80",
         "-1, 0,4,1,2,3,5,6,7,8", 1.0,
         {TReservationType::rtSingle, TReservationType::rtGroup, TReservationType::rtWalkIn, TReservationType::rtConference,
          TReservationType::rtMeeting, TReservationType::rtDayRoom, TReservationType::rtOther1, TReservationType::rtOther2}},
        {"every status and kind unset, the factor's box set with 80",
         [&](TPropSaveFile& d) {
             for (const char* box : statuses)
                 Box(d, box, false);
             for (const char* box : kinds)
                 Box(d, box, false);
             Box(d, "cbCalcWithVATFactor", true);
         },
         "80", "-1", 0.8, {}},
        {"tentative and no-show, day rooms and conferences, the box set with 0",
         [&](TPropSaveFile& d) {
             for (const char* box : statuses)
                 Box(d, box, QByteArray(box) == "cbTentativ" || QByteArray(box) == "cbNoShow");
             for (const char* box : kinds)
                 Box(d, box, QByteArray(box) == "cbDayRoom" || QByteArray(box) == "cbConference");
             Box(d, "cbCalcWithVATFactor", true);
         },
         "0", "-1, 4,8", 1.0, {TReservationType::rtConference, TReservationType::rtDayRoom}},
        {"confirmed and cancelled, the box unset with 80",
         [&](TPropSaveFile& d) {
             for (const char* box : statuses)
                 Box(d, box, QByteArray(box) == "cbConfirmed" || QByteArray(box) == "cbXCancelled");
             Box(d, "cbCalcWithVATFactor", false);
         },
         "80", "-1, 0,7", 1.0,
         {TReservationType::rtSingle, TReservationType::rtGroup, TReservationType::rtWalkIn, TReservationType::rtConference,
          TReservationType::rtMeeting, TReservationType::rtDayRoom, TReservationType::rtOther1, TReservationType::rtOther2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetSetting(TSetting::hsVATFactor, S(c.Percent));
        TPropSaveFile doc;
        c.Set(doc);
        Save(doc);
        TArrangementReportAsEMS exporter;
        ASSERT_TRUE(exporter.LoadSettings(JobUser));
        EXPECT_EQ(exporter.StatusText(), S(c.Statuses));
        EXPECT_EQ(exporter.VATFactor(), Currency(c.Factor));
        TReservationTypeSet expected;
        for (const TReservationType kind : c.Kinds)
            expected.Include(kind);
        EXPECT_TRUE(exporter.ReservationTypes() == expected);
        TArrangementQuery query;
        exporter.SetQueryCriteria(query, S("1"), Today(), Today());
        EXPECT_EQ(query.IncludeReservationStatusCSV, S(c.Statuses));
        EXPECT_EQ(query.VATFactor, Currency(c.Factor));
        EXPECT_TRUE(query.ReservationTypes == expected);
    }
}

TEST_F(TArrangementListExportTest, SavedTimesAndWareTypesCountOnlyWithTheHotelsTimeSetting)
{
    TPropSaveFile doc;
    doc.WriteString(Window, S("FromTime"), S("08:00"));
    doc.WriteString(Window, S("ToTime"), S("00:00"));
    doc.WriteString(Window, S("WareTypeCSV"), S("3,4"));
    doc.WriteString(Window, S("DepartmentsSelected"), S("2,5"));
    doc.WriteString(Window, S("WareGroupsSelected"), S("7"));
    doc.WriteString(Window, S("Ware"), S("11,12"));
    doc.WriteString(Window + S(".editHallNumber"), S("Text"), S("3"));
    Choice(doc, "rbHallnumber");
    Box(doc, "cbShowNameListRes", true);
    Choice(doc, "rbMainCourseRefTime");
    Box(doc, "cbIncludeWithOutDepartment", false);
    Save(doc);
    for (const bool useTime : {false, true}) {
        SCOPED_TRACE(useTime ? "with the time setting" : "without it");
        SetSetting(TSetting::hsUseDepTimeInArrangement, useTime ? S("1") : S("0"));
        SetSetting(TSetting::hsArr24HoursStarts, S("04:00"));
        TArrangementReportAsEMS exporter;
        exporter.SetSubReportType(TSubReportType::artArr_Time);
        ASSERT_TRUE(exporter.LoadSettings(JobUser));
        TArrangementQuery query;
        exporter.SetQueryCriteria(query, S("1,2"), Today(), IncDay(Today(), 3));
        EXPECT_EQ(query.FromTime(), useTime ? S("08:00") : QString());
        // "00:00" reaches the end of the day.
        EXPECT_EQ(query.ToTime(), useTime ? S("23:59") : QString());
        EXPECT_EQ(query.WareTypes, useTime ? S("3,4") : QString());
        // The rest whatever the setting.
        EXPECT_EQ(query.ReportType, TSubReportType::artArr_Time);
        EXPECT_EQ(query.HotelNumbers(), S("1,2"));
        EXPECT_EQ(query.FromDate().Value(), Today().Value());
        EXPECT_EQ(query.ToDate().Value(), IncDay(Today(), 3).Value());
        EXPECT_EQ(query.DepartmentList, S("2,5"));
        EXPECT_EQ(query.WareGroupStr(), S("7,-1"));
        EXPECT_EQ(query.WareStr(), S("11,12,-1"));
        EXPECT_EQ(query.ArrDayStarts, S("04:00"));
        EXPECT_FALSE(query.IncludeLinesWithOutDepartment);
        EXPECT_TRUE(query.HallAsShownName);
        EXPECT_TRUE(query.IncludeNameListRes);
        EXPECT_TRUE(query.SortByMainCourseRef);
        EXPECT_TRUE(query.LimitBetweenDays);
        EXPECT_TRUE(query.IncludeNotes);
        EXPECT_FALSE(query.ShowExtendedNameInfo);
        EXPECT_FALSE(query.SortByLastName);
        EXPECT_FALSE(query.ShowAdultsFromConf);
    }
}

TEST_F(TArrangementListExportTest, TheLinesOfAWeekAreThoseOfAPlainSelectInThePastNowAndAhead)
{
    const QString singleKind = QString::number(int(TReservationType::rtSingle));
    const struct {
        const char* Case;
        bool Singles;
        bool WithoutCancelled;
    } cases[] = {{"every kind and status", false, false}, {"single stays, cancelled and no-show left out", true, true}};
    for (const auto& c : cases) {
        TPropSaveFile doc;
        const QString groups = Values(S("SELECT WareGroupNumber FROM WareGroups ORDER BY WareGroupNumber"));
        doc.WriteString(Window, S("WareGroupsSelected"), groups);
        if (c.Singles)
            for (const char* box : {"cbGroups", "cbWalkIn", "cbConference", "cbMeetings", "cbDayRoom", "cbOther1", "cbOther2"})
                Box(doc, box, false);
        if (c.WithoutCancelled) {
            Box(doc, "cbXCancelled", false);
            Box(doc, "cbNoShow", false);
        }
        Save(doc);
        for (const int offset : {-14, -3, 14}) {
            SCOPED_TRACE(QStringLiteral("%1, from day %2").arg(S(c.Case)).arg(offset).toStdString());
            const TDateTime from(double(Today()) + offset), to(double(Today()) + offset + 6);
            const QString expected = SortedValues(
                S("SELECT DISTINCT al.ArrangementLineNumber FROM ArrangementLines al "
                  "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                  "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                  "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                  "LEFT JOIN Ware w ON w.WareNumber = al.WareNumber "
                  "WHERE al.Date BETWEEN '%1' AND '%2' AND r.Status IN (%3) AND m.HotelNumber = 1 AND m.ReservationType IN (%4) "
                  "AND (ISNULL(al.WareNumber, 0) = 0 OR w.WareGroupNumber IN (%5))")
                    .arg(ReservationSQL::Date8(from), ReservationSQL::Date8(to),
                         c.WithoutCancelled ? S("0,1,2,3,4,5,6") : S("0,1,2,3,4,5,6,7,8"), c.Singles ? singleKind : S("0,1,2,3,4,5,6,7"),
                         groups));
            ASSERT_FALSE(expected.isEmpty());
            const auto set = NewDataSet();
            // Rows left from an earlier run go.
            set->Append();
            set->FieldByName(S("Arrangementlinenumber"))->SetAsInteger(-5);
            set->Post();
            TArrangementReportAsEMS exporter;
            exporter.SetSubReportType(TSubReportType::artArr_Time);
            exporter.GetArrangementDataSet(set.get(), S("1"), from, to, JobUser);
            EXPECT_EQ(SortedColumn(*set, "Arrangementlinenumber"), expected);

            // Every field of every row is the query's, by position, in the query's order.
            TArrangementQuery query;
            exporter.SetQueryCriteria(query, S("1"), from, to);
            query.DoIt(false);
            ASSERT_EQ(set->RecordCount(), query.RecordCount());
            set->First();
            for (query.First(); !query.Eof(); query.Next(), set->Next())
                for (int i = 0; i < query.FieldCount(); ++i)
                    ASSERT_EQ(set->Fields(i)->AsString(), query.Fields(i)->AsString()) << query.Fields(i)->FieldName().toStdString();
        }
    }
}

TEST_F(TArrangementListExportTest, TheSavedVATFactorScalesThePrices)
{
    SetSetting(TSetting::hsVATFactor, S("80"));
    const TDateTime from(double(Today()) - 3), to(double(Today()) + 3);
    double totals[2] = {0, 0};
    int rows = 0;
    for (const bool withFactor : {false, true}) {
        TPropSaveFile doc;
        doc.WriteString(Window, S("WareGroupsSelected"), Values(S("SELECT WareGroupNumber FROM WareGroups")));
        Box(doc, "cbCalcWithVATFactor", withFactor);
        Save(doc);
        const auto set = NewDataSet();
        TArrangementReportAsEMS exporter;
        exporter.SetSubReportType(TSubReportType::artArr_Time);
        exporter.GetArrangementDataSet(set.get(), S("1"), from, to, JobUser);
        rows = set->RecordCount();
        for (set->First(); !set->Eof(); set->Next())
            totals[withFactor] += set->FieldByName(S("TotalPrice"))->AsFloat();
    }
    ASSERT_GT(totals[0], 0);
    // Each row's price is rounded to the currency's places.
    EXPECT_NEAR(totals[1], totals[0] * 0.8, 0.0001 * rows);
}

TEST_F(TArrangementListExportTest, ASavedListThatIsNoListOfNumbersFailsBeforeAnyStatement)
{
    const struct {
        const char* Key;
        const char* Section;
    } cases[] = {{"Ware", nullptr}, {"WareGroupsSelected", nullptr}, {"DepartmentsSelected", nullptr}, {"Text", ".editHallNumber"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        TPropSaveFile doc;
        doc.WriteString(Window + S(c.Section ? c.Section : ""), S(c.Key), S("1,2) OR (1=1"));
        Save(doc);
        const auto set = NewDataSet();
        set->Append();
        set->FieldByName(S("Arrangementlinenumber"))->SetAsInteger(42);
        set->Post();
        GTaggedStatements = 0;
        TArrangementReportAsEMS exporter;
        exporter.SetSubReportType(TSubReportType::artArr_Time);
        EXPECT_THROW(exporter.GetArrangementDataSet(set.get(), S("1"), Today(), Today(), JobUser), EConvertError);
        EXPECT_EQ(GTaggedStatements, 0);
        ASSERT_EQ(set->RecordCount(), 1);
        EXPECT_EQ(set->FieldByName(S("Arrangementlinenumber"))->AsInteger(), 42);
    }
}

// A dataset made with fewer columns than the lines have is refused before it is emptied.
TEST_F(TArrangementListExportTest, ADatasetWithTooFewColumnsIsRefusedAndKeepsItsRows)
{
    TPropSaveFile doc;
    doc.WriteString(Window, S("WareGroupsSelected"), Values(S("SELECT WareGroupNumber FROM WareGroups")));
    Save(doc);
    TClientDataSet set;
    set.FieldDefs().Add(S("ArrangementLineNumber"), TFieldType::ftInteger);
    set.CreateDataSet();
    set.Append();
    set.Fields(0)->SetAsInteger(42);
    set.Post();
    TArrangementReportAsEMS exporter;
    exporter.SetSubReportType(TSubReportType::artArr_Time);
    EXPECT_THROW(exporter.GetArrangementDataSet(&set, S("1"), IncDay(Today(), -3), IncDay(Today(), 3), JobUser), EDataSetError);
    ASSERT_EQ(set.RecordCount(), 1);
    EXPECT_EQ(set.Fields(0)->AsInteger(), 42);
}

}   // namespace
