// The reservation manager's table check-in and its new hall lines, on a table booking of the
// demo hotel (a restaurant table and a bowling lane beside its halls). Posting, hall
// availability and the status of all of a reservation's lines belong to other subsystems:
// recording stand-ins take their place, and the rows written are checked with plain SQL; one
// case posts through the posting manager itself.
#include "tests/Units/reservationmanager/ReservationManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/rtl/SysUtils.h"

#include "Units/conference/HallFX.h"
#include "Units/conference/HallMX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/economy/TransactionTX.h"
#include "Units/economymanager/TransactionChargeTX.h"
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reservationmanager/ReservationMX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"

namespace {

// The case's own hall types and halls, numbered apart from the demo's.
constexpr int TableType = 9201;
constexpr int BowlingType = 9202;
constexpr int StaffType = 9203;
constexpr int Table = 9101;
constexpr int Lane = 9102;
constexpr int Therapist = 9103;
constexpr int TableScreenNumber = 501;
constexpr int TherapistScreenNumber = 701;
constexpr int TableLine = 90101;
constexpr int Folio = 990001;
constexpr int ReceivedDeposit = 990001;
constexpr int DepositToDo = 990001;
constexpr int UnknownScreenNumber = 987654;
// The country of the demo's one hotel, as its settings give it.
constexpr int HotelCountry = 45;
// The demo hotel's first hall.
constexpr int DemoHallScreenNumber = 1;

// The arguments the economy's procedures were last called with, by procedure.
QMap<QString, QString> GProcedureCalls;

// A stand-in for an economy procedure that records its arguments.
void RegisterRecorder(const QString& AName, const QStringList& AParams)
{
    QList<TDbProcParamDef> params;
    for (const QString& name : AParams)
        params << DbIn(name, TDbDataType::dtUnknown, TDbValue::Null());
    DbRegisterProcedure({AName, params, [AName](TDbCallContext& ACall) {
                             QStringList args;
                             for (int i = 0; i < ACall.Params().Count(); ++i)
                                 args << ACall.Params().Item(i).Name + QLatin1Char('=') + ACall.Params().Item(i).Value.AsString();
                             GProcedureCalls[AName] = args.join(u' ');
                         }});
}

class TReservationMXCheckInTest : public TReservationManagerTest {
protected:
    // The halls of the check-in's conference lines.
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
    void RegisterRoutines() override
    {
        RegisterRecorder(QStringLiteral("CancelDepositOnReservation"),
                         {QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("InclDoneDeposit"),
                          QStringLiteral("UserIDNumber")});
        RegisterRecorder(QStringLiteral("ChargeAndCalcCancellationFee"),
                         {QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("TotalAmount"),
                          QStringLiteral("CancellationFeeAmount"), QStringLiteral("FK_Department"), QStringLiteral("UserIDNumber"),
                          QStringLiteral("CountryNumber"), QStringLiteral("AllGuestNumbers"), QStringLiteral("FirstAddressNumber"),
                          QStringLiteral("IgnoreReservationStatuses"), QStringLiteral("IncludeOutOfHouse")});
    }
    void SetUp() override
    {
        TReservationManagerTest::SetUp();
        GProcedureCalls.clear();
        SignIn();
        // The department the user signed in to, read apart from the login.
        Department = Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(SignedIn));

