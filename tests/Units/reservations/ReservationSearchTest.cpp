// The reservation search on the demo hotel plus a few rows of each case: the criteria in
// AND and OR mode, the row limit, the joins the visible columns ask for, the field
// definitions, typed texts as bound values and the card join through the card templates.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationCriteria.h"
#include "Units/reservations/ReservationFX.h"

#include <QSet>

namespace {

// A fixed choice of hotels, as a window's hotel box would give it.
class TFixedHotels : public THotelChoice {
public:
    TFixedHotels(QString ANumbers, QString ACustomers) : FNumbers(std::move(ANumbers)), FCustomers(std::move(ACustomers)) {}
    QString HotelNumbersSelected() const override { return FNumbers; }
    QString HotelCustomerNumbersSelected() const override { return FCustomers; }

private:
    QString FNumbers;
    QString FCustomers;
};

class TReservationSearchTest : public TDemoHotelTest {
protected:
    // The external-reference function of the loyalty columns belongs to another subsystem.
    void RegisterRoutines() override
    {
        TDbScalarFunctionDef reference;
        reference.Name = QStringLiteral("GetReservationExternalReference");
        reference.ArgCount = 3;
        reference.Body = [](const QList<TDbValue>& AArgs) { return TDbValue(AArgs.at(2).AsString() + QLatin1Char('-') + AArgs.at(0).AsString()); };
        DbRegisterScalarFunction(reference);
    }

    // A case row with its guest address (a last name, more columns as given).
    void AddRow(int AReference, int AGuest, const QString& ALastName, int AStatus = 0, const QString& AArrival = QStringLiteral("20310105"),
                const QList<std::pair<QString, TDbValue>>& AAddress = {}, const QList<std::pair<QString, TDbValue>>& ARow = {})
    {
        if (AGuest == 0)
            AddHead(AReference);
        AddGuest(AReference, AGuest, AArrival, QStringLiteral("20310110"), AStatus, ARow);
        if (!ALastName.isEmpty())
            AddAddress(AReference, AGuest, ++FAddress, 1, ALastName, {}, AAddress);
    }

    // Runs the search; the "reference/guest" keys of the rows, in order.
    QStringList Search(TSearchReservationCriteria& ACriteria, const QString& AVisible = QStringLiteral(";LastName;"))
    {
        FX = std::make_unique<TReservationFX>();
        FX->SelectSearchResult(ACriteria, AVisible);
        FX->Client()->Open();
        QStringList keys;
        TDataSet& rows = *FX->Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            keys << rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() + QLatin1Char('/') +
                        rows.FieldByName(QStringLiteral("GuestNumber"))->AsString();
        return keys;
    }
    // Only the keys of the cases' own reservations.
    static QStringList Own(const QStringList& AKeys)
    {
        QStringList own;
        for (const QString& key : AKeys)
            if (key.section(QLatin1Char('/'), 0, 0).toInt() >= CaseReference)
                own << key;
        return own;
    }
    static QStringList Sorted(QStringList AKeys)
    {
        AKeys.sort();
        return AKeys;
    }
    QString Statement() const { return FX->SQL().Text(); }

