// The national statistics window on a demo chain of two small hotels, opened through its
// catalogue action: the target by the hotel's country code, the visibility rules of each
// target, the one-month period, the hotel and room-type criteria with their stored choice,
// PrepareNew's checks, layouts and mail subjects, and the datasets and guest list a run
// prepares, with the lodging turnovers against plain sums.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/CanvasPanel.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QLabel>
#include <QRadioButton>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TNationalStatisticWindowTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    void TearDown() override
    {
        TStatestik::SetQuestion({});
        TReportActionTest::TearDown();
    }

    TStatestik* Open() { return OpenThroughAction<TStatestik>("aStatestik_SleepOvers"); }

    static QStringList Names(const std::vector<QWidget*>& AWidgets)
    {
        QStringList names;
        for (const QWidget* w : AWidgets)
            if (!w->isHidden())
                names << w->objectName();
        return names;
    }
    static QStringList FieldNames(const TDataSet& ASet)
    {
        QStringList names;
        for (int i = 0; i < ASet.FieldCount(); ++i)
            names << ASet.Fields(i)->FieldName();
        return names;
    }
    static int RowCount(TDataSet& ASet)
    {
        int rows = 0;
        for (ASet.First(); !ASet.Eof(); ASet.Next())
            ++rows;
        return rows;
    }
};

TEST_F(TNationalStatisticWindowTest, TheCountryCodeChoosesTheTargetAndEachTargetShowsItsControls)
{
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Statistic - National statistic"));
    ASSERT_NE(form->CheckedCountry(), nullptr);

    const struct {
        const char* Code;
        QRadioButton* TStatestik::*Toggle;
        bool Split, Horesta;
    } codes[] = {
        {"S", &TStatestik::rbSweden, true, true},       {"SE", &TStatestik::rbSweden, true, true},
        {"IE", &TStatestik::rbIreland, false, false},   {"IRL", &TStatestik::rbIreland, false, false},
        {"NO", &TStatestik::rbNorway, false, true},     {"N", &TStatestik::rbNorway, false, true},
        {"GL", &TStatestik::rbGreenland, false, true},  {"FO", &TStatestik::rbFaroeIslands, false, true},
        {"IS", &TStatestik::rbIceland, false, true},    {"F", &TStatestik::rbFrance, false, true},
        {"D", &TStatestik::rbGermany, false, true},     {"DK", &TStatestik::rbDenmark, false, true},
        {"US", &TStatestik::rbDenmark, false, true},    {"", &TStatestik::rbDenmark, false, true},
    };
    for (const auto& c : codes) {
        form->SelectCountryByCode(S(c.Code));
        EXPECT_EQ(form->CheckedCountry(), form->*c.Toggle) << c.Code;
        EXPECT_EQ(!form->rbPurposeCodes->isHidden(), c.Split) << c.Code;
        EXPECT_EQ(!form->rbSegments->isHidden(), c.Split) << c.Code;
        EXPECT_EQ(!form->rbHorestaCph->isHidden(), c.Horesta) << c.Code;
        EXPECT_EQ(!form->rbHorestaProvins->isHidden(), c.Horesta) << c.Code;
    }

    // The visibility rules of each toggle (the demo hotel is no hostel, nobody is the master login).
    const struct {
        QRadioButton* TStatestik::*Toggle;
        bool OwnerEnabled;
        QStringList Buttons;
        QStringList Panels;
    } rules[] = {
        {&TStatestik::rbDenmark, true, {S("btnSubmitToDKStat")}, {}},
        {&TStatestik::rbNorway, false, {S("btnSubmitToDKStat"), S("btnLogView")}, {}},
        {&TStatestik::rbHorestaCph,
         false,
         {},
         {S("pnlTurnoverGrpAccom"), S("pnlTurnoverGrpRest"), S("pnlTurnoverGrpFood"), S("pnlTurnoverGrgConf")}},
        {&TStatestik::rbHorestaProvins,
         false,
         {},
         {S("pnlTurnoverGrpAccom"), S("pnlTurnoverGrpRest"), S("pnlTurnoverGrpFood"), S("pnlTurnoverGrgConf"), S("pnlTurnoverGrpOther")}},
        {&TStatestik::rbSweden, false, {}, {}},
        {&TStatestik::rbIceland, false, {}, {}},
    };
    for (const auto& r : rules) {
        // From another toggle, so that the checked state changes.
        (r.Toggle == &TStatestik::rbGermany ? form->rbFrance : form->rbGermany)->setChecked(true);
        (form->*r.Toggle)->setChecked(true);
        const QString name = (form->*r.Toggle)->objectName();
        EXPECT_EQ(form->CheckBoxOwnerReservation1->isEnabled(), r.OwnerEnabled) << name.toStdString();
        EXPECT_EQ(Names({form->btnSubmitToDKStat, form->btnLogView, form->btnAltinnTestXML}), r.Buttons) << name.toStdString();
        EXPECT_EQ(Names({form->pnlTurnoverGrpAccom, form->pnlTurnoverGrpRest, form->pnlTurnoverGrpFood, form->pnlTurnoverGrgConf,
                         form->pnlTurnoverGrpOther}),
                  r.Panels)
            << name.toStdString();
    }
    form->rbHorestaProvins->setChecked(true);
    form->ShowPanelsForMenuButton(TUsageType::utAll, nullptr);
    SaveScreenshot(MainPicture(), S("national_statistic_window"));
}

