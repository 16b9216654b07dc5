#pragma once
// The small demo hotel with what the engine's line-by-line work needs of a case: a
// reservation of two guests, a staff resource and two halls, a plenum hall line, wares with
// default times and service departments (one department of another hotel among them), a
// ware ruled by a recurring pattern and sold through a product, a stock ware and a ware with
// a booking limit, each numbered apart from the demo's rows. The engine runs on a
// transaction of the case (Tx, Commit); the checks read committed rows by plain SQL.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/RecurringPatternTL.h"
#include "Units/foundation/WareTL.h"
#include "Units/reservations/ReservationSQL.h"

class TArrangementWorkTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    static constexpr int Reference = CaseReference + 40;
    // Wares: default 08:00 and 90 minutes; ruled by the pattern; a stock; a booking limit;
    // one without defaults.
    static constexpr int TimedWare = 9701, RuleWare = 9702, StockWare = 9703, LimitWare = 9704, PlainWare = 9705;
    static constexpr int StaffResource = 9711, OwnHall = 9712, PlenumHall = 9713, OtherHall = 9714;
    static constexpr int PlenumLine = 990041, OwnHallLine = 990042, OtherPlenumLine = 990043;
    static constexpr int RulePattern = 9721, CoffeePattern = 9723, RuleProduct = 9731;
    static constexpr int RulePrice = 80;
    // Service departments of the demo hotel (codes "S", "T") and of a second hotel.
    static constexpr int ServiceS = 9741, ServiceT = 9742, ForeignService = 9743;
    static constexpr int ForeignHotel = 2;
    // Case lines are numbered from here.
    static constexpr int CaseArrLine = 9200001;

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        if (HasFatalFailure())
            return;
        AddHead(Reference);
        for (const int guest : {1, 2})
            AddGuest(Reference, guest, Day8(0), Day8(3));
        const int hallType = Count(QStringLiteral("SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRoomTypes WHERE HotelNumber = %1")
                                       .arg(DemoHotel));
        const struct {
            int Number;
            const char* Name;
            bool Staff;
        } halls[] = {{StaffResource, "Case instructor", true}, {OwnHall, "Case hall", false}, {PlenumHall, "Case plenum", false},
                     {OtherHall, "Case second plenum", false}};
        for (const auto& h : halls)
            Insert(QStringLiteral("ConferenceRooms"),
                   {{QStringLiteral("ConferenceRoomNumber"), h.Number}, {QStringLiteral("Number"), h.Number},
                    {QStringLiteral("Name"), QString::fromLatin1(h.Name)}, {QStringLiteral("HotelNumber"), DemoHotel},
                    {QStringLiteral("ConferenceRoomTypeNumber"), hallType}, {QStringLiteral("IsStaff"), h.Staff},
                    {QStringLiteral("MarkAsDeleted"), false}});
        AddHallLine(PlenumLine, PlenumHall, true);

        const struct {
            int Number;
            const char* Code;
            int Hotel;
        } departments[] = {{ServiceS, "S", DemoHotel}, {ServiceT, "T", DemoHotel}, {ForeignService, "S", ForeignHotel}};
        for (const auto& d : departments)
            Insert(QStringLiteral("Departments"),
                   {{QStringLiteral("PK_Department"), d.Number}, {QStringLiteral("DepartmentNumber"), QString::fromLatin1(d.Code)},
                    {QStringLiteral("HotelNumber"), d.Hotel}, {QStringLiteral("Name"), QStringLiteral("Case service %1").arg(d.Number)}});

        AddWare(TimedWare, "Coffee break", 50, {{QStringLiteral("DefaultArrangementTime"), TDbValue(TDateTime(double(Today()) + 8.0 / 24))},
                                                 {QStringLiteral("BookTimeInMinutes"), 90},
                                                 {QStringLiteral("Note"), QStringLiteral("Cups for all")}});
        AddWare(RuleWare, "Case guided tour", 200);
        AddWare(StockWare, "Case bicycle", 150, {{QStringLiteral("CurrentStock"), 10.0}});
        AddWare(LimitWare, "Case boat trip", 300, {{QStringLiteral("MaxNumberOfBookings"), 2}});
        AddWare(PlainWare, "Case flowers", 40);
        for (const int ware : {TimedWare, RuleWare, PlainWare})
            for (const int department : {ServiceS, ServiceT, ForeignService})
                Insert(QStringLiteral("WareDepartmentsXtab"), {{QStringLiteral("WareNumber"), ware}, {QStringLiteral("FK_Department"), department},
                                                               {QStringLiteral("Type"), int(TDepartmentType::dtService)},
                                                               {QStringLiteral("SortNumber"), department}});

        // The tour: 5 for sale each morning 10:00 to 12:00 from yesterday on for a week, the
        // second morning's occurrence deleted; the pattern's price; the product that sells it.
        Insert(QStringLiteral("RecurringPattern"),
               {{QStringLiteral("Id"), RulePattern}, {QStringLiteral("Name"), QStringLiteral("Case tours")},
                {QStringLiteral("StartTime"), QStringLiteral("10:00")}, {QStringLiteral("EndTime"), QStringLiteral("12:00")},
                {QStringLiteral("RecurringPeriod"), 1}});
        for (int day = -1; day <= 6; ++day)
            Insert(QStringLiteral("RecurringPatternSpecified"),
                   {{QStringLiteral("FK_RecurringPatternId"), RulePattern}, {QStringLiteral("StartDateTime"), TDbValue(At(day, 10))},
                    {QStringLiteral("EndDateTime"), TDbValue(At(day, 12))}, {QStringLiteral("Deleted"), day == 1}});
        Insert(QStringLiteral("RecurringRule"), {{QStringLiteral("FK_RecurringPatternId"), RulePattern},
                                                 {QStringLiteral("RuleType"), int(TRecurringRule::rtNumberForSale)},
                                                 {QStringLiteral("RuleValue"), QStringLiteral("5")}});
        Insert(QStringLiteral("RecurringRule"), {{QStringLiteral("FK_RecurringPatternId"), RulePattern},
                                                 {QStringLiteral("RuleType"), int(TRecurringRule::rtPricePerTime)},
                                                 {QStringLiteral("RuleValue"), QString::number(RulePrice)}});
        Insert(QStringLiteral("RecurringPatternWareXTab"),
               {{QStringLiteral("FK_RecurringPatternId"), RulePattern}, {QStringLiteral("FK_WareNumber"), RuleWare}});
        // The coffee's afternoon pattern of the product has no price of its own.
        Insert(QStringLiteral("RecurringPattern"),
               {{QStringLiteral("Id"), CoffeePattern}, {QStringLiteral("Name"), QStringLiteral("Case coffee")},
                {QStringLiteral("StartTime"), QStringLiteral("15:30")}, {QStringLiteral("EndTime"), QStringLiteral("16:00")},
                {QStringLiteral("RecurringPeriod"), 1}});
        Insert(QStringLiteral("RecurringPatternSpecified"),
               {{QStringLiteral("FK_RecurringPatternId"), CoffeePattern}, {QStringLiteral("StartDateTime"), TDbValue(At(1, 15, 30))},
                {QStringLiteral("EndDateTime"), TDbValue(At(1, 16))}, {QStringLiteral("Deleted"), false}});
        Insert(QStringLiteral("RecurringPatternWareXTab"),
               {{QStringLiteral("FK_RecurringPatternId"), CoffeePattern}, {QStringLiteral("FK_WareNumber"), TimedWare}});
        AddProduct(RuleProduct);
        for (const int ware : {RuleWare, TimedWare})
            Insert(QStringLiteral("ProductWareXtab"), {{QStringLiteral("ProductNumber"), RuleProduct}, {QStringLiteral("WareNumber"), ware}});
        THotelSetupTX::CacheClear(true);
    }
    void TearDown() override
    {
        if (FState)
            TXState::Drop(FState, false);
        TDemoHotelTest::TearDown();
    }

    TDbState* Tx()
    {
        if (!FState)
            FState = TXState::Get(QStringLiteral("TArrangementWorkTest"), nullptr, true);
        return FState;
    }
    void Commit()
    {
        TXState::Drop(FState, true);
        FState = nullptr;
    }

    static TDateTime SystemDate() { return THotelSetupTX::SystemDateGet(); }
    // The system date plus ADays, at AHour (and AMinute).
    static TDateTime At(int ADays, int AHour, int AMinute = 0)
    {
        return TDateTime(double(SystemDate()) + ADays + (AHour * 60 + AMinute) / 1440.0);
    }
    static QString Day8(int ADays) { return ReservationSQL::Date8(TDateTime(double(SystemDate()) + ADays)); }

    void AddWare(int ANumber, const char* AName, int APrice, const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{
            {QStringLiteral("WareNumber"), ANumber},   {QStringLiteral("WareName"), QString::fromLatin1(AName)},
            {QStringLiteral("WareGroupNumber"), 3},    {QStringLiteral("Price"), TDbValue(Currency(APrice))},
            {QStringLiteral("Payment"), 0},            {QStringLiteral("SortNumber"), ANumber},
            {QStringLiteral("Arrangement"), true},     {QStringLiteral("Type"), 0}};
        columns << AMore;
        Insert(QStringLiteral("Ware"), columns);
    }
    // A hall line of the case's reservation on a day of the stay.
    void AddHallLine(int ALine, int AHall, bool APlenum, int AReference = Reference) const
    {
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), ALine}, {QStringLiteral("ReferenceNumber"), AReference},
                {QStringLiteral("GuestNo"), 0}, {QStringLiteral("ConferenceRoomNumber"), AHall}, {QStringLiteral("Plenum"), APlenum},
                {QStringLiteral("ArrivalDate"), Day8(1)}, {QStringLiteral("DepartureDate"), Day8(1)},
                {QStringLiteral("ArrivalTime"), QStringLiteral("09:00")}, {QStringLiteral("DepartureTime"), QStringLiteral("17:00")}});
    }
    // A line of a case with its reservation link; more columns as given.
    void AddArrLine(int ALine, int AReference, int AGuest, const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{{QStringLiteral("ArrangementLineNumber"), ALine}};
        columns << AMore;
        Insert(QStringLiteral("ArrangementLines"), columns);
        Insert(QStringLiteral("ArrangementReservationsXtab"),
               {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("ReferenceNumber"), AReference},
                {QStringLiteral("GuestNumber"), AGuest}, {QStringLiteral("PlusProductLineNumber"), 0}});
    }

    // The case reservation's lines, oldest first: "date time-departure ware pieces" each.
    QString LinesOf(int AReference = Reference) const
    {
        return Values(QStringLiteral("SELECT al.Date || ' ' || ISNULL(al.Time, '') || '-' || ISNULL(al.DepartureTime, '') || ' ' || "
                                     "ISNULL(al.WareNumber, 0) || ' ' || ISNULL(al.Pieces, 0) FROM ArrangementLines al "
                                     "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                     "WHERE x.ReferenceNumber = %1 ORDER BY al.ArrangementLineNumber")
                          .arg(AReference));
    }
    // The newest line of the reservation.
    int NewestLine(int AReference = Reference) const
    {
        return Count(QStringLiteral("SELECT MAX(ArrangementLineNumber) FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1")
                         .arg(AReference));
    }
    // The line's department keys, ascending.
    QString DepartmentsOf(int ALine) const
    {
        return Values(QStringLiteral("SELECT FK_DepartmentNumber FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = %1 "
                                     "ORDER BY 1")
                          .arg(ALine));
    }
    // The line's reservation links as "reference/guest/plus-product line".
    QString LinksOf(int ALine) const
    {
        return Values(QStringLiteral("SELECT ReferenceNumber || '/' || GuestNumber || '/' || ISNULL(CAST(PlusProductLineNumber AS VARCHAR(10)), 'null') "
                                     "FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = %1 ORDER BY 1")
                          .arg(ALine));
    }
    // One column of the line, "null" for null.
    QString Column(int ALine, const char* AColumn) const
    {
        return Values(QStringLiteral("SELECT %1 FROM ArrangementLines WHERE ArrangementLineNumber = %2").arg(QLatin1String(AColumn)).arg(ALine));
    }

    TDbState* FState = nullptr;
};