    std::unique_ptr<TReservationFX> FX;
    int FAddress = 990000;
};

TEST_F(TReservationSearchTest, AReservationNumberSearchesTheNumbersAroundItWithoutTheRowLimit)
{
    // Rows at both ends of the window around 9000030 and just outside it.
    for (const int reference : {9000004, 9000005, 9000030, 9000055, 9000056})
        AddRow(reference, 0, QStringLiteral("Window"));
    SetSetting(TSetting::hsSearchResultTopRowLimit, QStringLiteral("3"));
    struct TCase {
        QString ReferenceNo;
        QStringList Expected;
    } const cases[] = {
        {QStringLiteral("9000030"), {QStringLiteral("9000005/0"), QStringLiteral("9000030/0"), QStringLiteral("9000055/0")}},
        {QStringLiteral("9000030/2"), {QStringLiteral("9000005/0"), QStringLiteral("9000030/0"), QStringLiteral("9000055/0")}},
    };
    for (const TCase& c : cases) {
        TSearchReservationCriteria criteria;
        criteria.SetBooleanFunction(TBooleanFunction::bfAND);
        criteria.SetReferenceNo(c.ReferenceNo);
        EXPECT_EQ(Sorted(Search(criteria)), c.Expected) << c.ReferenceNo.toStdString();
        EXPECT_FALSE(Statement().contains(QLatin1String("TOP "))) << c.ReferenceNo.toStdString();
    }
    // A text that is no number searches every reservation, newest first, up to the limit.
    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetReferenceNo(QStringLiteral("abc"));
    EXPECT_EQ(Search(criteria), (QStringList{QStringLiteral("9000056/0"), QStringLiteral("9000055/0"), QStringLiteral("9000030/0")}));
    EXPECT_TRUE(Statement().contains(QLatin1String("TOP 3 ")));
}

TEST_F(TReservationSearchTest, AReferenceListTakesItsPairsBareOrQuotedAndRaisesOnOtherText)
{
    AddRow(CaseReference, 0, QStringLiteral("List"));
    AddRow(CaseReference, 1, QStringLiteral("List"));
    AddRow(CaseReference + 1, 0, QStringLiteral("List"));
    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetReferenceNo(QStringLiteral("%1/1, '%2/0'").arg(CaseReference).arg(CaseReference + 1));
    EXPECT_EQ(Sorted(Search(criteria)), (QStringList{QStringLiteral("9000001/1"), QStringLiteral("9000002/0")}));
    for (const QString& bad : {QStringLiteral("9000001/1, 1' OR '1'='1"), QStringLiteral("9000001,9000002")}) {
        criteria.SetReferenceNo(bad);
        TReservationFX fx;
        EXPECT_THROW(fx.SelectSearchResult(criteria, QString()), EConvertError) << bad.toStdString();
    }
}

TEST_F(TReservationSearchTest, ARoomWithoutStatusFindsOnlyItsInHouseGuests)
{
    // A room the demo has guests in.
    const int number = Count(QStringLiteral("SELECT MIN(Rooms.Number) FROM Rooms JOIN ReservationRoomLine RL ON RL.RoomNumber = Rooms.RoomNumber "
                                            "JOIN ReservationRoomLineXTab RLX ON RLX.LineNumber = RL.LineNumber JOIN Reservations R ON "
                                            "R.ReferenceNumber = RLX.ReferenceNumber AND R.GuestNumber = RLX.GuestNumber WHERE R.Status = 5"));
    const int room = Count(QStringLiteral("SELECT MIN(RoomNumber) FROM Rooms WHERE Number = %1").arg(number));
    ASSERT_GT(room, 0);
    AddRow(CaseReference, 0, QStringLiteral("Inhouse"), static_cast<int>(TReservationStatus::rsInhouse));
    AddRow(CaseReference + 1, 0, QStringLiteral("Booked"), static_cast<int>(TReservationStatus::rsConfirmed));
    AddLine(CaseLine, QStringLiteral("20310105"), QStringLiteral("20310110"), 1, 1, {{QStringLiteral("RoomNumber"), room}});
    AddLine(CaseLine + 1, QStringLiteral("20310105"), QStringLiteral("20310110"), 1, 1, {{QStringLiteral("RoomNumber"), room}});
    Link(CaseLine, CaseReference, 0);
    Link(CaseLine + 1, CaseReference + 1, 0);

    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetRoomNumber(number);
    const QStringList keys = Search(criteria, QString());
    EXPECT_EQ(criteria.StatusSet(), TReservationStatusSet{TReservationStatus::rsInhouse});
    EXPECT_EQ(Own(keys), QStringList{QStringLiteral("9000001/0")});
    EXPECT_FALSE(Statement().contains(QLatin1String("TOP ")));
    EXPECT_EQ(keys.size(), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations R JOIN ReservationRoomLineXTab RLX ON RLX.ReferenceNumber = "
                                                "R.ReferenceNumber AND RLX.GuestNumber = R.GuestNumber JOIN ReservationRoomLine RL ON "
                                                "RL.LineNumber = RLX.LineNumber JOIN Rooms ON Rooms.RoomNumber = RL.RoomNumber JOIN "
                                                "ReservationAddressXTab RAX ON RAX.ReferenceNumber = R.ReferenceNumber AND RAX.GuestNumber = "
                                                "R.GuestNumber AND RAX.AddressTypeNumber = 1 JOIN ReservationAddress RA ON RA.AddressNumber = "
                                                "RAX.AddressNumber WHERE Rooms.Number = %1 AND R.Status = 5 AND ISNULL(RA.AddressAnonymized, 0) = 0").arg(number)));
}