        // The posting manager's stand-in books the check-in deposit on the folio, as the
        // posting manager does, so that a later look for check-in deposits sees it.
        TTransactionTX::SetChargeHook([this](int ACustomerNumber, const TCharge& ACharge, TDbState* AState, bool AUseExistingReason) {
            Charges << QStringLiteral("%1:%2:%3:%4:%5/%6:folio %7:%8:%9:todo %10:%11")
                           .arg(ACustomerNumber)
                           .arg(ACharge.FK_Department == Department ? QStringLiteral("dep") : QString::number(ACharge.FK_Department))
                           .arg(ACharge.UserIDNumber == AutoDayUser() ? QStringLiteral("autoday") : QString::number(ACharge.UserIDNumber))
                           .arg(int(ACharge.ChargeDepositType))
                           .arg(ACharge.PostOnReferenceNumber - CaseReference)
                           .arg(ACharge.PostOnGuestNumber)
                           .arg(ACharge.FolioNumber)
                           .arg(ACharge.Price.ToDouble())
                           .arg(ACharge.WareTextOverwrite)
                           .arg(ACharge.DepositFollowupNumber)
                           .arg(AUseExistingReason ? QStringLiteral("reuse") : QStringLiteral("new"));
            EXPECT_FALSE(ACharge.AutoReceivedPayment);
            EXPECT_GT(ACharge.GlobalTransactionNumber, 0);
            if (ChargeFails)
                return false;
            ReservationSQL::Execute(AState, PostingSQL(ACharge.FolioNumber, int(TPaymentType::ptCheckInDeposit), ACharge.Price.ToDouble()));
            return true;
        });
        THallLineFX::SetChangeStatusForAllHook([this](const TChangeStatusForAllRequest& ARequest) {
            StatusChanges << QStringLiteral("%1:%2:%3:%4:%5:%6:%7:%8")
                                 .arg(ARequest.State == State ? QStringLiteral("caller") : QStringLiteral("other"))
                                 .arg(ARequest.ReferenceNumber - CaseReference)
                                 .arg(ARequest.IsTable)
                                 .arg(SetOrdinals(ARequest.ResourceTypes))
                                 .arg(int(ARequest.Status))
                                 .arg(FormatDateTime(QStringLiteral("yyyymmdd"), ARequest.ArrivalDate))
                                 .arg(ARequest.IncludeUnallocated)
                                 .arg(ARequest.GuestNumber);
        });
        THallMX::SetIsHallAvailableHook([this](const THallAvailabilityRequest& ARequest) {
            Availability << QStringLiteral("%1:%2:%3:%4:%5-%6:%7:%8:%9:%10")
                                .arg(ARequest.ReferenceNumber - CaseReference)
                                .arg(ARequest.HallNumber)
                                .arg(ARequest.HallLineID)
                                .arg(FormatDateTime(QStringLiteral("yyyymmdd"), ARequest.SystemDate),
                                     FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), ARequest.StartDateTime),
                                     FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), ARequest.EndDateTime))
                                .arg(ARequest.InternalCourseProduction)
                                .arg(ARequest.ExtraMinutes)
                                .arg(ARequest.DoCheckMainResStatus)
                                .arg(ARequest.DoUseBooktimes);
            return HallFree;
        });

        Insert(QStringLiteral("ConferenceRoomTypes"), {{QStringLiteral("ConferenceRoomTypeNumber"), TableType},
                                                       {QStringLiteral("HotelNumber"), DemoHotel}, {QStringLiteral("Type"), QStringLiteral("TBL")},
                                                       {QStringLiteral("SortNumber"), 10}, {QStringLiteral("ResourceType"), int(THallTypeResourceType::htrtTable)}});
        Insert(QStringLiteral("ConferenceRoomTypes"), {{QStringLiteral("ConferenceRoomTypeNumber"), BowlingType},
                                                       {QStringLiteral("HotelNumber"), DemoHotel}, {QStringLiteral("Type"), QStringLiteral("BOWL")},
                                                       {QStringLiteral("SortNumber"), 11}, {QStringLiteral("ResourceType"), int(THallTypeResourceType::htrtBowlingSchedule)}});
        Insert(QStringLiteral("ConferenceRoomTypes"), {{QStringLiteral("ConferenceRoomTypeNumber"), StaffType},
                                                       {QStringLiteral("HotelNumber"), DemoHotel}, {QStringLiteral("Type"), QStringLiteral("STF")},
                                                       {QStringLiteral("SortNumber"), 12}, {QStringLiteral("ResourceType"), int(THallTypeResourceType::htrtStaffSchedule)}});
        AddHall(Table, TableScreenNumber, TableType, 1, false);
        AddHall(Lane, TableScreenNumber + 1, BowlingType, 1, false);
        AddHall(Therapist, TherapistScreenNumber, StaffType, 0, true);

        // A reservation of one table booking, with a received deposit on the table's folio
        // and an open deposit to-do.
        AddHead(CaseReference);
        AddGuest(CaseReference, 0, Date8(Today()), Date8(Today()));
        Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), Folio}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                          {QStringLiteral("GuestNumber"), 0}, {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer}});
        Execute(PostingSQL(Folio, int(TPaymentType::ptReceivedDeposit), 250, ReceivedDeposit, DepositToDo));
        Insert(QStringLiteral("FollowUp"), {{QStringLiteral("FollowUpNumber"), DepositToDo}, {QStringLiteral("Type"), int(TFollowUpType::futDeposit)},
                                            {QStringLiteral("State"), int(TFollowUpState::fusNew)}, {QStringLiteral("Date"), double(Today())},
                                            {QStringLiteral("HotelNumber"), DemoHotel}, {QStringLiteral("DepositAmount"), 250.0}});
        Insert(QStringLiteral("ReservationFollowUpXTab"), {{QStringLiteral("FollowUpNumber"), DepositToDo}, {QStringLiteral("GuestNumber"), 0},
                                                           {QStringLiteral("ReferenceNumber"), CaseReference}});
    }
    void TearDown() override
    {
        if (State)
            TXState::Drop(State, false);
        TTransactionTX::SetChargeHook({});
        THallLineFX::SetChangeStatusForAllHook({});
        THallMX::SetIsHallAvailableHook({});
        GetLoginSMX().Logout(false, false);
        TReservationManagerTest::TearDown();
    }

    static QString Date8(TDateTime ADate) { return FormatDateTime(QStringLiteral("yyyymmdd"), ADate); }
    static int AutoDayUser() { return TPersonnelFX::UserIdNumberByType(TUserType::utAutoDay); }
    static QString SetOrdinals(const THallTypeResourceTypeSet& ASet)
    {
        QStringList codes;
        for (int code = 0; code <= int(THallTypeResourceType::htrtHappy); ++code)
            if (ASet.Contains(THallTypeResourceType(code)))
                codes << QString::number(code);
        return codes.join(u',');
    }
    // A shown payment line on the folio.
    static QString PostingSQL(int AFolio, int APayment, double APrice, int ATransaction = 0, int ADepositToDo = 0)
    {
        return QStringLiteral("INSERT INTO Transactions (%1AccountNumber, CurrencyNumber, DateStamp, Debit, FK_DepartmentNumber, "
                              "FolioNumber, GlobalTransactionNumber, MovedDeleted, OriginalGlobalTransactionNumber, Payment, Pieces, "
                              "PriceOverwrite, RealDateTimeforTransaction, ShowOnBillFlag, TextOverwrite, UserIDNumber, WareNumber, "
                              "GuestNumber, DepositfollowupNumber) VALUES (%2 1, 1, 0, 0, 1, %3, 1, 0, 1, %4, 1, %5, 0, 1, "
                              "'Deposit %4', 1, 1, 0, %6)")
            .arg(ATransaction ? QStringLiteral("TransactionNumber, ") : QString(),
                 ATransaction ? QString::number(ATransaction) + QLatin1Char(',') : QString())
            .arg(AFolio)
            .arg(APayment)
            .arg(APrice)
            .arg(ADepositToDo ? QString::number(ADepositToDo) : QStringLiteral("NULL"));
    }
    void AddHall(int AKey, int AScreenNumber, int AType, int AIsTable, bool AIsStaff) const
    {
        Insert(QStringLiteral("ConferenceRooms"), {{QStringLiteral("ConferenceRoomNumber"), AKey}, {QStringLiteral("Number"), AScreenNumber},
                                                   {QStringLiteral("HotelNumber"), DemoHotel}, {QStringLiteral("ConferenceRoomTypeNumber"), AType},
                                                   {QStringLiteral("Istable"), AIsTable}, {QStringLiteral("IsStaff"), AIsStaff},
                                                   {QStringLiteral("MarkAsDeleted"), false}});
    }
    // The table booking of the case's reservation, on the table, in the status, of the guest.
    void AddTableLine(int AHall, int ATableStatus, int AGuest) const
    {
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), TableLine}, {QStringLiteral("ReferenceNumber"), CaseReference},
                {QStringLiteral("GuestNo"), AGuest}, {QStringLiteral("ConferenceRoomNumber"), AHall},
                {QStringLiteral("BookedConferenceRoomTypeNumber"), AHall == Lane ? BowlingType : TableType},
                {QStringLiteral("ArrivalDate"), Date8(Today())}, {QStringLiteral("ArrivalTime"), QStringLiteral("19:00")},
                {QStringLiteral("DepartureDate"), Date8(Today())}, {QStringLiteral("DepartureTime"), QStringLiteral("21:00")},
                {QStringLiteral("Adults"), 4}, {QStringLiteral("NumberOfRooms"), 1}, {QStringLiteral("TableBooking"), 1},
                {QStringLiteral("TableStatus"), ATableStatus}});
    }
    // The received deposit's folio belongs to the table booking.
    void LinkFolioToTable() const
    {
        Insert(QStringLiteral("FolioRestResTableChairsXTab"), {{QStringLiteral("FolioNumber"), Folio}, {QStringLiteral("RestaurantReservationNumber"), TableLine},
                                                               {QStringLiteral("TableNumber"), 1}, {QStringLiteral("ChairNumber"), 1}});
    }
    TDbState* Tx()
    {
        if (!State)
            State = TXState::Get(QStringLiteral("TReservationMXCheckInTest"), nullptr, true);
        return State;
    }
    void Commit()
    {
        TXState::Drop(State, true);
        State = nullptr;
    }
    bool CheckIn(int AReference = CaseReference)
    {
        int reference = AReference;
        const bool result = TReservationMX::CheckInTable(Tx(), reference, TableLine, Today(), Today());
        EXPECT_EQ(reference, AReference);
        return result;
    }
    int TableStatus() const
    {
        return Count(QStringLiteral("SELECT TableStatus FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(TableLine));
    }
    int MainStatus() const
    {
        return Count(QStringLiteral("SELECT Status FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(CaseReference));
    }
    QString CheckInDeposits() const
    {
        return CommittedRows(QStringLiteral("SELECT FolioNumber, PriceOverwrite FROM Transactions WHERE Payment = %1 AND FolioNumber = %2")
                                 .arg(int(TPaymentType::ptCheckInDeposit))
                                 .arg(Folio));
    }
    QString ExpectedCharge() const
    {
        return QStringLiteral("%1:dep:autoday:%2:0/0:folio %3:250:Deposit %4:todo %5:new")
            .arg(DemoHotelCustomer)
            .arg(int(TDepositChargeType::dctDeposit))
            .arg(Folio)
            .arg(int(TPaymentType::ptReceivedDeposit))
            .arg(DepositToDo);
    }

    int Department = 0;
    TDbState* State = nullptr;
    bool ChargeFails = false;
    bool HallFree = true;
    QStringList Charges;
    QStringList StatusChanges;
    QStringList Availability;
};

TEST_F(TReservationMXCheckInTest, ATableOnlyReservationGoesInHouseWithItsDepositsToDosAndFeeWhetherOrNotTheLineWasInHouse)
{
    // The received deposit is found on the table's folio, or else on the reservation's folios;
    // either way it is posted once.
    struct TCase {
        int LineStatus;
        bool FolioOfTable;
    };
    SetSetting(TSetting::hsCountryCode, QString::number(HotelCountry));
    for (const TCase& c : {TCase{0, true}, TCase{int(TReservationStatus::rsInhouse), true}, TCase{0, false}}) {
        SCOPED_TRACE(QStringLiteral("line status %1, folio of the table %2").arg(c.LineStatus).arg(c.FolioOfTable).toStdString());
        Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(TableLine));
        Execute(QStringLiteral("DELETE FROM FolioRestResTableChairsXTab WHERE FolioNumber = %1").arg(Folio));
        Execute(QStringLiteral("DELETE FROM Transactions WHERE FolioNumber = %1 AND Payment = %2").arg(Folio).arg(int(TPaymentType::ptCheckInDeposit)));
        Execute(QStringLiteral("UPDATE Reservations SET Status = 0 WHERE ReferenceNumber = %1").arg(CaseReference));
        AddTableLine(Table, c.LineStatus, 0);
        if (c.FolioOfTable)
            LinkFolioToTable();
        Charges.clear();
        GProcedureCalls.clear();

        EXPECT_TRUE(CheckIn());
        Commit();
        EXPECT_EQ(TableStatus(), int(TReservationStatus::rsInhouse));
        EXPECT_EQ(MainStatus(), int(TReservationStatus::rsInhouse));
        EXPECT_EQ(Charges, QStringList{ExpectedCharge()});
        EXPECT_EQ(CheckInDeposits(), QStringLiteral("%1:250").arg(Folio));
        EXPECT_EQ(GProcedureCalls.value(QStringLiteral("CancelDepositOnReservation")),
                  QStringLiteral("ReferenceNumber=%1 GuestNumber=0 InclDoneDeposit=False UserIDNumber=%2").arg(CaseReference).arg(SignedIn));
        EXPECT_EQ(GProcedureCalls.value(QStringLiteral("ChargeAndCalcCancellationFee")),
                  QStringLiteral("ReferenceNumber=%1 GuestNumber=0 TotalAmount=0 CancellationFeeAmount=0 FK_Department=%2 UserIDNumber=%3 "
                                 "CountryNumber=%4 AllGuestNumbers=0 FirstAddressNumber=-1 IgnoreReservationStatuses=0 IncludeOutOfHouse=0")
                      .arg(CaseReference)
                      .arg(Department)
                      .arg(SignedIn)
                      .arg(HotelCountry));
        // A plain table checks no bowling lanes in.
        EXPECT_TRUE(StatusChanges.isEmpty());
    }
}

TEST_F(TReservationMXCheckInTest, ATableLineOfAGuestRowPostsNoDepositButCancelsTheToDosAndChargesTheFee)
{
    AddTableLine(Table, 0, 2);
    LinkFolioToTable();
    EXPECT_TRUE(CheckIn());
    Commit();
    EXPECT_EQ(MainStatus(), int(TReservationStatus::rsInhouse));
    EXPECT_TRUE(Charges.isEmpty());
    EXPECT_EQ(CheckInDeposits(), QString());
    EXPECT_TRUE(GProcedureCalls.contains(QStringLiteral("CancelDepositOnReservation")));
    EXPECT_TRUE(GProcedureCalls.contains(QStringLiteral("ChargeAndCalcCancellationFee")));
}

TEST_F(TReservationMXCheckInTest, AReservationWithOtherBookingsKeepsItsStatusAndOnlyTheTableLineGoesInHouse)
{
    AddTableLine(Table, 0, 0);
    LinkFolioToTable();
    AddLine(CaseLine, Date8(Today()), Date8(IncDay(Today(), 1)));
    Link(CaseLine, CaseReference, 0);
    EXPECT_TRUE(CheckIn());
    Commit();
    EXPECT_EQ(TableStatus(), int(TReservationStatus::rsInhouse));
    EXPECT_EQ(MainStatus(), 0);
    EXPECT_TRUE(Charges.isEmpty());
    EXPECT_TRUE(GProcedureCalls.isEmpty());
}

TEST_F(TReservationMXCheckInTest, ABowlingLaneChecksInTheReservationsLanesOfTheSystemDate)
{
    AddTableLine(Lane, 0, 0);
    EXPECT_TRUE(CheckIn());
    EXPECT_EQ(StatusChanges, QStringList{QStringLiteral("caller:0:1:3,9:5:%1:0:0").arg(Date8(THotelSetupTX::SystemDateGet()))});
    TXState::Drop(State, false);
    State = nullptr;

    // When setting the lines' status fails, checking a lane in fails whole.
    THallLineFX::SetChangeStatusForAllHook([](const TChangeStatusForAllRequest&) { throw Exception(QStringLiteral("lines refused")); });
    EXPECT_THROW(CheckIn(), Exception);
    TXState::Drop(State, false);
    State = nullptr;
    EXPECT_EQ(TableStatus(), 0);
    EXPECT_EQ(MainStatus(), 0);
}

TEST_F(TReservationMXCheckInTest, ADemoPartysBowlingLaneChecksInItsLanesStartingOnTheSystemDate)
{
    // No hook: the lines' own steps set the status.
    THallLineFX::SetChangeStatusForAllHook({});
    const int party = Count(QStringLiteral("SELECT MIN(x.REFERENCENUMBER) FROM ReservationAddressXTab x JOIN ReservationAddress a ON "
                                           "a.AddressNumber = x.ADDRESSNUMBER WHERE x.GUESTNUMBER = 0 AND a.LASTNAME = 'Kjær'"));
    const QString lanesOfToday = QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ReferenceNumber = %1 "
                                                "AND ArrivalDate = '%2' AND ConferenceRoomNumber IS NOT NULL ORDER BY 1")
                                     .arg(party)
                                     .arg(Date8(THotelSetupTX::SystemDateGet()));
    const QStringList lanes = Values(lanesOfToday).split(u',');
    ASSERT_EQ(lanes.size(), 2);
    int reference = party;
    EXPECT_TRUE(TReservationMX::CheckInTable(Tx(), reference, lanes.first().toInt(), Today(), Today()));
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ReferenceNumber = %1 "
                                    "AND TableStatus = 5 ORDER BY 1")
                         .arg(party)),
              Values(lanesOfToday));
}

