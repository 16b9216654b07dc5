// The guest-data text files written from the arrival list of the small demo hotel: read back
// with Python's csv in Windows-1252 and compared with plain selects of the same rows; which
// file the settings give; how the file is written, replaced or not written; and that an
// export leaves the postings and folios as they were, even where the fee procedure posts.
#include "tests/Units/lists/RoomListTestSupport.h"
#include "tests/Units/reports/GuestDataFileTestSupport.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/GuestDataExport.h"
#include "Units/startup/UnitTable.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <map>

namespace {

using Rows = QList<QStringList>;

class TGuestDataExportTest : public TRoomListTestBase {
protected:
    void SetUp() override
    {
        TRoomListTestBase::SetUp();
        ASSERT_TRUE(Folder.isValid());
        Chosen = Folder.filePath(QStringLiteral("guests.txt"));
        TGuestDataExport::SetSaveDialog([this](QWidget*, const TGuestDataExport::TSaveRequest& ARequest) {
            Requests << ARequest;
            return Chosen;
        });
        TGuestDataExport::SetFileOpener([this](const QString& AFileName) { Opened << AFileName; });
        Day = Values(QStringLiteral("SELECT TOP 1 ArrivalDate FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x "
                                    "ON x.LineNumber = rl.LineNumber AND x.ReferenceNumber > 0 GROUP BY ArrivalDate "
                                    "ORDER BY COUNT(*) DESC, ArrivalDate"));
    }
    void TearDown() override
    {
        TGuestDataExport::SetSaveDialog({});
        TGuestDataExport::SetFileOpener({});
        // A case may have put a procedure of its own in place of the fee's.
        UnitTable::StartUnits(UnitTable::TLayer::Economy, UnitTable::TLayer::Economy);
        TRoomListTestBase::TearDown();
    }

    void Enable(bool AStayRegistration, bool AGuestData, bool ATravelData, bool AExcludePersonal = false) const
    {
        const auto flag = [](bool AOn) { return AOn ? QStringLiteral("1") : QStringLiteral("0"); };
        SetSetting(TSetting::hsEnableTessoraAutoStayReg, flag(AStayRegistration));
        SetSetting(TSetting::hsEnableHalbrennExport, flag(AGuestData));
        SetSetting(TSetting::hsEnableMirozanExport, flag(ATravelData));
        SetSetting(TSetting::hsExportExcludeGDPRFields, flag(AExcludePersonal));
    }

