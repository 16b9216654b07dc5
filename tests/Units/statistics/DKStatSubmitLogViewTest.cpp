// The submission-log viewer's manager and editing unit on the small demo hotel: the list of one
// hotel's rows of one kind (every hotel's for 0 or below) against a plain select, with rows of
// three kinds for two hotels written by the deliveries' row writer; the datasets made once and
// emptied on later refreshes; the texts of the hostel details' arrival types, segments and
// countries.
#include "tests/Units/statistics/StatisticsTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BasicClient.h"
#include "Units/statistics/DKStatSubmitLogFX.h"
#include "Units/statistics/DKStatSubmitLogMX.h"
#include "Units/statistics/DKStatSubmitLogXX.h"

#include <QList>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TDKStatSubmitLogViewTest : public TStatisticsTest {
protected:
    static inline const QString StateName = S("TDKStatSubmitLogViewTest");

    struct TListRow {
        int Id = 0;
        QString User;
        int Year = 0, Month = 0;
        bool Success = false;
        QString Receipt;
        bool operator==(const TListRow&) const = default;
    };

    void SetUp() override
    {
        TStatisticsTest::SetUp();
        if (HasFatalFailure())
            return;
        FHotelA = HotelCustomer();
        // The select reads the hotel's number only, whatever the customer rows hold.
        FHotelB = FHotelA + 1000;
        ASSERT_GE(FDemo->Result().DemoUsers.size(), 2);
        FUsers = {FDemo->Result().DemoUsers.at(0).UserIDNumber, FDemo->Result().DemoUsers.at(1).UserIDNumber};
    }

    // One row of each error text (none, empty, a text) per hotel and kind, each in a month of
    // its own so that the list's order is one order.
    void WriteRows()
    {
        int n = 0;
        for (const int hotel : {FHotelA, FHotelB})
            for (const TDKStatLogType kind : {TDKStatLogType::DKsltDKStat, TDKStatLogType::DKsltHostrava, TDKStatLogType::DKsltNOStat})
                for (const std::optional<QString>& error : {std::optional<QString>(), std::optional<QString>(QString()),
                                                            std::optional<QString>(S("The service said no"))}) {
                    TDKStatSubmitLogRow row;
                    row.LogType = kind;
                    row.HotelCustomerNumber = hotel;
                    row.UserIdNumber = FUsers.at(n % 2);
                    // Month 12 of one year before month 1 of the next; inside a year by month down.
                    row.Year = 2022 + n / 12;
                    row.Month = 1 + (n * 5) % 12;
                    row.ResultErrorDescription = error;
                    row.XML = S("<Root/>");
                    if (kind == TDKStatLogType::DKsltNOStat)
                        row.ExternalReceiptId = QString::number(5000 + n);
                    TDKStatSubmitLogFX::WriteCommitted(StateName, row);
                    ++n;
                }
        ASSERT_EQ(Count(S("SELECT COUNT(*) FROM DKStatSubmitLog")), n);
    }

    QList<TListRow> PlainList(int AHotel, TDKStatLogType AKind) const
    {
        const TDbResultSet rs = Query(
            S("SELECT l.Id, p.UserIdCode, l.Year, l.Month, CASE WHEN COALESCE(l.ResultErrorDescription, '') = '' THEN 1 ELSE 0 END, "
              "COALESCE(l.ExternalReceiptId, '') FROM DKStatSubmitLog l JOIN Personel p ON p.UserIdNumber = l.FK_UserIdNumber "
              "WHERE l.LogType = :K AND (:H <= 0 OR l.FK_HotelCustomerNumber = :H) ORDER BY l.Year, l.Month DESC"),
            {{S("K"), int(AKind)}, {S("H"), AHotel}});
        QList<TListRow> rows;
        for (const auto& r : rs.Rows)
            rows << TListRow{int(r.at(0).AsInteger()), r.at(1).AsString(), int(r.at(2).AsInteger()), int(r.at(3).AsInteger()),
                             r.at(4).AsInteger() == 1, r.at(5).AsString()};
        return rows;
    }

    static QList<TListRow> ListOf(TDKStatSubmitLogMX& AMX)
    {
        TBasicClient* master = AMX.GetMasterDataset();
        QList<TListRow> rows;
        for (master->First(); !master->Eof(); master->Next())
            rows << TListRow{master->FieldByName(S("Id"))->AsInteger(), master->FieldByName(S("UserIdCode"))->AsString(),
                             master->FieldByName(S("Year"))->AsInteger(), master->FieldByName(S("Month"))->AsInteger(),
                             master->FieldByName(S("Success"))->AsBoolean(), master->FieldByName(S("ExternalReceiptId"))->AsString()};
        return rows;
    }

    int FHotelA = 0, FHotelB = 0;
    QList<int> FUsers;
};

