// The staff sales statistic on a chain of two small demo hotels over a year: the database
// routine's rows against plain sums over the room lines of each staff member's bookings, by
// arrival and by creation, for past, current and coming quarters; its lists, VAT factor and
// room sizes; the window opened through its catalogue action with the parameters it sends,
// its key filter and its messages; the stored criteria; the departments that follow the
// hotels; the statistic's edge cases, names, owner toggle, thousands and layout bands; and
// a year printed per staff member, point of sale and customer, read back from the PDF
// (pdftotext) and the spreadsheets (xlrd, openpyxl) against the routine's rows.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/economy/PersonnelSalesStat_W10.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
double Num(const TDbValue& AValue) { return AValue.IsNull() ? 0 : AValue.AsFloat(); }
int Int(const TDbValue& AValue) { return AValue.IsNull() ? 0 : int(AValue.AsInteger()); }

const QString AllTypes = S("-1,0,1,2,3,4,5,6,7");
const QString AllStatuses = S("-1, 0,1,2,3,4,5,6,7,8");
const char* const Kinds[] = {"TurnoverRoom", "TurnoverDaymeeting", "TurnoverHall", "TurnoverTable", "TurnoverExtra"};

struct TRun {
    QDate From, To;
    bool PerArrival = true;
    QString Staff = S("-1");
    Currency VAT = Currency(1);
    QString Types = AllTypes;
    int MinRooms = 0, MaxRooms = TfrmPersonnelSalesStat::NoRoomMaximum;
    QString AddressTypes;
};

// One routine row as its column texts by name.
using TRow = QMap<QString, TDbValue>;
// Room turnover by staff member and month.
using TPerStaffMonth = QMap<std::pair<int, int>, double>;

class TPersonnelSalesStatTest : public TReportActionTest {
protected:
    // Two small hotels over a year around the demo's day.
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12};
        options.Months = 12;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    QDate Today() const { return FDemo->Options().Today; }
    QDate Quarter(int AShift) const
    {
        return QDate(Today().year(), ((Today().month() - 1) / 3) * 3 + 1, 1).addMonths(3 * AShift);
    }

    // The routine's rows through the query class, as the window calls it.
    static QList<TRow> Rows(const TRun& ARun)
    {
        TReservationFX fx;
        fx.SelectForPersonnelSalesReport(Day8(ARun.From), Day8(ARun.To), S("1,2"), ARun.Types, AllStatuses, ARun.Staff,
                                         ARun.PerArrival, ARun.VAT, QString(), ARun.AddressTypes, ARun.MinRooms, ARun.MaxRooms,
                                         QString());
        fx.Open();
        QList<TRow> rows;
        TDataSet& d = *fx.ActiveDataset();
        for (d.First(); !d.Eof(); d.Next()) {
            TRow row;
            for (int i = 0; i < d.FieldCount(); ++i)
                row.insert(d.Fields(i)->FieldName(), TDbValue(d.Fields(i)->AsVariant()));
            rows.append(row);
        }
        return rows;
    }

    static TPerStaffMonth RoutineRooms(const QList<TRow>& ARows)
    {
        TPerStaffMonth sums;
        for (const TRow& r : ARows)
            if (Num(r.value(S("TurnoverRoom"))) != 0)
                sums[{Int(r.value(S("UserIdNumber"))), Int(r.value(S("MonthIdx")))}] += Num(r.value(S("TurnoverRoom")));
        return sums;
    }

    // The room lines of the bookings each staff member created (the user code on the main
    // row), each line once, per month of the booking's arrival or creation.
    TPerStaffMonth PlainRooms(const QDate& AFrom, const QDate& ATo, bool APerArrival) const
    {
        const QString day = APerArrival ? S("r.ArrivalDate") : S("CONVERT(VARCHAR(8), r.ReservationCreateDate, 112)");
        const TDbResultSet rs = Query(
            S("SELECT p.UserIdNumber, SUBSTRING(%1, 5, 2), SUM(l.TotalPrice) FROM Reservations r "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
              "JOIN Personel p ON p.UserIdCode = r.USERID "
              "JOIN (SELECT DISTINCT ReferenceNumber, LINENUMBER FROM ReservationRoomLineXTab) x ON x.ReferenceNumber = r.ReferenceNumber "
              "JOIN ReservationRoomline l ON l.LINENUMBER = x.LINENUMBER "
              "WHERE r.ReferenceNumber > 0 AND r.GuestNumber = 0 AND m.HOTELNUMBER IN (1, 2) AND %1 BETWEEN :F AND :T "
              "GROUP BY p.UserIdNumber, SUBSTRING(%1, 5, 2)")
                .arg(day),
            {{S("F"), Day8(AFrom)}, {S("T"), Day8(ATo)}});
        TPerStaffMonth sums;
        for (const QList<TDbValue>& row : rs.Rows)
            if (Num(row.at(2)) != 0)
                sums[{Int(row.at(0)), row.at(1).AsString().toInt()}] = Num(row.at(2));
        return sums;
    }

    static void ExpectSame(const TPerStaffMonth& AActual, const TPerStaffMonth& AExpected, const std::string& ACase)
    {
        EXPECT_EQ(AActual.keys(), AExpected.keys()) << ACase;
        for (auto it = AExpected.cbegin(); it != AExpected.cend(); ++it)
            EXPECT_NEAR(AActual.value(it.key()), it.value(), 0.005) << ACase << " staff " << it.key().first << " month "
                                                                    << it.key().second;
    }

    // The rooms each booking of the period books.
    QMap<int, int> RoomsPerBooking() const
    {
        const TDbResultSet rs = Query(S("SELECT d.ReferenceNumber, SUM(l.NumberOfRooms) FROM "
                                        "(SELECT DISTINCT ReferenceNumber, LINENUMBER FROM ReservationRoomLineXTab) d "
                                        "JOIN ReservationRoomline l ON l.LINENUMBER = d.LINENUMBER GROUP BY d.ReferenceNumber"));
        QMap<int, int> rooms;
        for (const QList<TDbValue>& row : rs.Rows)
            rooms[Int(row.at(0))] = Int(row.at(1));
        return rooms;
    }

    TfrmPersonnelSalesStat* Open() { return OpenThroughAction<TfrmPersonnelSalesStat>("aPersonnelSalesStat"); }
};

