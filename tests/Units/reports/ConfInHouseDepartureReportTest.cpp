// The conference in-house and departure lists over the small demo hotel's halls, opened through
// their catalogue actions on the offscreen platform: the in-house lines of three days and the
// departing lines of a week against plain selects of the hall lines, the ware link groups'
// time columns against a plain select of the arrangement lines (the demo serves the breakfast
// and dinner buffets on conference days), the purpose, payment and alternative numbers, the
// status modes, sorts and subjects of both windows as tables, and the spreadsheet's header.
// PDFs are read with pdftotext, spreadsheets with openpyxl or xlrd.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/ConfDeparture_W10.h"
#include "Units/reports/conference/ConferenceInHouse_W10.h"
#include "Units/reports/conference/ConferenceListLayout.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <map>
#include <set>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The demo's meal link groups (breakfast and dinner items).
constexpr int LinkBreakfast = 1, LinkDinner = 2;

class ConfInHouseDepartureReportTest : public TReportActionTest {
protected:
    // The window of the action with the demo's meeting halls, whose kind is not defined,
    // beside the halls.
    template <typename TForm>
    TForm* OpenWindow(const char* AAction)
    {
        TForm* form = OpenThroughAction<TForm>(AAction);
        if (form && !form->cxcbHallRessourceType->isHidden())
            RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("0,1"));
        return form;
    }
    TConfInHouseForm* InHouse() { return OpenWindow<TConfInHouseForm>("aConferenceInHouse"); }
    TConfDepartureForm* Departure() { return OpenWindow<TConfDepartureForm>("aConfDeparture"); }

    static TDateTime Today() { return THotelSetupTX::SystemDateGet(); }
    static TDateTime Day(int AOffset) { return TDateTime(double(Today()) + AOffset); }
    static QDate QDay(int AOffset) { return QDateFromDateTime(Day(AOffset)); }
    static void SetPeriod(TConferenceListForm& AForm, int AFrom, int ATo)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
    }

    // A hall line on a day, as the plain select or the list has it.
    struct TLine {
        int Line = 0, Reference = 0, Pax = 0;
        double Price = 0;
        QDate Day;
        bool operator<(const TLine& AOther) const { return std::tie(Day, Line) < std::tie(AOther.Day, AOther.Line); }
        bool operator==(const TLine& AOther) const { return Line == AOther.Line && Reference == AOther.Reference && Day == AOther.Day; }
    };

    // The hall lines of hotel 1 (no table bookings, of a booked type with a code, of the
    // meeting halls and halls, not a scheme's template) whose reservation row has a checked
    // status, with the day each is listed on: in house every day of the period from its
    // arrival to its departure date, departing on its working departure day.
    QList<TLine> Plain(const TConferenceListForm& AForm, bool AInHouse) const
    {
        const QString start = FormatDateTime(S("hh:nn"), THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
        const TDbResultSet rs = Query(S("SELECT l.ReservationConfLineNumber, l.ReferenceNumber, l.ArrivalDate, l.DepartureDate, l.DepartureTime, "
                                        "COALESCE(l.Adults, 0) + COALESCE(l.Children1, 0) + COALESCE(l.Children2, 0), "
                                        "COALESCE(l.TotalPrice, 0), r.Status "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND COALESCE(t.Type, '') <> '' "
                                        "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
                                        "AND m.ReservationType BETWEEN 0 AND 7 AND COALESCE(t.ResourceType, 0) IN (0, 1)"));
        const QDate from = QDateFromDateTime(AForm.FromDate()), to = QDateFromDateTime(AForm.ToDate());
        const QList<int> statuses = CheckedStatuses(AForm);
        QList<TLine> lines;
        for (const auto& row : rs.Rows) {
            if (!statuses.contains(int(row.at(7).AsInteger())))
                continue;
            const QDate arrival = QDate::fromString(row.at(2).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(3).AsString().left(8), S("yyyyMMdd"));
            TLine line{int(row.at(0).AsInteger()), int(row.at(1).AsInteger()), int(row.at(5).AsInteger()), row.at(6).AsFloat(), {}};
            if (AInHouse) {
                for (QDate d = std::max(from, arrival); d <= std::min(to, departure); d = d.addDays(1)) {
                    line.Day = d;
                    lines << line;
                }
                continue;
            }
            const QString time = row.at(4).AsString().left(5).rightJustified(5, QLatin1Char('0'));
            line.Day = time < start ? departure.addDays(-1) : departure;
            if (line.Day >= from && line.Day <= to)
                lines << line;
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The booked lines of the list (an empty hall's line has no status), by their listed day.
    static QList<TLine> Listed(TConferenceListForm& AForm, const char* ADayField)
    {
        QList<TLine> lines;
        TMemQueryTable& list = *AForm.List();
        for (list.First(); !list.Eof(); list.Next()) {
            if (list.FieldByName(S("BookingStatus"))->AsString().isEmpty())
                continue;
            lines << TLine{list.FieldByName(S("ReservationConfLineNumber"))->AsInteger(), list.FieldByName(S("ReferenceNumber"))->AsInteger(),
                           list.FieldByName(S("Pax"))->AsInteger(), list.FieldByName(S("TotalPrice"))->AsFloat(),
                           QDate::fromString(list.FieldByName(S(ADayField))->AsString().left(8), S("yyyyMMdd"))};
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The earliest time of a link group's arrangement lines of a reservation on a day; empty
    // without one.
    QString GroupTime(int AReference, const QDate& ADay, int AGroup) const
    {
        const TDbResultSet rs = Query(S("SELECT MIN(a.Time) FROM ArrangementLines a "
                                        "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = a.ArrangementLineNumber "
                                        "JOIN Ware w ON w.WareNumber = a.WareNumber "
                                        "WHERE x.ReferenceNumber = :R AND w.WareLinkNumber = :G AND a.Date = :D"),
                                      {{S("R"), AReference}, {S("G"), AGroup}, {S("D"), ADay.toString(S("yyyyMMdd"))}});
        return rs.Rows.isEmpty() || rs.Rows.first().at(0).IsNull() ? QString() : rs.Rows.first().at(0).AsString().left(5);
    }

    static bool HasWord(const QString& AText, const QString& AWord)
    {
        return AText.contains(QRegularExpression(S("(?<![\\w.])%1(?![\\w])").arg(QRegularExpression::escape(AWord))));
    }

    // The cells of the spreadsheet the window's Excel output opened, one a line.
    QString SpreadsheetCells(TConferenceListForm& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }

    // A ware link group of the set-up, the shared list read again.
    void AddWareLinkGroup(int AId, const char* AName, int ASort) const
    {
        Insert(S("WareLinkGroup"), {{S("Id"), AId}, {S("Name"), S(AName)}, {S("SortNumber"), ASort}});
        WareLinkGroupFX::TUnitController::Finalization();
    }

    static void CheckGroups(TConfInHouseForm& AForm, const QList<int>& AIds)
    {
        for (int i = 0; i < AForm.clbWareLinkGroup->Count(); ++i)
            AForm.clbWareLinkGroup->SetState(i, AIds.contains(AForm.clbWareLinkGroup->Objects(i)) ? Qt::Checked : Qt::Unchecked);
        AForm.clbWareLinkGroup->UpdateHeaderText();
    }

    static QStringList Headings(TConfInHouseForm& AForm)
    {
        QStringList shown;
        TppReport* report = AForm.rblandscape1->isChecked() ? AForm.Landscape() : AForm.Portrait();
        for (int i = 1; i <= TConferenceListForm::TLayout::WareLinkColumns; ++i) {
            auto* head = dynamic_cast<TppLabel*>(report->Header().FindComponent(
                S("pplblWareLinkGroup%1%2").arg(i).arg(AForm.rblandscape1->isChecked() ? S("L") : QString())));
            if (head && head->Visible())
                shown << head->Caption();
        }
        return shown;
    }
};

TEST_F(ConfInHouseDepartureReportTest, StatusModesOfBothWindowsFollowTheFirstDate)
{
    enum { C, P, G, W, T, I, O, X, N };
    using Mode = TConferenceListForm::TPeriodMode;
    const struct {
        const char* Action;
        int From, To;
        Mode Expected;
        QList<int> Statuses;
    } cases[] = {
        {"aConferenceInHouse", 0, 0, Mode::Equal, {I}},
        {"aConferenceInHouse", -2, 0, Mode::Earlier, {I, O}},
        {"aConferenceInHouse", 1, 3, Mode::Later, {C, P, G, W, T, I}},
        {"aConfDeparture", 0, 0, Mode::Equal, {I}},
        {"aConfDeparture", -2, 0, Mode::Earlier, {O}},
        {"aConfDeparture", 1, 3, Mode::Later, {C, P, G, W, T, I}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Action) + " " + std::to_string(c.From));
        auto* form = OpenThroughAction<TConferenceListForm>(c.Action);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->HallReport());
        form->bbtnSelectAllStatusClick(true);
        SetPeriod(*form, c.From, c.To);
        EXPECT_EQ(form->LastMode(), c.Expected);
        EXPECT_EQ(CheckedStatuses(*form), c.Statuses);
        // The Default button: In-House alone.
        form->bbtnSelectAllStatusClick(true);
        form->bbtnDefaultStatusClick();
        EXPECT_EQ(CheckedStatuses(*form), QList<int>{I});
    }
}

TEST_F(ConfInHouseDepartureReportTest, InHouseLinesOfThreeDaysAndTheTimesOfTwoWareLinkGroups)
{
    TConfInHouseForm* form = InHouse();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Inhouse - Conference"));
    SaveScreenshot(MainPicture(), S("conf_inhouse_window"));
    // The arrival list's deposit, meeting and arrival-time criteria are not here; the combo
    // holds every ware link group of the set-up, none checked by the defaults the window
    // opens with when no criteria are stored.
    for (QWidget* w : std::initializer_list<QWidget*>{form->cbShowDepDiff, form->cbIncludeMeetinngInfo, form->rbtn_Sort_Staff,
                                                      form->rbtn_Sort_DateWeek, form->meArrivalsBefore})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(form->rbtn_Sort_GrpAlpha->isHidden());
    const int groups = QueryInt(S("SELECT COUNT(*) FROM WareLinkGroup"));
    ASSERT_GE(groups, 2);
    EXPECT_EQ(form->clbWareLinkGroup->Count(), groups);
    EXPECT_EQ(form->clbWareLinkGroup->CheckedCount(), 0);
    form->btnWareLinkGroupAll->click();
    EXPECT_EQ(form->clbWareLinkGroup->CheckedCount(), groups);
    form->btnWareLinkGroupNone->click();
    EXPECT_EQ(form->clbWareLinkGroup->CheckedCount(), 0);

    // Three days, a page each: one line per hall booking and day in house.
    SetPeriod(*form, -1, 1);
    form->bbtnSelectAllStatusClick(true);
    form->sbPagePerDay->setChecked(true);
    form->rbtn_Sort_RoomNumber->setChecked(true);
    const QList<TLine> expected = Plain(*form, true);
    ASSERT_FALSE(expected.isEmpty());
    QString text = PdfText(*form, "conf_inhouse_days");
    EXPECT_EQ(Listed(*form, "DateStamp"), expected);
    EXPECT_EQ(form->SortIndex(), S("DateStamp;ConferenceRoomNumber;ReferenceNumber;GuestNumber"));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Halls Inhouse report"));
    // A page per day that has lines, titled with that day.
    std::set<QDate> days;
    for (const TLine& l : expected)
        days.insert(l.Day);
    for (const QDate& d : days)
        EXPECT_TRUE(text.contains(S("Halls Inhouse on %1").arg(DateToStr(DateTimeFromQDate(d))))) << d.toString().toStdString();
    EXPECT_EQ(int(text.count(QLatin1Char('\f'))), int(days.size()));
    // Without a group: prices, products and seating with their headings.
    form->cbPrices->setChecked(true);
    text = PdfText(*form, "conf_inhouse_prices");
    for (const char* heading : {"Price", "Product", "TableSetup"})
        EXPECT_TRUE(HasWord(text, S(heading))) << heading;

    // Breakfast and dinner checked: their times on each line's day, no price column.
    CheckGroups(*form, {LinkBreakfast, LinkDinner});
    text = PdfText(*form, "conf_inhouse_groups");
    ASSERT_NE(form->WareLinkGroupTimes(), nullptr);
    EXPECT_EQ(form->WareLinkGroupTimes()->CommaText(), S("%1,%2").arg(LinkBreakfast).arg(LinkDinner));
    std::map<QString, int> printed;   // each time as often as the PDF should show it
    int withTimes = 0;
    TMemQueryTable& list = *form->List();
    for (list.First(); !list.Eof(); list.Next()) {
        if (list.FieldByName(S("BookingStatus"))->AsString().isEmpty())
            continue;
        const int reference = list.FieldByName(S("ReferenceNumber"))->AsInteger();
        const QDate day = QDate::fromString(list.FieldByName(S("DateStamp"))->AsString().left(8), S("yyyyMMdd"));
        for (const int group : {LinkBreakfast, LinkDinner}) {
            const QString time = list.FieldByName(S("WareLinkGroupTime%1").arg(group))->AsString();
            EXPECT_EQ(time, GroupTime(reference, day, group)) << reference << " " << day.toString().toStdString() << " " << group;
            if (!time.isEmpty()) {
                ++printed[time];
                ++withTimes;
            }
        }
        for (const char* shown : {"ArrivalTime", "DepartureTime"})
            ++printed[list.FieldByName(S(shown))->AsString()];
    }
    EXPECT_GT(withTimes, 0);
    EXPECT_EQ(Headings(*form), (QStringList{S("Breakfas"), S("Dinner i")}));
    for (const auto& [time, count] : printed)
        if (time == S("08:30") || time == S("18:30"))
            EXPECT_EQ(int(text.count(time)), count) << time.toStdString() << "\n" << text.toStdString();
    for (const char* heading : {"Price", "Product", "TableSetup"})
        EXPECT_FALSE(HasWord(text, S(heading))) << heading;
    EXPECT_FALSE(form->Portrait()->Footer().FindComponent(S("ppDBCalcPriceTotal"))->Visible());
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("conf_inhouse_portrait_preview"));

    // The landscape layout prints the same times beside its plenum column.
    form->rblandscape1->setChecked(true);
    text = PdfText(*form, "conf_inhouse_groups_landscape");
    EXPECT_EQ(Headings(*form), (QStringList{S("Breakfas"), S("Dinner i")}));
    EXPECT_TRUE(HasWord(text, S("Plenum")));
    EXPECT_EQ(int(text.count(S("08:30"))), printed[S("08:30")]);
    EXPECT_FALSE(HasWord(text, S("Price")));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("conf_inhouse_landscape_preview"));

    // The checked groups are kept under "WareLinkGroup" and come back.
    form->SaveSettings();
    CheckGroups(*form, {});
    form->LoadSettings();
    EXPECT_EQ(form->clbWareLinkGroup->CheckedCount(), 2);
    TPropSaveFile file;
    file.WriteString(S("ReportsConfInhouse"), TConfInHouseForm::WareLinkGroupKey, S("x,%1").arg(LinkDinner));
    form->PropSaveMain1ReadProperties(file, S("ReportsConfInhouse"));
    EXPECT_EQ(form->clbWareLinkGroup->CheckedCount(), 1);
    EXPECT_TRUE(form->clbWareLinkGroup->IsChecked(TcxCheckComboBoxCL::IndexOfObject(form->clbWareLinkGroup, LinkDinner)));
}

TEST_F(ConfInHouseDepartureReportTest, SixGroupsGiveFiveColumnsHeadedByTheirCutNamesAndAGroupGoneAnEmptyOne)
{
    // Two groups more than the demo's four: the coffee break fifth, lunch sixth.
    AddWareLinkGroup(5, "Coffee break morning", 5);
    AddWareLinkGroup(6, "Lunch", 6);
    TConfInHouseForm* form = InHouse();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->clbWareLinkGroup->Count(), 6);
    form->btnWareLinkGroupAll->click();
    SetPeriod(*form, 0, 0);
    form->bbtnSelectAllStatusClick(true);
    QString text = PdfText(*form, "conf_inhouse_six_groups");
    ASSERT_EQ(form->WareLinkGroupTimes()->Count(), 6);
    EXPECT_EQ(Headings(*form), (QStringList{S("Breakfas"), S("Dinner i"), S("Treatmen"), S("Sauna"), S("Coffee b")}));
    EXPECT_TRUE(text.contains(S("Coffee b")));
    EXPECT_FALSE(text.contains(S("Coffee br")));
    EXPECT_FALSE(text.contains(S("Lunch")));
    EXPECT_EQ(TConfInHouseForm::WareLinkGroupHeading(5), S("Coffee b"));

    // The coffee break gone from the set-up while still checked: its column keeps an empty
    // heading and reads no field; the others stay.
    Execute(S("DELETE FROM WareLinkGroup WHERE Id = 5"));
    WareLinkGroupFX::TUnitController::Finalization();
    EXPECT_TRUE(TConfInHouseForm::WareLinkGroupHeading(5).isEmpty());
    text = PdfText(*form, "conf_inhouse_group_gone");
    EXPECT_EQ(Headings(*form), (QStringList{S("Breakfas"), S("Dinner i"), S("Treatmen"), S("Sauna"), QString()}));
    auto* fifth = dynamic_cast<TppDBText*>(form->Portrait()->Detail().FindComponent(S("ppDBWareLinkGroup5")));
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(fifth->DataField().isEmpty());
    EXPECT_FALSE(text.contains(S("Coffee")));
    EXPECT_TRUE(text.contains(S("Sauna")));
}