TEST_F(TReservationSearchTest, NamesCombineByTheBooleanFunction)
{
    AddRow(CaseReference, 0, QStringLiteral("Zyxwv"), 0, QStringLiteral("20310105"), {{QStringLiteral("FIRSTNAME"), QStringLiteral("Anna")}});
    AddRow(CaseReference, 1, QStringLiteral("Zyxwv"), 0, QStringLiteral("20310105"), {{QStringLiteral("FIRSTNAME"), QStringLiteral("Bert")}});
    AddRow(CaseReference + 1, 0, QStringLiteral("Other"), 0, QStringLiteral("20310105"), {{QStringLiteral("FIRSTNAME"), QStringLiteral("Anna")}});
    AddRow(CaseReference + 2, 0, QStringLiteral("O'Brien"));

    struct TCase {
        TBooleanFunction Function;
        QString LastName, FirstName, ReferenceNo;
        QStringList Expected;
        bool OrMode;
    } const cases[] = {
        // One group in OR: AND mode, a prefix of the last name.
        {TBooleanFunction::bfOR, QStringLiteral("zyx"), {}, {}, {QStringLiteral("9000001/0"), QStringLiteral("9000001/1")}, false},
        // Both names given and different: one item that needs both.
        {TBooleanFunction::bfOR, QStringLiteral("Zyxwv"), QStringLiteral("Anna"), {}, {QStringLiteral("9000001/0")}, false},
        {TBooleanFunction::bfAND, QStringLiteral("Zyxwv"), QStringLiteral("Anna"), {}, {QStringLiteral("9000001/0")}, false},
        // Two groups in OR: either holds.
        {TBooleanFunction::bfOR, QStringLiteral("Zyx*"), {}, QStringLiteral("9000002"),
         {QStringLiteral("9000001/0"), QStringLiteral("9000001/1"), QStringLiteral("9000002/0")}, true},
        // Wildcards of the user.
        {TBooleanFunction::bfAND, QStringLiteral("Z?xwv"), QStringLiteral("*nn*"), {}, {QStringLiteral("9000001/0")}, false},
        // A quote is a letter like any other; text that would end a literal finds nothing.
        {TBooleanFunction::bfAND, QStringLiteral("O'Brien"), {}, {}, {QStringLiteral("9000003/0")}, false},
        {TBooleanFunction::bfAND, QStringLiteral("x' OR '1'='1"), {}, {}, {}, false},
    };
    for (const TCase& c : cases) {
        TSearchReservationCriteria criteria;
        criteria.SetBooleanFunction(c.Function);
        criteria.SetLastName(c.LastName);
        criteria.SetFirstName(c.FirstName);
        criteria.SetReferenceNo(c.ReferenceNo);
        const QStringList keys = Search(criteria);
        EXPECT_EQ(Sorted(Own(keys)), c.Expected) << c.LastName.toStdString() << '/' << c.FirstName.toStdString();
        EXPECT_EQ(Statement().contains(QLatin1String("WHERE R.ReferenceNumber>0")), c.OrMode) << c.LastName.toStdString();
        EXPECT_FALSE(Statement().contains(c.LastName)) << c.LastName.toStdString();
        if (c.OrMode)
            EXPECT_EQ(keys.size(), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations R JOIN ReservationAddressXTab RAX ON "
                                                        "RAX.ReferenceNumber = R.ReferenceNumber AND RAX.GuestNumber = R.GuestNumber AND "
                                                        "RAX.AddressTypeNumber = 1 JOIN ReservationAddress RA ON RA.AddressNumber = "
                                                        "RAX.AddressNumber WHERE (RA.LastName LIKE 'Zyx%' OR R.ReferenceNumber = 9000002) "
                                                        "AND ISNULL(RA.AddressAnonymized, 0) = 0")));
    }
}