TEST_F(TPersonnelSalesStatTest, RoomTurnoverPerStaffAndMonthMatchesPlainSumsByArrivalAndByCreation)
{
    const struct {
        int Quarter;
        bool PerArrival;
        bool Booked;   // whether the demo has bookings there
    } cases[] = {{-1, true, true}, {1, true, true}, {-1, false, true}, {0, false, true}, {1, false, false}};
    QSet<int> staff;
    for (const auto& c : cases) {
        const QDate from = Quarter(c.Quarter), to = from.addMonths(3).addDays(-1);
        TRun run{from, to, c.PerArrival};
        const TPerStaffMonth expected = PlainRooms(from, to, c.PerArrival);
        const std::string name = Day8(from).toStdString() + (c.PerArrival ? " arrival" : " creation");
        EXPECT_EQ(!expected.isEmpty(), c.Booked) << name;
        ExpectSame(RoutineRooms(Rows(run)), expected, name);
        for (const auto& key : expected.keys())
            staff << key.first;
    }
    // Several staff members of two departments sold.
    EXPECT_GE(staff.size(), 3);
    QStringList ids;
    for (const int id : staff)
        ids << QString::number(id);
    EXPECT_GE(QueryInt(S("SELECT COUNT(DISTINCT d.Name) FROM PersonelDepartmentsXtab x JOIN Departments d "
                         "ON d.PK_Department = x.FK_Department WHERE x.UserIDNumber IN (%1)")
                           .arg(ids.join(QLatin1Char(',')))),
              2);
}

TEST_F(TPersonnelSalesStatTest, StaffListsVATFactorRoomSizesTypesAndCustomers)
{
    const QDate from = Quarter(-2), to = Quarter(2).addDays(-1);
    const QList<TRow> all = Rows({from, to});
    ASSERT_GT(all.size(), 20);
    const auto key = [](const TRow& R) { return std::pair(Int(R.value(S("ReferenceNumber"))), Int(R.value(S("GuestNumber")))); };
    QMap<int, int> perStaff;
    for (const TRow& r : all)
        ++perStaff[Int(r.value(S("UserIdNumber")))];
    ASSERT_GE(perStaff.size(), 3);

    // Staff lists: two numbers give only their rows, a list led by -1 everybody, none nobody;
    // a list that is no list of numbers raises.
    const int a = perStaff.firstKey(), b = std::next(perStaff.begin()).key();
    const struct {
        QString Staff;
        int Rows;
    } lists[] = {{S("%1,%2").arg(a).arg(b), perStaff[a] + perStaff[b]},
                 {S("-1,5"), int(all.size())},
                 {S("-1,%1").arg(a), int(all.size())},
                 {QString(), 0}};
    for (const auto& l : lists) {
        TRun run{from, to};
        run.Staff = l.Staff;
        const QList<TRow> rows = Rows(run);
        EXPECT_EQ(rows.size(), l.Rows) << l.Staff.toStdString();
        if (l.Staff == lists[0].Staff)
            for (const TRow& r : rows)
                EXPECT_TRUE(Int(r.value(S("UserIdNumber"))) == a || Int(r.value(S("UserIdNumber"))) == b);
    }
    TRun bad{from, to};
    bad.Staff = S("1) OR (1=1");
    EXPECT_ANY_THROW(Rows(bad));

    // VAT factor 0.8: every amount of every row is 0.8 of its amount at 1.
    QMap<std::pair<int, int>, TRow> byKey;
    for (const TRow& r : all)
        byKey.insert(key(r), r);
    TRun vat{from, to};
    vat.VAT = Currency(0.8);
    const QList<TRow> corrected = Rows(vat);
    ASSERT_EQ(corrected.size(), all.size());
    double total = 0;
    for (const TRow& r : corrected)
        for (const char* kind : Kinds) {
            const double full = Num(byKey.value(key(r)).value(S(kind)));
            EXPECT_NEAR(Num(r.value(S(kind))), full * 0.8, 0.0001) << kind;
            total += full;
        }
    EXPECT_GT(total, 0);

    // At least two rooms: the single-room bookings go, the others stay.
    const QMap<int, int> rooms = RoomsPerBooking();
    QSet<int> single, larger;
    for (const TRow& r : all)
        (rooms.value(Int(r.value(S("ReferenceNumber")))) >= 2 ? larger : single) << Int(r.value(S("ReferenceNumber")));
    ASSERT_FALSE(single.isEmpty());
    ASSERT_FALSE(larger.isEmpty());
    TRun sized{from, to};
    sized.MinRooms = 2;
    QSet<int> kept;
    for (const TRow& r : Rows(sized))
        kept << Int(r.value(S("ReferenceNumber")));
    EXPECT_EQ(kept, larger);

    // Types without Meetings: no day-meeting turnover, which the demo has with them.
    const auto meetings = [](const QList<TRow>& ARows) {
        double sum = 0;
        for (const TRow& r : ARows)
            sum += Num(r.value(S("TurnoverDaymeeting")));
        return sum;
    };
    EXPECT_GT(meetings(all), 0);
    TRun noMeetings{from, to};
    noMeetings.Types = S("-1,0,1,2,3,5,6,7");
    const QList<TRow> withoutMeetings = Rows(noMeetings);
    EXPECT_GT(withoutMeetings.size(), 0);
    EXPECT_EQ(meetings(withoutMeetings), 0);
    // Halls and tables apart from meetings.
    double halls = 0, tables = 0;
    for (const TRow& r : all) {
        halls += Num(r.value(S("TurnoverHall")));
        tables += Num(r.value(S("TurnoverTable")));
    }
    EXPECT_GT(halls, 0);
    EXPECT_GT(tables, 0);

    // Company addresses: the company of the booking and its first contact person.
    TRun companies{from, to};
    companies.AddressTypes = QString::number(static_cast<int>(TAddressType::atCompany));
    int contacts = 0;
    for (const TRow& r : Rows(companies)) {
        const int customer = Int(r.value(S("CustomerNumber")));
        if (customer <= 0)
            continue;
        const int contact = QueryInt(S("SELECT ISNULL(MIN(CustomerLinkNumber), 0) FROM CustomerLinks WHERE CustomerNumber = :C "
                                       "AND LinkTypeNumber = :L"),
                                     {{S("C"), customer}, {S("L"), static_cast<int>(TCustomerLinkType::clContactPerson)}});
        EXPECT_EQ(Int(r.value(S("ContactCustomerNumber"))), contact) << customer;
        contacts += contact > 0 ? 1 : 0;
        EXPECT_EQ(QueryInt(S("SELECT CustomerTypeNumber FROM Customer WHERE CustomerNumber = :C"), {{S("C"), customer}}),
                  static_cast<int>(TChosenType::ctCompany));
    }
    EXPECT_GT(contacts, 0);
}

// --- the window

QImage WindowPicture(QWidget& AMain, QWidget& AForm)
{
    AMain.resize(1366, 768);
    for (QWidget* w = AForm.parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            sub->showMaximized();
            break;
        }
    QCoreApplication::processEvents();
    return AMain.grab().toImage();
}