TEST_F(TNationalStatisticWindowTest, TheHotelsCountryStartsTheWindowOnItsTarget)
{
    const int sweden = QueryInt(S("SELECT MIN(CountryNumber) FROM Countries"));
    Execute(S("UPDATE Countries SET CountryCode = 'S' WHERE CountryNumber = :N"), {{S("N"), sweden}});
    SetSetting(TSetting::hsCountryCode, QString::number(sweden));
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->rbSweden->isChecked());
    EXPECT_FALSE(form->rbPointOfSale->isHidden());
    // The Swedish target mails its file, whatever the hotel's mail setting.
    EXPECT_TRUE(Main->SystemButton(S("bbMail"))->Action()->isEnabled());
}

TEST_F(TNationalStatisticWindowTest, OpenedFromTheCatalogueTheWindowHoldsTheMonthOfTheSystemDate)
{
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const QDate first(today.year(), today.month(), 1);
    EXPECT_EQ(form->GetFromDate(), DateTimeFromQDate(first));
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), first.addMonths(1).addDays(-1));
    EXPECT_EQ(form->lblMonth->text(), FormatSettings().LongMonthNames[std::size_t(today.month() - 1)]);
}

TEST_F(TNationalStatisticWindowTest, ThePeriodIsTheWholeMonthOfTheFromDateExceptForTheMasterLogin)
{
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    form->SetFromDate(DateTimeFromQDate(QDate(2025, 3, 17)));
    form->SetToDate(DateTimeFromQDate(QDate(2025, 5, 2)));
    EXPECT_EQ(form->GetFromDate(), DateTimeFromQDate(QDate(2025, 3, 1)));
    // Within half a millisecond of the month's last moment.
    EXPECT_NEAR(double(form->GetToDate()), double(DateTimeFromQDateTime(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59, 999)))),
                0.5 / 86400000.0);
    EXPECT_EQ(form->lblMonth->text(), FormatSettings().LongMonthNames[2]);

    // The support login, signed in while the window stays open, keeps both dates.
    std::unique_ptr<TScopedSupportLogin> support;
    ASSERT_NO_FATAL_FAILURE(SignInMasterLogin(support));
    form->SetFromDate(DateTimeFromQDate(QDate(2025, 3, 17)));
    form->SetToDate(DateTimeFromQDate(QDate(2025, 5, 2)));
    EXPECT_EQ(form->GetFromDate(), DateTimeFromQDate(QDate(2025, 3, 17)));
    EXPECT_EQ(form->GetToDate(), DateTimeFromQDate(QDate(2025, 5, 2)));
    form->rbNorway->setChecked(true);
    EXPECT_FALSE(form->btnAltinnTestXML->isHidden());
}

