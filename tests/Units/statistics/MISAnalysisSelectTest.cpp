// The MIS analysis select and the product-turnover corner cases on rows of their own, on days
// the small demo leaves empty: this year's period and the same days a year before, the room
// and hall dimensions with and without selections, two equal dimensions, the measures'
// non-zero rows, the hotels; the product turnover's cancellation day of a head line, the
// customer list in place of the guest address, and lines with a missing or no product. Also
// the statements of two configurations of the analysis.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/GoldenText.h"

#include "Units/statistics/MISTableFX.h"

#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
using enum TSelectValueType;

class TMISAnalysisTest : public TStatisticsTest {
protected:
    void SetUp() override
    {
        TStatisticsTest::SetUp();
        if (HasFatalFailure())
            return;
        FHotel = HotelCustomer();
        Insert(S("Customer"), {{S("CustomerNumber"), SecondHotel}, {S("HotelNumber"), 2}, {S("LastName"), S("Second hotel")}});
        FProduct = Count(S("SELECT MIN(ProductNumber) FROM Products"));
    }

    static constexpr int SecondHotel = 880001;

    struct TLine {
        QDate Day;
        int ValueType = 1;
        int RoomType = 61;
        int Segment = 3, PointOfSale = 2, Status = 0;
        int Rooms = 1, Adults = 2;
        double Price = 100;
        int Hotel = 0;   // the demo hotel
        int Reference = 0, Guest = 0;
        std::optional<int> Product;
    };

    void Put(const TLine& L) const
    {
        Insert(S("MISTable"), {{S("DateStamp"), Date8(L.Day)},
                               {S("HotelCustomerNumber"), L.Hotel ? L.Hotel : FHotel},
                               {S("ValueType"), L.ValueType},
                               {S("RoomTypeNumber"), L.RoomType},
                               {S("SegmentNumber"), L.Segment},
                               {S("PointOfSaleNumber"), L.PointOfSale},
                               {S("ReservationStatus"), L.Status},
                               {S("ReferenceNumber"), L.Reference},
                               {S("GuestNumber"), L.Guest},
                               {S("ProductNumber"), L.Product ? TDbValue(*L.Product) : TDbValue::Null()},
                               {S("ActualNumberOfRooms"), L.Rooms},
                               {S("ActualAdult"), L.Adults},
                               {S("ActualPrice"), Currency(L.Price)},
                               {S("ActualPackage"), Currency(0)},
                               {S("OwnerReservation"), false},
                               {S("IsPackage"), false}});
    }

    // The day, value type and room type of the analysis's rows, in their order.
    static QStringList Rows(TMISTableFX& AFx)
    {
        AFx.Open();
        QStringList rows;
        for (AFx.First(); !AFx.Eof(); AFx.Next())
            rows << S("%1/%2/%3").arg(AFx.FieldByName(S("DateStamp"))->AsString(), AFx.FieldByName(S("ValueType"))->AsString(),
                                      AFx.FindField(S("RoomTypeNumber")) ? AFx.FieldByName(S("RoomTypeNumber"))->AsString() : S("-"));
        return rows;
    }

    // The reservation guest lines of the product turnover's rows.
    static QSet<std::pair<int, int>> Lines(TMISTableFX& AFx)
    {
        AFx.Open();
        QSet<std::pair<int, int>> lines;
        for (AFx.First(); !AFx.Eof(); AFx.Next())
            lines << std::pair{AFx.FieldByName(S("ReferenceNumber"))->AsInteger(), AFx.FieldByName(S("GuestNumber"))->AsInteger()};
        return lines;
    }

    int FHotel = 0, FProduct = 0;
};