TEST_F(TReservationSearchTest, ZipCodesGiveARangeALowerBoundOrAPattern)
{
    int reference = CaseReference;
    for (const QString& zip : {QStringLiteral("1999"), QStringLiteral("2000"), QStringLiteral("2500"), QStringLiteral("2999"), QStringLiteral("3000")})
        AddRow(reference++, 0, QStringLiteral("Zipcase"), 0, QStringLiteral("20310105"), {{QStringLiteral("ZIPCODE"), zip}});
    struct TCase {
        QString From, To;
        QList<int> Expected;   // offsets from CaseReference
    } const cases[] = {
        {QStringLiteral("2000"), QStringLiteral("2999"), {1, 2, 3}},
        {QStringLiteral("2000"), {}, {2, 3, 4}},
        {{}, QStringLiteral("2500"), {0, 1}},
        {QStringLiteral("2500"), QStringLiteral("2500"), {2}},
        {QStringLiteral("2*"), QStringLiteral("2100"), {1, 2, 3}},
    };
    for (const TCase& c : cases) {
        TSearchReservationCriteria criteria;
        criteria.SetBooleanFunction(TBooleanFunction::bfAND);
        criteria.SetLastName(QStringLiteral("Zipcase"));
        criteria.SetFromZipCode(c.From);
        criteria.SetToZipCode(c.To);
        QStringList expected;
        for (const int offset : c.Expected)
            expected << QStringLiteral("%1/0").arg(CaseReference + offset);
        EXPECT_EQ(Sorted(Search(criteria)), expected) << c.From.toStdString() << '-' << c.To.toStdString();
    }
}

TEST_F(TReservationSearchTest, AZipWithAVisibleCompanyNeedsTheCompanyAddressToMatchToo)
{
    AddRow(CaseReference, 0, QStringLiteral("Firmcase"), 0, QStringLiteral("20310105"), {{QStringLiteral("ZIPCODE"), QStringLiteral("2500")}});
    AddRow(CaseReference + 1, 0, QStringLiteral("Firmcase"), 0, QStringLiteral("20310105"), {{QStringLiteral("ZIPCODE"), QStringLiteral("2500")}});
    AddAddress(CaseReference, 0, 991001, 2, QStringLiteral("Firm A"), {}, {{QStringLiteral("ZIPCODE"), QStringLiteral("2600")}});
    AddAddress(CaseReference + 1, 0, 991002, 2, QStringLiteral("Firm B"), {}, {{QStringLiteral("ZIPCODE"), QStringLiteral("9000")}});
    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetLastName(QStringLiteral("Firmcase"));
    criteria.SetFromZipCode(QStringLiteral("2000"));
    criteria.SetToZipCode(QStringLiteral("2999"));
    EXPECT_EQ(Search(criteria, QStringLiteral(";LastName;CompanyName;")), QStringList{QStringLiteral("9000001/0")});
    EXPECT_EQ(FX->Client()->FieldByName(QStringLiteral("CompanyName"))->AsString(), QStringLiteral("Firm A"));
    // Without the company column only the guest address is asked.
    EXPECT_EQ(Sorted(Search(criteria)), (QStringList{QStringLiteral("9000001/0"), QStringLiteral("9000002/0")}));
}

TEST_F(TReservationSearchTest, ACountryWithAVisibleCompanyAgencyOrAgentNeedsThatAddressInTheCountryToo)
{
    // Every address of the cases is in country 1 (the helper's own), but for the second
    // guest's company, agency and agent.
    const int country = 1;
    for (int offset = 0; offset < 2; ++offset) {
        AddRow(CaseReference + offset, 0, QStringLiteral("Landcase"));
        for (int type = 2; type <= 4; ++type)
            AddAddress(CaseReference + offset, 0, 991100 + offset * 10 + type, type, QStringLiteral("Firm %1-%2").arg(offset).arg(type));
    }
    Execute(QStringLiteral("UPDATE ReservationAddress SET CountryNumber = 47 WHERE AddressNumber BETWEEN 991112 AND 991114"));
    struct TCase {
        QString Column;
        QString Alias;
    } const cases[] = {
        {QStringLiteral("CompanyName"), QStringLiteral("RA2")},
        {QStringLiteral("AgencyName"), QStringLiteral("RA3")},
        {QStringLiteral("AgentName"), QStringLiteral("RA4")},
    };
    for (const TCase& c : cases) {
        TSearchReservationCriteria criteria;
        criteria.SetBooleanFunction(TBooleanFunction::bfAND);
        criteria.SetLastName(QStringLiteral("Landcase"));
        criteria.SetCountryID(country);
        EXPECT_EQ(Search(criteria, QStringLiteral(";LastName;%1;").arg(c.Column)), QStringList{QStringLiteral("9000001/0")}) << c.Column.toStdString();
        EXPECT_TRUE(Statement().contains(QStringLiteral("INNER JOIN dbo.ReservationAddress %1 ").arg(c.Alias))) << c.Column.toStdString();
        EXPECT_TRUE(Statement().contains(QStringLiteral("AND %1.CountryNumber = %2").arg(c.Alias).arg(country))) << c.Column.toStdString();
        // Without the column only the guest address is asked.
        EXPECT_EQ(Sorted(Search(criteria)), (QStringList{QStringLiteral("9000001/0"), QStringLiteral("9000002/0")})) << c.Column.toStdString();
    }
}