    // The arrivals of Day as the arrival window builds them for an export.
    std::unique_ptr<TMemQueryTable> ArrivalList() const
    {
        auto list = std::make_unique<TMemQueryTable>();
        list->Criteria.QueryType = TQueryType::qtArrivalDate;
        list->Criteria.FromDate = list->Criteria.ToDate = DateTimeFromQDate(QDate::fromString(Day, QStringLiteral("yyyyMMdd")));
        list->Criteria.IncludeConfirmed = list->Criteria.IncludeProvisional = list->Criteria.IncludeGuaranteed = list->Criteria.IncludeWaitinglist =
            list->Criteria.IncludeTentativ = list->Criteria.IncludeInHouse = list->Criteria.IncludeOutOfHouse = true;
        list->Criteria.IncludeSingle = list->Criteria.IncludeGroups = list->Criteria.IncludeWalkin = list->Criteria.IncludeConference = list->Criteria.IncludeMeetings =
            list->Criteria.IncludeDayroom = list->Criteria.IncludeOther1 = list->Criteria.IncludeOther2 = true;
        list->RoomCriteria.IncludeTessoraInfo = list->RoomCriteria.IncludeAdditionalResInfo = true;
        list->DoIt();
        return list;
    }
    // "FROM ... WHERE ..." of the rows arriving on Day as the arrival list takes them (r, x, rl).
    QString Arriving() const
    {
        return QStringLiteral("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                              "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                              "WHERE r.Status < 7 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
                              "AND ((r.GuestNumber = 0 AND rl.ArrivalDate = '%1') OR (r.GuestNumber > 0 AND r.ArrivalDate = '%1'))")
            .arg(Day);
    }
    // Booking rows of reservations without named guests.
    static QString Alone() { return QStringLiteral(" AND r.GuestNumber = 0 AND NOT EXISTS (SELECT 1 FROM Reservations g WHERE g.ReferenceNumber = "
                                                   "r.ReferenceNumber AND g.GuestNumber > 0)"); }
    // Reference and line of the AIndex-th booking row arriving on Day without named guests.
    std::pair<int, int> BookingLine(int AIndex) const
    {
        const TDbResultSet rows = Query(QStringLiteral("SELECT r.ReferenceNumber, x.LineNumber %1%2 ORDER BY x.LineNumber")
                                            .arg(Arriving(), Alone()));
        if (AIndex >= rows.RowCount())
            return {0, 0};
        return {rows.Value(AIndex, 0).AsInteger(), rows.Value(AIndex, 1).AsInteger()};
    }
    // Named guests 1..ACount of AReference sharing its line ALine, arriving on Day.
    void AddGuestsToLine(int AReference, int ALine, int ACount) const
    {
        const QString departure = QDate::fromString(Day, QStringLiteral("yyyyMMdd")).addDays(2).toString(QStringLiteral("yyyyMMdd"));
        for (int g = 1; g <= ACount; ++g) {
            AddGuest(AReference, g, TReservationStatus::rsConfirmed, Day, departure);
            Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (%1, %2, %3)")
                        .arg(ALine)
                        .arg(AReference)
                        .arg(g));
            const int address = 9000000 + AReference % 10000 * 10 + g;
            Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, AddressType, LastName, FirstName) "
                                   "VALUES (%1, 1, 'Guest%2', 'Named%2')")
                        .arg(address)
                        .arg(g));
            Execute(QStringLiteral("INSERT INTO ReservationAddressXTab (AddressNumber, ReferenceNumber, GuestNumber, AddressTypeNumber) "
                                   "VALUES (%1, %2, %3, 1)")
                        .arg(address)
                        .arg(AReference)
                        .arg(g));
        }
    }

    // The file as Python reads it in Windows-1252 with the delimiter; every line must end in
    // CR LF, with no other line break.
    static Rows ReadBack(const QString& AFileName, QChar ADelimiter) { return ReadGuestDataFile(AFileName, ADelimiter); }
    // Every line of the file opens and closes with a quote: no value is written bare.
    static bool AllQuoted(const QString& AFileName)
    {
        QFile file(AFileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty() && !(line.startsWith('"') && line.endsWith("\"\r")))
                return false;
        return true;
    }
    std::map<QString, QByteArray> Ledger() const
    {
        return {{QStringLiteral("Transactions"), TableDigest(QStringLiteral("Transactions"))},
                {QStringLiteral("Folios"), TableDigest(QStringLiteral("Folios"))}};
    }
    QString Export(TMemQueryTable& AList, bool AShowPrices = false) const
    {
        return TGuestDataExport(AList, AShowPrices, TGuestDataExport::TSettings::Read(), QStringLiteral("Demo Hotel")).Execute(nullptr);
    }

    QTemporaryDir Folder;
    QString Chosen;
    QString Day;
    QList<TGuestDataExport::TSaveRequest> Requests;
    QStringList Opened;
};