TEST_F(TPersonnelSalesStatTest, WindowSendsItsCriteriaAndStopsWithItsMessages)
{
    TfrmPersonnelSalesStat* form = Open();
    ASSERT_NE(form, nullptr);
    const int year = Today().year();
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(year, 1, 1));
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), QDate(year, 12, 31));
    EXPECT_EQ(form->Year(), year);
    EXPECT_EQ(form->lblFrom->text(), QString::number(year));
    EXPECT_TRUE(form->lblFrom->isVisibleTo(form));
    EXPECT_FALSE(form->lblTo->isVisibleTo(form));
    EXPECT_FALSE(form->pnlHallCriteria->isVisibleTo(form));
    EXPECT_EQ(form->cbCalcWithVATFactor->text(), TqxhReportMDIForm_W10::GetVatFactorcbString(TqxhReportMDIForm_W10::VATFactor()));
    EXPECT_EQ(form->rbStaffPOS->text(), S("Staff / %1").arg(THeader::GetPOSHeader(false, true)));
    EXPECT_EQ(form->rbSortBySegment->text(), S("%1 / Staff").arg(THeader::GetSegmentHeader(true)));
    EXPECT_TRUE(form->rbStaffPOS->isChecked());
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per Staff"));
    EXPECT_EQ(form->ccbCustomerType->Count(), 4);
    // Without stored criteria "Customer" waits for a customer type.
    EXPECT_FALSE(form->rbSortByTotalCustomer->isEnabled());

    // A period start in another year is the statistic's year at once.
    form->SetFromDate(DateTimeFromQDate(QDate(year - 1, 3, 1)));
    EXPECT_EQ(form->Year(), year - 1);
    EXPECT_EQ(form->lblFrom->text(), QString::number(year - 1));
    form->SetFromDate(DateTimeFromQDate(QDate(year, 1, 1)));

    // Every listed member checked leads with -1; the room maximum 0 is none.
    ASSERT_GT(form->rzclUser->Count(), 3);
    ReportFormParts::CheckAll(*form->rzclUser, true);
    form->meRoomsFrom->setValue(2);
    form->meRoomsTo->setValue(0);
    TfrmPersonnelSalesStat::TSalesParameters p = form->SalesParameters();
    EXPECT_TRUE(p.UserIdNumberCSV.startsWith(S("-1,"))) << p.UserIdNumberCSV.toStdString();
    EXPECT_EQ(p.UserIdNumberCSV.mid(3), ReportFormParts::ObjectsCSV(*form->rzclUser));
    EXPECT_EQ(p.MinRooms, 2);
    EXPECT_EQ(p.MaxRooms, 99999999);
    EXPECT_EQ(p.FromDate, QString::number(year) + S("0101"));
    EXPECT_EQ(p.ToDate, QString::number(year) + S("1231"));
    EXPECT_TRUE(p.CustomerNumberCSV.isEmpty());
    EXPECT_EQ(p.VATFactor, Currency(1));
    form->meRoomsTo->setValue(7);
    form->rzclUser->SetChecked(0, false);
    p = form->SalesParameters();
    EXPECT_EQ(p.MaxRooms, 7);
    EXPECT_FALSE(p.UserIdNumberCSV.startsWith(S("-1"))) << p.UserIdNumberCSV.toStdString();
    EXPECT_EQ(p.UserIdNumberCSV, ReportFormParts::ObjectsCSV(*form->rzclUser));
    form->rbShowPerCreateDate->setChecked(true);
    EXPECT_FALSE(form->SalesParameters().PerArrivalDate);
    form->rbShowPerArrivalDate->setChecked(true);

    // Nobody checked: an empty list, and the no-data message.
    form->bbtnUserNoneChecked->click();
    EXPECT_TRUE(form->SalesParameters().UserIdNumberCSV.isEmpty());
    QStringList messages;
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});

    // "1,3" can be typed as customers on a "." locale too; letters cannot.
    form->edCustomerNumber->setFocus();
    QTest::keyClicks(form->edCustomerNumber, S("1,3x"));
    EXPECT_EQ(form->edCustomerNumber->text(), S("1,3"));
    // Customer numbers need a customer type: the message, the focus on the type box, no select.
    messages.clear();
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("When Customer Number is specified then the Customer Type is needed\nPlease specify Customer Type")});
    EXPECT_EQ(form->window()->focusWidget(), form->ccbCustomerType);

    // The customer type is one choice and enables "Customer".
    TCheckListBox& types = *form->ccbCustomerType->CheckListBox();
    for (const int click : {1, 2, 2}) {
        types.item(click)->setCheckState(types.Checked(click) ? Qt::Unchecked : Qt::Checked);
        EXPECT_EQ(RoomListReportParts::CheckedCSV(form->ccbCustomerType), QString::number(form->ccbCustomerType->Objects(click)));
    }
    EXPECT_EQ(form->SalesParameters().AddressTypeCSV, QString::number(static_cast<int>(TAddressType::atAgency)));
    EXPECT_TRUE(form->rbSortByTotalCustomer->isEnabled());
    form->bbtnCustomerTypeNoneCheckedClick();
    EXPECT_FALSE(form->rbSortByTotalCustomer->isEnabled());

    // "Only total" needs two turnover kinds.
    form->cbShowOnlyTotal->setChecked(true);
    for (QCheckBox* t : {form->cbTurnoverRooms, form->cbTurnoverDaymeeting, form->cbTurnoverHalls, form->cbTurnoverTable})
        t->setChecked(false);
    EXPECT_EQ(form->TurnoverKindCount(), 1);
    EXPECT_FALSE(form->cbShowOnlyTotal->isEnabled());
    EXPECT_FALSE(form->cbShowOnlyTotal->isChecked());
    form->cbTurnoverHalls->setChecked(true);
    EXPECT_TRUE(form->cbShowOnlyTotal->isEnabled());

    // The grouping names the page toggle.
    const struct {
        QRadioButton* Toggle;
        const char* Page;
    } pages[] = {{form->rbSortByPOS, "Page per Point of sale"}, {form->rbSortByCustomer, "Page per Customer"},
                 {form->rbStaffProduct, "Page per Staff"}, {form->rbSortByReservationStatus, "Page per Reservation status"}};
    for (const auto& g : pages) {
        g.Toggle->setChecked(true);
        EXPECT_EQ(form->sbPagePerDay->text(), S(g.Page));
    }

    // The criteria pages.
    for (const auto& [usage, name] : {std::pair{TUsageType::utFilters, "staff_sales_filters"},
                                      std::pair{TUsageType::utDisplay, "staff_sales_display"},
                                      std::pair{TUsageType::utSortBy, "staff_sales_grouping"}}) {
        form->ShowPanelsForMenuButton(usage, nullptr);
        SaveScreenshot(WindowPicture(*Main, *form), S(name));
    }
}