TEST_F(ConfInHouseDepartureReportTest, DateTimeCoursePrintsPurposeAndPaymentAndTheAlternativeNumbers)
{
    SetSetting(TSetting::hsNameListMeetingEnabled, S("1"));
    TConfInHouseForm* form = InHouse();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->rbDateTimeCourse->isHidden());
    SetPeriod(*form, -7, 7);
    form->bbtnSelectAllStatusClick(true);
    form->btnWareLinkGroupNone->click();
    // The course sorts enable "Page per Course"; another sort releases it.
    form->rbDateTimeCourse->setChecked(true);
    EXPECT_TRUE(form->spedPagePerCourse->isEnabled());
    form->spedPagePerCourse->setChecked(true);
    form->rbtn_Sort_Ref->setChecked(true);
    EXPECT_FALSE(form->spedPagePerCourse->isEnabled());
    EXPECT_FALSE(form->spedPagePerCourse->isChecked());
    form->rbDateTimeCourse->setChecked(true);
    EXPECT_EQ(form->SortIndex(), S("DateStamp;ProductDescriptionTIME;NameToPrint;ReferenceNumber;GuestNumber"));

    // Purpose and payment in place of the seating and the product, as the reservations hold them.
    const QString text = PdfText(*form, "conf_inhouse_purpose").replace(QRegularExpression(S("\\s+")), S(" "));
    EXPECT_TRUE(text.contains(THeader::GetPurposeHeader(false, true))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Payment")));
    EXPECT_FALSE(text.contains(S("TableSetup")));
    TMemQueryTable& list = *form->List();
    std::set<QString> purposes, payments, alternatives;
    int lines = 0;
    for (list.First(); !list.Eof(); list.Next()) {
        if (list.FieldByName(S("BookingStatus"))->AsString().isEmpty())
            continue;
        ++lines;
        const int reference = list.FieldByName(S("ReferenceNumber"))->AsInteger();
        const TDbResultSet rs = Query(S("SELECT p.Text, w.WareName, r.AltResNo FROM Reservations r "
                                        "LEFT JOIN PurposeCodes p ON p.PurposeCodeNumber = r.PurposeCode "
                                        "LEFT JOIN Ware w ON w.WareNumber = r.MethodOfPayment "
                                        "WHERE r.ReferenceNumber = :R AND r.GuestNumber = :G"),
                                      {{S("R"), reference}, {S("G"), list.FieldByName(S("GuestNumber"))->AsInteger()}});
        ASSERT_EQ(rs.Rows.size(), 1u) << reference;
        const auto cell = [&rs](int AColumn) { return rs.Value(0, AColumn).IsNull() ? QString() : rs.Value(0, AColumn).AsString(); };
        EXPECT_EQ(list.FieldByName(S("PurposeText"))->AsString(), cell(0)) << reference;
        EXPECT_EQ(list.FieldByName(S("MethodOfPaymentText"))->AsString(), cell(1)) << reference;
        EXPECT_EQ(list.FieldByName(S("AltResNo"))->AsString(), cell(2)) << reference;
        for (auto [set, value] : {std::pair{&purposes, cell(0)}, std::pair{&payments, cell(1)}, std::pair{&alternatives, cell(2)}})
            if (!value.trimmed().isEmpty())
                set->insert(value.trimmed());
    }
    ASSERT_GT(lines, 0);
    ASSERT_FALSE(purposes.empty());
    ASSERT_FALSE(payments.empty());
    for (const std::set<QString>* set : {&purposes, &payments})
        for (const QString& value : *set)
            EXPECT_TRUE(text.contains(value)) << value.toStdString();
    EXPECT_FALSE(text.contains(S("Alt.res.no.")));

    // "Alt. res. no.": the alternative numbers under "Alt.res.no." in place of the references.
    ASSERT_FALSE(alternatives.empty());
    form->cbAltResNo->setChecked(true);
    const QString alternative = PdfText(*form, "conf_inhouse_alternative");
    EXPECT_TRUE(alternative.contains(S("Alt.res.no.")));
    EXPECT_FALSE(HasWord(alternative, S("Ref.")));
    for (const QString& number : alternatives)
        EXPECT_TRUE(alternative.contains(number)) << number.toStdString();
}

