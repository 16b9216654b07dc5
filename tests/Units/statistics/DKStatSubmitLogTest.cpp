// The submission log: the viewer's select over rows written through the log's own writer
// (hotels, the order of periods, success by error text, users without a staff row), and
// what the writer fills in by itself.
#include "tests/Units/statistics/NOStatTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/statistics/DKStatSubmitLogFX.h"

#include <algorithm>

namespace {

using TDKStatSubmitLogTest = TNOStatTest;

TEST_F(TDKStatSubmitLogTest, TheViewerListsOneKindByHotelYearAscendingAndMonthDescending)
{
    const int otherHotel = FHotel + 1000;
    const int missingUser = 999999;
    struct TRow {
        TDKStatLogType Kind;
        int Hotel, User, Year, Month;
        std::optional<QString> Error;
        int Code;
    };
    const QList<TRow> written{
        {TDKStatLogType::DKsltNOStat, FHotel, FUser, 2020, 1, std::nullopt, 3},               // 1: success, whatever the code
        {TDKStatLogType::DKsltNOStat, FHotel, FUser, 2019, 12, QString(), 0},                 // 2: empty text is success
        {TDKStatLogType::DKsltNOStat, FHotel, FUser, 2020, 2, QStringLiteral("Rejected"), 1},  // 3: failed
        {TDKStatLogType::DKsltNOStat, otherHotel, FUser, 2020, 1, QStringLiteral("x"), 0},     // 4: another hotel
        {TDKStatLogType::DKsltNOStat, FHotel, missingUser, 2020, 3, std::nullopt, 1},          // 5: no staff row
        {TDKStatLogType::DKsltNOStatExt, FHotel, FUser, 2020, 1, std::nullopt, 0},             // 6: another kind
    };
    for (const TRow& r : written) {
        TDKStatSubmitLogRow row;
        row.LogType = r.Kind;
        row.HotelCustomerNumber = r.Hotel;
        row.UserIdNumber = r.User;
        row.Year = r.Year;
        row.Month = r.Month;
        row.XML = QStringLiteral("<x/>");
        row.ResultErrorDescription = r.Error;
        row.ResultErrorCode = r.Code;
        row.ExternalReceiptId = QString::number(r.Year * 100 + r.Month);
        TDKStatSubmitLogFX::Post(QStringLiteral("TDKStatSubmitLogTest.Write"), row);
    }
    const QList<TLogRow> rows = LogRows();
    ASSERT_EQ(rows.size(), written.size());
    // The written rows by their Id.
    const auto rowOf = [&](int AId) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].Id == AId)
                return i + 1;
        return 0;
    };
    const QString code = Query(QStringLiteral("SELECT UserIdCode FROM Personel WHERE UserIdNumber = %1").arg(FUser)).Value(0, 0).AsString();

    struct TCase {
        int Hotel;
        TDKStatLogType Kind;
        QList<int> Rows;   // in the listed order; rows of one period by number
    };
    const QList<TCase> cases{
        {FHotel, TDKStatLogType::DKsltNOStat, {2, 3, 1}},
        {0, TDKStatLogType::DKsltNOStat, {2, 3, 1, 4}},
        {-1, TDKStatLogType::DKsltNOStat, {2, 3, 1, 4}},
        {otherHotel, TDKStatLogType::DKsltNOStat, {4}},
        {FHotel, TDKStatLogType::DKsltNOStatExt, {6}},
        {FHotel, TDKStatLogType::DKsltDKStat, {}},
    };
    for (const TCase& c : cases) {
        TDKStatSubmitLogFX view;
        view.SelectForView(c.Hotel, c.Kind);
        view.Open();
        struct TListed {
            int Row, Year, Month;
        };
        QList<TListed> listed;
        for (view.First(); !view.Eof(); view.Next()) {
            const int row = rowOf(view.GetAsInteger(QStringLiteral("Id")));
            ASSERT_GT(row, 0);
            const TRow& w = written[row - 1];
            listed << TListed{row, view.GetAsInteger(QStringLiteral("Year")), view.GetAsInteger(QStringLiteral("Month"))};
            EXPECT_EQ(view.GetAsBoolean(QStringLiteral("Success")), !w.Error || w.Error->isEmpty()) << row;
            EXPECT_EQ(view.GetAsString(QStringLiteral("UserIdCode")), code);
            EXPECT_EQ(view.GetAsString(QStringLiteral("XML")), QStringLiteral("<x/>"));
            EXPECT_EQ(view.GetAsString(QStringLiteral("ExternalReceiptId")), QString::number(w.Year * 100 + w.Month));
            EXPECT_EQ(listed.last().Year, w.Year);
            EXPECT_EQ(listed.last().Month, w.Month);
        }
        // The order is by period; rows of one period come in no order of their own.
        for (int i = 1; i < listed.size(); ++i)
            EXPECT_TRUE(listed[i - 1].Year < listed[i].Year ||
                        (listed[i - 1].Year == listed[i].Year && listed[i - 1].Month >= listed[i].Month))
                << c.Hotel;
        std::stable_sort(listed.begin(), listed.end(), [](const TListed& A, const TListed& B) {
            return A.Year != B.Year ? A.Year < B.Year : A.Month != B.Month ? A.Month > B.Month : A.Row < B.Row;
        });
        QList<int> rows;
        for (const TListed& l : listed)
            rows << l.Row;
        EXPECT_EQ(rows, c.Rows) << c.Hotel << " kind " << static_cast<int>(c.Kind);
        // The same count by plain SQL.
        EXPECT_EQ(rows.size(), Count(QStringLiteral("SELECT COUNT(*) FROM DKStatSubmitLog l JOIN Personel p ON p.UserIdNumber = l.FK_UserIdNumber "
                                                    "WHERE l.LogType = %1 AND (%2 <= 0 OR l.FK_HotelCustomerNumber = %2)")
                                         .arg(static_cast<int>(c.Kind))
                                         .arg(c.Hotel)));
    }
}

