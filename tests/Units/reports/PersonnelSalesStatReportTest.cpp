// The staff sales statistic on a chain of two small demo hotels over a year: the database routine's rows
// against plain sums over the room lines of each staff member's bookings, by arrival and by
// creation, for past, current and coming quarters; its lists, VAT factor and room sizes; the
// window opened through its catalogue action with the parameters it sends, its key filter
// and its messages; the stored criteria; the departments that follow the hotels.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/economy/PersonnelSalesStat_W10.h"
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

}   // namespace