TEST_F(TNationalStatisticWindowTest, TheHotelBoxKeepsOneHotelAndTheRoomTypesFollowIt)
{
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->HotelPanel->isHidden());
    ASSERT_GE(form->rcblHotel->Count(), 2);
    const auto checkedHotels = [form] { return form->rcblHotel->Controller()->HotelNumbersSelected(); };
    const QString login = QString::number(GetLoginSMX().HotelNumber());
    for (QPushButton* button : {form->btnHotelsAll, form->btnHotelsNone}) {
        button->click();
        EXPECT_EQ(ReportFormParts::WholeNumbers(checkedHotels()), login);
    }
    // The second hotel's click unchecks the first and shows its room types, all checked.
    const int second = form->rcblHotel->Objects(0) == login.toInt() ? 1 : 0;
    const int secondHotel = form->rcblHotel->Objects(second);
    form->rcblHotel->SetChecked(second, true);
    form->rcblHotelClickCheck(second);
    EXPECT_EQ(ReportFormParts::WholeNumbers(checkedHotels()), QString::number(secondHotel));
    const int types = QueryInt(S("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = :H"), {{S("H"), secondHotel}});
    ASSERT_GT(types, 0);
    EXPECT_EQ(form->RoomTypeList->Count(), types);
    EXPECT_EQ(ReportFormParts::ObjectsCSV(*form->RoomTypeList, false), QString());
}