TEST_F(TPersonnelSalesStatTest, StoredCriteriaComeBackAndDepartmentsFollowTheHotels)
{
    TfrmPersonnelSalesStat* form = Open();
    ASSERT_NE(form, nullptr);
    const int departments = form->clDepartment->Count();
    ASSERT_GE(departments, 3);
    for (int i = 0; i < departments; ++i)
        EXPECT_TRUE(form->clDepartment->Checked(i));
    // Checking one department checks exactly its staff.
    ReportFormParts::CheckAll(*form->clDepartment, false);
    const int reception = form->clDepartment->IndexOfObject(
        QueryInt(S("SELECT MIN(PK_Department) FROM Departments WHERE HotelNumber = 1 AND Name = 'Reception'")));
    ASSERT_GE(reception, 0);
    form->clDepartment->item(reception)->setCheckState(Qt::Checked);
    QSet<int> expected, checked;
    const TDbResultSet desk = Query(S("SELECT x.UserIDNumber FROM PersonelDepartmentsXtab x JOIN Personel p ON p.UserIDNumber = x.UserIDNumber "
                                      "WHERE x.FK_Department = :D"),
                                    {{S("D"), form->clDepartment->Objects(reception)}});
    for (const QList<TDbValue>& row : desk.Rows)
        expected << Int(row.at(0));
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        if (form->rzclUser->Checked(i))
            checked << form->rzclUser->Objects(i);
    EXPECT_FALSE(checked.isEmpty());
    EXPECT_EQ(checked, expected);
    // Unchecking the last department checks nobody (the staff select would take it as all).
    form->clDepartment->item(reception)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(ReportFormParts::ObjectsCSV(*form->rzclUser).isEmpty());
    form->btnDepartmentsAll->click();
    EXPECT_TRUE(ReportFormParts::ObjectsCSV(*form->rzclUser, false).isEmpty());

    // Another hotel checked: its departments come, all checked; the staff checks stay.
    form->rzclUser->SetChecked(1, false);
    const QString staffBefore = ReportFormParts::ObjectsCSV(*form->rzclUser);
    form->clDepartment->SetChecked(0, false);
    int other = -1;
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        if (!form->rcblHotel->Checked(i))
            other = i;
    ASSERT_GE(other, 0);
    form->rcblHotel->item(other)->setCheckState(Qt::Checked);
    EXPECT_EQ(form->clDepartment->Count(), QueryInt(S("SELECT COUNT(*) FROM Departments WHERE HotelNumber IN (1, 2) "
                                                       "AND ISNULL(MarkAsDeleted, 0) = 0")));
    EXPECT_GT(form->clDepartment->Count(), departments);
    EXPECT_TRUE(ReportFormParts::ObjectsCSV(*form->clDepartment, false).isEmpty());
    EXPECT_EQ(ReportFormParts::ObjectsCSV(*form->rzclUser), staffBefore);
    form->rcblHotel->item(other)->setCheckState(Qt::Unchecked);

    // Write, reset, read.
    const QList<QCheckBox*> statuses = {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList,
                                        form->cbTentativ, form->cbInHouse, form->cbOutOfHouse, form->cbXCancelled, form->cbNoShow};
    const bool pattern[] = {false, true, false, true, true, false, true, true, false};
    for (int i = 0; i < 9; ++i)
        statuses[i]->setChecked(pattern[i]);
    form->rzclUser->SetChecked(0, false);
    form->rzclUser->SetChecked(2, false);
    const QString staff = ReportFormParts::ObjectsCSV(*form->rzclUser);
    form->clDepartment->SetChecked(1, false);
    const int unchecked = form->clDepartment->Objects(1);
    TCheckListBox& types = *form->ccbCustomerType->CheckListBox();
    types.item(1)->setCheckState(Qt::Checked);
    ASSERT_GT(form->clbCampaignType->Count(), 1);
    form->clbCampaignType->SetChecked(1, true);
    const QString campaigns = RoomListReportParts::CheckedCSV(form->clbCampaignType);
    form->SetOwnerReservationState(TReportOwnerReservation::rorOnly);
    TPropSaveFile file;
    const QString key = form->ReportName();
    EXPECT_EQ(key, S("PersonnelSalesStat"));
    form->PropSaveMain1SaveProperties(file, key);
    // Only the window's own keys.
    EXPECT_EQ(file.ReadString(key, S("ArrivalsBefore"), S("missing")), S("missing"));
    EXPECT_EQ(file.ReadString(key, S("Department"), S("missing")), QString::number(unchecked));
    EXPECT_EQ(file.ReadString(key, S("CustomerType"), S("missing")), QString::number(static_cast<int>(TAddressType::atCompany)));
    EXPECT_EQ(file.ReadInteger(key, S("cUISettingcbOwnerReservationState"), -1), 1);
    // A stored department that is gone is ignored; one added since starts checked.
    file.WriteString(key, S("Department"), S("%1,99999").arg(unchecked));
    Execute(S("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name, SortNumber, MarkAsDeleted) "
              "VALUES (500, '9', 1, 'Spa', 9, 0)"));

    form->SetDefaultCriteria();
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(RoomListReportParts::CheckedCSV(form->ccbCustomerType).isEmpty());
    EXPECT_FALSE(form->rbSortByTotalCustomer->isEnabled());
    EXPECT_EQ(form->OwnerReservationState(), TReportOwnerReservation::rorIncluded);
    form->FillDepartments();

    form->PropSaveMain1ReadProperties(file, key);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(statuses[i]->isChecked(), pattern[i]) << i;
    EXPECT_EQ(ReportFormParts::ObjectsCSV(*form->rzclUser), staff);
    EXPECT_EQ(ReportFormParts::ObjectsCSV(*form->clDepartment, false), QString::number(unchecked));
    EXPECT_TRUE(form->clDepartment->Checked(form->clDepartment->IndexOfObject(500)));
    EXPECT_EQ(RoomListReportParts::CheckedCSV(form->ccbCustomerType), QString::number(static_cast<int>(TAddressType::atCompany)));
    EXPECT_EQ(RoomListReportParts::CheckedCSV(form->clbCampaignType), campaigns);
    EXPECT_TRUE(form->rbSortByTotalCustomer->isEnabled());
    EXPECT_EQ(form->OwnerReservationState(), TReportOwnerReservation::rorOnly);

    // Missing values: seven statuses on, X-Cancelled and No-Show off, the owner toggle grayed.
    TPropSaveFile sparse;
    sparse.WriteString(key, S("User"), staff);
    form->PropSaveMain1ReadProperties(sparse, key);
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(form->OwnerReservationState(), TReportOwnerReservation::rorIncluded);
    EXPECT_FALSE(form->rbSortByTotalCustomer->isEnabled());
}

// --- the statistic

using TForm = TfrmPersonnelSalesStat;
using TKind = TfrmPersonnelSalesStat::TTurnoverKind;

// One sales row as the routine gives it.
struct TSale {
    int Month = 1;
    double Room = 0, Meeting = 0, Hall = 0, Table = 0, Extra = 0;
    int User = 1;
    QString Code = S("CODE");
    int Customer = 0, Contact = 0, Link = 0, POS = 0, Type = 0, Status = 0, Product = 0, Reference = 0, Guest = 0;
};