TEST_F(TReservationSearchTest, AGroupNameIsALiteralPrefixInAndModeAndAPatternInOrMode)
{
    AddRow(CaseReference, 0, QStringLiteral("Grpcase"), 0, QStringLiteral("20310105"), {}, {{QStringLiteral("GroupName"), QStringLiteral("Q_7 tour")}});
    AddRow(CaseReference + 1, 0, QStringLiteral("Grpcase"), 0, QStringLiteral("20310105"), {}, {{QStringLiteral("GroupName"), QStringLiteral("QZ7 tour")}});
    AddRow(CaseReference + 2, 0, QStringLiteral("Other"), 0, QStringLiteral("20310105"), {}, {{QStringLiteral("GroupName"), QStringLiteral("Q-[x]")}});
    SetSetting(TSetting::hsEnableGroupingOfReservations, QStringLiteral("1"));
    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetGroupName(QStringLiteral("Q_"));
    EXPECT_EQ(Own(Search(criteria)), QStringList{QStringLiteral("9000001/0")});
    EXPECT_EQ(FX->Client()->FieldByName(QStringLiteral("GroupName"))->AsString(), QStringLiteral("Q_7 tour"));
    criteria.SetGroupName(QStringLiteral("Q-[x"));
    EXPECT_EQ(Own(Search(criteria)), QStringList{QStringLiteral("9000003/0")});
    // In OR mode (a second group) the underscore is any one character, and a pattern with
    // a wildcard is no prefix.
    criteria.SetBooleanFunction(TBooleanFunction::bfOR);
    criteria.SetLastName(QStringLiteral("Nobody at all"));
    criteria.SetGroupName(QStringLiteral("Q_7*"));
    EXPECT_EQ(Sorted(Own(Search(criteria))), (QStringList{QStringLiteral("9000001/0"), QStringLiteral("9000002/0")}));
    criteria.SetGroupName(QStringLiteral("Q_"));
    EXPECT_EQ(Own(Search(criteria)), QStringList());
}

TEST_F(TReservationSearchTest, AnArrivalSearchTestsMainRowsByTheirOwnDayAndGuestsByTheirLine)
{
    AddRow(CaseReference, 0, QStringLiteral("Arrive"), 0, QStringLiteral("20310105"));
    AddRow(CaseReference, 1, QStringLiteral("Arrive"), 0, QStringLiteral("20310105"));
    AddRow(CaseReference, 2, QStringLiteral("Arrive"), 0, QStringLiteral("20310105"));
    AddRow(CaseReference, 3, QStringLiteral("Arrive"), 0, QStringLiteral("20310105"));
    AddLine(CaseLine, QStringLiteral("20310105"), QStringLiteral("20310110"));
    AddLine(CaseLine + 1, QStringLiteral("20310107"), QStringLiteral("20310110"));
    Link(CaseLine, CaseReference, 1);
    Link(CaseLine + 1, CaseReference, 3);
    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetReferenceNo(QString::number(CaseReference));
    criteria.SetArrivalDate(DateTimeFromQDate(QDate(2031, 1, 5)));
    // Guest 2 has no line, guest 3's line arrives later.
    EXPECT_EQ(Search(criteria), (QStringList{QStringLiteral("9000001/0"), QStringLiteral("9000001/1")}));
    criteria.SetArrivalEndDate(DateTimeFromQDate(QDate(2031, 1, 7)));
    EXPECT_EQ(Search(criteria), (QStringList{QStringLiteral("9000001/0"), QStringLiteral("9000001/1"), QStringLiteral("9000001/3")}));
}