TEST_F(ConfInHouseDepartureReportTest, DeparturesOfAWeekWithTheirPaxAndPriceSumsAndAnEmptyHallWithoutStatusAndDate)
{
    TConfDepartureForm* form = Departure();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Departure - Conference"));
    SaveScreenshot(MainPicture(), S("conf_departure_window"));
    SetPeriod(*form, 0, 6);
    form->bbtnSelectAllStatusClick(true);
    form->cbPrices->setChecked(true);
    form->cbPricesClick();
    form->rbtn_Sort_Date->setChecked(true);
    const QList<TLine> expected = Plain(*form, false);
    ASSERT_GE(expected.size(), 2);
    const QString text = PdfText(*form, "conf_departure_week");
    EXPECT_EQ(Listed(*form, "ShownDepartureDate"), expected);
    EXPECT_EQ(form->SortIndex(), S("ShownDepartureDate;SortTime;ReferenceNumber;GuestNumber"));
    // Each day's sums and the running sums of the last page: the plain sums.
    std::map<QDate, int> pax;
    std::map<QDate, double> price;
    int totalPax = 0;
    double totalPrice = 0;
    for (const TLine& l : expected) {
        pax[l.Day] += l.Pax;
        price[l.Day] += l.Price;
        totalPax += l.Pax;
        totalPrice += l.Price;
    }
    const QString format = TMiscSMX::PriceDisplayFormat();
    for (const auto& [day, sum] : pax) {
        EXPECT_TRUE(HasWord(text, QString::number(sum))) << sum;
        EXPECT_TRUE(text.contains(FormatFloat(format, price[day]))) << price[day];
    }
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_FALSE(pages.isEmpty());
    const QString last = pages.size() > 1 && pages.last().trimmed().isEmpty() ? pages[pages.size() - 2] : pages.last();
    const QString totals = last.split(QLatin1Char('\n')).filter(S("Total")).value(0);
    EXPECT_TRUE(HasWord(totals, QString::number(totalPax))) << totals.toStdString();
    EXPECT_TRUE(totals.contains(FormatFloat(format, totalPrice))) << totals.toStdString();
    EXPECT_TRUE(text.contains(S("Halls dep. on period: %1 to %2").arg(DateToStr(Day(0)), DateToStr(Day(6)))));

    // An empty hall's line: neither status nor departure date; the sort stays.
    form->cbEmptyHalls->click();
    EXPECT_TRUE(form->rbtn_Sort_Date->isChecked());
    SetPeriod(*form, 2, 2);
    form->bbtnSelectAllStatusClick(true);
    const QString day = PdfText(*form, "conf_departure_empty_halls");
    TMemQueryTable& list = *form->List();
    std::set<QString> booked, empty;
    for (list.First(); !list.Eof(); list.Next())
        (list.FieldByName(S("BookingStatus"))->AsString().isEmpty() ? empty : booked).insert(list.FieldByName(S("ConferenceRoomName"))->AsString());
    for (const QString& hall : booked)
        empty.erase(hall);
    ASSERT_FALSE(empty.empty());
    const QString hall = *empty.begin();
    const QString line = day.split(QLatin1Char('\n')).filter(hall).value(0);
    ASSERT_FALSE(line.isEmpty()) << day.toStdString();
    EXPECT_FALSE(line.contains(QRegularExpression(S("\\d\\d\\D\\d\\d")))) << line.toStdString();
    form->rblandscape1->setChecked(true);
    const QString landscape = PdfText(*form, "conf_departure_landscape");
    const QString landscapeLine = landscape.split(QLatin1Char('\n')).filter(hall).value(0);
    ASSERT_FALSE(landscapeLine.isEmpty());
    EXPECT_FALSE(landscapeLine.contains(QRegularExpression(S("\\d\\d\\D\\d\\d")))) << landscapeLine.toStdString();
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("conf_departure_landscape_preview"));
}