std::unique_ptr<TClientDataSet> SalesRows(const QList<TSale>& ASales)
{
    auto rows = std::make_unique<TClientDataSet>();
    const char* integers[] = {"MonthIdx", "UserIdNumber", "CustomerNumber", "ContactCustomerNumber", "Link", "PointOfSale",
                              "MarketSegment", "GuestType", "PurposeCode", "ReservationType", "Status", "ProductNumber",
                              "ReferenceNumber", "GuestNumber"};
    for (const char* name : integers)
        rows->FieldDefs().Add(S(name), TFieldType::ftInteger, 0);
    for (const char* kind : Kinds)
        rows->FieldDefs().Add(S(kind), TFieldType::ftCurrency, 0);
    rows->FieldDefs().Add(S("UserIdCode"), TFieldType::ftString, 40);
    rows->CreateDataSet();
    for (const TSale& sale : ASales) {
        rows->Append();
        const std::pair<const char*, int> numbers[] = {{"MonthIdx", sale.Month},       {"UserIdNumber", sale.User},
                                                       {"CustomerNumber", sale.Customer}, {"ContactCustomerNumber", sale.Contact},
                                                       {"Link", sale.Link},            {"PointOfSale", sale.POS},
                                                       {"ReservationType", sale.Type}, {"Status", sale.Status},
                                                       {"ProductNumber", sale.Product}, {"ReferenceNumber", sale.Reference},
                                                       {"GuestNumber", sale.Guest}};
        for (const auto& [name, value] : numbers)
            rows->FieldByName(S(name))->SetAsInteger(value);
        const double amounts[] = {sale.Room, sale.Meeting, sale.Hall, sale.Table, sale.Extra};
        for (int k = 0; k < 5; ++k)
            rows->FieldByName(S(Kinds[k]))->SetAsCurrency(Currency(amounts[k]));
        rows->FieldByName(S("UserIdCode"))->SetAsString(sale.Code);
        rows->Post();
    }
    return rows;
}

// The statistic of the rows in a grouping.
TClientDataSet& Build(TForm& AForm, TForm::TGrouping AGrouping, const QList<TSale>& ASales)
{
    AForm.GroupingToggle(AGrouping)->setChecked(true);
    AForm.PrepareDataSet();
    const std::unique_ptr<TClientDataSet> rows = SalesRows(ASales);
    AForm.BuildStatistic(*rows);
    return *AForm.Statistic();
}

double Amount(TDataSet& AStatistic, TKind AKind, int AMonth)
{
    return AStatistic.FieldByName(AMonth ? TForm::MonthField(AKind, AMonth) : TForm::TotalField(AKind))->AsFloat();
}

