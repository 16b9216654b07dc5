// The leads report over the small demo hotel, opened through its catalogue action: the day
// columns of the three modes, the rooms figures read back from the PDF (pdftotext) and the
// spreadsheet (openpyxl) against the record set and a plain count of sold rooms, the
// criteria rules of the window, and a failed computation told instead of printed.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reports/management/LeadsComponent.h"
#include "Units/reports/management/LeadsReport_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QDateEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
using TRow = TLeadsComponent::TRoomsRow;

class LeadsReportTest : public TReportActionTest {
protected:
    TLeadsReportFrm* Open() { return OpenThroughAction<TLeadsReportFrm>("aLeadsReport"); }
    static QDate Today() { return TDemoFixture::DefaultToday(); }

    static void SetPeriod(TLeadsReportFrm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // Room nights sold on the day: the lines of real bookings up to checked out.
    int SoldNights(const QDate& ADay) const
    {
        return QueryInt(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                          "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.GuestNumber = 0 "
                          "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                          "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber AND m.HOTELNUMBER = :Hotel "
                          "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate <= :Day "
                          "  AND rl.DepartureDate > :Day"),
                        {{S("Hotel"), Hotel}, {S("Day"), Day8(ADay)},
                         {S("LastSold"), static_cast<int>(TReservationStatus::rsOutOfHouse)}});
    }

    // The values of a row of the record set, in print order (rooms then pax per day),
    // zeros left out as the report leaves them blank; the rooms in the window's format.
    static QStringList RowValues(TClientDataSet& ALeads, int ARow, int ADays)
    {
        QStringList values;
        for (ALeads.First(); !ALeads.Eof(); ALeads.Next()) {
            if (ALeads.FieldByName(S("ObjectTypeNumber"))->AsString().isEmpty() ||
                ALeads.FieldByName(S("ObjectTypeNumber"))->AsInteger() != ARow)
                continue;
            for (int d = 1; d <= ADays; ++d) {
                const double rooms = ALeads.FieldByName(S("RoomsDay%1").arg(d))->AsFloat();
                const double pax = ALeads.FieldByName(S("PaxDay%1").arg(d))->AsFloat();
                if (rooms != 0)
                    values << FormatFloat(ARow == TRow::lrOccupancy ? S("###,##0.0") : S("###,###"), rooms);
                if (pax != 0)
                    values << FormatFloat(S("###,###"), pax);
            }
            return values;
        }
        return values;
    }

    // The numbers printed on the line of a row caption.
    static QStringList PrintedValues(const QString& APdf, const QString& ACaption)
    {
        for (const QString& line : APdf.split(QLatin1Char('\n'))) {
            const QString s = line.simplified();
            if (!s.startsWith(ACaption + S(" ")) && s != ACaption)
                continue;
            const QString rest = s.mid(ACaption.size()).trimmed();
            return rest.isEmpty() ? QStringList() : rest.split(QLatin1Char(' '));
        }
        return {S("<no line>")};
    }

    void ExpectRoomsReport(TLeadsReportFrm& AForm, const QDate& AFrom, const char* AName)
    {
        SetPeriod(AForm, AFrom, AFrom.addDays(6));
        const QString pdf = PdfText(AForm, AName);
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        TClientDataSet& leads = *AForm.Leads();
        // One date with "Rooms" and "Pax" per day.
        for (int d = 0; d < 7; ++d)
            EXPECT_TRUE(pdf.contains(DateToStr(DateTimeFromQDate(AFrom.addDays(d))))) << d;
        EXPECT_EQ(pdf.count(QRegularExpression(S("\\bRooms\\s+Pax\\b"))), 7) << pdf.toStdString();
        for (const auto& [row, caption] : {std::pair{int(TRow::lrInhouse), "Inhouse"}, std::pair{int(TRow::lrDepartures), "Departures"},
                                           std::pair{int(TRow::lrConfirmed), "Confirmed"}})
            EXPECT_EQ(PrintedValues(pdf, S(caption)), RowValues(leads, row, 7)) << caption << "\n" << pdf.toStdString();
        // The occupancy: one decimal, the plain count of sold rooms over the rooms for sale.
        const int rooms = AForm.LeadsComponent()->NumberOfRooms();
        ASSERT_GT(rooms, 0);
        QStringList occupancy;
        for (int d = 0; d < 7; ++d) {
            const double percent = SoldNights(AFrom.addDays(d)) * 100.0 / rooms;
            if (QString::number(percent, 'f', 1).toDouble() != 0)
                occupancy << FormatFloat(S("###,##0.0"), percent);
        }
        EXPECT_FALSE(occupancy.isEmpty());
        EXPECT_EQ(PrintedValues(pdf, S("Occupancy %")), occupancy) << pdf.toStdString();
        EXPECT_EQ(AForm.DayColumns().size(), std::size_t(7 * 5));
    }
};