// With the empty halls and a page per day, each day lists every hall of a type that is no table
// once when nobody booked it, without status or reservation, beside the booked halls' lines.
TEST_F(ConfInHouseDepartureReportTest, InHouseEmptyHallsOfEachDayBesideTheBookedOnes)
{
    TConfInHouseForm* form = InHouse();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, -1, 1);
    form->bbtnSelectAllStatusClick(true);
    form->sbPagePerDay->setChecked(true);
    form->cbEmptyHalls->click();
    EXPECT_TRUE(form->rbtn_Sort_RoomNumber->isChecked());
    ASSERT_NE(form->PrepareNew(), nullptr);
    std::set<int> halls;
    for (const auto& row : Query(S("SELECT c.Number FROM ConferenceRooms c JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = "
                                   "c.ConferenceRoomTypeNumber WHERE ISNULL(c.IsTable, 0) = 0")).Rows)
        halls.insert(int(row.at(0).AsInteger()));
    ASSERT_FALSE(halls.empty());
    std::map<QString, std::set<int>> booked, empty;
    std::map<QString, int> emptyLines;
    TMemQueryTable& list = *form->List();
    for (list.First(); !list.Eof(); list.Next()) {
        const QString day = list.FieldByName(S("DateStamp"))->AsString();
        const int hall = list.FieldByName(S("ConferenceRoomNumber"))->AsInteger();
        if (!list.FieldByName(S("BookingStatus"))->AsString().isEmpty()) {
            booked[day].insert(hall);
            continue;
        }
        EXPECT_TRUE(list.FieldByName(S("ReferenceNumber"))->IsNull()) << hall;
        empty[day].insert(hall);
        ++emptyLines[day];
    }
    ASSERT_EQ(int(empty.size()), 3);
    for (const auto& [day, shown] : empty) {
        SCOPED_TRACE(day.toStdString());
        EXPECT_EQ(emptyLines[day], int(shown.size()));
        std::set<int> all = booked[day];
        for (int hall : shown) {
            EXPECT_FALSE(booked[day].count(hall)) << hall;
            all.insert(hall);
        }
        for (int hall : halls)
            EXPECT_TRUE(all.count(hall)) << hall;
    }
}