TEST_F(TPersonnelSalesStatTest, StatisticRowsNamesOwnerToggleAndThousands)
{
    // An owner stays in his own room: the owner toggle shows.
    const int room = QueryInt(S("SELECT MIN(RoomNumber) FROM Rooms"));
    Execute(S("UPDATE Rooms SET CustomerNumber = 990001 WHERE RoomNumber = :R"), {{S("R"), room}});
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    using G = TForm::TGrouping;
    const TSale one{.Month = 3, .Room = 100, .User = 5, .Code = S("ANNE"), .POS = 1};

    // Five zero amounts add no row; an amount only in a kind switched off adds one with
    // nothing in it.
    EXPECT_EQ(Build(*form, G::Staff, {TSale{.Month = 2, .User = 5}}).RecordCount(), 0);
    form->cbTurnoverExtra->setChecked(false);
    TClientDataSet& off = Build(*form, G::Staff, {TSale{.Month = 2, .Extra = 75, .User = 5}});
    ASSERT_EQ(off.RecordCount(), 1);
    EXPECT_TRUE(off.FieldByName(TForm::MonthField(TKind::Extra, 2))->IsNull());
    EXPECT_TRUE(off.FieldByName(TForm::TotalField(TKind::Extra))->IsNull());
    for (int k = 0; k < 5; ++k)
        for (int m = 0; m <= 12; ++m)
            EXPECT_EQ(Amount(off, TKind(k), m), 0) << k << " " << m;
    form->cbTurnoverExtra->setChecked(true);

    // One staff member and group: one month adds up in one field, two months fill two;
    // another group is a row of its own.
    TSale april = one, other = one, halls = one;
    april.Month = 4;
    other.POS = 2;
    halls.Room = 0;
    halls.Hall = 40;
    halls.Table = 2.5;
    TClientDataSet& pos = Build(*form, G::POSStaff, {one, one, april, other, halls});
    ASSERT_EQ(pos.RecordCount(), 2);
    ASSERT_TRUE(pos.Locate(S("UserIdNumber;GroupField"), QList<Variant>{Variant(5), Variant(1)}));
    EXPECT_EQ(Amount(pos, TKind::Room, 3), 200);
    EXPECT_EQ(Amount(pos, TKind::Room, 4), 100);
    EXPECT_EQ(Amount(pos, TKind::Room, 0), 300);
    EXPECT_EQ(Amount(pos, TKind::Hall, 3), 40);
    EXPECT_EQ(Amount(pos, TKind::Table, 0), 2.5);
    EXPECT_TRUE(pos.FieldByName(TForm::MonthField(TKind::Room, 5))->IsNull());
    EXPECT_EQ(pos.FieldByName(S("UserIdCode"))->AsString(), S("ANNE"));
    const QString posName = Query(S("SELECT Text FROM PointOfSales WHERE Number = 1")).Value(0, 0).AsString().trimmed();
    EXPECT_EQ(pos.FieldByName(S("GroupFieldName"))->AsString(), posName);

    // "Customer": two staff members' rows for one customer meet in one row without staff.
    TSale anne{.Month = 1, .Room = 10, .User = 5, .Code = S("ANNE"), .Customer = 77};
    TSale bo = anne;
    bo.User = 6;
    bo.Code = S("BO");
    bo.Month = 2;
    TClientDataSet& customer = Build(*form, G::Customer, {anne, bo});
    ASSERT_EQ(customer.RecordCount(), 1);
    EXPECT_EQ(customer.FieldByName(S("GroupField"))->AsInteger(), 77);
    EXPECT_TRUE(customer.FieldByName(S("UserIdNumber"))->IsNull());
    EXPECT_EQ(Amount(customer, TKind::Room, 0), 20);
    // Without a customer type every customer group is "<None>".
    EXPECT_EQ(customer.FieldByName(S("GroupFieldName"))->AsString(), S("<None>"));

    // Names of the keys; an unknown key is "<None>"; long names and codes are cut.
    const QString longCode = S("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const struct {
        G Grouping;
        TSale Sale;
        QString Name;
    } names[] = {{G::ProductStaff, TSale{.Room = 1, .Product = -1}, S("+Product")},
                 {G::ProductStaff, TSale{.Room = 1, .Product = 987654}, S("<None>")},
                 {G::StaffStatus, TSale{.Room = 1, .Status = 7}, ReservationStatusTexts[7]},
                 {G::TypeStaff, TSale{.Room = 1, .Type = 4}, S("Meeting")},
                 {G::StaffPOS, TSale{.Room = 1, .POS = 987654}, S("<None>")}};
    for (const auto& n : names) {
        TClientDataSet& t = Build(*form, n.Grouping, {n.Sale});
        ASSERT_EQ(t.RecordCount(), 1);
        EXPECT_EQ(t.FieldByName(S("GroupFieldName"))->AsString(), n.Name) << n.Name.toStdString();
    }
    TSale coded{.Room = 1, .Code = longCode};
    EXPECT_EQ(Build(*form, G::Staff, {coded}).FieldByName(S("UserIdCode"))->AsString(), longCode.left(20));
    coded.Code.clear();
    EXPECT_EQ(Build(*form, G::Staff, {coded}).FieldByName(S("UserIdCode"))->AsString(), S("<None>"));

    // Customer names with a customer type: the booking's address of the type ("last, first",
    // cut to 50), or the contact person's register row.
    const TDbResultSet guest = Query(S("SELECT x.REFERENCENUMBER, a.AddressNumber FROM ReservationAddressXTab x "
                                       "JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER "
                                       "WHERE x.GUESTNUMBER = 0 AND x.AddressTypeNumber = 1 ORDER BY 1"));
    ASSERT_GT(guest.RowCount(), 0);
    const QString longName = S("Vestergaard-Kristiansen-Holmboe-Lindholm-Andersen-Bech");
    Execute(S("UPDATE ReservationAddress SET LASTNAME = :L, FIRSTNAME = 'Ida' WHERE AddressNumber = :A"),
            {{S("L"), longName}, {S("A"), guest.Value(0, 1)}});
    form->ccbCustomerType->CheckListBox()->item(0)->setCheckState(Qt::Checked);
    TSale booked{.Room = 5, .Customer = 4242, .Reference = Int(guest.Value(0, 0))};
    EXPECT_EQ(Build(*form, G::StaffCustomer, {booked}).FieldByName(S("GroupFieldName"))->AsString(),
              (longName + S(", Ida")).left(50));
    const int contact = QueryInt(S("SELECT MIN(CustomerLinkNumber) FROM CustomerLinks WHERE LinkTypeNumber = :L"),
                                 {{S("L"), static_cast<int>(TCustomerLinkType::clContactPerson)}});
    const TDbResultSet person = Query(S("SELECT LASTNAME, FIRSTNAME FROM Customer WHERE CustomerNumber = :C"), {{S("C"), contact}});
    form->cbUseContactPerson->setChecked(true);
    booked.Contact = contact;
    EXPECT_EQ(Build(*form, G::CustomerStaff, {booked}).FieldByName(S("GroupFieldName"))->AsString(),
              person.Value(0, 0).AsString().trimmed() + S(", ") + person.Value(0, 1).AsString().trimmed());
    // The customer numbers typed: on the contact person with "Use contact person".
    form->edCustomerNumber->setText(S("%1").arg(contact));
    TSale stranger = booked;
    stranger.Contact = contact + 1;
    EXPECT_EQ(Build(*form, G::Staff, {booked, stranger}).RecordCount(), 1);
    form->cbUseContactPerson->setChecked(false);
    form->edCustomerNumber->setText(S("4240-4243,9"));
    EXPECT_EQ(Build(*form, G::Staff, {booked, stranger, TSale{.Room = 3, .User = 2, .Customer = 4299}}).RecordCount(), 1);
    form->edCustomerNumber->clear();

    // The owner toggle: unchecked leaves out rows whose link is their customer, checked keeps
    // only those, grayed keeps all.
    ASSERT_FALSE(form->CheckBoxOwnerReservation1->isHidden());
    const QList<TSale> owners{TSale{.Room = 1, .User = 1}, TSale{.Room = 1, .User = 2, .Customer = 9, .Link = 9},
                              TSale{.Room = 1, .User = 3, .Customer = 4, .Link = 9}};
    const struct {
        TReportOwnerReservation State;
        QSet<int> Users;
    } states[] = {{TReportOwnerReservation::rorExcluded, {1, 3}},
                  {TReportOwnerReservation::rorOnly, {2}},
                  {TReportOwnerReservation::rorIncluded, {1, 2, 3}}};
    for (const auto& c : states) {
        form->SetOwnerReservationState(c.State);
        TClientDataSet& t = Build(*form, G::Staff, owners);
        QSet<int> users;
        for (t.First(); !t.Eof(); t.Next())
            users << t.FieldByName(S("UserIdNumber"))->AsInteger();
        EXPECT_EQ(users, c.Users) << static_cast<int>(c.State);
    }

    // Thousands, halves to the even thousand; a total from its own sum.
    TClientDataSet& big = Build(*form, G::Staff,
                                {TSale{.Month = 1, .Room = 1234500, .User = 1}, TSale{.Month = 1, .Room = 1235500, .User = 2},
                                 TSale{.Month = 1, .Room = 1234600, .User = 3}, TSale{.Month = 2, .Room = 1234600, .User = 3}});
    form->RoundToThousands();
    const struct {
        int User, Month;
        double Thousands;
    } rounded[] = {{1, 1, 1234}, {2, 1, 1236}, {3, 1, 1235}, {3, 2, 1235}, {3, 0, 2469}};
    for (const auto& r : rounded) {
        ASSERT_TRUE(big.Locate(S("UserIdNumber"), Variant(r.User)));
        EXPECT_EQ(Amount(big, TKind::Room, r.Month), r.Thousands) << r.User << " " << r.Month;
    }

    // The layout: footers and the detail by the turnover kinds and "Only total"; the groups
    // bound by the grouping.
    const struct {
        G Grouping;
        QList<QCheckBox*> Off;
        bool OnlyTotal;
        bool Detail, InnerFooter, OuterShown;
        const char* OuterBreak;
        const char* InnerBreak;
    } layouts[] = {
        {G::Staff, {}, false, true, true, false, "UserIdNumber", "UserIdNumber"},
        {G::Staff, {form->cbTurnoverDaymeeting, form->cbTurnoverHalls, form->cbTurnoverTable, form->cbTurnoverExtra}, false, true,
         false, false, "UserIdNumber", "UserIdNumber"},
        {G::POSStaff, {form->cbTurnoverHalls, form->cbTurnoverTable, form->cbTurnoverExtra}, true, false, true, true, "GroupField",
         "UserIdNumber"},
        {G::StaffCustomer, {}, false, true, true, true, "UserIdNumber", "GroupField"},
        {G::Customer, {}, false, true, true, false, "GroupField", "GroupField"},
    };
    for (const auto& c : layouts) {
        for (QCheckBox* t : {form->cbTurnoverRooms, form->cbTurnoverDaymeeting, form->cbTurnoverHalls, form->cbTurnoverTable,
                             form->cbTurnoverExtra})
            t->setChecked(!c.Off.contains(t));
        form->cbShowOnlyTotal->setChecked(c.OnlyTotal);
        Build(*form, c.Grouping, {one});
        form->SetupLayout();
        TppReport& r = *form->ppReportPersonnelSalesStat();
        const std::string name = form->GroupingToggle(c.Grouping)->text().toStdString();
        EXPECT_EQ(r.Detail().Visible(), c.Detail) << name;
        EXPECT_EQ(r.Groups(1).Footer().Visible(), c.InnerFooter) << name;
        EXPECT_EQ(r.Groups(0).Header().Visible(), c.OuterShown) << name;
        EXPECT_EQ(r.Groups(0).BreakName(), S(c.OuterBreak)) << name;
        EXPECT_EQ(r.Groups(1).BreakName(), S(c.InnerBreak)) << name;
        const char* const regions[] = {"ppRegionRoom", "ppRegionDayMeeting", "ppRegionHall", "ppRegionTable", "ppRegionExtra"};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(RoomListReportParts::Find<TppRegion>(r.Detail(), S(regions[k])).Visible(), form->IsKindOn(TKind(k)))
                << name << " " << k;
    }
}