TEST_F(LeadsReportTest, RoomsModeOfThisWeekAndOfAPastWeekPrintsTheRecordSetAndTheSoldRoomsOccupancy)
{
    // Sold rooms without the allotments, on the whole hotel: the plain count's terms.
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsVacantRoomsInclAllotment, false));
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsPercentOfOccupiedBedsDependsOnOOO, false));
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsPercentOfOccupiedBedsDependsOnOOS, false));
    TLeadsReportFrm* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("leads_window"));
    // The action's period: the system date and six days on, in the main window's calendar.
    EXPECT_EQ(Main->DateFrom()->date(), Today());
    EXPECT_EQ(Main->DateTo()->date(), Today().addDays(6));
    ExpectRoomsReport(*form, Today(), "leads_now");
    EXPECT_EQ(GetEmailInfo()->Subject, S("Leads report on %1 to %2")
                                           .arg(DateToStr(DateTimeFromQDate(Today())), DateToStr(DateTimeFromQDate(Today().addDays(6)))));
    // A past week: the stays are checked out.
    ExpectRoomsReport(*form, Today().addDays(-7), "leads_past");

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("leads_preview"));

    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    EXPECT_TRUE(cells.contains(S("  Inhouse"))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(S("  Occupancy %"))) << cells.toStdString();
}

TEST_F(LeadsReportTest, HallsModePrintsTenDayGroupsAndHousekeepingOneColumnPerDay)
{
    TLeadsReportFrm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate from = Today();
    SetPeriod(*form, from, from.addDays(11));
    form->cbHalls->setChecked(true);
    QString pdf = PdfText(*form, "halls");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), from.addDays(9));
    EXPECT_EQ(form->LeadsComponent()->NumberOfDays(), 10);
    EXPECT_EQ(pdf.count(QRegularExpression(S("\\bHalls\\s*Occ%\\s+Pax\\b"))), 10) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(DateToStr(DateTimeFromQDate(from.addDays(10)))));
    EXPECT_EQ(form->DayColumns().size(), std::size_t(10 * 7));

    form->cbHouseKeeping->setChecked(true);
    SetPeriod(*form, from, from.addDays(4));
    pdf = PdfText(*form, "housekeeping");
    // A date label and one field per day.
    EXPECT_EQ(form->DayColumns().size(), std::size_t(5 * 2));
    EXPECT_TRUE(pdf.contains(S("Showing: Maintenance")));
    EXPECT_FALSE(pdf.contains(S("Pax")));
    for (int d = 0; d < 5; ++d)
        EXPECT_TRUE(pdf.contains(DateToStr(DateTimeFromQDate(from.addDays(d))))) << d;
}