TEST_F(TReservationSearchTest, TheAnonymizationCriterionDecidesTheGuestAddressJoin)
{
    AddRow(CaseReference, 0, QString());
    AddRow(CaseReference, 1, QStringLiteral("Shown"));
    AddRow(CaseReference, 2, QStringLiteral("Hidden"), 0, QStringLiteral("20310105"), {{QStringLiteral("AddressAnonymized"), 1}});
    struct TCase {
        TReportOwnerReservation Anonymized;
        QStringList Expected;
    } const cases[] = {
        {TReportOwnerReservation::rorExcluded, {QStringLiteral("9000001/1")}},
        {TReportOwnerReservation::rorOnly, {QStringLiteral("9000001/2")}},
        {TReportOwnerReservation::rorIncluded, {QStringLiteral("9000001/0"), QStringLiteral("9000001/1"), QStringLiteral("9000001/2")}},
    };
    for (const TCase& c : cases) {
        TSearchReservationCriteria criteria;
        criteria.SetBooleanFunction(TBooleanFunction::bfAND);
        criteria.SetReferenceNo(QString::number(CaseReference));
        criteria.SetAddressAnonymized(c.Anonymized);
        EXPECT_EQ(Sorted(Search(criteria)), c.Expected) << int(c.Anonymized);
        EXPECT_EQ(Statement().contains(QLatin1String("LEFT OUTER JOIN dbo.ReservationAddressXTab RAX1")),
                  c.Anonymized == TReportOwnerReservation::rorIncluded);
    }
}