// A customer group's name as the address data class gives it for the group's first row: the
// booking row's first address of the type ("last, first", cut to 50), "<None>" without one.
QString DataClassName(int AReference, int AGuest, int AType)
{
    TReservationAddressFX addresses;
    addresses.SelectAddressesReferenceGuestNumberPrepared();
    addresses.ParamByName(S("ReferenceNumber")).SetAsInteger(AReference);
    addresses.ParamByName(S("GuestNumber")).SetAsInteger(AGuest);
    addresses.ParamByName(S("AddressType")).SetAsInteger(AType);
    addresses.Open();
    TDataSet& rows = *addresses.ActiveDataset();
    if (rows.IsEmpty())
        return S("<None>");
    rows.First();
    const QString first = rows.FieldByName(S("FIRSTNAME"))->AsString().trimmed();
    const QString last = rows.FieldByName(S("LASTNAME"))->AsString();
    const QString name = (first.isEmpty() ? last : last + S(", ") + first).trimmed();
    return (name.isEmpty() ? S("<None>") : name).left(50);
}

TEST_F(TPersonnelSalesStatTest, CustomerGroupsAreNamedByTheFirstAddressOfTheirFirstRow)
{
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int company = static_cast<int>(TAddressType::atCompany);
    // The demo's booking rows with a company address, and one with none.
    const TDbResultSet booked = Query(S("SELECT DISTINCT ReferenceNumber, GuestNumber FROM ReservationAddressXTab "
                                        "WHERE AddressTypeNumber = :T ORDER BY 1, 2"),
                                      {{S("T"), company}});
    ASSERT_GT(booked.RowCount(), 3);
    const int unnamed = QueryInt(S("SELECT MIN(r.ReferenceNumber) FROM Reservations r WHERE r.GuestNumber = 0 AND r.ReferenceNumber > 0 "
                                   "AND NOT EXISTS "
                                   "(SELECT 1 FROM ReservationAddressXTab x WHERE x.ReferenceNumber = r.ReferenceNumber "
                                   "AND x.GuestNumber = 0 AND x.AddressTypeNumber = :T)"),
                                 {{S("T"), company}});
    ASSERT_GT(unnamed, 0);
    // A booking row links one address per type (the link's key); the guest rows of the demo
    // have their own.
    const int second = Int(booked.Value(1, 0));
    const int secondGuest = Int(booked.Value(1, 1));

    // A group per booking row, in the order of their rows; a second row of a group (another
    // booking) does not rename it; a group met first on the unnamed row is "<None>".
    QList<TSale> sales;
    QList<std::pair<int, int>> firstRows;
    int customer = 5000;
    for (int i = 0; i < booked.RowCount(); ++i) {
        const int reference = Int(booked.Value(i, 0)), guest = Int(booked.Value(i, 1));
        sales << TSale{.Room = 10, .User = 1 + i % 3, .Customer = ++customer, .Reference = reference, .Guest = guest};
        firstRows << std::pair{reference, guest};
    }
    sales << TSale{.Room = 5, .User = 1, .Customer = 5001, .Reference = unnamed};
    sales << TSale{.Room = 5, .User = 9, .Customer = 4999, .Reference = unnamed};
    sales << TSale{.Room = 5, .User = 9, .Customer = 4999, .Reference = Int(booked.Value(0, 0)), .Guest = Int(booked.Value(0, 1))};
    firstRows << std::pair{unnamed, 0};
    form->ccbCustomerType->SetUnCheckedAll();
    form->ccbCustomerType->SetChecked(1, true);
    ASSERT_EQ(RoomListReportParts::CheckedCSV(form->ccbCustomerType), QString::number(company));

    TClientDataSet& t = Build(*form, TForm::TGrouping::StaffCustomer, sales);
    ASSERT_EQ(t.RecordCount(), firstRows.size());
    int row = 0;
    bool named = false;
    for (t.First(); !t.Eof(); t.Next(), ++row) {
        const auto [reference, guest] = firstRows.at(row);
        const QString expected = DataClassName(reference, guest, company);
        EXPECT_EQ(t.FieldByName(S("GroupFieldName"))->AsString(), expected) << reference << " " << guest;
        named = named || expected != S("<None>");
    }
    EXPECT_TRUE(named);
    // The group met first on the unnamed row keeps "<None>".
    ASSERT_TRUE(t.Locate(S("GroupField"), Variant(4999)));
    EXPECT_EQ(t.FieldByName(S("GroupFieldName"))->AsString(), S("<None>"));
    // Per customer alone, the same names: the second booking row's group.
    TClientDataSet& perCustomer = Build(*form, TForm::TGrouping::Customer, sales);
    ASSERT_TRUE(perCustomer.Locate(S("GroupField"), Variant(5002)));
    EXPECT_EQ(perCustomer.FieldByName(S("GroupFieldName"))->AsString(), DataClassName(second, secondGuest, company));
}

// The cells after a line's caption in the PDF text, split at runs of blanks (the last such line).
QStringList CellsAfter(const QString& AText, const QString& ACaption)
{
    const QRegularExpression line(S("^\\s*%1\\s+(.*)$").arg(QRegularExpression::escape(ACaption)), QRegularExpression::MultilineOption);
    QString cells;
    bool found = false;
    for (QRegularExpressionMatchIterator it = line.globalMatch(AText); it.hasNext();) {
        cells = it.next().captured(1);
        found = true;
    }
    if (!found)
        return {S("<missing %1>").arg(ACaption)};
    return cells.split(QRegularExpression(S("\\s+")), Qt::SkipEmptyParts);
}