TEST_F(TNationalStatisticWindowTest, TheSettingsKeepEveryKeyAndARoomTypeMadeLaterComesBackChecked)
{
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_GE(form->RoomTypeList->Count(), 2);
    ASSERT_GE(form->clbTurnoverGrpAccom->Count(), 2);
    form->RoomTypeList->SetChecked(0, false);
    const int unchecked = form->RoomTypeList->Objects(0);
    const std::vector<TCheckListBox*> lists = {form->clbTurnoverGrpAccom, form->clbTurnoverGrpBreakfast, form->clbTurnoverGrpRest,
                                               form->clbTurnoverGrpConf, form->clbTurnoverGrpOther};
    for (std::size_t i = 0; i < lists.size(); ++i)
        lists[i]->SetChecked(int(i % 2), true);
    ReportOwnerToggle::SetOwnerStateValue(*form->CheckBoxOwnerReservation1, int(TReportOwnerReservation::rorOnly));
    const QString key = S("ReportsStatistic");
    TPropSaveFile ini;
    form->PropSaveMain1SaveProperties(ini, key);
    EXPECT_EQ(ini.ReadString(key, S("cUISettingRoomType"), QString()), QString::number(unchecked));
    EXPECT_EQ(ini.ReadInteger(key, S("cUISettingcbOwnerReservationState"), -1), int(TReportOwnerReservation::rorOnly));
    for (const char* k : {"TurnoverGrpAccom", "TurnoverGrpBreakfast", "TurnoverGrpRestaurant", "TurnoverGrpConf", "TurnoverGrpOther"})
        EXPECT_TRUE(ini.ValueExists(key, S(k))) << k;

    // Reset, then read back; a room type made in between starts checked.
    form->SetFormComponents();
    Execute(S("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text, SortNumber) VALUES (900, 1, 'NEW', 'New type', 99)"));
    form->RoomTypeList->Clear();
    form->PropSaveMain1ReadProperties(ini, key);
    const int created = 900;
    ASSERT_GE(form->RoomTypeList->IndexOfObject(created), 0);
    EXPECT_TRUE(form->RoomTypeList->Checked(form->RoomTypeList->IndexOfObject(created)));
    EXPECT_FALSE(form->RoomTypeList->Checked(form->RoomTypeList->IndexOfObject(unchecked)));
    for (std::size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(ReportFormParts::ObjectsCSV(*lists[i]), QString::number(lists[i]->Objects(int(i % 2)))) << i;
    EXPECT_EQ(ReportOwnerToggle::OwnerStateValue(*form->CheckBoxOwnerReservation1), int(TReportOwnerReservation::rorOnly));
}

TEST_F(TNationalStatisticWindowTest, PrepareNewChecksHorestaAndReturnsTheLayoutAndSubjectOfEachTarget)
{
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    form->SetFromDate(DateTimeFromQDate(FDemo->Options().Today.addMonths(-1)));
    QStringList messages;
    form->rbHorestaCph->setChecked(true);
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("Please choose at least one Turnovergroup Accommodation and one Turnovergroup Breakfast")});
    form->clbTurnoverGrpAccom->SetChecked(0, true);
    form->clbTurnoverGrpBreakfast->SetChecked(1, true);

    // Excel with HORESTA asks; preview does not.
    QStringList questions;
    TStatestik::SetQuestion([&questions](QWidget*, const QString& AText) {
        questions << AText;
        return false;
    });
    form->SetReportOutputType(TReportOutputType::rotExcel);
    EXPECT_EQ(form->PrepareNew(), form->ppReportHorestaCPH());
    EXPECT_EQ(questions, QStringList{S("Do you want to mail report to Horesta?")});
    form->SetReportOutputType(TReportOutputType::rotPreview);
    form->PrepareNew();
    EXPECT_EQ(questions.size(), 1);

    const struct {
        QRadioButton* TStatestik::*Toggle;
        const char* Subject;
        TppReport* (TStatestik::*Layout)() const;
    } layouts[] = {
        {&TStatestik::rbHorestaCph, "Horesta - Den københavnske Vidensbank", &TStatestik::ppReportHorestaCPH},
        {&TStatestik::rbHorestaProvins, "Horesta - ProvinsVidensbank", &TStatestik::ppReportHorestaCPH},
        {&TStatestik::rbDenmark, "Danmarks Statistik report", &TStatestik::ppReportDenmarkNew},
        {&TStatestik::rbSweden, "Övernattningsrapport", &TStatestik::ppReportSE},
        {&TStatestik::rbNorway, "Hotellstatistikk", &TStatestik::ppReportNO},
        {&TStatestik::rbGreenland, "Hotelovernatningsstatistik", &TStatestik::ppReportGL},
        {&TStatestik::rbFaroeIslands, "Gistingarhagtøl", &TStatestik::ppReportFO},
        {&TStatestik::rbIceland, "Stat", &TStatestik::ppReportISNew},
        {&TStatestik::rbFrance, "Enquéte de fréquentation dans l'hótellerie", &TStatestik::ppReportFR},
        {&TStatestik::rbGermany, "Monatserhebung im Tourismus", &TStatestik::ppReportDE},
        {&TStatestik::rbIreland, "Fáilte Ireland Hotel Survey", &TStatestik::ppReportIE},
    };
    for (const auto& l : layouts) {
        (form->*l.Toggle)->setChecked(true);
        TppReport* layout = form->PrepareNew();
        EXPECT_EQ(layout, (form->*l.Layout)()) << l.Subject;
        EXPECT_EQ(GetEmailInfo()->Subject, S(l.Subject));
        ASSERT_NE(layout, nullptr);
        EXPECT_TRUE(bool(layout->OnPrintDialogClose)) << l.Subject;
    }
}