TEST_F(TMISAnalysisTest, ThePeriodAndTheSameDaysAYearBeforeWithTheDimensionsMeasuresAndHotels)
{
    // Days around a leap day's period and the year before it.
    for (const QDate& day : {QDate(2027, 2, 27), QDate(2027, 2, 28), QDate(2027, 3, 31), QDate(2027, 4, 1), QDate(2028, 2, 28), QDate(2028, 2, 29),
                             QDate(2028, 3, 31), QDate(2028, 4, 1)})
        Put({day});
    // The dimensions' rows on one day: two room types, two hall types, a day meeting in a
    // hall type, a restaurant line, a room line without rooms, one of another segment and
    // one of the second hotel.
    const QDate d(2028, 6, 10);
    Put({d, 2, 62});
    Put({d, 2, 64});
    Put({d, 3, 62});
    Put({d, 4, 61});
    Put({d, 1, 63});
    TLine empty{d, 1, 65};
    empty.Rooms = 0;
    empty.Adults = 0;
    empty.Price = 0;
    Put(empty);
    TLine segment{d, 1, 66};
    segment.Segment = 4;
    segment.Status = 5;
    Put(segment);
    TLine second{d, 1, 67};
    second.Hotel = SecondHotel;
    Put(second);

    const TDateTime from = Day({2028, 2, 29}), to = Day({2028, 3, 31});
    const TDateTime day = Day(d);
    const auto analysis = [&](TDateTime AFrom, TDateTime ATo, TSelectValueType AHorz, TSelectValueType AVert, TSelectValueType AGroup,
                              const char* AHorzSel, const char* AVertSel, TTurnType AMeasure, const char* AHotels = "") {
        TMISTableFX fx;
        fx.SelectMISReportData(AFrom, ATo, AHorz, AVert, AGroup, S(AHorzSel), S(AVertSel), QString(), AMeasure, S(AHotels),
                               TReportOwnerReservation::rorIncluded, true);
        return Rows(fx).join(u' ');
    };
    const struct {
        const char* Name;
        std::function<QString()> Value;
        const char* Expected;
    } cases[] = {
        {"a leap day's period and the year before",
         [&] { return analysis(from, to, svtSegments, svtNone, svtStatus, "3", "", TTurnType::tttOccRooms); },
         "20270228/1/- 20270331/1/- 20280229/1/- 20280331/1/-"},
        {"rooms and halls without selections",
         [&] { return analysis(day, day, svtRooms, svtHalls, svtNone, "", "", TTurnType::tttAvgPersMisPeriode); },
         "20280610/2/62 20280610/2/64 20280610/1/63 20280610/1/66 20280610/1/67"},
        {"selected rooms and every hall",
         [&] { return analysis(day, day, svtRooms, svtHalls, svtNone, "63", "", TTurnType::tttAvgPcsMisPeriode); },
         "20280610/2/62 20280610/2/64 20280610/1/63"},
        {"selected halls alone",
         [&] { return analysis(day, day, svtHalls, svtNone, svtSegments, "64", "", TTurnType::tttMisPeriode); }, "20280610/2/64"},
        {"every room of a segment",
         [&] { return analysis(day, day, svtSegments, svtRooms, svtNone, "4", "", TTurnType::tttOccRooms); }, "20280610/1/66"},
        {"the statuses selected",
         [&] { return analysis(day, day, svtStatus, svtPointOfSales, svtNone, "0", "2", TTurnType::tttOccRooms); },
         "20280610/2/- 20280610/2/- 20280610/3/- 20280610/4/- 20280610/1/- 20280610/1/-"},
        {"the second hotel",
         [&] { return analysis(day, day, svtRooms, svtNone, svtSegments, "", "", TTurnType::tttOccRooms, "2"); }, "20280610/1/67"},
        {"two equal dimensions", [&] { return analysis(day, day, svtRooms, svtRooms, svtNone, "", "", TTurnType::tttOccRooms); }, ""},
        {"no dimension twice over", [&] { return analysis(from, to, svtSegments, svtNone, svtNone, "", "", TTurnType::tttOccRooms); }, ""},
    };
    for (const auto& c : cases) {
        QStringList got = c.Value().split(u' ', Qt::SkipEmptyParts);
        QStringList want = S(c.Expected).split(u' ', Qt::SkipEmptyParts);
        // Rows of one day come in no given order.
        EXPECT_EQ(got.size(), want.size()) << c.Name;
        for (int i = 1; i < got.size(); ++i)
            EXPECT_LE(got[i - 1].left(8), got[i].left(8)) << c.Name;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.Name;
    }
    // The measure's columns under their result names.
    TMISTableFX fx;
    fx.SelectMISReportData(day, day, svtRooms, svtNone, svtSegments, S("63"), QString(), QString(), TTurnType::tttAvgPersManagementBudget,
                           QString(), TReportOwnerReservation::rorIncluded, true);
    fx.Open();
    ASSERT_EQ(fx.RecordCount(), 1);
    EXPECT_EQ(fx.FieldByName(S("ActualPrice"))->AsCurrency(), Currency(100));
    EXPECT_EQ(fx.FieldByName(S("ActualAdult"))->AsInteger(), 2);
    for (const char* column : {"ActualPackage", "ActualChildren1", "ActualChildren2", "SegmentNumber", "RoomTypeNumber"})
        EXPECT_NE(fx.FindField(S(column)), nullptr) << column;
    EXPECT_EQ(fx.FindField(S("PointOfSaleNumber")), nullptr);
}

TEST_F(TMISAnalysisTest, TheStatementsOfTwoConfigurations)
{
    const TDateTime from = Day({2024, 2, 29}), to = Day({2024, 3, 31});
    TMISTableFX full;
    full.SelectMISReportData(from, to, svtRooms, svtHalls, svtSegments, S("1, 2"), QString(), S("3"), TTurnType::tttAvgPcsManagementBudget,
                             S("1,2"), TReportOwnerReservation::rorExcluded, false);
    full.CreateSQL();
    ExpectGoldenText(S("statistics/mis-analysis-rooms-halls.sql"), full.SQL().Text());
    TMISTableFX plain;
    plain.SelectMISReportData(from, to, svtStatus, svtPointOfSales, svtNone, QString(), S("4"), QString(), TTurnType::tttOccRooms, QString(),
                              TReportOwnerReservation::rorIncluded, true);
    plain.CreateSQL();
    ExpectGoldenText(S("statistics/mis-analysis-status.sql"), plain.SQL().Text());
    for (TMISTableFX* fx : {&full, &plain})
        EXPECT_NO_THROW(fx->Open());
}