TEST_F(TReservationMXCheckInTest, ANewHallLineKeepsItsTimesAsHoursAndMinutesInAnyLocale)
{
    AddTableLine(Table, 0, 0);
    TScopedFormatSettings twelveHours;
    FormatSettings().ShortTimeFormat = QStringLiteral("h:nn AMPM");
    const TDateTime day = Today();
    const int line = TReservationMX::CreateNewHallLine(Tx(), CaseReference, 0, DemoHallScreenNumber, 2,
                                                       TDateTime(double(day) + 8.5 / 24), TDateTime(double(day) + 14.0 / 24),
                                                       QString(), 0);
    ASSERT_GT(line, 0);
    Commit();
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT ArrivalTime, DepartureTime FROM ReservationConferenceLine WHERE "
                                           "ReservationConfLineNumber = %1")
                                .arg(line)),
              QStringLiteral("08:30:14:00"));
}

TEST_F(TReservationMXCheckInTest, AFailedDepositPostingRaisesAndTheCallerUndoesTheCheckIn)
{
    ChargeFails = true;
    for (const bool folioOfTable : {true, false}) {
        SCOPED_TRACE(folioOfTable);
        Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(TableLine));
        Execute(QStringLiteral("DELETE FROM FolioRestResTableChairsXTab WHERE FolioNumber = %1").arg(Folio));
        AddTableLine(Table, 0, 0);
        if (folioOfTable)
            LinkFolioToTable();
        try {
            CheckIn();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), folioOfTable ? QStringLiteral("TReservationMX.CheckInTable.CheckinDeposit1: Error checkin deposit. Please "
                                                                 "make sure that a payment of the type 'Checkin Deposit' exists")
                                                : QStringLiteral("TReservationMX.CheckInTable2: Error checkin deposit. Please make sure "
                                                                 "that a payment of the type 'Checkin Deposit' exists"));
        }
        TXState::Drop(State, false);
        State = nullptr;
        EXPECT_EQ(TableStatus(), 0);
        EXPECT_EQ(MainStatus(), 0);
    }
}

