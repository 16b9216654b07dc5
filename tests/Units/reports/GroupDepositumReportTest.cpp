// The nine to-do lists over the small demo hotel's to-dos (booking, desk, customer and
// maintenance to-dos with their sub-items, in every state), each opened through its
// catalogue action on the offscreen platform. The rows are compared with plain selects, the
// PDF is read back with pdftotext and the spreadsheet with openpyxl.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reports/GroupDepositumForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class GroupDepositumReportTest : public TReportActionTest {
protected:
    TGroupDepositumForm* Open(const char* AAction) { return OpenThroughAction<TGroupDepositumForm>(AAction); }

    TDateTime Today() const { return THotelSetupTX::SystemDateGet(); }

    // The to-dos a list of these types, in the default states up to today, must show.
    QSet<int> Expected(const QString& ATypes, const QString& AMore = QString()) const
    {
        QString sql = S("SELECT DISTINCT f.FollowUpNumber FROM FollowUp f JOIN Personel p ON p.UserIDNumber = f.CreatedBy "
                        "WHERE EXISTS (SELECT 1 FROM PersonalFollowUpXTab x WHERE x.FollowUpNumber = f.FollowUpNumber) "
                        "AND f.State IN (0, 1, 2) AND f.[Date] < :T ");
        if (!ATypes.isEmpty())
            sql += S("AND f.Type IN (") + ATypes + S(") ");
        if (ATypes.split(QLatin1Char(',')).contains(S("19")))
            sql += S("AND f.FollowUpNumber NOT IN (SELECT FK_FollowupNumberSub FROM FollowupFollowupXTab) ");
        QSet<int> numbers;
        for (const auto& row : Query(sql + AMore, {{S("T"), TDbValue(TDateTime(double(Today()) + 1))}}).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    }

    static QSet<int> Listed(TGroupDepositumForm& AForm)
    {
        QSet<int> numbers;
        TDataSet& rows = *AForm.FollowUps()->Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            numbers << rows.FieldByName(S("FollowUpNumber"))->AsInteger();
        return numbers;
    }
};

TEST_F(GroupDepositumReportTest, EachActionOpensTheListOfItsKindWithOnlyItsCategory)
{
    const struct {
        const char* Action;
        TSubReportType Kind;
        const char* Category;
        const char* Types;
        const char* Caption;
    } lists[] = {
        {"aAllDepositumList", TSubReportType::srtTodoAll, "", "10,14,3,1,9,11,4,2,18,19", "Todo - All"},
        {"aGroupDepositumList", TSubReportType::srtTodoGroup, "cbGroups", "10", "Todo - Groups"},
        {"aNamelistDepositumList", TSubReportType::srtTodoNamelist, "cbNameList", "14", "Todo - NameList"},
        {"aSharedDepositumList", TSubReportType::srtTodoShared, "cbShared", "3", "Todo - Shared "},
        {"aPrivateDepositumList", TSubReportType::srtTodoPrivate, "cbPrivate", "4", "Todo - Private"},
        {"aReservationsDepositumList", TSubReportType::srtTodoReservation, "cbReservations", "1,9,11", "Todo - Reservation"},
        {"aCustomerDepositumList", TSubReportType::srtTodoCustomer, "cbCustomer", "2", "Todo - Customer"},
        {"aScheduleDepositumList", TSubReportType::srtTodoSchedule, "cbSchedule", "18", "Todo - Schedule"},
        {"aTodoCleaning", TSubReportType::srtTodoCleaning, "cbMaintenance", "19", "Todo - Cleaning"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Action);
        TGroupDepositumForm* form = Open(l.Action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ReportType(), l.Kind);
        EXPECT_EQ(form->windowTitle(), S(l.Caption));
        for (QCheckBox* c : {form->cbGroups, form->cbNameList, form->cbShared, form->cbReservations, form->cbPrivate,
                             form->cbCustomer, form->cbSchedule, form->cbMaintenance}) {
            if (!*l.Category)
                break;   // the all list: its categories are the next case's
            const bool own = c->objectName() == S(l.Category);
            EXPECT_EQ(c->isEnabled(), own) << c->objectName().toStdString();
            EXPECT_EQ(c->isChecked(), own) << c->objectName().toStdString();
        }
        EXPECT_EQ(form->Criteria()->MenuButton(TUsageType::utStatus)->isHidden(),
                  l.Kind != TSubReportType::srtTodoReservation);
        SaveScreenshot(Main->grab().toImage(), S("todo_window_") + QString::fromLatin1(l.Action));
        const QSet<int> expected = Expected(S(l.Types));
        QStringList messages;
        if (expected.isEmpty())
            AnswerMessage(messages);
        const bool prepared = form->PrepareNew() != nullptr;
        EXPECT_EQ(prepared, !expected.isEmpty());
        if (prepared)
            EXPECT_EQ(Listed(*form), expected);
        // Every date and state: the PDF, the preview and the spreadsheet each hold every
        // listed to-do's text.
        form->rbAll->setChecked(true);
        form->btnStatesAll->click();
        AnswerMessage(messages);
        const bool any = form->PrepareNew() != nullptr;
        EXPECT_TRUE(any) << messages.join(QLatin1Char('|')).toStdString();
        if (any) {
            const QString pdf = PdfText(*form, l.Action);
            form->Preview();
            QTest::qWait(50);
            SaveScreenshot(Main->grab().toImage(), S("todo_preview_") + QString::fromLatin1(l.Action));
            form->rbExcelFormatNew()->setChecked(true);
            Opened.clear();
            form->Excel();
            ASSERT_EQ(Opened.size(), 1);
            const QString sheet = SheetText(Opened.first());
            TDataSet& rows = *form->FollowUps()->Client();
            int notes = 0;
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const QString note = rows.FieldByName(S("Text"))->AsString().section(QLatin1Char('\n'), 0, 0).left(12).trimmed();
                if (note.isEmpty())
                    continue;
                ++notes;
                EXPECT_TRUE(pdf.contains(note)) << note.toStdString();
                EXPECT_TRUE(sheet.contains(note)) << note.toStdString();
            }
            EXPECT_GT(notes, 0);
        }
        form->close();
    }
}