TEST_F(TMISAnalysisTest, ProductTurnoverByCancellationDayCustomerAndProduct)
{
    // Reservation lines of their own with their guest addresses: two guest lines of a
    // cancelled reservation whose head line's log falls in June and the first guest's own log
    // in May, and a line whose only address is a firm's.
    constexpr int Cancelled = 990500, Company = 990600, Firm = 880777;
    const struct {
        int Reference, Guest, Status, Address, AddressType;
    } lines[] = {{Cancelled, 1, 7, 990101, 1}, {Cancelled, 2, 7, 990102, 1}, {Company, 1, 0, 990103, 2}};
    for (const auto& l : lines) {
        Insert(S("Reservations"), {{S("ReferenceNumber"), l.Reference}, {S("GuestNumber"), l.Guest}, {S("Status"), l.Status}});
        Insert(S("ReservationAddress"), {{S("AddressNumber"), l.Address}, {S("LASTNAME"), S("Guest %1").arg(l.Address)},
                                         {S("ADDRESSTYPE"), l.AddressType}, {S("LINK"), l.AddressType == 2 ? TDbValue(Firm) : TDbValue::Null()}});
        Insert(S("ReservationAddressXTab"), {{S("ReferenceNumber"), l.Reference}, {S("GuestNumber"), l.Guest}, {S("AddressNumber"), l.Address},
                                             {S("AddressTypeNumber"), l.AddressType}});
        TLine line{l.Reference == Cancelled ? QDate(2026, 7, 1) : QDate(2026, 6, 5)};
        line.Reference = l.Reference;
        line.Guest = l.Guest;
        line.Product = FProduct;
        Put(line);
    }
    const struct {
        int FollowUp, Guest;
        TDateTime Date;
    } logs[] = {{990001, 0, Day({2026, 6, 10}) + 0.5}, {990002, 1, Day({2026, 5, 2}) + 0.5}};
    for (const auto& l : logs) {
        Insert(S("FollowUp"), {{S("FollowUpNumber"), l.FollowUp}, {S("Type"), 5}, {S("SubType"), 3}, {S("Date"), TDbValue(l.Date)}});
        Insert(S("ReservationFollowUpXTab"), {{S("ReferenceNumber"), Cancelled}, {S("GuestNumber"), l.Guest}, {S("FollowUpNumber"), l.FollowUp}});
    }
    // A product that is not in Products and a line without a product.
    TLine missing{QDate(2026, 6, 20)};
    missing.Product = 99999;
    Put(missing);
    Put({QDate(2026, 6, 20)});

    const auto turnover = [&](const QDate& AFrom, const QDate& ATo, const QString& ACustomers, bool APerDay, bool APerCancel, bool AAllLines) {
        auto fx = std::make_unique<TMISTableFX>();
        fx->SelectForProductTurnoverReport(Day(AFrom), Day(ATo), {TMISValueType::mvtRooms}, QString::number(FHotel),
                                           TMISProdTurnoverSort::mptsRoomType, true, TReportOwnerReservation::rorIncluded, {}, ACustomers,
                                           QString(), APerDay, APerCancel, AAllLines, true, false);
        return fx;
    };
    const QDate june(2026, 6, 1), endOfJune(2026, 6, 30);
    using TLines = QSet<std::pair<int, int>>;
    EXPECT_EQ(Lines(*turnover(june, endOfJune, QString(), false, true, false)), (TLines{{Cancelled, 2}}));
    EXPECT_EQ(Lines(*turnover(QDate(2026, 5, 1), QDate(2026, 5, 31), QString(), false, true, false)), (TLines{{Cancelled, 1}}));
    EXPECT_EQ(Lines(*turnover(june, endOfJune, QString(), true, false, false)), TLines{});
    EXPECT_EQ(Lines(*turnover(june, endOfJune, QString::number(Firm), true, false, false)), (TLines{{Company, 1}}));

    auto all = turnover(QDate(2026, 6, 20), QDate(2026, 6, 20), QString(), true, false, true);
    all->Open();
    QStringList products;
    for (all->First(); !all->Eof(); all->Next())
        products << S("%1:%2").arg(all->FieldByName(S("ProductNumber"))->AsString(), all->FieldByName(S("ProductName"))->AsString());
    EXPECT_EQ(products, QStringList{S("99999:")});
}

}   // namespace
