// The maintenance log over the small demo hotel's maintenance round (tasks on rooms in every
// state, with deviations, a task assigned to two people and two with photos), opened
// through its catalogue action on the offscreen platform. The rows are compared with a plain
// select for a table of criteria; the PDF is read back with pdftotext and its pictures
// listed with pdfimages; the spreadsheet is read with xlrd.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reports/MaintenanceReport.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class MaintenanceLogReportTest : public TReportActionTest {
protected:
    TMaintenanceLog* Open() { return OpenThroughAction<TMaintenanceLog>("aMaintenance"); }
    TDateTime Today() const { return THotelSetupTX::SystemDateGet(); }

    // The rows a plain select finds: one per task, room, assignee and picture of the tasks
    // (sub-to-dos of the cleaning kind) of hotel 1, a task without a room once.
    int Expected(const QString& AConditions, const TDbParams& AParams = {}) const
    {
        return QueryInt(S("SELECT COUNT(*) FROM FollowUp f "
                          "JOIN PersonalFollowUpXTab p ON p.FollowUpNumber = f.FollowUpNumber "
                          "LEFT JOIN FollowupRoomsXtab r ON r.FK_FollowupNumber = f.FollowUpNumber "
                          "LEFT JOIN ImageXTab i ON i.FKFollowupNumber = f.FollowUpNumber "
                          "WHERE f.Type = 19 AND f.HotelNumber = 1 "
                          "AND f.FollowUpNumber IN (SELECT FK_FollowupNumberSub FROM FollowupFollowupXTab) ")
                            + AConditions,
                        AParams);
    }

    int PdfImages(const QString& APdf) const
    {
        const QString list = externalreaders::RunReader(QStringLiteral("pdfimages"), {QStringLiteral("-list"), APdf});
        // Two heading lines, then one line per image.
        return std::max(0, int(list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2);
    }
};

TEST(MaintenanceLogPicture, WidePicturesScaleIntoTheColumnOthersKeepTheirSize)
{
    const struct {
        QSize Pixels;
        QSizeF Printed;
    } cases[] = {{{160, 36}, {72, 16.2}}, {{73, 73}, {72, 72}}, {{72, 36}, {72 / 4.0, 36 / 4.0}}, {{48, 96}, {12, 24}}, {{0, 0}, {}}};
    for (const auto& c : cases) {
        const QSizeF printed = TMaintenanceLog::PrintedPictureSize(c.Pixels, 4.0);
        EXPECT_NEAR(printed.width(), c.Printed.width(), 1e-9) << c.Pixels.width();
        EXPECT_NEAR(printed.height(), c.Printed.height(), 1e-9) << c.Pixels.width();
    }
    EXPECT_EQ(TMaintenanceLog::StateText(0), S("TO-DO"));
    EXPECT_EQ(TMaintenanceLog::StateText(5), S("XCanclled"));
}

TEST_F(MaintenanceLogReportTest, ActionOpensTheWindowWithItsDefaultsAndThePeriodLabels)
{
    TMaintenanceLog* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("maintenance_log_window"));
    EXPECT_EQ(form->windowTitle(), S("Maintenance"));
    EXPECT_TRUE(form->cbTodo->isChecked());
    EXPECT_FALSE(form->cbDone->isChecked());
    EXPECT_FALSE(form->cbCancelled->isChecked());
    EXPECT_EQ(form->cbDeviation->checkState(), Qt::Checked);
    EXPECT_EQ(form->cbDeviation->text(), S("Deviation only"));
    EXPECT_FALSE(form->cbShowImage->isChecked());
    EXPECT_TRUE(form->rbSortDate->isChecked());
    EXPECT_TRUE(form->Period.rbUntil->isChecked());
    EXPECT_TRUE(form->RoomPanel->isHidden());
    EXPECT_EQ(form->cxcbRoomNumber->Count(), QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1")));
    EXPECT_EQ(form->cxcbRoomNumber->CheckedCount(), 0);
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_TRUE(form->rzclUser->Checked(i)) << i;

    // "Until" shows only the day up to which items are listed; "Date" both; "All" none.
    EXPECT_EQ(form->Period.lblFromCaption->text(), S("Selected to date "));
    EXPECT_FALSE(form->Period.lblTo->isVisibleTo(form));
    form->Period.rbDate->setChecked(true);
    EXPECT_EQ(form->Period.lblFromCaption->text(), S("Selected from date "));
    EXPECT_TRUE(form->Period.lblTo->isVisibleTo(form));
    form->Period.rbAll->setChecked(true);
    EXPECT_FALSE(form->Period.lblFrom->isVisibleTo(form));

    const struct {
        Qt::CheckState State;
        const char* Caption;
    } deviations[] = {{Qt::Unchecked, "No Deviation"}, {Qt::PartiallyChecked, "Deviation included"}, {Qt::Checked, "Deviation only"}};
    for (const auto& d : deviations) {
        form->cbDeviation->setCheckState(d.State);
        EXPECT_EQ(form->cbDeviation->text(), S(d.Caption));
    }
    form->btnStatesAll->click();
    EXPECT_TRUE(form->cbDone->isChecked() && form->cbCancelled->isChecked());
    form->btnStatesDefault->click();
    EXPECT_TRUE(form->cbTodo->isChecked() && !form->cbDone->isChecked() && !form->cbCancelled->isChecked());
}