TEST_F(TGuestDataExportTest, GuestDataFileHasALineOfQuotedValuesPerListLineAndLeavesOutPersonalOnesWhenAsked)
{
    // A booking row created at 09:35 with a fee of 20 percent, whose guest lives in a city
    // written with letters of the code page's upper half.
    const auto [reference, line] = BookingLine(0);
    ASSERT_GT(reference, 0);
    Execute(QStringLiteral("UPDATE Reservations SET ReservationCreateDate = :D, CancellationPercent = 20 WHERE ReferenceNumber = %1")
                .arg(reference),
            {{QStringLiteral("D"), DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 35)))}});
    Execute(QStringLiteral("UPDATE ReservationAddress SET City = :C WHERE AddressType = 1 AND AddressNumber IN (SELECT AddressNumber FROM "
                           "ReservationAddressXTab WHERE ReferenceNumber = %1 AND GuestNumber = 0)")
                .arg(reference),
            {{QStringLiteral("C"), QStringLiteral("Århus – €")}});
    const QString fee = FormatCurr(QStringLiteral("0.00"),
                                   Query(QStringLiteral("SELECT TotalPrice FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 0")
                                             .arg(reference))
                                           .Value(0, 0)
                                           .AsCurrency()
                                       * Currency(0.2));
    const QStringList references = Values(QStringLiteral("SELECT r.ReferenceNumber ") + Arriving() + QStringLiteral(" ORDER BY 1"))
                                       .split(QLatin1Char(','));
    const auto before = Ledger();

    const struct {
        bool ExcludePersonal;
        int Columns;
    } cases[] = {{true, 64}, {false, 74}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ExcludePersonal);
        Enable(false, true, false, c.ExcludePersonal);
        Opened.clear();
        auto list = ArrivalList();
        ASSERT_GT(list->RecordCount(), 1);
        ASSERT_EQ(Export(*list), Chosen);
        EXPECT_EQ(Opened, QStringList{Chosen});
        EXPECT_TRUE(AllQuoted(Chosen));
        const Rows rows = ReadBack(Chosen, QLatin1Char(','));
        ASSERT_EQ(rows.size(), list->RecordCount() + 1);
        EXPECT_EQ(rows.first(), TADIListsStandardMDIForm_W10::ExportColumns(c.ExcludePersonal));
        for (const QStringList& row : rows)
            EXPECT_EQ(row.size(), c.Columns);
        const QStringList header = rows.first();
        EXPECT_EQ(header.contains(QStringLiteral("LastName")), !c.ExcludePersonal);
        EXPECT_EQ(header.contains(QStringLiteral("AttentionName")), !c.ExcludePersonal);
        const auto at = [&header](const QStringList& ARow, const char* ATitle) { return ARow.value(header.indexOf(QLatin1String(ATitle))); };
        QStringList exported;
        for (const QStringList& row : rows.mid(1))
            exported << at(row, "ReferenceNumber");
        exported.sort();
        EXPECT_EQ(exported, references);
        int seen = 0;
        for (const QStringList& row : rows.mid(1)) {
            if (at(row, "ReferenceNumber").toInt() != reference)
                continue;
            ++seen;
            EXPECT_EQ(at(row, "City"), QStringLiteral("Århus – €"));
            EXPECT_EQ(at(row, "ResCreateDate"), QStringLiteral("05.03.2024"));
            EXPECT_EQ(at(row, "ResCreateTime"), QStringLiteral("09:35"));
            EXPECT_EQ(at(row, "ResCreateInterval"), QStringLiteral("09:00-09:59"));
            EXPECT_EQ(at(row, "ResCreateWeekNumber"), QStringLiteral("10"));
            EXPECT_EQ(at(row, "ResCreateDay"), QStringLiteral("5"));
            EXPECT_EQ(at(row, "ResCreateMonth"), QStringLiteral("3"));
            EXPECT_EQ(at(row, "IsGroup"), QStringLiteral("No"));
            EXPECT_EQ(at(row, "HasCalcellationFee"), QStringLiteral("Yes"));
            EXPECT_EQ(at(row, "CancellationFeePercent"), QStringLiteral("20.00%"));
            EXPECT_EQ(at(row, "CancellationFeeAmount"), fee);
            EXPECT_EQ(at(row, "NumberOfDays"), QString::number(Count(QStringLiteral(
                "SELECT DATEDIFF(day, ArrivalDate, DepartureDate) FROM ReservationRoomLine WHERE LineNumber = %1").arg(line))));
            if (!c.ExcludePersonal)
                EXPECT_EQ(at(row, "LastName"),
                          Values(QStringLiteral("SELECT a.LastName FROM ReservationAddress a JOIN ReservationAddressXTab x ON x.AddressNumber = "
                                                "a.AddressNumber WHERE a.AddressType = 1 AND x.ReferenceNumber = %1 AND x.GuestNumber = 0")
                                     .arg(reference)));
        }
        EXPECT_EQ(seen, 1);
    }
    EXPECT_EQ(Ledger(), before);
}