TEST_F(TDKStatSubmitLogTest, TheWriterTakesTheSignedInUserAndHotelAndLeavesUnsetColumnsNull)
{
    const int signedInHotel = Count(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = 1"));
    const TDateTime before = Now();
    TDKStatSubmitLogRow row;
    row.LogType = TDKStatLogType::DKsltDirectServiceBefore;
    row.Year = -1;
    row.Month = -1;
    row.XML = QStringLiteral("request");
    TDKStatSubmitLogFX::Post(QStringLiteral("TDKStatSubmitLogTest.Write"), row);
    GetLoginSMX().Logout(false, false);
    TDKStatSubmitLogFX::Post(QStringLiteral("TDKStatSubmitLogTest.Write"), row);
    const QList<TLogRow> rows = LogRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].User, FUser);
    EXPECT_EQ(rows[0].Hotel, signedInHotel);
    EXPECT_EQ(rows[1].User, 0);
    EXPECT_EQ(rows[1].Hotel, 0);
    for (const TLogRow& r : rows) {
        EXPECT_EQ(r.LogType, static_cast<int>(TDKStatLogType::DKsltDirectServiceBefore));
        EXPECT_EQ(r.Year, -1);
        EXPECT_EQ(r.Month, -1);
        EXPECT_EQ(r.XML, QStringLiteral("request"));
        EXPECT_TRUE(r.ResponseXML.IsNull());
        EXPECT_TRUE(r.ResultErrorCode.IsNull());
        EXPECT_TRUE(r.ResultErrorDescription.IsNull());
        EXPECT_TRUE(r.ExternalReceiptId.IsNull());
    }
    const double stamp = Query(QStringLiteral("SELECT DateStamp FROM DKStatSubmitLog ORDER BY Id")).Value(0, 0).AsFloat();
    EXPECT_GE(stamp, double(before) - 1e-6);
    EXPECT_LE(stamp, double(Now()) + 1e-6);
}

}   // namespace