TEST_F(MaintenanceLogReportTest, PeriodStateAndDeviationCriteriaListThePlainSelectsRows)
{
    TMaintenanceLog* form = Open();
    ASSERT_NE(form, nullptr);
    const double today = double(Today());
    enum TPeriod { Until, Date, All };
    enum TStates { Default, AllStates, NoState, DoneOnly };
    const QString todo = S(" AND f.State IN (0, 1, 2)");
    const struct {
        const char* Name;
        TPeriod Period;
        double From, To;
        TStates States;
        Qt::CheckState Deviation;
        QString Conditions;
    } cases[] = {
        {"until today, to-do, deviation only", Until, today, today, Default, Qt::Checked, todo + S(" AND f.Deviation = 1 AND f.Date < :E")},
        {"until the past, every state, deviation included", Until, today - 5, today, AllStates, Qt::PartiallyChecked,
         S(" AND f.Date < :E")},
        {"the future, no state checked, no deviation", Date, today + 1, today + 10, NoState, Qt::Unchecked,
         S(" AND COALESCE(f.Deviation, 0) = 0 AND f.Date >= :B AND f.Date < :E")},
        {"today only, every state", Date, today, today, AllStates, Qt::PartiallyChecked, S(" AND f.Date >= :B AND f.Date < :E")},
        {"all dates, done only, no deviation", All, today, today, DoneOnly, Qt::Unchecked,
         S(" AND f.State = 3 AND COALESCE(f.Deviation, 0) = 0")},
        {"all dates, every state", All, today + 100, today + 100, AllStates, Qt::PartiallyChecked, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form->SetFromDate(TDateTime(c.From));
        form->SetToDate(TDateTime(c.To));
        (c.Period == Until ? form->Period.rbUntil : c.Period == Date ? form->Period.rbDate : form->Period.rbAll)->setChecked(true);
        form->cbTodo->setChecked(c.States == Default || c.States == AllStates);
        form->cbDone->setChecked(c.States == AllStates || c.States == DoneOnly);
        form->cbCancelled->setChecked(c.States == AllStates);
        form->cbDeviation->setCheckState(c.Deviation);
        const int expected = Expected(c.Conditions, {{S("B"), TDbValue(TDateTime(c.From))},
                                                     {S("E"), TDbValue(TDateTime((c.Period == Until ? c.From : c.To) + 1))}});
        if (expected == 0) {
            QStringList messages;
            AnswerMessage(messages);
            EXPECT_EQ(form->PrepareNew(), nullptr);
            EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});
            continue;
        }
        const QString text = PdfText(*form, "maintenance");
        EXPECT_EQ(form->FollowUps()->Client()->RecordCount(), expected);
        TDataSet& rows = *form->FollowUps()->Client();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString note = rows.FieldByName(S("Note"))->AsString();
            EXPECT_TRUE(text.contains(note)) << note.toStdString();
        }
    }
    // The round has every kind the cases need.
    EXPECT_GT(Expected(S(" AND f.State = 5")), 0);
    EXPECT_GT(Expected(S(" AND f.Deviation = 1")), 0);
    EXPECT_GT(Expected(S(" AND f.Date >= :B"), {{S("B"), TDbValue(TDateTime(today + 1))}}), 0);
}