TEST_F(ConfInHouseDepartureReportTest, GroupsLastNameSortsAndTheSubjectsOfASingleDay)
{
    const struct {
        const char* Action;
        bool PagePerDay;
        const char* Index;
        const char* Subject;
    } cases[] = {
        {"aConferenceInHouse", false, "Company;NameToPrint;ReferenceNumber;GuestNumber", "Halls Inhouse on %1 to %1"},
        {"aConferenceInHouse", true, "DateStamp;Company;NameToPrint;ReferenceNumber;GuestNumber", "Halls Inhouse report"},
        {"aConfDeparture", false, "Company;NameToPrint;ReferenceNumber;GuestNumber", "Halls dep. on %1 to %1"},
        {"aConfDeparture", true, "ShownDepartureDate;Company;NameToPrint;ReferenceNumber;GuestNumber", "Halls departure report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Action) + (c.PagePerDay ? " page per day" : ""));
        auto* form = OpenWindow<TConferenceListForm>(c.Action);
        ASSERT_NE(form, nullptr);
        const int day = std::string(c.Action) == "aConfDeparture" ? 2 : 0;
        SetPeriod(*form, day, day);
        form->bbtnSelectAllStatusClick(true);
        form->rbtn_Sort_GrpAlpha->setChecked(true);
        form->sbPagePerDay->setChecked(c.PagePerDay);
        EXPECT_EQ(form->SortIndex(), S(c.Index));
        ASSERT_NE(form->PrepareNew(), nullptr);
        EXPECT_EQ(GetEmailInfo()->Subject, S(c.Subject).arg(DateToStr(Day(day))));
        // The list in that order: by (day,) company and name.
        TMemQueryTable& list = *form->List();
        const QString dayField = form->Design() == TConferenceListForm::TDesign::InHouse ? S("DateStamp") : S("ShownDepartureDate");
        QList<QStringList> keys;
        for (list.First(); !list.Eof(); list.Next())
            keys << QStringList{c.PagePerDay ? list.FieldByName(dayField)->AsString() : QString(), list.FieldByName(S("Company"))->AsString(),
                                list.FieldByName(S("NameToPrint"))->AsString()};
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [](const QStringList& a, const QStringList& b) {
            for (int i = 0; i < a.size(); ++i)
                if (const int order = a[i].compare(b[i]))
                    return order < 0;
            return false;
        }));
        EXPECT_GT(keys.size(), 0);
    }
}