TEST_F(TReservationMXCheckInTest, NoCheckInForANegativeReferenceOrAMainRowPastInHouse)
{
    AddTableLine(Table, 0, 0);
    EXPECT_FALSE(CheckIn(-1));
    Commit();
    for (const TReservationStatus status : {TReservationStatus::rsOutOfHouse, TReservationStatus::rsCancelled, TReservationStatus::rsNoShow}) {
        Execute(QStringLiteral("UPDATE Reservations SET Status = %1 WHERE ReferenceNumber = %2").arg(int(status)).arg(CaseReference));
        EXPECT_FALSE(CheckIn());
        Commit();
    }
    EXPECT_EQ(TableStatus(), 0);
    EXPECT_TRUE(Charges.isEmpty());
    EXPECT_TRUE(GProcedureCalls.isEmpty());
}

TEST_F(TReservationMXCheckInTest, ANewHallLineStartsBeforeTheConferenceDayOnTheNextDay)
{
    // Times of day compare as times: a day start written with one digit moves nothing later.
    struct TCase {
        QString DayStarts;
        int StartHour, StartMinute;
        int Days;
    };
    const TDateTime day = IncDay(Today(), 3);
    const QList<TCase> cases{{QStringLiteral("08:00"), 7, 30, 1}, {QStringLiteral("08:00"), 8, 0, 0},
                             {QStringLiteral("8:00"), 10, 0, 0}, {QStringLiteral("8:00"), 7, 59, 1},
                             {QString(), 7, 30, 0}};
    const int hall = Count(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE Number = %1 AND HotelNumber = %2")
                               .arg(DemoHallScreenNumber)
                               .arg(DemoHotel));
    const int hallType = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(hall));
    ASSERT_GT(hall, 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2:%3").arg(c.DayStarts).arg(c.StartHour).arg(c.StartMinute).toStdString());
        Availability.clear();
        const TDateTime start = TDateTime(double(day) + double(EncodeTime(c.StartHour, c.StartMinute, 0, 0)));
        const TDateTime end = TDateTime(double(day) + double(EncodeTime(23, 0, 0, 0)));
        const int line = TReservationMX::CreateNewHallLine(Tx(), CaseReference, 1, DemoHallScreenNumber, 6, start, end,
                                                           c.DayStarts, TableLine);
        ASSERT_GT(line, 0);
        Commit();
        const QString startDay = Date8(IncDay(day, c.Days));
        EXPECT_EQ(CommittedRows(QStringLiteral("SELECT ReferenceNumber, GuestNo, ConferenceRoomNumber, BookedConferenceRoomTypeNumber, "
                                               "ArrivalDate, ArrivalTime, DepartureDate, DepartureTime, Adults, NumberOfRooms, "
                                               "FK_HallLineLinkNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1")
                                    .arg(line)),
                  QStringLiteral("%1:1:%2:%3:%4:%5:%6:23:00:6:1:%7")
                      .arg(CaseReference)
                      .arg(hall)
                      .arg(hallType)
                      .arg(startDay, FormatDateTime(QStringLiteral("hh:nn"), start), Date8(day))
                      .arg(TableLine));
        EXPECT_EQ(Availability, QStringList{QStringLiteral("0:%1:0:%2:%3 %4-%5 23:00:0:0:1:1")
                                                .arg(hall)
                                                .arg(Date8(THotelSetupTX::SystemDateGet()), startDay,
                                                     FormatDateTime(QStringLiteral("hh:nn"), start), Date8(day))});
    }
}