TEST_F(TReservationSearchTest, TheVisibleColumnsDecideTheJoinsAndTheFieldDefinitions)
{
    AddRow(CaseReference, 0, QStringLiteral("Cols"));
    SetSetting(TSetting::hsIsNorvanto, QStringLiteral("1"));
    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetReferenceNo(QString::number(CaseReference));
    TFixedHotels hotels(QString::number(DemoHotel), QString::number(DemoHotelCustomer));
    criteria.SetSelectedHotels(&hotels);

    // Every column: every optional join, and the definitions of their columns.
    EXPECT_EQ(Search(criteria, QString()), QStringList{QStringLiteral("9000001/0")});
    for (const QString& join : {QStringLiteral("RA2"), QStringLiteral("RA3"), QStringLiteral("RA4"), QStringLiteral("dbo.Rooms"),
                                QStringLiteral("dbo.RoomTypes RT"), QStringLiteral("RCL2"), QStringLiteral("Norvanto")})
        EXPECT_TRUE(Statement().contains(join)) << join.toStdString();
    TTableDef& def = *FX->TableDef();
    for (const QString& field : {QStringLiteral("CompanyName"), QStringLiteral("AgentContact"), QStringLiteral("HotelNumber"),
                                 QStringLiteral("RoomTypeNumber"), QStringLiteral("ConferenceRoomNumber"), QStringLiteral("CRSConfirmation"),
                                 QStringLiteral("KVX_Tier"), QStringLiteral("ProductName"), QStringLiteral("Arrival")})
        EXPECT_GE(def.Exist(field), 0) << field.toStdString();
    EXPECT_EQ(FX->Client()->FieldByName(QStringLiteral("HotelNumber"))->AsInteger(), DemoHotel);
    EXPECT_EQ(FX->Client()->FieldByName(QStringLiteral("CRSConfirmation"))->AsString(), QStringLiteral("CONFIRMATION-9000001"));
    EXPECT_NEAR(double(FX->Client()->FieldByName(QStringLiteral("Arrival"))->AsDateTime()),
                double(DateTimeFromQDate(QDate(2031, 1, 5))) + 15 * OneHour, OneSecond);
    // Without an arrival time the row arrives at midnight of its date.
    Execute(QStringLiteral("UPDATE Reservations SET ArrivalTime = NULL WHERE ReferenceNumber = %1").arg(CaseReference));
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET ArrivalTime = NULL WHERE LINENUMBER IN (SELECT LINENUMBER FROM "
                           "ReservationRoomLineXTab WHERE ReferenceNumber = %1)")
                .arg(CaseReference));
    EXPECT_EQ(Search(criteria, QString()), QStringList{QStringLiteral("9000001/0")});
    EXPECT_NEAR(double(FX->Client()->FieldByName(QStringLiteral("Arrival"))->AsDateTime()),
                double(DateTimeFromQDate(QDate(2031, 1, 5))), OneSecond);
    // Another hotel chosen: the row's hotel is not among them.
    TFixedHotels other(QStringLiteral("2"), QStringLiteral("2"));
    criteria.SetSelectedHotels(&other);
    EXPECT_EQ(Search(criteria, QString()), QStringList());
    EXPECT_EQ(Search(criteria, QStringLiteral(";LastName;")), QStringList{QStringLiteral("9000001/0")});
    // A chosen hotel that produces its courses itself adds the course column.
    SetSetting(TSetting::hsInternalCourseProduction, QStringLiteral("1"));
    Search(criteria, QStringLiteral(";LastName;"));
    EXPECT_GE(FX->TableDef()->Exist(QStringLiteral("IsMedicalsDelivered")), 0);
    SetSetting(TSetting::hsInternalCourseProduction, QStringLiteral("0"));

    // A narrow grid: none of them; the columns of Reservations the statement does not read
    // are gone from the definitions.
    SetSetting(TSetting::hsIsNorvanto, QStringLiteral("0"));
    criteria.SetSelectedHotels(nullptr);
    EXPECT_EQ(Search(criteria, QStringLiteral(";LastName;")), QStringList{QStringLiteral("9000001/0")});
    for (const QString& join : {QStringLiteral("RA2"), QStringLiteral("RA3"), QStringLiteral("RA4"), QStringLiteral("dbo.Rooms"),
                                QStringLiteral("dbo.RoomTypes RT"), QStringLiteral("RCL2"), QStringLiteral("Norvanto")})
        EXPECT_FALSE(Statement().contains(join)) << join.toStdString();
    TTableDef& narrow = *FX->TableDef();
    for (const QString& field : {QStringLiteral("CompanyName"), QStringLiteral("HotelNumber"), QStringLiteral("CRSConfirmation"),
                                 QStringLiteral("VOUCHER"), QStringLiteral("ArrivalDate")})
        EXPECT_LT(narrow.Exist(field), 0) << field.toStdString();
    EXPECT_GE(narrow.Exist(QStringLiteral("LastName")), 0);

    // The room lines' own columns.
    criteria.SetReturnSpec(true);
    Search(criteria, QStringLiteral(";LastName;"));
    EXPECT_GE(FX->TableDef()->Exist(QStringLiteral("SpecArrivalDate")), 0);
    EXPECT_LT(FX->TableDef()->Exist(QStringLiteral("ProductName")), 0);
    EXPECT_GE(FX->TableDef()->Exist(QStringLiteral("CompanyName")), 0);
    EXPECT_EQ(FX->Client()->FieldByName(QStringLiteral("ArrivalDate"))->AsString(), QStringLiteral("20310105"));
}

