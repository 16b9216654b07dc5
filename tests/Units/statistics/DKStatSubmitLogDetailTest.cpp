// The submission-log viewer's hostel details on the small demo hotel: a row's stored report
// read back into its figures, arrivals and accommodations with the segments' and countries'
// texts; unknown codes keep their counts; a row is read once; a row without XML or with XML
// that is no report shows nothing; a list that is not open filters every detail away.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/ScopedEnv.h"

#include "Units/data/BasicClient.h"
#include "Units/statistics/DKStatSubmitLogFX.h"
#include "Units/statistics/DKStatSubmitLogMX.h"
#include "Units/statistics/DKStatSubmitLogXX.h"
#include "Units/statistics/IntegrationService.h"
#include "Units/statistics/RemotableCL.h"

#include <memory>
#include <vector>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TDKStatSubmitLogDetailTest : public TStatisticsTest {
protected:
    void SetUp() override
    {
        TStatisticsTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [name, value] : {std::pair{"VELKADO_HOSTEL_SERVICE_NAMESPACE", "http://hostel.test"},
                                          std::pair{"VELKADO_HOSTEL_DATA_CONTRACT_NAMESPACE", "http://contract.test"},
                                          std::pair{"VELKADO_HOSTEL_SERIALIZATION_NAMESPACE", "http://serialization.test"},
                                          std::pair{"VELKADO_HOSTEL_OBJECT_MODEL", "Hostel.Model"}})
            FEnv.push_back(std::make_unique<TScopedEnv>(name, S(value)));
        FHotel = HotelCustomer();
        FUser = FDemo->Result().DemoUsers.at(0).UserIDNumber;
        FSegment = Count(S("SELECT MIN(Number) FROM Segments"));
        // Before the shared segment list is first read.
        Execute(S("UPDATE Segments SET ExternalAccommodationType = 'HOS' WHERE Number = :N"), {{S("N"), FSegment}});
    }
    void TearDown() override
    {
        FEnv.clear();
        TStatisticsTest::TearDown();
    }

    int Write(const QString& AXML)
    {
        TDKStatSubmitLogRow row;
        row.LogType = TDKStatLogType::DKsltHostrava;
        row.HotelCustomerNumber = FHotel;
        row.UserIdNumber = FUser;
        row.Year = 2024;
        row.Month = ++FMonth;
        row.ResultErrorCode = 0;
        row.XML = AXML;
        TDKStatSubmitLogFX::WriteCommitted(S("TDKStatSubmitLogDetailTest"), row);
        return Count(S("SELECT MAX(Id) FROM DKStatSubmitLog"));
    }
    static void Go(TDKStatSubmitLogMX& AMX, int AId) { ASSERT_TRUE(AMX.GetMasterDataset()->Locate(S("Id"), Variant(AId))); }
    static QList<QStringList> Rows(TBasicClient* AList)
    {
        QList<QStringList> rows;
        for (AList->First(); !AList->Eof(); AList->Next()) {
            QStringList row;
            for (int i = 0; i < AList->FieldCount(); ++i)
                row << AList->Fields(i)->AsString();
            rows << row;
        }
        return rows;
    }

    std::vector<std::unique_ptr<TScopedEnv>> FEnv;
    int FHotel = 0, FUser = 0, FSegment = 0, FMonth = 0;
};