TEST_F(TNationalStatisticWindowTest, TheDatasetsOfEachTargetAreMadeOnceAndEmptiedByTheNextRun)
{
    // Ten groups in the first grouping and six parent purpose codes.
    const int groups = QueryInt(S("SELECT COUNT(*) FROM CountryGroups WHERE GroupSortNumber > 0"));
    for (int i = groups; i < 10; ++i)
        Execute(S("INSERT INTO CountryGroups (GroupName, GroupCode, GroupSortNumber, SortNumber2) VALUES (:N, 'X', :S, 0)"),
                {{S("N"), S("Extra %1").arg(i)}, {S("S"), 100 + i}});
    const int parents =
        QueryInt(S("SELECT COUNT(*) FROM PurposeCodes WHERE ISNULL(MarkAsDeleted, 0) = 0 AND (ParentPurposeCodeNumber IS NULL OR "
                   "ParentPurposeCodeNumber = 0 OR ParentPurposeCodeNumber = PurposeCodeNumber)"));
    for (int i = parents; i < 6; ++i)
        Execute(S("INSERT INTO PurposeCodes (Text, SortNumber, MarkAsDeleted) VALUES (:T, :S, 0)"),
                {{S("T"), S("Purpose %1").arg(i)}, {S("S"), 50 + i}});
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);

    form->rbIreland->setChecked(true);
    form->PrepareStatisticDatasets();
    ASSERT_TRUE(form->MemTableNight);
    QStringList nights = FieldNames(*form->MemTableNight).filter(QRegularExpression(S("^Night\\d+$")));
    EXPECT_EQ(nights.size(), TStatestik::MaxIrishNightGroups);

    form->rbFaroeIslands->setChecked(true);
    form->PrepareStatisticDatasets();
    ASSERT_TRUE(form->FinalList);
    EXPECT_EQ(FieldNames(*form->FinalList).filter(S("ArrivalPurpose")).size(), TStatestik::MaxFaroePurposeFields);
    EXPECT_EQ(form->FDefaultPurposeCode, FieldNames(*form->FinalList).filter(S("ArrivalPurpose")).first());

    // Denmark: one row per group; a second run gives the same rows, not twice as many.
    form->rbDenmark->setChecked(true);
    form->PrepareStatisticDatasets();
    EXPECT_EQ(RowCount(*form->CountryGroupDataSet), 10);
    form->PrepareStatisticDatasets();
    EXPECT_EQ(RowCount(*form->CountryGroupDataSet), 10);
    EXPECT_EQ(form->Pipeline(S("ppDBPipelineDK"))->DataSet(), form->CountryGroupDataSet.get());

    // Norway after the Faroe shape rebuilds FinalList; Sweden's source shows its own rows.
    form->rbNorway->setChecked(true);
    form->PrepareStatisticDatasets();
    EXPECT_EQ(form->FinalListShape(), TStatestik::TFinalListShape::flsNorway);
    EXPECT_TRUE(FieldNames(*form->FinalList).contains(S("NOStatXMLSortNumber")));
    EXPECT_EQ(form->CountryDatasource->DataSet(), form->FinalList.get());
    form->rbSweden->setChecked(true);
    form->PrepareStatisticDatasets();
    EXPECT_EQ(form->DataSource3->DataSet(), form->kbmMemTable1.get());

    // Iceland by segments.
    SetSetting(TSetting::hsPurposeGroups, S("2"));
    form->rbIceland->setChecked(true);
    form->PrepareStatisticDatasets();
    EXPECT_EQ(form->FpgFieldName, S("SegmentsNumber"));
    EXPECT_EQ(RowCount(*form->FPurposeCL), QueryInt(S("SELECT COUNT(*) FROM Segments WHERE ISNULL(MarkAsDeleted, 0) = 0")));
}