TEST_F(MaintenanceLogReportTest, TwoAssigneesPrintTwiceStaffFiltersAndPicturesPrintOnlyWhenAskedFor)
{
    TMaintenanceLog* form = Open();
    ASSERT_NE(form, nullptr);
    form->Period.rbAll->setChecked(true);
    form->btnStatesAll->click();
    form->cbDeviation->setCheckState(Qt::PartiallyChecked);
    const QString shared = S("Minibar fridge is noisy");
    const int assignees = QueryInt(S("SELECT COUNT(*) FROM PersonalFollowUpXTab p JOIN FollowUp f ON f.FollowUpNumber = p.FollowUpNumber "
                                     "WHERE f.HotelNumber = 1 AND f.Note LIKE '%Minibar fridge is noisy'"));
    ASSERT_EQ(assignees, 2);
    QString text = PdfText(*form, "all");
    EXPECT_EQ(text.count(shared), 2);
    EXPECT_TRUE(text.contains(S("Type criteria: To-Do, Done, Cancelled")));
    EXPECT_TRUE(text.contains(S("XCanclled")));
    EXPECT_EQ(PdfImages(PdfFile), 0);

    // Only the second assignee unchecked: the shared task once, from the first.
    const int second = QueryInt(S("SELECT MAX(p.UserIDNumber) FROM PersonalFollowUpXTab p JOIN FollowUp f ON f.FollowUpNumber = p.FollowUpNumber "
                                  "WHERE f.HotelNumber = 1 AND f.Note LIKE '%Minibar fridge is noisy'"));
    form->rzclUser->SetChecked(form->rzclUser->IndexOfObject(second), false);
    text = PdfText(*form, "staff");
    EXPECT_EQ(text.count(shared), 1);
    // Nobody checked is no staff condition.
    form->bbtnUserNoneChecked->click();
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(form->FollowUps()->Client()->RecordCount(), Expected(QString()));

    // The photos: the demo's two, one wider than the column and one narrower.
    form->cbShowImage->setChecked(true);
    text = PdfText(*form, "pictures");
    EXPECT_EQ(PdfImages(PdfFile), QueryInt(S("SELECT COUNT(*) FROM ImageXTab i JOIN FollowUp f ON f.FollowUpNumber = i.FKFollowupNumber "
                                             "WHERE f.HotelNumber = 1")));
    EXPECT_EQ(PdfImages(PdfFile), 2);
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("maintenance_log_preview"));

    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = XlsText(Opened.first());
    EXPECT_TRUE(cells.contains(shared));
    EXPECT_TRUE(cells.contains(S("Completed by")));
}

TEST_F(MaintenanceLogReportTest, ATaskRegisteredWithoutARoomIsListedUnlessRoomsAreChosen)
{
    // The demo's noisy minibar, its room link gone.
    const int task = QueryInt(S("SELECT MIN(f.FollowUpNumber) FROM FollowUp f WHERE f.HotelNumber = 1 AND f.Type = 19 "
                                "AND f.Note LIKE '%Minibar fridge is noisy' "
                                "AND f.FollowUpNumber IN (SELECT FK_FollowupNumberSub FROM FollowupFollowupXTab)"));
    ASSERT_GT(task, 0);
    Execute(S("DELETE FROM FollowupRoomsXtab WHERE FK_FollowupNumber = %1").arg(task));
    TMaintenanceLog* form = Open();
    ASSERT_NE(form, nullptr);
    form->Period.rbAll->setChecked(true);
    form->btnStatesAll->click();
    form->cbDeviation->setCheckState(Qt::PartiallyChecked);
    const QString text = PdfText(*form, "without_room");
    EXPECT_EQ(form->FollowUps()->Client()->RecordCount(), Expected(QString()));
    EXPECT_EQ(text.count(S("Minibar fridge is noisy")), 2);
    ASSERT_TRUE(form->FollowUps()->Client()->Locate(S("FollowupNumber"), Variant(task)));
    EXPECT_TRUE(form->FollowUps()->Client()->FieldByName(S("Number"))->IsNull());
    // A room chosen: the tasks of that room alone.
    const int room = QueryInt(S("SELECT MIN(r.FK_RoomNumber) FROM FollowupRoomsXtab r JOIN Rooms ro ON ro.RoomNumber = r.FK_RoomNumber "
                                "WHERE ro.HotelNumber = 1"));
    for (int i = 0; i < form->cxcbRoomNumber->Count(); ++i)
        form->cxcbRoomNumber->SetChecked(i, form->cxcbRoomNumber->Objects(i) == room);
    ASSERT_EQ(form->cxcbRoomNumber->CheckedCount(), 1);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(form->FollowUps()->Client()->RecordCount(), Expected(S(" AND r.FK_RoomNumber = %1").arg(room)));
    EXPECT_FALSE(form->FollowUps()->Client()->Locate(S("FollowupNumber"), Variant(task)));
}

TEST_F(MaintenanceLogReportTest, StoredSettingsKeepTheUncheckedStaffThePeriodButtonAndTheRooms)
{
    TMaintenanceLog* form = Open();
    ASSERT_NE(form, nullptr);
    const int reception = UserId(Reception);
    form->rzclUser->SetChecked(form->rzclUser->IndexOfObject(reception), false);
    form->Period.rbDate->setChecked(true);
    ASSERT_GT(form->cxcbRoomNumber->Count(), 1);
    form->cxcbRoomNumber->SetChecked(1, true);
    const int room = form->cxcbRoomNumber->Objects(1);
    form->SaveSettings();

    form->bbtnUserNoneChecked->click();
    form->Period.rbAll->setChecked(true);
    form->cxcbRoomNumber->SetUnCheckedAll();
    form->LoadSettings();
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_EQ(form->rzclUser->Checked(i), form->rzclUser->Objects(i) != reception) << i;
    EXPECT_TRUE(form->Period.rbDate->isChecked());
    EXPECT_TRUE(form->Period.lblTo->isVisibleTo(form));
    for (int i = 0; i < form->cxcbRoomNumber->Count(); ++i)
        EXPECT_EQ(form->cxcbRoomNumber->IsChecked(i), form->cxcbRoomNumber->Objects(i) == room) << i;
}

}   // namespace