TEST_F(TGuestDataExportTest, APostingOfTheFeeProcedureIsNotKept)
{
    // A fee procedure that posts what it computes: the export takes its figure, not its posting.
    DbRegisterProcedure({QStringLiteral("ChargeAndCalcCancellationFee"),
                         {DbIn(QStringLiteral("ReferenceNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("GuestNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbInOut(QStringLiteral("TotalAmount"), TDbDataType::dtCurrency, TDbValue(Currency())),
                          DbInOut(QStringLiteral("CancellationFeeAmount"), TDbDataType::dtCurrency, TDbValue(Currency())),
                          DbIn(QStringLiteral("FK_Department"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("UserIDNumber"), TDbDataType::dtInteger, TDbValue(-1)),
                          DbIn(QStringLiteral("CountryNumber"), TDbDataType::dtInteger, TDbValue(-1)),
                          DbIn(QStringLiteral("AllGuestNumbers"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("FirstAddressNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("IgnoreReservationStatuses"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("CalcCancelledRes"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("IncludeOutOfHouse"), TDbDataType::dtInteger, TDbValue(1))},
                         [](TDbCallContext& ACall) {
                             ACall.Session().Execute(QStringLiteral(
                                 "INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber, OpenFolio) VALUES "
                                 "((SELECT MAX(FolioNumber) + 1 FROM Folios), :R, 0, 1)"),
                                                     {{QStringLiteral("R"), ACall.Param(QStringLiteral("ReferenceNumber"))}});
                             ACall.SetOutput(QStringLiteral("CancellationFeeAmount"), TDbValue(Currency(12.5)));
                         }});
    Enable(false, true, false);
    const auto before = Ledger();
    auto list = ArrivalList();
    ASSERT_GT(list->RecordCount(), 0);
    ASSERT_FALSE(Export(*list).isEmpty());
    const Rows rows = ReadBack(Chosen, QLatin1Char(','));
    const int fee = rows.first().indexOf(QStringLiteral("CancellationFeeAmount"));
    for (const QStringList& row : rows.mid(1))
        EXPECT_EQ(row.value(fee), QStringLiteral("12.50"));
    EXPECT_EQ(Ledger(), before);
}

TEST_F(TGuestDataExportTest, StayRegistrationListsOnlyMemberCardHoldersWithoutHeader)
{
    // Cards for the customers of two arriving guests; an agent without debtor account on one.
    const QString customers = Values(QStringLiteral("SELECT TOP 2 a.Link ") + Arriving().replace(
        QStringLiteral("WHERE"), QStringLiteral("JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = "
                                                "r.GuestNumber JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND "
                                                "a.AddressType = 1 AND a.Link > 0 WHERE")) + QStringLiteral(" ORDER BY r.ReferenceNumber"));
    ASSERT_EQ(customers.split(QLatin1Char(',')).size(), 2);
    // These two the only members: the demo's own cards taken back.
    Execute(QStringLiteral("UPDATE Customer SET MemberCardNumber = NULL"));
    Execute(QStringLiteral("UPDATE Customer SET MemberCardNumber = 'MC' || CustomerNumber WHERE CustomerNumber IN (%1)").arg(customers));
    SetSetting(TSetting::hsExportFileLocation, Folder.path());
    Enable(true, false, false);
    auto list = ArrivalList();
    ASSERT_FALSE(Export(*list).isEmpty());
    ASSERT_EQ(Requests.size(), 1);
    EXPECT_EQ(Requests.first().DefaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(Requests.first().Folder, Folder.path());

    const Rows rows = ReadBack(Chosen, QLatin1Char(';'));
    // The arriving rows whose guest is one of those customers, by a plain select.
    const QString holders = Values(QStringLiteral("SELECT 'MC' || a.Link ") + Arriving().replace(
        QStringLiteral("WHERE"), QStringLiteral("JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = "
                                                "r.GuestNumber JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND "
                                                "a.AddressType = 1 WHERE")) + QStringLiteral(" AND a.Link IN (%1) ORDER BY 1").arg(customers));
    QStringList cards;
    for (const QStringList& row : rows) {
        EXPECT_EQ(row.size(), 15);
        EXPECT_EQ(row.value(11), QString()) << "no agent debtor";
        EXPECT_EQ(row.value(3), FormatDateTime(QStringLiteral("dd.mm.yyyy"), DateTimeFromQDate(QDate::fromString(Day, QStringLiteral("yyyyMMdd")))));
        cards << row.value(0);
    }
    cards.sort();
    EXPECT_EQ(cards.join(QLatin1Char(',')), holders);
}

TEST_F(TGuestDataExportTest, TravelDataLinesHaveFourTravellerGroupsAndNeedAPaymentWhenPricesAreShown)
{
    // The arrival day with the most reservations of a booking row alone.
    Day = Values(QStringLiteral("SELECT TOP 1 rl.ArrivalDate FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = "
                                "r.ReferenceNumber AND x.GuestNumber = 0 JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                                "WHERE r.Status < 7 AND r.ReferenceNumber > 0%1 GROUP BY rl.ArrivalDate ORDER BY COUNT(*) DESC, rl.ArrivalDate")
                     .arg(Alone()));
    const auto [two, twoLine] = BookingLine(0);
    const auto [five, fiveLine] = BookingLine(1);
    ASSERT_GT(two, 0);
    ASSERT_GT(five, 0);
    AddGuestsToLine(two, twoLine, 1);
    AddGuestsToLine(five, fiveLine, 4);
    Enable(false, false, true);
    auto list = ArrivalList();
    ASSERT_FALSE(Export(*list).isEmpty());
    ASSERT_EQ(Requests.size(), 1);
    EXPECT_EQ(Requests.first().DefaultSuffix, QStringLiteral("csv"));
    EXPECT_EQ(Requests.first().FileName, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-Demo Hotel.csv"));

    Rows rows = ReadBack(Chosen, QLatin1Char('|'));
    ASSERT_EQ(rows.size(), list->RecordCount() + 1);
    ASSERT_EQ(rows.first().size(), TGuestDataExport::TravelDataColumnCount);
    EXPECT_EQ(rows.first().value(42), QStringLiteral("TRAVELLER1TYPE"));
    const int firstTraveller = 42;
    const auto travellers = [&](const QStringList& ARow) {
        QStringList names;
        for (int g = 0; g < TGuestDataExport::TravellerGroups; ++g)
            names << ARow.value(firstTraveller + g * 5 + 1) + QLatin1Char(' ') + ARow.value(firstTraveller + g * 5 + 2);
        return names;
    };
    const QString bookingName = Values(QStringLiteral("SELECT a.FirstName || ' ' || a.LastName FROM ReservationAddress a JOIN ReservationAddressXTab x "
                                                      "ON x.AddressNumber = a.AddressNumber WHERE a.AddressType = 1 AND x.ReferenceNumber = %1 "
                                                      "AND x.GuestNumber = 0").arg(five));
    int seenTwo = 0, seenFive = 0;
    for (const QStringList& row : rows.mid(1)) {
        ASSERT_EQ(row.size(), TGuestDataExport::TravelDataColumnCount);
        EXPECT_EQ(row.value(34), QStringLiteral("0.00"));
        EXPECT_EQ(row.value(62), QStringLiteral("Y"));
        EXPECT_EQ(row.mid(19, 4), (QStringList{QStringLiteral("COPENHAGEN"), QStringLiteral("CPH"), QStringLiteral("DENMARK"), QStringLiteral("DK")}));
        const int reference = row.value(30).toInt();
        if (reference == two) {
            ++seenTwo;
            EXPECT_EQ(travellers(row).mid(1), (QStringList{QStringLiteral("Named1 Guest1"), QStringLiteral(" "), QStringLiteral(" ")}));
        } else if (reference == five) {
            ++seenFive;
            EXPECT_EQ(travellers(row), (QStringList{bookingName, QStringLiteral("Named1 Guest1"), QStringLiteral("Named2 Guest2"), QStringLiteral(" ")}));
        }
    }
    EXPECT_EQ(seenTwo, 2);
    EXPECT_EQ(seenFive, 5);

    // With prices shown only a reservation with a payment gets its lines: none yet, then one
    // of 250 on a folio of the five-guest booking.
    const auto before = Ledger();
    ASSERT_FALSE(Export(*list, true).isEmpty());
    EXPECT_EQ(ReadBack(Chosen, QLatin1Char('|')).size(), 1);
    EXPECT_EQ(Ledger(), before);
    Execute(QStringLiteral("INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber, OpenFolio) VALUES (9000001, %1, 0, 1)").arg(five));
    Execute(QStringLiteral("INSERT INTO Transactions (TransactionNumber, FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, "
                           "AccountNumber, WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, GuestNumber, CurrencyNumber, "
                           "DateStamp, RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) "
                           "VALUES (9000001, 9000001, 9000001, 9000001, 5010, (SELECT MIN(WareNumber) FROM Ware WHERE WareGroupNumber = 10), "
                           "1, %1, 1, 250, 1, 0, 0, 1, 0, 0, 1, 1, 'Cash')").arg(int(TPaymentType::ptCash)));
    ASSERT_FALSE(Export(*list, true).isEmpty());
    rows = ReadBack(Chosen, QLatin1Char('|'));
    ASSERT_EQ(rows.size(), 1 + 5);
    for (const QStringList& row : rows.mid(1)) {
        EXPECT_EQ(row.value(30).toInt(), five);
        EXPECT_EQ(row.value(34), QStringLiteral("250.00"));
    }
}

TEST_F(TGuestDataExportTest, TheGuestDataSettingGivesTheHeaderAndTheTravelDataSettingTheLines)
{
    const struct {
        bool StayRegistration, GuestData, TravelData;
        const char* HeaderStart;   // "" for none
        QChar Delimiter;
    } cases[] = {
        {true, true, false, "\"Hotel\",", ';'},
        {false, true, true, "\"Hotel\",", '|'},
        {true, false, true, "COMPANYSALESCHANNEL|", '|'},
        {true, true, true, "\"Hotel\",", '|'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.StayRegistration << c.GuestData << c.TravelData);
        Enable(c.StayRegistration, c.GuestData, c.TravelData);
        auto list = ArrivalList();
        const QStringList lines = TGuestDataExport(*list, false, TGuestDataExport::TSettings::Read(), {}).Lines();
        // Every list line is exported, a member card or not.
        ASSERT_EQ(lines.size(), list->RecordCount() + 1);
        EXPECT_TRUE(lines.first().startsWith(QLatin1String(c.HeaderStart))) << lines.first().toStdString();
        for (const QString& line : lines.mid(1))
            EXPECT_EQ(line.count(c.Delimiter), c.Delimiter == QLatin1Char(';') ? 14 : TGuestDataExport::TravelDataColumnCount - 1);
    }
}

// The departures' choice: the travel-data setting gives its own header over its lines, the
// guest-data setting its header over the semicolon or 74-column lines, the stay registration
// alone its members without header.
TEST_F(TGuestDataExportTest, TheDeparturesTakeTheTravelDataFileWheneverItsSettingIsOn)
{
    const struct {
        bool StayRegistration, GuestData, TravelData;
        const char* HeaderStart;   // "" for none
        int Separators;            // of each line after the header
        QChar Delimiter;
    } cases[] = {
        {false, true, true, "COMPANYSALESCHANNEL|", TGuestDataExport::TravelDataColumnCount - 1, '|'},
        {true, true, true, "COMPANYSALESCHANNEL|", TGuestDataExport::TravelDataColumnCount - 1, '|'},
        {false, false, true, "COMPANYSALESCHANNEL|", TGuestDataExport::TravelDataColumnCount - 1, '|'},
        {true, true, false, "\"Hotel\",", 14, ';'},
        {false, true, false, "\"Hotel\",", 73, ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.StayRegistration << c.GuestData << c.TravelData);
        Enable(c.StayRegistration, c.GuestData, c.TravelData);
        auto list = ArrivalList();
        const QStringList lines = TGuestDataExport(*list, false, TGuestDataExport::TSettings::Read(), {},
                                                   TGuestDataExport::TPrecedence::Departure)
                                      .Lines();
        ASSERT_EQ(lines.size(), list->RecordCount() + 1);
        EXPECT_TRUE(lines.first().startsWith(QLatin1String(c.HeaderStart))) << lines.first().toStdString();
        for (const QString& line : lines.mid(1))
            EXPECT_EQ(line.count(c.Delimiter), c.Separators) << line.toStdString();
    }
    // The stay registration alone: no header, a line for each member and none for the others.
    Enable(true, false, false);
    auto list = ArrivalList();
    QStringList members;
    for (list->First(); !list->Eof(); list->Next())
        if (!list->FieldByName(QStringLiteral("MemberCardNumber"))->AsString().isEmpty())
            members << list->FieldByName(QStringLiteral("MemberCardNumber"))->AsString();
    ASSERT_FALSE(members.isEmpty());
    ASSERT_LT(members.size(), list->RecordCount());
    QStringList cards;
    for (const QString& line : TGuestDataExport(*list, false, TGuestDataExport::TSettings::Read(), {},
                                                TGuestDataExport::TPrecedence::Departure)
                                   .Lines())
        cards << line.section(QLatin1Char(';'), 0, 0);
    EXPECT_EQ(cards, members);
}

// A line break in any value, and the record's separator in a semicolon or pipe value, is
// written as a blank: every record stays one line of its fields. Quoted values keep "|"
// and ";", the other formats the separators they do not split at.
TEST_F(TGuestDataExportTest, ALineBreakOrSeparatorInAValueKeepsTheRecordOnOneLine)
{
    const auto [reference, line] = BookingLine(0);
    ASSERT_GT(reference, 0);
    Execute(QStringLiteral("UPDATE ReservationAddress SET FirstName = :F, City = :C WHERE AddressType = 1 AND AddressNumber IN "
                           "(SELECT AddressNumber FROM ReservationAddressXTab WHERE ReferenceNumber = %1 AND GuestNumber = 0)")
                .arg(reference),
            {{QStringLiteral("F"), QStringLiteral("An|na;\r\nX")}, {QStringLiteral("C"), QStringLiteral("Ci|ty;\nY")}});
    const struct {
        bool StayRegistration, GuestData, TravelData;
        QChar Delimiter;
        int Fields;
        int FirstName, City;   // field indexes, -1 when the record has none
        const char* WrittenFirstName;
        const char* WrittenCity;
    } cases[] = {
        {false, true, false, ',', 74, 3, 7, "An|na;  X", "Ci|ty; Y"},
        {true, true, false, ';', 15, 1, -1, "An|na   X", ""},
        {false, false, true, '|', TGuestDataExport::TravelDataColumnCount, 6, 16, "An na;  X", "Ci ty; Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Delimiter.toLatin1());
        Enable(c.StayRegistration, c.GuestData, c.TravelData);
        auto list = ArrivalList();
        ASSERT_FALSE(Export(*list).isEmpty());
        // ReadBack fails on a line break that is no record's end.
        const Rows rows = ReadBack(Chosen, c.Delimiter).mid(1);
        ASSERT_EQ(rows.size(), list->RecordCount());
        int seen = 0;
        for (const QStringList& row : rows) {
            EXPECT_EQ(row.size(), c.Fields) << row.join(QLatin1Char('^')).toStdString();
            if (row.value(c.FirstName) != QLatin1String(c.WrittenFirstName))
                continue;
            ++seen;
            if (c.City >= 0)
                EXPECT_EQ(row.value(c.City), QLatin1String(c.WrittenCity));
        }
        EXPECT_EQ(seen, 1);
    }
}

TEST_F(TGuestDataExportTest, TheFileIsWrittenWholeOrElsewhereOrNotAtAll)
{
    Enable(true, false, false);
    // No member card: an empty file.
    Execute(QStringLiteral("UPDATE Customer SET MemberCardNumber = NULL"));
    auto list = ArrivalList();
    const QStringList lines{QStringLiteral("first"), QStringLiteral("Ærø ‰")};

    // Cancelled: nothing written, nothing opened.
    Chosen.clear();
    EXPECT_EQ(Export(*list), QString());
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());

    // An existing longer file is replaced whole.
    Chosen = Folder.filePath(QStringLiteral("old.txt"));
    {
        QFile old(Chosen);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(Export(*list), Chosen);
    EXPECT_EQ(QFileInfo(Chosen).size(), 0);
    TGuestDataExport::SaveLines(lines, Chosen);
    QFile written(Chosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("first\r\n\xC6r\xF8 \x89\r\n"));

    // An existing name that cannot be replaced: the lines go to a temporary file, opened instead.
    Opened.clear();
    Chosen = Folder.filePath(QStringLiteral("held"));
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("held")));
    const QString elsewhere = Export(*list);
    EXPECT_NE(elsewhere, Chosen);
    EXPECT_TRUE(elsewhere.endsWith(QLatin1String(".txt")));
    EXPECT_TRUE(QFileInfo(elsewhere).isFile());
    EXPECT_EQ(Opened, QStringList{elsewhere});
    QFile::remove(elsewhere);

    // A new file that cannot be written: an error, nothing opened.
    Opened.clear();
    Chosen = Folder.filePath(QStringLiteral("missing/guests.txt"));
    EXPECT_THROW(Export(*list), Exception);
    EXPECT_TRUE(Opened.isEmpty());
}

} // namespace
