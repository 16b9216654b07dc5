// The commission lines of the provision report and its exports over the demo hotel's stays,
// each kind against a plain select of what it means: agencies of the demo given a commission
// type, the room wares and the breakfast named as kinds of ware of the authorities.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QDate>

#include <set>

namespace {

// The commission type the agencies are given.
const QString Commission = QStringLiteral("1");

class TProvisionReportTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        const int agency = Int(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer"));
        Execute(QStringLiteral("UPDATE ReservationAddress SET PROVISIONTYPE = %1, PROVISIONRATE = 10, LINK = ISNULL(LINK, %2) WHERE AddressType = %3")
                    .arg(Commission)
                    .arg(agency)
                    .arg(int(TAddressType::atAgency)));
        // Every second folio of a stay booked through an agency is the agency's.
        Execute(QStringLiteral("UPDATE Folios SET ReservationAddressNumber = (SELECT MIN(ra.AddressNumber) FROM ReservationAddressXTab ax JOIN "
                               "ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = Folios.ReferenceNumber AND "
                               "ax.GuestNumber = Folios.GuestNumber AND ra.AddressType = %1) WHERE FolioNumber % 2 = 0 AND EXISTS (SELECT 1 FROM "
                               "ReservationAddressXTab ax JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = "
                               "Folios.ReferenceNumber AND ax.GuestNumber = Folios.GuestNumber AND ra.AddressType = %1)")
                    .arg(int(TAddressType::atAgency)));
        for (const auto& [kind, number] : {std::pair{TTransactionFX::StateExternalWareType, "LODGING"}, std::pair{TTransactionFX::SkiExternalWareType, "SKI"}})
            Insert(QStringLiteral("GovermentWareType"), {{QStringLiteral("ExternalWareNumber"), QString::fromLatin1(number)},
                                                         {QStringLiteral("ExternalWareType"), kind},
                                                         {QStringLiteral("Name"), QString::fromLatin1(number).toLower()},
                                                         {QStringLiteral("SortNumber"), kind}});
        // The rooms are lodging for the state; the meals and extras (ware kind 0) the ski export's.
        Execute(QStringLiteral("UPDATE Ware SET FK_GovermentWareTypeId = (SELECT Id FROM GovermentWareType WHERE ExternalWareType = %1) WHERE "
                               "WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroups WHERE Payment = 2)")
                    .arg(TTransactionFX::StateExternalWareType));
        Execute(QStringLiteral("UPDATE Ware SET FK_GovermentWareTypeId = (SELECT Id FROM GovermentWareType WHERE ExternalWareType = %1) WHERE "
                               "WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroups WHERE Payment = 0)")
                    .arg(TTransactionFX::SkiExternalWareType));
    }
    std::set<int> Run(TTemplateTypeReport AKind, TDateSortOrder AOrder, const QDate& AFrom, const QDate& ATo, TTransactionFX& AFx)
    {
        AFx.SelectForProvisionReport(DateTimeFromQDate(AFrom), DateTimeFromQDate(ATo), AOrder, QString(), QString(), QString(), Commission, AKind,
                                     QString());
        AFx.Open();
        std::set<int> lines;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            lines.insert(ds.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger());
        return lines;
    }
    // The shown, unmoved lines of held stays with a commission address whose stay lies in the
    // period, narrowed by AConditions (t, f, r the folio's reservation row, w, g the ware group).
    std::set<int> Plain(const QString& AField, const QDate& AFrom, const QDate& ATo, const QString& AStay, const QString& AConditions) const
    {
        const QString from = AFrom.toString(QStringLiteral("yyyyMMdd")), to = ATo.toString(QStringLiteral("yyyyMMdd"));
        std::set<int> lines;
        for (const auto& row : Query(QStringLiteral("SELECT t.TransactionNumber FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                                    "JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = f.GuestNumber "
                                                    "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                                    "WHERE t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND r.Status IN (5,6) "
                                                    "AND EXISTS (SELECT 1 FROM ReservationAddressXTab ax JOIN ReservationAddress ra ON ra.AddressNumber = "
                                                    "ax.AddressNumber JOIN Customer c ON c.CustomerNumber = ra.LINK WHERE ax.ReferenceNumber = "
                                                    "r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber AND ra.PROVISIONTYPE = %1) AND %2 AND %3")
                                         .arg(Commission, QString(AStay).replace(QStringLiteral("$F"), AField).replace(QStringLiteral("$A"), from)
                                                              .replace(QStringLiteral("$B"), to),
                                              AConditions))
                 .Rows)
            lines.insert(row.at(0).AsInteger());
        return lines;
    }
};