TEST_F(TReservationMXCheckInTest, AnUnknownOrTakenHallBooksNothing)
{
    const TDateTime start = TDateTime(double(Today()) + double(EncodeTime(10, 0, 0, 0)));
    const TDateTime end = TDateTime(double(Today()) + double(EncodeTime(11, 0, 0, 0)));
    const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine"));
    EXPECT_EQ(TReservationMX::CreateNewHallLine(Tx(), CaseReference, 0, UnknownScreenNumber, 2, start, end, QStringLiteral("08:00"), 0), 0);
    EXPECT_TRUE(Availability.isEmpty());
    // Restaurant tables are no halls to book here.
    EXPECT_EQ(TReservationMX::CreateNewHallLine(Tx(), CaseReference, 0, TableScreenNumber, 2, start, end, QStringLiteral("08:00"), 0), 0);
    EXPECT_TRUE(Availability.isEmpty());

    HallFree = false;
    for (const auto& [screenNumber, message] : {std::pair{DemoHallScreenNumber, QStringLiteral("The hall is not available at the specified time")},
                                                std::pair{TherapistScreenNumber,
                                                          QStringLiteral("The therapist is not available at the specified time")}}) {
        try {
            TReservationMX::CreateNewHallLine(Tx(), CaseReference, 0, screenNumber, 2, start, end, QStringLiteral("08:00"), 0);
            ADD_FAILURE() << "no exception for " << screenNumber;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
    // A day start that is no time is refused.
    HallFree = true;
    EXPECT_THROW(TReservationMX::CreateNewHallLine(Tx(), CaseReference, 0, DemoHallScreenNumber, 2, start, end, QStringLiteral("early"), 0),
                 Exception);
    Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine")), lines);
}

TEST_F(TReservationMXCheckInTest, WithoutThePostingManagerOrWithAFailingHallCheckTheOperationsRaiseAndChangeNothing)
{
    TTransactionTX::SetChargeHook({});
    THallMX::SetIsHallAvailableHook([](const THallAvailabilityRequest&) -> bool { throw Exception(QStringLiteral("hall check failed")); });
    AddTableLine(Table, 0, 0);
    LinkFolioToTable();
    const TDateTime start = TDateTime(double(Today()) + double(EncodeTime(10, 0, 0, 0)));
    const auto message = [](const std::function<void()>& AWork) {
        try {
            AWork();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message([this] { CheckIn(); }), QStringLiteral("TTransactionTX.Charge is not available yet."));
    EXPECT_EQ(message([&] {
                  TReservationMX::CreateNewHallLine(Tx(), CaseReference, 0, DemoHallScreenNumber, 2, start, IncHour(start, 1), QString(), 0);
              }),
              QStringLiteral("hall check failed"));
    TXState::Drop(State, false);
    State = nullptr;
    EXPECT_EQ(TableStatus(), 0);
    EXPECT_EQ(MainStatus(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(CaseReference)), 1);
}

// The table check-in with the economy's own procedures in place of the recorders.
class TReservationMXCheckInEconomyTest : public TReservationMXCheckInTest {
protected:
    void RegisterRoutines() override {}
};

TEST_F(TReservationMXCheckInEconomyTest, CheckingInCancelsTheOpenDepositToDoAndPostsTheListEnginesCancellationFeeOnce)
{
    Execute(QStringLiteral("UPDATE Reservations SET TotalPrice = 500, CancellationPercent = 10 WHERE ReferenceNumber = %1 AND GuestNumber = 0")
                .arg(CaseReference));
    AddTableLine(Table, 0, 0);
    LinkFolioToTable();
    const QString feeLines = QStringLiteral("FROM Transactions t INNER JOIN Folios f ON f.FolioNumber = t.FolioNumber INNER JOIN Ware w "
                                            "ON w.WareNumber = t.WareNumber INNER JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                            "WHERE f.ReferenceNumber = %1 AND t.ShowOnBillFlag = 1 AND ISNULL(t.MovedDeleted, 0) = 0 AND g.Payment = %2")
                                 .arg(CaseReference)
                                 .arg(int(TWareGroupType::wgtFee));
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) ") + feeLines), 0);

    EXPECT_TRUE(CheckIn());
    Commit();
    EXPECT_EQ(MainStatus(), int(TReservationStatus::rsInhouse));
    EXPECT_EQ(Count(QStringLiteral("SELECT State FROM FollowUp WHERE FollowUpNumber = %1").arg(DepositToDo)), int(TFollowUpState::fusCanceledDeposits));
    // The amount the lists compute (user -1), posted once: a later charge adds nothing.
    const Currency listed = TTransactionFX::ChargeAndCalcCancellationFee(Tx(), CaseReference, false, false, false, -1, false, HotelCountry, -1,
                                                                         Department, 0);
    EXPECT_EQ(listed, Currency(50));
    EXPECT_EQ(TTransactionFX::ChargeAndCalcCancellationFee(Tx(), CaseReference, false, false, false, -1, false, HotelCountry, SignedIn, Department, 0),
              listed);
    Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) ") + feeLines), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT SUM(t.Pieces * t.PriceOverwrite) ") + feeLines), 50);
}

}   // namespace