TEST_F(TDKStatSubmitLogDetailTest, AReportReadsBackIntoItsFiguresArrivalsAndAccommodations)
{
    IntegrationService::Report2 report;
    report.AccommodationTotal = 41;
    report.BedCapacity = 60;
    report.HostelId = S("H-17");
    report.Month = 10;
    report.RoomCapacity = 24;
    report.RoomsRented = 310;
    report.SystemId = S("6f9619ff-8b86-d011-b42d-00c04fc964ff");
    report.Year = 2024;
    const struct {
        const char* Type;
        const char* Arrival;
        int Count;
    } arrivals[] = {{"HOS", "d", 7}, {"NOPE", "U", 3}};
    for (const auto& a : arrivals) {
        IntegrationService::Arrival2& arrival = report.Arrivals.Add();
        arrival.AccommodationType = S(a.Type);
        arrival.ArrivalType = S(a.Arrival);
        arrival.Count = a.Count;
    }
    const struct {
        const char* Type;
        const char* Country;
        int Count;
    } accommodations[] = {{"HOS", "DE", 5}, {"HOS", "XX", 2}, {"NOPE", "DE", 9}};
    for (const auto& a : accommodations) {
        IntegrationService::Accommodation2& accommodation = report.Accommodations.Add();
        accommodation.AccommodationType = S(a.Type);
        accommodation.CountryCode = S(a.Country);
        accommodation.Count = a.Count;
    }
    const int withReport = Write(TRemotableCL::ObjToXML(report, IntegrationService::RequiredNamespaceRoots()));
    const int withoutXml = Write(QString());
    const int notXml = Write(S("<Root xmlns=\"urn:TestNamespace\"><Report"));
    const int otherRoot = Write(S("<Other><Report/></Other>"));

    const QString segment = Query(S("SELECT Text FROM Segments WHERE Number = :N"), {{S("N"), FSegment}}).Value(0, 0).AsString();
    const QString germany = Query(S("SELECT CountryName FROM Countries WHERE ISO_3166_A2 = 'DE'")).Value(0, 0).AsString();
    ASSERT_FALSE(segment.isEmpty());
    ASSERT_FALSE(germany.isEmpty());
    const QString id = QString::number(withReport);

    TDKStatSubmitLogXX xx;
    xx.LoadData(FHotel, TDKStatLogType::DKsltHostrava);
    TDKStatSubmitLogMX& mx = *xx.MX();
    Go(mx, withReport);
    EXPECT_EQ(Rows(mx.GetDetailDataset()), (QList<QStringList>{{id, S("41"), S("60"), S("H-17"), S("10"), S("24"), S("310"),
                                                                 S("6f9619ff-8b86-d011-b42d-00c04fc964ff"), S("2024")}}));
    EXPECT_EQ(Rows(mx.DetailArrival()), (QList<QStringList>{{id, segment, S("Danske"), S("7")}, {id, QString(), S("Udlandet"), S("3")}}));
    EXPECT_EQ(Rows(mx.DetailAccommondation()),
              (QList<QStringList>{{id, germany, segment, S("5")}, {id, QString(), segment, S("2")}, {id, germany, QString(), S("9")}}));

    // Rows without a readable report show nothing; the rows read before stay.
    for (const int empty : {withoutXml, notXml, otherRoot}) {
        Go(mx, empty);
        for (TBasicClient* list : {mx.GetDetailDataset(), mx.DetailArrival(), mx.DetailAccommondation()}) {
            EXPECT_TRUE(list->IsEmpty()) << empty;
            EXPECT_EQ(list->Filter(), S("FKId=") + QString::number(empty));
        }
        EXPECT_EQ(mx.GetDetailDataset()->UnfilteredCount(), 1);
    }
    // Back on the report's row: shown again, not read again.
    Go(mx, withReport);
    EXPECT_EQ(Rows(mx.DetailArrival()).size(), 2);
    EXPECT_EQ(mx.GetDetailDataset()->UnfilteredCount(), 1);
    EXPECT_EQ(mx.DetailArrival()->UnfilteredCount(), 2);
    EXPECT_EQ(mx.DetailAccommondation()->UnfilteredCount(), 3);

    // A list that is not open: every detail filtered away.
    mx.GetMasterDataset()->Close();
    mx.MasterAfterScroll();
    for (TBasicClient* list : {mx.GetDetailDataset(), mx.DetailArrival(), mx.DetailAccommondation()}) {
        EXPECT_EQ(list->Filter(), S("FKId=-666"));
        EXPECT_TRUE(list->IsEmpty());
    }
}

}   // namespace