TEST_F(TNationalStatisticWindowTest, TheGuestListAndTheLodgingTurnoversFollowTheCriteria)
{
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate first = FDemo->Options().Today.addMonths(-1);
    form->SetFromDate(DateTimeFromQDate(first));

    const struct {
        QRadioButton* TStatestik::*Toggle;
        bool PagePerDay, AllPurposes;
    } settings[] = {
        {&TStatestik::rbDenmark, true, false},
        {&TStatestik::rbHorestaCph, true, true},
        {&TStatestik::rbIceland, false, false},
    };
    for (const auto& s : settings) {
        (form->*s.Toggle)->setChecked(true);
        form->FHotelNumber = 1;
        form->PrepareGuestList();
        ASSERT_TRUE(form->QueryReservations);
        const TMemQueryTable& q = *form->QueryReservations;
        EXPECT_EQ(q.Criteria.PagePerDay, s.PagePerDay);
        EXPECT_EQ(q.RoomCriteria.UseAllPurpose, s.AllPurposes);
        EXPECT_EQ(q.Criteria.QueryType, TQueryType::qtInHouse);
        EXPECT_EQ(q.Criteria.FromDate, form->GetFromDate());
        EXPECT_EQ(q.Criteria.ToDate, form->GetToDate());
        EXPECT_EQ(q.Criteria.HotelNumbers, S("1"));
        EXPECT_TRUE(q.Criteria.IncludeOutOfHouse && q.Criteria.IncludeInHouse && q.Criteria.IncludeConfirmed);
        EXPECT_FALSE(q.Criteria.IncludeXCancelled || q.Criteria.IncludeNoShow || q.Criteria.IncludeWaitinglist || q.Criteria.IncludeTentativ);
        EXPECT_FALSE(q.RoomCriteria.IncludeDayReservations);
    }

    // No room type checked: all rooms and sub-rooms, no room-type filter.
    form->rbDenmark->setChecked(true);
    form->btnRoomTypesAllClick(false);
    form->GatherStatistics();
    EXPECT_EQ(form->FNoRooms, QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), form->FHotelNumber}}));
    form->PrepareGuestList();
    EXPECT_EQ(form->QueryReservations->Criteria.RoomTypeCSV, QString());

    // The lodging turnovers, truncated, against plain sums.
    const QString from = first.toString(S("yyyyMMdd")), to = QDate(first.year(), first.month(), first.daysInMonth()).toString(S("yyyyMMdd"));
    // The hotel's own rows of the checked types (the customer number a chain database looks up).
    form->FHotelCustomerNumber = QueryInt(S("SELECT CustomerNumber FROM Customer WHERE HotelNumber = 1 AND LocalHotel = 1"));
    form->btnRoomTypesAllClick(true);
    const QString types = ReportFormParts::ObjectsCSV(*form->RoomTypeList);
    const TDbResultSet logi = Query(S("SELECT SUM(ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0) + ISNULL(ActualPackage, 0) + "
                                      "ISNULL(BookedPackage, 0)) FROM MISTable WHERE ValueType = 1 AND DateStamp BETWEEN :F AND :T "
                                      "AND ISNULL(HotelCustomerNumber, -1) = :C AND RoomTypeNumber IN (%1)")
                                        .arg(types),
                                    {{S("F"), from}, {S("T"), to}, {S("C"), form->FHotelCustomerNumber}});
    const int plainLogi = logi.Value(0, 0).IsNull() ? 0 : int(std::trunc(logi.Value(0, 0).AsFloat()));
    EXPECT_GT(plainLogi, 0);
    EXPECT_EQ(form->LodgingTurnoverByRoomType(types), plainLogi);
    EXPECT_GE(form->LodgingTurnover(), 0);
}

TEST_F(TNationalStatisticWindowTest, DaysOutsideTheMonthCountInNoSlot)
{
    TStatestik* form = Open();
    ASSERT_NE(form, nullptr);
    form->SetFromDate(DateTimeFromQDate(QDate(2025, 3, 1)));
    const struct {
        const char* Night;
        int Day;
        bool Counted;
    } days[] = {{"20250301", 1, true}, {"20250331", 31, true}, {"20250401", 32, false}, {"20250228", 0, false}};
    form->GatherStatistics();
    for (const auto& d : days) {
        EXPECT_EQ(form->DayOfRow(S(d.Night)), d.Day) << d.Night;
        EXPECT_EQ(form->AddRoomCount(d.Day, 2), d.Counted) << d.Night;
        EXPECT_EQ(form->RoomCountOf(d.Day), d.Counted ? 2 : 0) << d.Night;
    }
    EXPECT_EQ(form->PaxCountOf(-1), nullptr);
    EXPECT_EQ(form->PaxCountOf(form->FCountryCount + 1), nullptr);
    EXPECT_NE(form->PaxCountOf(form->FCountryCount), nullptr);
    EXPECT_TRUE(TStatestik::IsArrival(S("20250301"), S("20250301")));
    EXPECT_FALSE(TStatestik::IsArrival(S("20250302"), S("20250301")));
}

}   // namespace