TEST_F(LeadsReportTest, TheCriteriaRulesOfTheWindow)
{
    TLeadsReportFrm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate from = Today();
    // A to date twenty days on becomes the from date + 11, and the main calendar follows.
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(from.addDays(20)));
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), from.addDays(11));
    EXPECT_EQ(Main->DateTo()->date(), from.addDays(11));
    EXPECT_EQ(form->lblToDate->text(), DateToStr(DateTimeFromQDate(from.addDays(11))));

    // No room type checked filters nothing but reads "Several".
    form->btnRoomTypesNone->click();
    SetPeriod(*form, from, from);
    const QString none = PdfText(*form, "notypes");
    EXPECT_TRUE(form->LeadsComponent()->RoomTypeCSV().isEmpty());
    EXPECT_TRUE(form->LeadsComponent()->AllRoomTypeChecked() == false);
    EXPECT_TRUE(none.contains(S("Room type: Several"))) << none.toStdString();
    const int rooms = QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}});
    EXPECT_EQ(form->LeadsComponent()->NumberOfRooms(), rooms);
    // A from date equal to the to date titles "Leads report" and prints one day.
    EXPECT_TRUE(none.contains(QRegularExpression(S("\\bLeads report\\s*\\n")))) << none.toStdString();
    EXPECT_EQ(form->LeadsComponent()->NumberOfDays(), 1);
    form->btnRoomTypesAll->click();
    EXPECT_TRUE(PdfText(*form, "alltypes").contains(S("Room type: All")));

    // Halls disable and clear "Include insale"; rooms enable it again.
    THotelSetupTX::SetSettingDateTimeYYYYMMDD(TSetting::hsLastMISUpdate, IncDay(THotelSetupTX::SystemDateGet(), -1));
    form->cbIncludeInsale->setEnabled(true);
    form->cbIncludeInsale->setChecked(true);
    form->cbHalls->setChecked(true);
    EXPECT_FALSE(form->cbIncludeInsale->isEnabled());
    EXPECT_FALSE(form->cbIncludeInsale->isChecked());
    EXPECT_FALSE(form->pnlRoomType->isEnabled());
    form->cbRooms->setChecked(true);
    EXPECT_TRUE(form->cbIncludeInsale->isEnabled());
    EXPECT_TRUE(form->pnlRoomType->isEnabled());
    // An MIS update on the system date: the defaults disable "Include insale".
    THotelSetupTX::SetSettingDateTimeYYYYMMDD(TSetting::hsLastMISUpdate, THotelSetupTX::SystemDateGet());
    form->cbIncludeInsale->setChecked(true);
    form->SetFormComponents();
    EXPECT_FALSE(form->cbIncludeInsale->isEnabled());
    EXPECT_FALSE(form->cbIncludeInsale->isChecked());
}

TEST_F(LeadsReportTest, AFailedComputationIsToldAndGivesNoReport)
{
    std::optional<TDbProcedureDef> failing = DbFindProcedure(S("GenerateAvailability"));
    ASSERT_TRUE(failing.has_value());
    failing->Routine = [](TDbCallContext&) { throw Exception(S("The availability is being rebuilt")); };
    DbRegisterProcedure(*failing);
    struct TRestore {
        ~TRestore() { AvailabilityRoutines::TUnitController::Initialization(); }
    } restore;
    TLeadsReportFrm* form = Open();
    ASSERT_NE(form, nullptr);
    QStringList shown;
    AnswerMessage(shown);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(S("The key figures could not be computed: "))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(S("The availability is being rebuilt"))) << shown.first().toStdString();
}

// Two hotels: the component is handed hotel -1.
class LeadsTwoHotelsTest : public LeadsReportTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }
};

TEST_F(LeadsTwoHotelsTest, TwoHotelsCheckedGiveHotelMinusOneAndTheirRoomTypes)
{
    TLeadsReportFrm* form = Open();
    ASSERT_NE(form, nullptr);
    form->btnHotelsAll->click();
    SetPeriod(*form, Today(), Today());
    form->PrepareNew();
    EXPECT_EQ(form->LeadsComponent()->HotelNumber(), -1);
    form->btnHotelsNone->click();
    form->PrepareNew();
    EXPECT_EQ(form->LeadsComponent()->HotelNumber(), form->rcblHotel->Controller()->HotelNumbersSelected().toInt());
    EXPECT_GE(form->LeadsComponent()->HotelNumber(), 0);
}

}   // namespace