TEST_F(TPersonnelSalesStatTest, YearPrintedPerStaffAndGroupMatchesTheRoutinesRows)
{
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, true);
    form->FillDepartments();
    form->FillStaff(true);
    const int year = Today().year();
    ASSERT_EQ(form->Year(), year);

    // The routine's rows as the window asks for them, summed per staff member (and
    // customer) and month: all five kinds.
    const TForm::TSalesParameters p = form->SalesParameters();
    TReservationFX fx;
    fx.SelectForPersonnelSalesReport(p.FromDate, p.ToDate, p.HotelNumberCSV, p.ReservationTypeCSV, p.ReservationStatusCSV,
                                     p.UserIdNumberCSV, p.PerArrivalDate, p.VATFactor, p.CampaignCodeCSV, p.AddressTypeCSV,
                                     p.MinRooms, p.MaxRooms, p.CustomerNumberCSV);
    fx.Open();
    TDataSet& sales = *fx.ActiveDataset();
    QMap<QString, std::array<std::array<double, 13>, 5>> perStaff;
    QSet<int> months;
    for (sales.First(); !sales.Eof(); sales.Next()) {
        double any = 0;
        for (const char* kind : Kinds)
            any += std::abs(sales.FieldByName(S(kind))->AsFloat());
        if (any == 0)
            continue;
        // Bookings of no known creator stand under "<None>".
        const QString code = sales.FieldByName(S("UserIdCode"))->AsString().trimmed();
        auto& staff = perStaff[code.isEmpty() ? S("<None>") : code];
        const int m = sales.FieldByName(S("MonthIdx"))->AsInteger();
        months << m;
        for (int k = 0; k < 5; ++k) {
            staff[k][m - 1] += sales.FieldByName(S(Kinds[k]))->AsFloat();
            staff[k][12] += sales.FieldByName(S(Kinds[k]))->AsFloat();
        }
    }
    ASSERT_GE(perStaff.size(), 3);
    // The year holds past and coming months.
    EXPECT_TRUE(months.contains(Today().month() - 1) && months.contains(Today().month() + 1));

    // "Staff": each member's row and footer.
    form->rbNoGrouping->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    TClientDataSet& t = *form->Statistic();
    EXPECT_EQ(t.RecordCount(), perStaff.size());
    for (auto it = perStaff.cbegin(); it != perStaff.cend(); ++it) {
        ASSERT_TRUE(t.Locate(S("UserIdCode"), Variant(it.key()))) << it.key().toStdString();
        for (int k = 0; k < 5; ++k)
            for (int m = 0; m <= 12; ++m)
                EXPECT_NEAR(Amount(t, TKind(k), m == 12 ? 0 : m + 1), it.value()[k][m], 0.005)
                    << it.key().toStdString() << " " << k << " " << m;
    }
    const QString text = PdfText(*form, "staff_sales_staff");
    EXPECT_TRUE(text.contains(S("Staff sales statistic for %1").arg(year)));
    EXPECT_TRUE(text.contains(S("Grouped by Staff")));
    EXPECT_TRUE(text.contains(S("Show for Arrival date. Between %1 - %2").arg(DateToStr(form->FromDate()), DateToStr(form->ToDate()))));
    EXPECT_TRUE(text.contains(QLocale().monthName(1, QLocale::LongFormat)));
    for (auto it = perStaff.cbegin(); it != perStaff.cend(); ++it) {
        QStringList expected;
        for (int m = 0; m <= 12; ++m) {
            double sum = 0;
            for (int k = 0; k < 5; ++k)
                sum += it.value()[k][m];
            if (sum != 0)
                expected << FormatFloat(S("0"), sum);
        }
        EXPECT_EQ(CellsAfter(text, S("Total %1").arg(it.key())), expected) << it.key().toStdString();
    }

    // The rows as spreadsheet data (openpyxl): each member's room total among its cells.
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    ASSERT_TRUE(Opened.first().endsWith(S(".xlsx"))) << Opened.first().toStdString();
    QList<double> values;
    for (const QString& cell : SheetText(Opened.first()).split(QLatin1Char('\n'))) {
        bool number = false;
        const double v = QString(cell).remove(QLatin1Char(',')).trimmed().toDouble(&number);
        if (number)
            values << v;
    }
    for (auto it = perStaff.cbegin(); it != perStaff.cend(); ++it) {
        const double room = it.value()[0][12];
        if (room == 0)
            continue;
        EXPECT_TRUE(std::any_of(values.cbegin(), values.cend(), [room](double v) { return std::abs(v - room) < 0.5; }))
            << it.key().toStdString() << " " << room;
    }

    // "Point of sale / Staff": a footer per point of sale; the spreadsheet's cells hold them.
    form->rbSortByPOS->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    QMap<QString, double> perPOS;
    TClientDataSet& groups = *form->Statistic();
    // A point of sale of no name would read as a staff member's total of no name.
    for (groups.First(); !groups.Eof(); groups.Next())
        for (int k = 0; k < 5; ++k)
            if (groups.FieldByName(S("GroupFieldName"))->AsString() != S("<None>"))
                perPOS[groups.FieldByName(S("GroupFieldName"))->AsString()] += Amount(groups, TKind(k), 0);
    ASSERT_GE(perPOS.size(), 2);
    const QString grouped = PdfText(*form, "staff_sales_pos");
    for (auto it = perPOS.cbegin(); it != perPOS.cend(); ++it)
        EXPECT_EQ(CellsAfter(grouped, S("Total %1").arg(it.key())).last(), FormatFloat(S("0"), it.value())) << it.key().toStdString();
    form->rbExcelFormatOld->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QStringList cells = (Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first())).split(QLatin1Char('\n'));
    for (auto it = perPOS.cbegin(); it != perPOS.cend(); ++it) {
        const qsizetype at = cells.indexOf(S("Total %1").arg(it.key()));
        ASSERT_GE(at, 0) << it.key().toStdString() << " " << cells.mid(0, 80).join(S("|")).toStdString();
        // The footer's last cell is its total.
        bool found = false;
        for (qsizetype i = at + 1; i < cells.size() && i <= at + 14; ++i)
            found = found || cells.at(i).trimmed().remove(QLatin1Char(',')).toDouble() == std::round(it.value()) ||
                    cells.at(i).trimmed() == FormatFloat(S("0"), it.value());
        EXPECT_TRUE(found) << it.key().toStdString() << " " << cells.mid(at, 15).join(S("|")).toStdString();
    }

    // "Staff / Customer" and "Customer" with a customer type: customers named, met across staff.
    form->ccbCustomerType->CheckListBox()->item(1)->setCheckState(Qt::Checked);
    form->rbStaffCustomer->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("staff_sales_staff_customer_preview"));
    const int pairs = form->Statistic()->RecordCount();
    ASSERT_TRUE(form->rbSortByTotalCustomer->isEnabled());
    form->rbSortByTotalCustomer->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    TClientDataSet& byCustomer = *form->Statistic();
    QSet<int> customers;
    for (byCustomer.First(); !byCustomer.Eof(); byCustomer.Next()) {
        customers << byCustomer.FieldByName(S("GroupField"))->AsInteger();
        EXPECT_TRUE(byCustomer.FieldByName(S("UserIdNumber"))->IsNull());
    }
    EXPECT_EQ(customers.size(), byCustomer.RecordCount());
    EXPECT_LE(byCustomer.RecordCount(), pairs);
    EXPECT_TRUE(PdfText(*form, "staff_sales_customer").contains(S("Grouped by Customer")));
}

}   // namespace
