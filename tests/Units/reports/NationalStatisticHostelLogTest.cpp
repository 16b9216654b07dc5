// The submission-log viewer on the demo chain's hostel of the hostel association: the month
// submitted through the statistics window's Submit to a fake of the association's service,
// then "View log" shows the hostel log with the report's figures, arrivals and
// accommodations as the fake received them, with the segments' and countries' names.
#include "tests/Units/reports/NationalStatisticSubmitTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/widgets/Application.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/DBTableView.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DbLogWriter.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStik_SleepOversLogViewer.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/DKStatSubmitLogMX.h"
#include "Units/statistics/DKStatSubmitLogXX.h"
#include "Units/statistics/IntegrationService.h"
#include "Units/statistics/RemotableCL.h"

#include <QDir>
#include <QRegularExpression>

#include <map>

namespace {

using NationalStatisticPlainCounts::S;

class TNationalStatisticHostelLogTest : public THostelDeliveryTest {
protected:
    void TearDown() override
    {
        TApplication::SetMainForm(nullptr);
        THostelDeliveryTest::TearDown();
    }

    // The statistics window on the month with the hostel the one ticked hotel.
    TStatestik* Open(const QDate& AMonth)
    {
        TStatestik* form = THostelDeliveryTest::Open(AMonth);
        TApplication::SetMainForm(Main.get());
        return form;
    }

    // The report of the last request the fake took, read from the wire.
    std::unique_ptr<IntegrationService::Report2> SentReport() const
    {
        const QList<QJsonObject> requests = Requests(*FProduction);
        EXPECT_FALSE(requests.isEmpty());
        if (requests.isEmpty())
            return nullptr;
        return THostelDeliveryTest::SentReport(hostelcontract::SaveReportElement(requests.last()));
    }
    QString SegmentText(const QString& AType) const
    {
        const TDbResultSet rs = Query(S("SELECT Text FROM Segments WHERE ExternalAccommodationType = :T ORDER BY Number"), {{S("T"), AType}});
        return rs.RowCount() > 0 ? rs.Value(0, 0).AsString() : QString();
    }
    QString CountryName(const QString& AIso) const
    {
        const TDbResultSet rs = Query(S("SELECT CountryName FROM Countries WHERE ISO_3166_A2 = :I"), {{S("I"), AIso}});
        return rs.RowCount() > 0 ? rs.Value(0, 0).AsString() : QString();
    }
    // The rows of a detail view, as "text|text|count" with their counts added up.
    static std::map<QString, int> ViewCounts(TDBTableView* AView, const char* AFirst, const char* ASecond)
    {
        std::map<QString, int> counts;
        const int first = AView->ColumnOfField(S(AFirst)), second = AView->ColumnOfField(S(ASecond)),
                  count = AView->ColumnOfField(S("Count"));
        for (const QModelIndex& row : AView->VisibleRows())
            counts[AView->model()->index(row.row(), first).data().toString() + u'|' +
                   AView->model()->index(row.row(), second).data().toString()] +=
                AView->model()->index(row.row(), count).data().toInt();
        return counts;
    }
};

TEST_F(TNationalStatisticHostelLogTest, TheHostelDeliverysRowReadsBackWithTheFiguresItSent)
{
    const QDate today = FDemo->Options().Today;
    TStatestik* form = Open(QDate(today.year(), today.month(), 1));
    ASSERT_NE(form, nullptr);
    TStatestik::SetQuestion([](QWidget*, const QString&) { return true; });
    // Every message box the delivery shows is closed.
    {
        TMessageCloser closer;
        form->btnSubmitToDKStatClick();
    }
    QCoreApplication::processEvents();
    const std::unique_ptr<IntegrationService::Report2> sent = SentReport();
    ASSERT_NE(sent, nullptr);
    ASSERT_FALSE(sent->Arrivals.IsEmpty());
    ASSERT_FALSE(sent->Accommodations.IsEmpty());

    form->btnLogViewClick();
    QCoreApplication::processEvents();
    auto* viewer = TFormChildBase::LocateMdiInstance<TLogViewerFrm>(nullptr, false);
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->GetDKStatSubmitLogXX()->LogType(), TDKStatLogType::DKsltHostrava);
    ASSERT_FALSE(viewer->pnlRight->isHidden());
    TDBTableView* list = viewer->cxGridListDBTableView1();
    ASSERT_EQ(list->VisibleRows().size(), 1);

    TDBTableView* detail = viewer->cxGridDetailDBTableView1();
    ASSERT_EQ(detail->VisibleRows().size(), 1);
    const auto cell = [detail](const char* AField) {
        return detail->model()->index(detail->VisibleRows().first().row(), detail->ColumnOfField(S(AField))).data().toString();
    };
    EXPECT_EQ(cell("AccommodationTotal"), QString::number(sent->AccommodationTotal()));
    EXPECT_EQ(cell("BedCapacity"), QString::number(sent->BedCapacity()));
    EXPECT_EQ(cell("Month"), QString::number(sent->Month()));
    EXPECT_EQ(cell("RoomCapacity"), QString::number(sent->RoomCapacity()));
    EXPECT_EQ(cell("RoomsRented"), QString::number(sent->RoomsRented()));
    EXPECT_EQ(cell("Year"), QString::number(sent->Year()));
    for (const char* hidden : {"FKId", "HostelId", "SystemId"})
        EXPECT_TRUE(detail->ColumnHidden(detail->ColumnOfField(S(hidden)))) << hidden;

    std::map<QString, int> arrivals, accommodations;
    for (const auto& a : sent->Arrivals.Items())
        arrivals[SegmentText(a->AccommodationType()) + u'|' + (a->ArrivalType().toUpper() == S("D") ? S("Danske") : S("Udlandet"))] += a->Count();
    for (const auto& a : sent->Accommodations.Items())
        accommodations[CountryName(a->CountryCode()) + u'|' + SegmentText(a->AccommodationType())] += a->Count();
    EXPECT_EQ(ViewCounts(viewer->cxGridArrivalDBTableView1(), "AccommodationType", "ArrivalType"), arrivals);
    EXPECT_EQ(ViewCounts(viewer->cxGridAccommondationDBTableView1(), "ISO2", "AccommodationType"), accommodations);
    // Captions as the user reads them.
    const auto captions = [](TDBTableView* AView) {
        QStringList texts;
        for (int visual = 0; visual < AView->header()->count(); ++visual) {
            const int column = AView->header()->logicalIndex(visual);
            if (!AView->header()->isSectionHidden(column))
                texts << AView->model()->headerData(column, Qt::Horizontal).toString();
        }
        return texts;
    };
    EXPECT_EQ(captions(viewer->cxGridArrivalDBTableView1()), (QStringList{S("Segment"), S("Arrivals"), S("Pieces")}));
    EXPECT_EQ(captions(viewer->cxGridAccommondationDBTableView1()), (QStringList{S("Country"), S("Segment"), S("Pieces")}));
    SaveScreenshot(MainPicture(), S("national_statistic_log_viewer_hostel_report"));
}

}   // namespace