TEST_F(ConfInHouseDepartureReportTest, ASpreadsheetPrintsThePageHeaderOnceAndNoFooter)
{
    const struct {
        const char* Action;
        const char* Title;
    } windows[] = {{"aConferenceInHouse", "Halls Inhouse on "}, {"aConfDeparture", "Halls dep. on "}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Action);
        auto* form = OpenWindow<TConferenceListForm>(w.Action);
        ASSERT_NE(form, nullptr);
        SetPeriod(*form, -20, 20);
        form->bbtnSelectAllStatusClick(true);
        form->sbPagePerDay->setChecked(true);
        const QString pdf = PdfText(*form, "conf_pages");
        ASSERT_GT(pdf.count(S(w.Title)), 1);
        for (const bool landscape : {false, true}) {
            SCOPED_TRACE(landscape);
            (landscape ? form->rblandscape1 : form->rbPortrait)->setChecked(true);
            const QString cells = SpreadsheetCells(*form);
            EXPECT_EQ(cells.count(S(w.Title)), 1) << cells.left(2000).toStdString();
            EXPECT_FALSE(cells.contains(S("Page 1 of")));
            EXPECT_FALSE(cells.contains(S("Total")));
        }
    }
}

// A hall preview shows the progress window while its list is read; its Cancel stops it without
// a preview, and the window then previews the same days as before.
TEST_F(ConfInHouseDepartureReportTest, CancelStopsAHallPreviewAndTheWindowStaysUsable)
{
    TConfInHouseForm* form = InHouse();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, -3, 3);
    form->bbtnSelectAllStatusClick(true);
    form->sbPagePerDay->setChecked(true);
    const QList<TLine> expected = Plain(*form, true);
    ASSERT_FALSE(expected.isEmpty());
    const auto previews = [this] { return Main->findChildren<TrbPrintPreview*>().size(); };
    const qsizetype before = previews();
    {
        const TCancelWhenProgressShows cancel(*form);
        form->Preview();
        EXPECT_TRUE(cancel.Clicked());
    }
    EXPECT_TRUE(ReportProgress::Cancelled(*form));
    EXPECT_EQ(previews(), before);
    EXPECT_EQ(form->Splash(), nullptr);
    EXPECT_FALSE(form->List()->Progress);

    form->Preview();
    EXPECT_FALSE(ReportProgress::Cancelled(*form));
    EXPECT_EQ(previews(), before + 1);
    EXPECT_EQ(Listed(*form, "DateStamp"), expected);
}

// The day and month the lists print of a stored day: the first eight digits of the text (its
// blanks aside) as "dd", the date separator and "MM"; a text without a valid day as it stands,
// blanks as nothing.
TEST(ConferenceListDayAndMonth, PrintsTheStoredDayOrTheTextAsItStands)
{
    const QString sep = QString(FormatSettings().DateSeparator);
    const struct {
        const char* Text;
        QString Expected;
    } cases[] = {
        {"20240914", S("14") + sep + S("09")},
        {"20250101", S("01") + sep + S("01")},
        {"2024091409:00", S("14") + sep + S("09")},
        {"202409141", S("14") + sep + S("09")},
        {"  20241231 ", S("31") + sep + S("12")},
        {"20240229", S("29") + sep + S("02")},
        {"20250229", S("20250229")},
        {"20241301", S("20241301")},
        {"2024-09-14", S("2024-09-14")},
        {"2024091", S("2024091")},
        {"abc", S("abc")},
        {"", QString()},
        {"   ", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TConferenceListForm::DayAndMonth(S(c.Text)), c.Expected) << c.Text;
}

}   // namespace
