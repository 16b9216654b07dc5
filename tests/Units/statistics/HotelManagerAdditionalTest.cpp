// The hotel manager's additions over the small demo hotel: the manager's apply, refresh and
// walk, the editing unit's load and save, and the report's read of one hotel and day.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/statistics/HotelManagerAdditionalFX.h"
#include "Units/statistics/HotelManagerAdditionalMX.h"
#include "Units/statistics/HotelManagerAdditionalXX.h"

#include <memory>

namespace {

// A manager that counts the rows its validation walks.
class TCountingMX : public THotelManagerAdditionalMX {
public:
    using THotelManagerAdditionalMX::THotelManagerAdditionalMX;
    void ValidateRowData(TDataSet& DataSet) override
    {
        THotelManagerAdditionalMX::ValidateRowData(DataSet);
        ++Walked;
    }
    int Walked = 0;
};

class THotelManagerAdditionalTest : public TStatisticsTest {
protected:
    int Rows() const { return Query(QStringLiteral("SELECT COUNT(*) FROM HotelManagerAdditional")).Value(0, 0).AsInteger(); }

    // A new row through the unit's dataset, as the editor window appends one.
    static void AppendRow(TBasicClient& AClient, TDateTime ADay, int AHotel, Currency ATurnover, int AHours)
    {
        AClient.Append();
        AClient.FieldByName(QStringLiteral("Datestamp"))->SetAsDateTime(ADay);
        AClient.FieldByName(QStringLiteral("FK_HotelCustomerNumber"))->SetAsInteger(AHotel);
        AClient.FieldByName(QStringLiteral("Turnover"))->SetAsCurrency(ATurnover);
        AClient.FieldByName(QStringLiteral("WorkHours"))->SetAsInteger(AHours);
        AClient.Post();
    }

    // What the hotel manager's report reads for a hotel and a run date: the first row.
    static bool LoadAdditions(int AHotel, TDateTime ADay, Currency& ATurnover, int& AHours)
    {
        THotelManagerAdditionalFX fx;
        fx.Properties->SetFK_HotelCustomerNumber(AHotel);
        fx.Properties->SetDatestamp(ADay);
        fx.Open();
        if (fx.IsEmpty())
            return false;
        ATurnover = fx.Properties->Turnover();
        AHours = fx.Properties->WorkHours();
        return true;
    }
};

TEST_F(THotelManagerAdditionalTest, TheManagerAppliesOnlyWhenRefreshedAndWalksItsRowsOnlyWhenChanged)
{
    TCountingMX mx;
    EXPECT_FALSE(mx.ApplyData());
    EXPECT_EQ(mx.GetDetailDataset(), nullptr);
    EXPECT_TRUE(mx.ValidateData());

    ASSERT_TRUE(mx.RefreshData(TXState::GetDefaultState()));
    const int demo = Rows();
    ASSERT_GT(demo, 0);
    TBasicClient* rows = mx.GetDetailDataset();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->RecordCount(), demo);
    EXPECT_EQ(mx.GetMasterDataset(), nullptr);
    EXPECT_TRUE(mx.ValidateData());
    EXPECT_EQ(mx.Walked, 0);

    // A change: every row is walked, none is refused.
    rows->First();
    rows->Edit();
    rows->FieldByName(QStringLiteral("WorkHours"))->SetAsInteger(7);
    rows->Post();
    EXPECT_TRUE(mx.ValidateData());
    EXPECT_EQ(mx.Walked, demo);
    // A refresh reuses the data class and drops the change.
    THotelManagerAdditionalFX* fx = mx.HotelManagerAdditionalFX();
    ASSERT_TRUE(mx.RefreshData(TXState::GetDefaultState()));
    EXPECT_EQ(mx.HotelManagerAdditionalFX(), fx);
    EXPECT_FALSE(mx.Modified());
}

TEST_F(THotelManagerAdditionalTest, ARowSavedThroughTheEditingUnitIsReadBackAndASecondLoadDropsWhatWasNotSaved)
{
    const int hotel = HotelCustomer();
    const QDate day = Today().addDays(3);
    const int demo = Rows();
    {
        THotelManagerAdditionalXX xx;
        xx.LoadData();
        TBasicClient& rows = *xx.MX()->GetDetailDataset();
        EXPECT_EQ(rows.RecordCount(), demo);
        // Not saved: the next load reloads the table without it.
        AppendRow(rows, Day(day), hotel, Currency(999), 9);
        EXPECT_TRUE(xx.Modified());
        xx.LoadData();
        EXPECT_EQ(xx.MX()->GetDetailDataset()->RecordCount(), demo);
        EXPECT_FALSE(xx.Modified());

        AppendRow(*xx.MX()->GetDetailDataset(), Day(day), hotel, Currency(1234.5), 41);
        // A time of day other than midnight: the report does not find it for its day.
        AppendRow(*xx.MX()->GetDetailDataset(), Day(day.addDays(1)) + EncodeTime(10, 0, 0, 0), hotel, Currency(50), 2);
        EXPECT_TRUE(xx.ValidateData());
        ASSERT_TRUE(xx.SaveData(false));
        EXPECT_TRUE(xx.Commit());
    }
    EXPECT_EQ(Rows(), demo + 2);
    Currency turnover;
    int hours = 0;
    ASSERT_TRUE(LoadAdditions(hotel, Day(day), turnover, hours));
    EXPECT_EQ(turnover, Currency(1234.5));
    EXPECT_EQ(hours, 41);
    EXPECT_FALSE(LoadAdditions(hotel, Day(day.addDays(1)), turnover, hours));
    EXPECT_TRUE(LoadAdditions(hotel, Day(day.addDays(1)) + EncodeTime(10, 0, 0, 0), turnover, hours));
    EXPECT_FALSE(LoadAdditions(hotel + 1000, Day(day), turnover, hours));
    // The demo's past month of the first hotel is there day by day, at midnight.
    const QDate month = QDate(Today().year(), Today().month(), 1).addMonths(-1);
    for (QDate d = month; d < month.addMonths(1); d = d.addDays(1))
        EXPECT_TRUE(LoadAdditions(hotel, Day(d), turnover, hours)) << d.toString(Qt::ISODate).toStdString();
}

}   // namespace
