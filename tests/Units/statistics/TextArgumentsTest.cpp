// The program's procedures called as a server is called from a query window or a report
// that writes its arguments into the text: dates as 'yyyymmdd' or ISO texts, numbers and
// flags as texts. Each answers as when the same values are bound as their kinds, for a past
// month, the system date and a stretch ahead; a text that is no date raises the server's
// conversion error.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/DbResultText.h"

#include "Platform/database/DbError.h"

#include <gtest/gtest.h>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TTextArgumentsTest : public TStatisticsTest {
protected:
    // The calls: the procedure's text with the period's days as {from} and {to} ("yyyymmdd")
    // or {iso} ("yyyy-mm-dd"), and the same with :From and :To bound as date-times; {hotel}
    // the hotel customer, {product} a product.
    struct TCall {
        const char* Procedure;
        const char* WithTexts;
        const char* WithValues;
    };
};

TEST_F(TTextArgumentsTest, ProceduresTakeTheirDatesAndNumbersAsTextsAsTheServerDoes)
{
    const int product = Count(S("SELECT MIN(FK_ProductNumber) FROM ProductPricePacket"));
    ASSERT_GT(product, 0);
    const TCall calls[] = {
        {"MISMonthReport", "EXEC MISMonthReport '{hotel}', '1', '', '{from}', '{to}', '1', '0', '1', '0'",
         "EXEC MISMonthReport '{hotel}', '1', '', :From, :To, 1, 0, '1', 0"},
        {"MISDeletedReport", "EXEC MISDeletedReport '{hotel}', '', '', '', '', '{iso}', '{to} 00:00:00', '0', '1', '0', '1', '0', '0'",
         "EXEC MISDeletedReport '{hotel}', '', '', '', '', :From, :To, 0, 1, 0, 1, 0, 0"},
        {"OwnerReportReservations", "EXEC OwnerReportReservations '{iso}T00:00:00', '{to} 23:59', '', '', '1', 'false'",
         "EXEC OwnerReportReservations :From, :ToEnd, '', '', 1, 0"},
        {"OwnerYearStatement", "EXEC OwnerYearStatement '{from}', '{to}', '', '1', '', 'true'",
         "EXEC OwnerYearStatement :FromText, :ToText, '', 1, '', 1"},
        {"RecurringPatternProductWare", "EXEC RecurringPatternProductWare '{from}', '{to}', '{product}', '0', ' 0 '",
         "EXEC RecurringPatternProductWare :From, :To, {product}, 0, 0"},
    };
    int rows = 0;
    for (const TPeriod& period : Periods()) {
        for (const TCall& call : calls) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(call.Procedure), QLatin1String(period.Name)).toStdString());
            const QString from = Date8(period.From), to = Date8(period.To);
            const auto filled = [&](const char* AText) {
                return QString::fromLatin1(AText)
                    .replace(S("{from}"), from)
                    .replace(S("{to}"), to)
                    .replace(S("{iso}"), period.From.toString(S("yyyy-MM-dd")))
                    .replace(S("{hotel}"), QString::number(HotelCustomer()))
                    .replace(S("{product}"), QString::number(product));
            };
            const TDbResultSet texts = Query(filled(call.WithTexts));
            const TDbResultSet values = Query(filled(call.WithValues),
                                              {{S("From"), TDbValue(Day(period.From))},
                                               {S("To"), TDbValue(Day(period.To))},
                                               {S("ToEnd"), TDbValue(TDateTime(double(Day(period.To)) + 1439.0 / 1440))},
                                               {S("FromText"), from},
                                               {S("ToText"), to}});
            EXPECT_EQ(DbColumnNames(texts), DbColumnNames(values));
            EXPECT_EQ(DbRowTexts(texts), DbRowTexts(values));
            rows += texts.RowCount();
        }
    }
    EXPECT_GT(rows, 0);

    const struct {
        const char* Text;
        const char* Message;
    } refused[] = {
        {"EXEC MISMonthReport '1', '1', '', '2024-13-01', '20241231'", "Error converting data type varchar to datetime."},
        {"EXEC RecurringPatternProductWare '20240101', '20240131', 'twelve'", "Error converting data type varchar to int."},
        {"EXEC MISMonthReport '1', '1', '', '20240101', '20241231', 'maybe'", "Error converting data type varchar to bit."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Text);
        try {
            Query(QString::fromLatin1(r.Text));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), dbeParameterConversion);
            EXPECT_EQ(e.Message(), QString::fromLatin1(r.Message));
        }
    }
}

}   // namespace