TEST_F(TDKStatSubmitLogViewTest, TheListHoldsOneHotelsRowsOfTheKindAndEveryHotelsForNoHotel)
{
    WriteRows();
    TDKStatSubmitLogXX xx;
    for (const int hotel : {FHotelA, FHotelB, 0, -1})
        for (const TDKStatLogType kind : {TDKStatLogType::DKsltDKStat, TDKStatLogType::DKsltHostrava, TDKStatLogType::DKsltNOStat}) {
            xx.LoadData(hotel, kind);
            EXPECT_EQ(xx.HotelCustomerNumber(), hotel);
            EXPECT_EQ(xx.LogType(), kind);
            EXPECT_TRUE(xx.Editable());
            const QList<TListRow> expected = PlainList(hotel, kind);
            const QList<TListRow> listed = ListOf(*xx.MX());
            EXPECT_EQ(listed.size(), hotel > 0 ? 3 : 6) << hotel << " " << int(kind);
            EXPECT_TRUE(listed == expected) << hotel << " " << int(kind);
            // Success is the empty error text exactly: one failure per hotel.
            EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const TListRow& r) { return !r.Success; }), hotel > 0 ? 1 : 2);
        }
    // The kinds nobody wrote list nothing.
    xx.LoadData(0, TDKStatLogType::DKsltNOStatExt);
    EXPECT_TRUE(ListOf(*xx.MX()).isEmpty());
}

TEST_F(TDKStatSubmitLogViewTest, TheDatasetsAreMadeOnceAndEmptiedByLaterRefreshes)
{
    WriteRows();
    TDKStatSubmitLogXX xx;
    xx.LoadData(FHotelA, TDKStatLogType::DKsltHostrava);
    TDKStatSubmitLogMX& mx = *xx.MX();
    TBasicClient* detail = mx.GetDetailDataset();
    TBasicClient* arrival = mx.DetailArrival();
    TBasicClient* accommodation = mx.DetailAccommondation();
    TBasicClient* master = mx.GetMasterDataset();
    ASSERT_TRUE(detail && arrival && accommodation && master);
    struct TShape {
        TBasicClient* List;
        QStringList Fields;
    };
    const QList<TShape> shapes{
        {detail, {S("FKId"), S("AccommodationTotal"), S("BedCapacity"), S("HostelId"), S("Month"), S("RoomCapacity"), S("RoomsRented"),
                  S("SystemId"), S("Year")}},
        {arrival, {S("FKId"), S("AccommodationType"), S("ArrivalType"), S("Count")}},
        {accommodation, {S("FKId"), S("ISO2"), S("AccommodationType"), S("Count")}}};
    for (const TShape& shape : shapes) {
        QStringList fields;
        for (int i = 0; i < shape.List->FieldCount(); ++i)
            fields << shape.List->Fields(i)->FieldName();
        EXPECT_EQ(fields, shape.Fields);
        EXPECT_TRUE(shape.List->Active());
        shape.List->AppendRecord({Variant(-1)});
    }
    xx.LoadData(FHotelB, TDKStatLogType::DKsltDKStat);
    EXPECT_EQ(mx.GetDetailDataset(), detail);
    EXPECT_EQ(mx.DetailArrival(), arrival);
    EXPECT_EQ(mx.DetailAccommondation(), accommodation);
    EXPECT_EQ(mx.GetMasterDataset(), master);
    for (const TShape& shape : shapes) {
        EXPECT_TRUE(shape.List->Active());
        EXPECT_EQ(shape.List->UnfilteredCount(), 0);
    }
    EXPECT_TRUE(ListOf(mx) == PlainList(FHotelB, TDKStatLogType::DKsltDKStat));
    // Read only: nothing to apply, validate or discard.
    EXPECT_TRUE(mx.ApplyData());
    EXPECT_TRUE(mx.ValidateData());
    EXPECT_FALSE(xx.Modified());
}

TEST_F(TDKStatSubmitLogViewTest, TheDetailTextsOfArrivalTypesSegmentsAndCountries)
{
    struct TArrival {
        const char* Type;
        const char* Text;
    };
    for (const TArrival& c : {TArrival{"d", "Danske"}, TArrival{"D", "Danske"}, TArrival{"u", "Udlandet"}, TArrival{"", "Udlandet"},
                              TArrival{"DK", "Udlandet"}})
        EXPECT_EQ(TDKStatSubmitLogMX::ArrivalTypeText(S(c.Type)), S(c.Text)) << c.Type;

    // The shared segment list is read on first use: the types are given before.
    const int segment = Count(S("SELECT MIN(Number) FROM Segments"));
    Execute(S("UPDATE Segments SET ExternalAccommodationType = 'HOS' WHERE Number = :N"), {{S("N"), segment}});
    const QString segmentText = Query(S("SELECT Text FROM Segments WHERE Number = :N"), {{S("N"), segment}}).Value(0, 0).AsString();
    ASSERT_FALSE(segmentText.isEmpty());
    EXPECT_EQ(TDKStatSubmitLogMX::SegmentTextOfAccommodationType(S("HOS")), segmentText);
    for (const char* unknown : {"XYZ", "hos", ""})
        EXPECT_EQ(TDKStatSubmitLogMX::SegmentTextOfAccommodationType(S(unknown)), QString()) << unknown;

    const TDbResultSet country = Query(S("SELECT ISO_3166_A2, CountryName FROM Countries WHERE ISO_3166_A2 = 'DE'"));
    ASSERT_EQ(country.RowCount(), 1);
    EXPECT_EQ(TDKStatSubmitLogMX::CountryNameOfISO2(S("DE")), country.Value(0, 1).AsString());
    for (const char* unknown : {"XX", ""})
        EXPECT_EQ(TDKStatSubmitLogMX::CountryNameOfISO2(S(unknown)), QString()) << unknown;
}

}   // namespace