TEST_F(TReservationSearchTest, ACardFindsTheReservationsLinkedToACardCarryingItsNumber)
{
    AddRow(CaseReference, 0, QStringLiteral("Card"));
    AddRow(CaseReference + 1, 0, QStringLiteral("Card"));
    Insert(QStringLiteral("CardTemplate"), {{QStringLiteral("PK_CardTemplate"), 1},
                                            {QStringLiteral("RegularExpression"), QStringLiteral("<<template flags=i-g>>;<<CardNumber>>(\\d{8})=")}});
    Insert(QStringLiteral("Card"), {{QStringLiteral("PK_Card"), 501}, {QStringLiteral("CardString"), QStringLiteral(";00123456=99")},
                                    {QStringLiteral("Inactive"), 0}, {QStringLiteral("LogNumber"), 1}});
    Insert(QStringLiteral("Card"), {{QStringLiteral("PK_Card"), 502}, {QStringLiteral("CardString"), QStringLiteral(";00123456=77")},
                                    {QStringLiteral("Inactive"), 1}, {QStringLiteral("LogNumber"), 1}});
    Insert(QStringLiteral("ReservationCardXTab"), {{QStringLiteral("FK_Card"), 501}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                                   {QStringLiteral("GuestNumber"), 0}, {QStringLiteral("LogNumberCreate"), 1}});
    Insert(QStringLiteral("ReservationCardXTab"), {{QStringLiteral("FK_Card"), 502}, {QStringLiteral("ReferenceNumber"), CaseReference + 1},
                                                   {QStringLiteral("GuestNumber"), 0}, {QStringLiteral("LogNumberCreate"), 1}});
    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetCardNumber(QStringLiteral("123456"));
    EXPECT_EQ(criteria.GetPK_Card(), -1);
    EXPECT_EQ(Search(criteria), QStringList{QStringLiteral("9000001/0")});
    EXPECT_TRUE(Statement().contains(QLatin1String("RCX.FK_Card IN (501)")));
    criteria.SetCardNumber(QStringLiteral("654321"));
    EXPECT_EQ(Search(criteria), QStringList());
}

TEST_F(TReservationSearchTest, AConsentTypeNotGenerallyGivenNeedsTheGuestsCustomerToHaveApprovedIt)
{
    const int customer = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer"));
    AddRow(CaseReference, 0, QString());
    AddAddress(CaseReference, 0, 991001, 1, QStringLiteral("Consent"), customer);
    AddRow(CaseReference, 1, QStringLiteral("Consent"));
    Insert(QStringLiteral("GDPRApprove"), {{QStringLiteral("Id"), 77},
                                           {QStringLiteral("GDPRApprovalType"), static_cast<int>(TGDPRApproveType::TGDPRatNewsLetter)},
                                           {QStringLiteral("DescriptionShort"), QStringLiteral("News")},
                                           {QStringLiteral("Name"), QStringLiteral("News")}});
    Insert(QStringLiteral("GDPRApproveCustomerXTab"), {{QStringLiteral("FK_CustomerNumber"), customer}, {QStringLiteral("FK_GDPRApproveId"), 77},
                                                       {QStringLiteral("DateApprove"), 45000.0}, {QStringLiteral("FK_UserIdNumberApprove"), 1}});
    TSearchReservationCriteria criteria;
    criteria.SetBooleanFunction(TBooleanFunction::bfAND);
    criteria.SetReferenceNo(QString::number(CaseReference));
    EXPECT_EQ(criteria.GDPRIsGeneralApprovementSet(), TYesNo::ynUndefined);
    criteria.SetGDPRApproveType(TGDPRApproveType::TGDPRatNewsLetter, false);
    EXPECT_EQ(Search(criteria), QStringList{QStringLiteral("9000001/0")});
    criteria.SetGDPRApproveType(TGDPRApproveType::TGDPRatNewsLetter, true);
    EXPECT_EQ(criteria.GDPRIsGeneralApprovementSet(), TYesNo::ynYes);
    EXPECT_EQ(Search(criteria), (QStringList{QStringLiteral("9000001/0"), QStringLiteral("9000001/1")}));
}

TEST(TSearchReservationCriteriaTest, TextsAreTrimmedAndOnlySearchCriteriaCount)
{
    TSearchReservationCriteria criteria;
    EXPECT_FALSE(criteria.Exist());
    criteria.SetKVXTier(QStringLiteral("Gold"));
    criteria.SetAddressAnonymized(TReportOwnerReservation::rorIncluded);
    criteria.SetGDPRApproveType(TGDPRApproveType::TGDPRatNewsLetter, false);
    criteria.SetReturnSpec(true);
    EXPECT_FALSE(criteria.Exist());
    criteria.SetLastName(QStringLiteral(" \t Smith \n"));
    EXPECT_EQ(criteria.LastName(), QStringLiteral("Smith"));
    EXPECT_TRUE(criteria.Exist());
    criteria.SetLastName(QString());
    criteria.SetCardNumber(QStringLiteral(" 12 "));
    EXPECT_EQ(criteria.CardNumber(), QStringLiteral(" 12 "));
    EXPECT_TRUE(criteria.Exist());
}

}   // namespace