TEST_F(TReservationMXCheckInTest, ThePostingManagerPostsTheTableFoliosDepositsAsCheckInDepositsAndThenNotTheReservationsOwn)
{
    // The posting manager itself in place of the recording stand-in.
    TTransactionTX::SetChargeHook([](int ACustomerNumber, TCharge& ACharge, TDbState* AState, bool AUseExistingReason) {
        return TTransactionChargeTX::Charge(ACustomerNumber, ACharge, AState, AUseExistingReason);
    });
    SetSetting(TSetting::hsCountryCode, QString::number(HotelCountry));
    // Beside the table's folio the reservation has one of its own, with a received deposit of 120.
    constexpr int OwnFolio = Folio + 1;
    constexpr int OwnDeposit = ReceivedDeposit + 1;
    Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), OwnFolio}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                      {QStringLiteral("GuestNumber"), 0}, {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer}});
    Execute(PostingSQL(OwnFolio, int(TPaymentType::ptReceivedDeposit), 120, OwnDeposit));
    // A second received deposit on the table's folio: each deposit is a request of its own.
    Execute(PostingSQL(Folio, int(TPaymentType::ptReceivedDeposit), 80, OwnDeposit + 1));
    AddTableLine(Table, 0, 0);
    LinkFolioToTable();

    EXPECT_TRUE(CheckIn());
    Commit();
    EXPECT_EQ(MainStatus(), int(TReservationStatus::rsInhouse));
    // The table folio's deposits, 250 and 80, each shown on that folio with its debtor line.
    const auto shownCheckIns = [&](const QString& AColumn) {
        return QStringLiteral("SELECT %1 FROM Transactions WHERE Payment = %2 AND FolioNumber IN (%3, %4) AND ShowOnBillFlag = 1 "
                              "ORDER BY PriceOverwrite DESC")
            .arg(AColumn)
            .arg(int(TPaymentType::ptCheckInDeposit))
            .arg(Folio)
            .arg(OwnFolio);
    };
    EXPECT_EQ(Values(shownCheckIns(QStringLiteral("FolioNumber"))), QStringLiteral("%1,%1").arg(Folio));
    EXPECT_EQ(Values(shownCheckIns(QStringLiteral("PriceOverwrite"))), QStringLiteral("250,80"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber IN (%1)")
                        .arg(shownCheckIns(QStringLiteral("GlobalTransactionNumber")).remove(QStringLiteral(" ORDER BY PriceOverwrite DESC")))),
              4);
}