TEST_F(GroupDepositumReportTest, TheSharedListLosesTheReservationColumnsAndUncheckingItsCategoryListsEveryType)
{
    TGroupDepositumForm* form = Open("aSharedDepositumList");
    ASSERT_NE(form, nullptr);
    form->rbAll->setChecked(true);
    form->btnStatesAll->click();
    const QString text = PdfText(*form, "shared");
    ASSERT_NE(form->ppReport1(), nullptr);
    TppReport& r = *form->ppReport1();
    for (const char* hidden : {"ppdbtReferenceNumber", "ppdbtGuestNumber", "ppdbtLastName", "ppdbtPhone"})
        EXPECT_FALSE(r.Detail().FindComponent(S(hidden))->Visible()) << hidden;
    // The status starts 4 mm right of where the reference started.
    EXPECT_DOUBLE_EQ(r.Detail().FindComponent(S("ppdbtState"))->Left(), 26 + 4);
    EXPECT_FALSE(text.contains(S("Ref.No.")));
    EXPECT_FALSE(text.contains(S("Phone")));
    EXPECT_TRUE(text.contains(S("Types: Shared")));
    EXPECT_TRUE(text.contains(S("Check the fire extinguishers")));
    EXPECT_TRUE(text.contains(S("Todo listof all Todo - Shared")));

    // With no category the list keeps every type; the rule no longer holds and the columns
    // come back.
    form->cbShared->setChecked(false);
    form->rbUntil->setChecked(true);
    form->btnStatesDefault->click();
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Listed(*form), Expected(QString()));
    EXPECT_TRUE(r.Detail().FindComponent(S("ppdbtReferenceNumber"))->Visible());
    EXPECT_DOUBLE_EQ(r.Detail().FindComponent(S("ppdbtState"))->Left(), 165);
}