TEST_F(TProvisionReportTest, EachKindKeepsTheLinesItMeans)
{
    const QDate today = TDemoFixture::DefaultToday();
    using K = TTemplateTypeReport;
    // A room line of the line's guest whose stay (the guest row's dates, the room line's for
    // the whole room) lies in the period.
    const QString roomLine = QStringLiteral(
        "EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber JOIN RoomTypes rt ON "
        "rt.RoomTypeNumber = l.BookedTypeNumber WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND x.GuestNumber = "
        "t.GuestNumber AND ((r.GuestNumber > 0 AND r.$F BETWEEN '$A' AND '$B') OR (r.GuestNumber = 0 AND l.$F BETWEEN '$A' AND '$B')))");
    // The stay of the guest row, or of its room line or hall line, in the period.
    const QString anyLine = QStringLiteral(
        "((r.GuestNumber > 0 AND r.$F BETWEEN '$A' AND '$B') OR EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN ReservationRoomline l ON "
        "l.LineNumber = x.LineNumber WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND r.GuestNumber = 0 AND "
        "l.$F BETWEEN '$A' AND '$B') OR EXISTS (SELECT 1 FROM ReservationConferenceLine h WHERE h.ReferenceNumber = r.ReferenceNumber AND "
        "h.$F BETWEEN '$A' AND '$B'))");
    const QString commissionWares = QStringLiteral("g.Payment IN (2,3,5,7,8)");
    const QString onReceipt = QStringLiteral("EXISTS (SELECT 1 FROM InvoiceTransactionXtab ix JOIN Invoice i ON i.PkInvoice = ix.FkInvoice WHERE "
                                             "ix.FkTransaction = t.TransactionNumber AND i.CancelDate IS NULL)");
    const auto named = [](int AKind) {
        return QStringLiteral("w.FK_GovermentWareTypeId IN (SELECT Id FROM GovermentWareType WHERE ExternalWareType = %1)").arg(AKind);
    };
    const QString expediaAddress = QStringLiteral("EXISTS (SELECT 1 FROM ReservationAddress fa WHERE fa.AddressNumber = f.ReservationAddressNumber "
                                                  "AND fa.PROVISIONTYPE = ") + Commission + QStringLiteral(")");
    struct TCase {
        const char* Name;
        K Kind;
        QString Stay, Conditions;
    };
    const TCase cases[] = {
        {"report", K::ttrUnknown, roomLine, commissionWares},
        {"agency export", K::ttrProvisionExportExpedia, roomLine, commissionWares + QStringLiteral(" AND ") + expediaAddress},
        {"other agency export", K::ttrProvisionExportGullivers, roomLine, commissionWares},
        {"state", K::ttrProvisionExportState, anyLine, onReceipt + QStringLiteral(" AND ") + named(TTransactionFX::StateExternalWareType)},
        {"state halls", K::ttrProvisionExportStateHall, roomLine, named(TTransactionFX::StateExternalWareType)},
        {"ski", K::ttrProvisionExportSKI, anyLine,
         onReceipt + QStringLiteral(" AND ") + named(TTransactionFX::SkiExternalWareType) + QStringLiteral(" AND t.GuestNumber IN (f.GuestNumber, 0)")},
    };
    for (const TCase& c : cases)
        for (const auto& [order, field] : {std::pair{TDateSortOrder::dsoArrival, "ArrivalDate"}, std::pair{TDateSortOrder::dsoDeparture, "DepartureDate"}}) {
            bool some = false;
            for (const auto& [from, to] : {std::pair{today.addMonths(-2), today.addDays(-1)}, std::pair{today, today},
                                           std::pair{today.addDays(1), today.addMonths(1)}}) {
                TTransactionFX fx;
                const std::set<int> plain = Plain(QString::fromLatin1(field), from, to, c.Stay, c.Conditions);
                EXPECT_EQ(Run(c.Kind, order, from, to, fx), plain) << c.Name << " " << field << " " << from.toString(Qt::ISODate).toStdString();
                some = some || !plain.empty();
            }
            EXPECT_TRUE(some) << c.Name << " " << field;
        }
}

TEST_F(TProvisionReportTest, NoDateFieldKeepsNothingAndSkiReadsNoRoomTypes)
{
    const QDate today = TDemoFixture::DefaultToday();
    using K = TTemplateTypeReport;
    for (const K kind : {K::ttrUnknown, K::ttrProvisionExportExpedia, K::ttrProvisionExportState, K::ttrProvisionExportStateHall, K::ttrProvisionExportSKI}) {
        TTransactionFX fx;
        EXPECT_TRUE(Run(kind, TDateSortOrder::dsoNone, today.addYears(-5), today.addYears(5), fx).empty()) << int(kind);
    }
    TTransactionFX ski;
    // A room type list that would match nothing is not read.
    ski.SelectForProvisionReport(DateTimeFromQDate(today.addMonths(-2)), DateTimeFromQDate(today), TDateSortOrder::dsoArrival, QString(), QString(),
                                 QString(), Commission, K::ttrProvisionExportSKI, QStringLiteral("-7"));
    ski.Open();
    TDataSet& ds = *ski.ActiveDataset();
    ASSERT_FALSE(ds.IsEmpty());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        EXPECT_EQ(ds.FieldByName(QStringLiteral("RoomType"))->AsString(), QString());
        EXPECT_EQ(ds.FieldByName(QStringLiteral("RoomTypeType"))->AsString(), QString());
    }
    EXPECT_NE(ds.FindField(QStringLiteral("VAT")), nullptr);
    // The same list narrows the other kinds to nothing (the state keeps lines without a room type).
    TTransactionFX report;
    report.SelectForProvisionReport(DateTimeFromQDate(today.addMonths(-2)), DateTimeFromQDate(today), TDateSortOrder::dsoArrival, QString(), QString(),
                                    QString(), Commission, K::ttrUnknown, QStringLiteral("-7"));
    report.Open();
    EXPECT_TRUE(report.ActiveDataset()->IsEmpty());
    for (const QString& bad : {QStringLiteral("1) OR (1=1"), QStringLiteral("3,x")}) {
        TTransactionFX fx;
        EXPECT_THROW(fx.SelectForProvisionReport(DateTimeFromQDate(today), DateTimeFromQDate(today), TDateSortOrder::dsoArrival, bad, QString(), QString(),
                                                 Commission, K::ttrUnknown, QString()),
                     EConvertError);
        EXPECT_THROW(fx.SelectForProvisionReport(DateTimeFromQDate(today), DateTimeFromQDate(today), TDateSortOrder::dsoArrival, QString(), QString(),
                                                 QString(), Commission, K::ttrUnknown, bad),
                     EConvertError);
    }
}

}   // namespace