TEST_F(GroupDepositumReportTest, TheAllListNamesAllTypesAndMaintenanceSubItemsShowOnlyThroughTheirMaster)
{
    TGroupDepositumForm* form = Open("aAllDepositumList");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ReportType(), TSubReportType::srtTodoAll);
    const QString text = PdfText(*form, "all");
    EXPECT_TRUE(text.contains(S("Types: All")));
    EXPECT_EQ(Listed(*form), Expected(S("10,14,3,1,9,11,4,2,18,19")));
    // Every column stays: the phone column is the reservation address's.
    EXPECT_TRUE(text.contains(S("Ref.No.")));
    TDataSet& rows = *form->FollowUps()->Client();
    const TDbResultSet reservationPhones =
        Query(S("SELECT DISTINCT a.Phone FROM ReservationAddress a JOIN ReservationAddressXTab ax ON ax.AddressNumber = "
                "a.AddressNumber JOIN ReservationFollowUpXTab x ON x.ReferenceNumber = ax.ReferenceNumber AND x.GuestNumber = "
                "ax.GuestNumber JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber AND f.ShownName = ax.AddressTypeNumber "
                "WHERE a.Phone <> ''"));
    QSet<QString> phones;
    for (const auto& row : reservationPhones.Rows)
        phones << row.at(0).AsString();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!rows.FieldByName(S("Phone"))->AsString().isEmpty())
            EXPECT_TRUE(phones.contains(rows.FieldByName(S("Phone"))->AsString()));
    SaveScreenshot(Main->grab().toImage(), S("todo_all_window"));

    // Maintenance: a sub-item is never a line of its own; its master shows its note.
    form->close();
    form = Open("aTodoCleaning");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->RoomPanel->isHidden());
    const QString cleaning = PdfText(*form, "cleaning");
    const QSet<int> listed = Listed(*form);
    const TDbResultSet subs = Query(S("SELECT FK_FollowupNumber, FK_FollowupNumberSub, s.Note FROM FollowupFollowupXTab "
                                      "JOIN FollowUp s ON s.FollowUpNumber = FK_FollowupNumberSub"));
    ASSERT_FALSE(subs.Rows.isEmpty());
    // A master shows the note of one of its sub-items (the first the select meets).
    std::map<int, QStringList> subNotes;
    for (const auto& row : subs.Rows) {
        EXPECT_FALSE(listed.contains(int(row.at(1).AsInteger())));
        subNotes[int(row.at(0).AsInteger())] << row.at(2).AsString();
    }
    for (const auto& [master, notes] : subNotes)
        if (listed.contains(master))
            EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [&](const QString& ANote) { return cleaning.contains(ANote); }))
                << notes.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(cleaning.contains(S("Room no.")));

    // Checked rooms narrow the list to their to-dos; the spreadsheet holds the same.
    const int room = form->cbRooms->Objects(0);
    form->cbRooms->SetChecked(0, true);
    const QSet<int> ofRoom = Expected(S("19"), S("AND f.FollowUpNumber IN (SELECT FK_FollowupNumber FROM FollowupRoomsXtab "
                                               "WHERE FK_RoomNumber = %1)")
                                                  .arg(room));
    QStringList messages;
    if (ofRoom.isEmpty())
        AnswerMessage(messages);
    TppReport* report = form->PrepareNew();
    if (ofRoom.isEmpty())
        EXPECT_EQ(report, nullptr);
    else
        EXPECT_EQ(Listed(*form), ofRoom);
    form->cbRooms->SetChecked(0, false);
    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = SheetText(Opened.first());
    for (const auto& [master, notes] : subNotes)
        if (listed.contains(master))
            EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [&](const QString& ANote) { return sheet.contains(ANote); }))
                << notes.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(GroupDepositumReportTest, TheReservationListsStatusesExtendedInformationAndReferenceNumbers)
{
    TGroupDepositumForm* form = Open("aReservationsDepositumList");
    ASSERT_NE(form, nullptr);
    form->rbAll->setChecked(true);
    form->btnStatesAll->click();
    const QString text = PdfText(*form, "reservations");
    EXPECT_TRUE(text.contains(S("Reservation status criteria: Confirmed, Tentativ, Provisional, Guaranteed, WaitingList, "
                                "In-House, Out of Hous")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(S("Out of House")));

    // The extended layout and its pax sum.
    form->cbExtResInfo->setChecked(true);
    EXPECT_TRUE(form->cbReservationNotes->isEnabled());
    const QString extended = PdfText(*form, "extended");
    EXPECT_EQ(form->PrepareNew(), form->ppReportExtResInfo());
    int pax = 0;
    TDataSet& rows = *form->FollowUps()->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        pax += rows.FieldByName(S("Pax"))->AsInteger();
    EXPECT_TRUE(extended.contains(QString::number(pax))) << pax;
    EXPECT_TRUE(extended.contains(S("Guest type")));
    form->cbReservations->setChecked(false);
    form->CategoryClick();
    EXPECT_EQ(form->PrepareNew(), form->ppReport1());

    // No status: nothing qualifies.
    form->cbReservations->setChecked(true);
    form->CategoryClick();
    form->btnStatusNone->click();
    EXPECT_EQ(form->ReservationStatusCSV(), S("-1"));
    QStringList messages;
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});

    // Reference numbers: commas taken, an item that is no whole number refused.
    form->btnStatusAll->click();
    QTest::keyClicks(form->edReferenceNumber, S("12,13 5-8x"));
    EXPECT_EQ(form->edReferenceNumber->text(), S("12,1358"));
    for (const char* typed : {"12, x", "5-8"}) {
        SCOPED_TRACE(typed);
        form->edReferenceNumber->setText(S(typed));
        messages.clear();
        AnswerMessage(messages);
        EXPECT_EQ(form->PrepareNew(), nullptr);
        EXPECT_EQ(messages, QStringList{S("'%1' is not a number").arg(S(typed).section(S(", "), -1))});
    }
}

TEST_F(GroupDepositumReportTest, UncheckedStaffCheckedRoomsAndTheOwnerStateSurviveReopening)
{
    TGroupDepositumForm* form = Open("aTodoCleaning");
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->rzclUser->Count(), 1);
    ASSERT_GT(form->cbRooms->Count(), 1);
    const int user = form->rzclUser->Objects(0);
    const int room = form->cbRooms->Objects(1);
    form->rzclUser->SetChecked(0, false);
    form->cbRooms->SetChecked(1, true);
    form->SetOwnerState(TReportOwnerReservation::rorOnly);
    form->SaveSettings();
    form->close();
    QTest::qWait(0);

    form = Open("aTodoCleaning");
    ASSERT_NE(form, nullptr);
    form->LoadSettings();
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_EQ(form->rzclUser->Checked(i), form->rzclUser->Objects(i) != user);
    for (int i = 0; i < form->cbRooms->Count(); ++i)
        EXPECT_EQ(form->cbRooms->IsChecked(i), form->cbRooms->Objects(i) == room);
    EXPECT_EQ(form->OwnerState(), TReportOwnerReservation::rorOnly);
    // The kind's category wins over the stored toggles.
    EXPECT_TRUE(form->cbMaintenance->isChecked());
}

}   // namespace
