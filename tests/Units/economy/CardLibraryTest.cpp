// The card-payment library through the tests' own library: what an absent, unloadable or
// incomplete library gives, what each operation passes and how it reads the answers, the
// presence query and its state, the card reader switched off around each call, faults inside
// the library, and the direct reads of the library's table on the demo hotel.
#include "tests/Units/economy/PaymentLibraryTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/economy/CreditCardDLL.h"
#include "Units/foundation/CreditCardTL.h"
#include "Units/foundation/InstallPackTL.h"
#include "Units/settings/SettingsNeighbours.h"

#include <functional>

namespace {

using CreditCardDLL::TCreditCardError;

constexpr int User = 7;
constexpr TLibraryWindow CallerWindow = 0x77;
constexpr TLibraryWindow PrintWindow = 0x88;
constexpr int Reference = 1234;
constexpr int Guest = 1;
constexpr int GuestCustomer = 5001;
constexpr int GTN = 42;
const QString TestCard = QStringLiteral("4111 1111 1111 1111");
const QString TestCardDigits = QStringLiteral("4111111111111111");

QString Text(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

QString Text(TAddCardError AValue)
{
    return QStringLiteral("ace%1").arg(int(AValue));
}

// The message of what a call raised, or its result.
QString Outcome(const std::function<QString()>& ACall)
{
    try {
        return ACall();
    } catch (const std::exception& e) {
        return QStringLiteral("raised: ") + ExceptionMessage(e);
    }
}

// Every operation that calls the library, with the entry it calls, what it answers for an absent
// system and what after a fault inside the library.
struct TOperation {
    const char* Name;
    QString Entry;
    std::function<QString()> Call;
    QString Absent;
    QString Fault;
};

class TCardLibraryTest : public TPaymentLibraryTest {
protected:
    void SetUp() override
    {
        TPaymentLibraryTest::SetUp();
        if (HasFatalFailure())
            return;
        SetCardInterface(1, Hotel);
    }

    void UseCardLibrary(bool AInParent = false) const { Library->Install(CardTestLibrary, CardLibraryName, AInParent); }

    QString PdfFile() const
    {
        const QString name = Library->WorkFolder() + QStringLiteral("/receipt.pdf");
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 a receipt");
        return name;
    }

    std::vector<TOperation> Operations()
    {
        const int hotel = Hotel;
        const QString pdf = PdfFile();
        const QString raisedFault = QStringLiteral("raised: scripted fault");
        return {
            {"AddCardToReservation", QStringLiteral("AddXternalCardData"),
             [=] {
                 return Text(TCreditCardDLL::AddCardToReservation(CallerWindow, Reference, Guest, TestCard, EncodeDate(2031, 7, 15),
                                                                  hotel, User));
             },
             Text(TAddCardError::aceUnknown), Text(TAddCardError::aceUnknown)},
            {"VerifyCreditCard", QStringLiteral("ValidateCard"),
             [=] {
                 return Text(TCreditCardDLL::VerifyCreditCard(Reference, Guest, GuestCustomer, CallerWindow, PrintWindow, hotel, User));
             },
             Text(true), Text(false)},
            {"CheckInCreditCard", QStringLiteral("CheckInCard"),
             [=] {
                 return Text(TCreditCardDLL::CheckInCreditCard(Reference, Guest, GuestCustomer, Currency(12.3456), CallerWindow,
                                                               PrintWindow, hotel, User));
             },
             Text(true), raisedFault},
            {"ChargeCreditCard", QStringLiteral("ChargeCard"),
             [=] {
                 QString otn;
                 TBillCardInfo info{};
                 return Text(TCreditCardDLL::ChargeCreditCard(Reference, Guest, GuestCustomer, Currency(100.5), otn, info, false,
                                                              hotel, User));
             },
             Text(true), Text(false)},
            {"ChargeCreditCardTId", QStringLiteral("ChargeCardTID"),
             [=] {
                 Currency amount(250), fee;
                 TBillCardInfo info{};
                 return Text(TCreditCardDLL::ChargeCreditCardTId(Reference, Guest, GuestCustomer, amount, GTN, fee, info, true,
                                                                 hotel, User));
             },
             Text(true), Text(false)},
            {"CheckOut", QStringLiteral("CheckOutCard"),
             [=] {
                 TCreditCardError error = TCreditCardError::cceNone;
                 return Text(TCreditCardDLL::CheckOut(error, Reference, Guest, GuestCustomer, Currency(5), Currency(2),
                                                      QStringLiteral("OTN-1"), hotel, User));
             },
             Text(true), Text(false)},
            {"CheckoutId", QStringLiteral("CheckOutCardWithFinalBillReturnedTID"),
             [=] {
                 TCreditCardError error = TCreditCardError::cceNone;
                 Currency fee;
                 TBillCardInfo info{};
                 return Text(TCreditCardDLL::CheckoutId(error, Reference, Guest, GuestCustomer, Currency(5), fee, GTN, info, hotel,
                                                        User));
             },
             Text(true), Text(false)},
            {"CancelCreditCard", QStringLiteral("CancelCardTID"),
             [=] {
                 TCreditCardError error = TCreditCardError::cceNone;
                 return Text(TCreditCardDLL::CancelCreditCard(error, Reference, Guest, GuestCustomer, GTN, hotel, User));
             },
             Text(true), Text(false)},
            {"CancelUnusedCreditCards", QStringLiteral("CancelUnusedCards"),
             [=] { return Text(TCreditCardDLL::CancelUnusedCreditCards(Reference, Guest, hotel, User)); }, Text(true), Text(false)},
            {"OpenHeap", QStringLiteral("OpenCurrentHeap"), [=] { return Text(TCreditCardDLL::OpenHeap(CallerWindow, hotel, User)); },
             Text(true), Text(false)},
            {"CloseHeap", QStringLiteral("CloseCurrentHeap"), [=] { return Text(TCreditCardDLL::CloseHeap(CallerWindow, hotel, User)); },
             Text(true), Text(false)},
            {"FlushAllTerminals", QStringLiteral("RetrieveAllTerminalLogsAndReports"),
             [=] { return Text(TCreditCardDLL::FlushAllTerminals(hotel, User)); }, Text(true), Text(false)},
            {"SelectWifiTerm", QStringLiteral("SelectWiFiTerm"), [=] { return Text(TCreditCardDLL::SelectWifiTerm(hotel, User)); },
             Text(true), Text(false)},
            {"PrintPDFOnWiFiTerm", QStringLiteral("PrintThisPDFStreamOnWiFiTerm"),
             [=] { return Text(TCreditCardDLL::PrintPDFOnWiFiTerm(pdf, hotel)); }, Text(true), Text(false)},
        };
    }

    // The one call of AEntry the library received.
    TLibraryCall OnlyCall(const QString& AEntry) const
    {
        const std::vector<TLibraryCall> calls = Library->Calls();
        TLibraryCall found;
        int count = 0;
        for (const TLibraryCall& c : calls)
            if (c.Entry == AEntry) {
                found = c;
                ++count;
            }
        EXPECT_EQ(count, 1) << AEntry.toStdString();
        return found;
    }
};

TEST(TInstallPackTest, TheLibrariesRowsNameSharedObjects)
{
    EXPECT_EQ(InstallPackageFileName(InstallPackCreditCardLibrary), QStringLiteral("CC_Quellion.so"));
    EXPECT_EQ(InstallPackageFileName(InstallPackFiscalUnitLibrary), QStringLiteral("Brannvik.so"));
    EXPECT_EQ(InstallPackageFile(InstallPackFiscalUnitLibrary).Dir, QString());
    EXPECT_EQ(InstallPackageFileExtension(TInstallPackageFileAttr::ipfaZip), QStringLiteral(".zip"));
    EXPECT_THROW(InstallPackageFile(InstallPackCreditCardLibrary + 1), ERangeError);
}

TEST_F(TCardLibraryTest, WithoutTheFileEveryOperationAnswersItsAbsentValue)
{
    for (const TOperation& op : Operations()) {
        SCOPED_TRACE(op.Name);
        EXPECT_EQ(Outcome(op.Call), op.Absent);
    }
    EXPECT_FALSE(TCreditCardDLL::SystemExists(Hotel));
    EXPECT_FALSE(TCreditCardDLL::Active(Hotel));
    EXPECT_FALSE(TCreditCardDLL::IsEnabled(Hotel));
    EXPECT_TRUE(Library->Records().empty());
    EXPECT_FALSE(LibraryMapped(CardTestLibrary));
    // Looked for in the current folder and its parent.
    const TCaptureLog::TEntry* probe = FindLogEntry(Log->Log, QStringLiteral("TBaseDLL.IsEnabled"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Type, TLogEntryType::letDebug);
    EXPECT_EQ(probe->Text, QStringLiteral("Post"));
    EXPECT_EQ(LogValue(*probe, QStringLiteral("FileName")), QStringLiteral("../CC_Quellion.so"));
}

TEST_F(TCardLibraryTest, WithTheInterfaceOffNothingIsLoaded)
{
    UseCardLibrary();
    SetCardInterface(0, Hotel);
    EXPECT_FALSE(TCreditCardDLL::SystemExists(Hotel));
    EXPECT_FALSE(TCreditCardDLL::Active(Hotel));
    for (const TOperation& op : Operations()) {
        SCOPED_TRACE(op.Name);
        EXPECT_EQ(Outcome(op.Call), op.Absent);
    }
    EXPECT_TRUE(Library->Records().empty());
    EXPECT_FALSE(LibraryMapped(CardTestLibrary));

    // The setting is the hotel's own: another hotel's switch does not count for it.
    SetCardInterface(1, 0);
    SetCardInterface(0, Hotel);
    EXPECT_FALSE(TCreditCardDLL::SystemExists(Hotel));
    EXPECT_FALSE(LibraryMapped(CardTestLibrary));
}

TEST_F(TCardLibraryTest, AFileThatIsNoLibraryRaisesWhenFirstLoaded)
{
    Library->PutFile(CardLibraryName, "not a shared object");
    const QString outcome = Outcome([&] { return Text(TCreditCardDLL::SystemExists(Hotel)); });
    EXPECT_TRUE(outcome.startsWith(QStringLiteral("raised: CC_Quellion.so cannot be loaded: "))) << outcome.toStdString();
    // The loader's reason follows.
    EXPECT_GT(outcome.size(), QStringLiteral("raised: CC_Quellion.so cannot be loaded: ").size());
    const TCaptureLog::TEntry* entry = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.LoadLibrary"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Type, TLogEntryType::letError);
    EXPECT_EQ(entry->Names, (QStringList{QStringLiteral("FileName"), QStringLiteral("UNCFile"), QStringLiteral("Exception")}));
    EXPECT_EQ(LogValue(*entry, QStringLiteral("FileName")), CardLibraryName);
    EXPECT_EQ(LogValue(*entry, QStringLiteral("UNCFile")), Library->WorkFolder() + u'/' + CardLibraryName);
}

TEST_F(TCardLibraryTest, TheParentFolderIsSearched)
{
    UseCardLibrary(/*AInParent=*/true);
    EXPECT_TRUE(TCreditCardDLL::SystemExists(Hotel));
    EXPECT_EQ(Library->CallCount(QStringLiteral("CreditCardSystemPresent")), 1);
    EXPECT_TRUE(LibraryMapped(CardTestLibrary));
    const TCaptureLog::TEntry* probe = FindLogEntry(Log->Log, QStringLiteral("TBaseDLL.IsEnabled"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(LogValue(*probe, QStringLiteral("FileName")), QStringLiteral("../CC_Quellion.so"));
    EXPECT_EQ(LogValue(*probe, QStringLiteral("Result")), QStringLiteral("True"));
}

TEST_F(TCardLibraryTest, TheLibraryGoesWithItsUnit)
{
    UseCardLibrary();
    ASSERT_TRUE(TCreditCardDLL::SystemExists(Hotel));
    ASSERT_TRUE(LibraryMapped(CardTestLibrary));
    UnitTable::StopUnits(UnitTable::TLayer::Economy, UnitTable::TLayer::Economy);
    EXPECT_FALSE(LibraryMapped(CardTestLibrary));
    UnitTable::StartUnits(UnitTable::TLayer::Economy, UnitTable::TLayer::Economy);
}

TEST_F(TCardLibraryTest, AMissingEntryRaisesExceptInTheHeapAndFlushOperations)
{
    // A library with the presence query and nothing else.
    Library->Install(PartialTestLibrary, CardLibraryName);
    for (const TOperation& op : Operations()) {
        SCOPED_TRACE(op.Name);
        Log->Log.Entries.clear();
        const QString outcome = Outcome(op.Call);
        const bool inFrame = op.Entry == QStringLiteral("OpenCurrentHeap") || op.Entry == QStringLiteral("CloseCurrentHeap") ||
                             op.Entry == QStringLiteral("RetrieveAllTerminalLogsAndReports");
        if (inFrame)
            EXPECT_EQ(outcome, Text(false));
        else
            EXPECT_EQ(outcome, QStringLiteral("raised: DllEntry %1 for CC_Quellion.so doesn't exists.").arg(op.Entry));
        const TCaptureLog::TEntry* lookup =
            FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.GetProcAddress ProcName does not exist"));
        ASSERT_NE(lookup, nullptr);
        EXPECT_EQ(LogValue(*lookup, QStringLiteral("ProcName")), op.Entry);
        // The reader is back on also when the lookup raised.
        EXPECT_TRUE(Library->Host->Enabled);
    }
    const TCaptureLog::TEntry* open = nullptr;
    Log->Log.Entries.clear();
    EXPECT_FALSE(TCreditCardDLL::OpenHeap(CallerWindow, Hotel, User));
    open = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.OpenHeap"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Type, TLogEntryType::letError);
    EXPECT_EQ(open->Text, LogLines(QStringLiteral("Call to OpenCurrentHeap failed with the following error:\r\r"
                                         "DllEntry OpenCurrentHeap for CC_Quellion.so doesn't exists.\r\r"
                                         "Params:Handle=119,AHotelCustomerNumber=%1,AUserIdNumber=7")
                                  .arg(Hotel)));
}

TEST_F(TCardLibraryTest, EveryOperationPassesItsArgumentsAsTheLibraryExpects)
{
    UseCardLibrary();
    for (const TOperation& op : Operations())
        EXPECT_NE(Outcome(op.Call).left(7), QStringLiteral("raised:")) << op.Name;
    const QString hotel = QString::number(Hotel);
    const QString app = QString::number(TRecordingHost::Window);
    struct TCase {
        QString Entry;
        QMap<QString, QString> Args;
    };
    const QString id = QStringLiteral("1234/1");
    const TCase cases[] = {
        {QStringLiteral("CreditCardSystemPresent"), {{"application", app}, {"hcn", hotel}, {"one", "1"}}},
        {QStringLiteral("AddXternalCardData"),
         {{"window", "119"}, {"identifier", id}, {"year", "31"}, {"month", "07"}, {"hcn", hotel}, {"user", "7"}}},
        {QStringLiteral("ValidateCard"),
         {{"window", "119"}, {"identifier", id}, {"customer", "5001"}, {"zero", "0"}, {"hcn", hotel}, {"user", "7"}, {"print", "136"}}},
        {QStringLiteral("CheckInCard"),
         {{"window", "119"}, {"identifier", id}, {"customer", "5001"}, {"amount", "123500"}, {"hcn", hotel}, {"user", "7"}, {"print", "136"}}},
        {QStringLiteral("ChargeCard"),
         {{"application", app}, {"identifier", id}, {"identifier.length", "6"}, {"customer", "5001"}, {"amount", "1005000"},
          {"capacity", "255"}, {"credit", "0"}, {"hcn", hotel}, {"user", "7"}, {"print", "0"}}},
        {QStringLiteral("ChargeCardTID"),
         {{"application", app}, {"identifier", id}, {"customer", "5001"}, {"amount", "2500000"}, {"capacity", "255"}, {"gtn", "42"},
          {"credit", "1"}, {"hcn", hotel}, {"user", "7"}, {"print", "0"}}},
        {QStringLiteral("CheckOutCard"),
         {{"application", app}, {"identifier", id}, {"customer", "5001"}, {"tips", "50000"}, {"extra", "20000"}, {"otn", "OTN-1"},
          {"hcn", hotel}, {"user", "7"}, {"print", "0"}}},
        {QStringLiteral("CheckOutCardWithFinalBillReturnedTID"),
         {{"application", app}, {"identifier", id}, {"customer", "5001"}, {"tips", "50000"}, {"extra", "0"}, {"gtn", "42"},
          {"hcn", hotel}, {"user", "7"}, {"print", "0"}}},
        {QStringLiteral("CancelCardTID"),
         {{"application", app}, {"identifier", id}, {"customer", "5001"}, {"gtn", "42"}, {"hcn", hotel}, {"user", "7"}, {"print", "0"}}},
        {QStringLiteral("CancelUnusedCards"), {{"application", app}, {"identifier", id}, {"hcn", hotel}, {"user", "7"}, {"print", "0"}}},
        {QStringLiteral("OpenCurrentHeap"), {{"window", "119"}, {"hcn", hotel}, {"user", "7"}}},
        {QStringLiteral("CloseCurrentHeap"), {{"window", "119"}, {"hcn", hotel}, {"user", "7"}, {"zero", "0"}}},
        {QStringLiteral("RetrieveAllTerminalLogsAndReports"), {{"application", app}, {"hcn", hotel}, {"user", "7"}, {"zero", "0"}}},
        {QStringLiteral("SelectWiFiTerm"), {{"window", "0"}, {"hcn", hotel}, {"user", "7"}}},
        {QStringLiteral("PrintThisPDFStreamOnWiFiTerm"),
         {{"window", "0"}, {"pdf", "%PDF-1.4 a receipt"}, {"length", "18"}, {"hcn", hotel}, {"one", "1"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Entry.toStdString());
        const TLibraryCall call = OnlyCall(c.Entry);
        for (auto it = c.Args.begin(); it != c.Args.end(); ++it)
            EXPECT_EQ(call.Arg(it.key()), it.value()) << it.key().toStdString();
    }
    // The card number reaches the library whole, and the log blurred only.
    EXPECT_TRUE(OnlyCall(QStringLiteral("AddXternalCardData")).Arg(QStringLiteral("card")) == TestCard);
    const QString log = LogText(Log->Log);
    EXPECT_FALSE(log.contains(TestCardDigits));
    EXPECT_FALSE(log.contains(TestCard));
    const TCaptureLog::TEntry* added = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.AddCardToReservation"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Type, TLogEntryType::letInfo);
    EXPECT_EQ(added->Names, (QStringList{QStringLiteral("HotRefId"), QStringLiteral("CC"), QStringLiteral("Y"), QStringLiteral("M")}));
    EXPECT_EQ(LogValues(*added), (QStringList{id, QStringLiteral("411111111111XXXX"), QStringLiteral("31"), QStringLiteral("07")}));
}

TEST_F(TCardLibraryTest, IdentifiersNameTheGuestOrTheFolio)
{
    UseCardLibrary();
    struct TCase {
        int Reference, Guest;
        QString Identifier;   // of the operations that know the folio form
        QString GuestForm;    // of verify and check-in
    } const cases[] = {
        {1234, 1, QStringLiteral("1234/1"), QStringLiteral("1234/1")},
        {5678, -1, QStringLiteral("F5678"), QStringLiteral("5678/-1")},
        {5678, 0, QStringLiteral("5678/0"), QStringLiteral("5678/0")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Identifier.toStdString());
        Library->ClearRecord();
        QString otn;
        TBillCardInfo info{};
        ASSERT_TRUE(TCreditCardDLL::ChargeCreditCard(c.Reference, c.Guest, GuestCustomer, Currency(1), otn, info, false, Hotel, User));
        ASSERT_TRUE(TCreditCardDLL::CancelUnusedCreditCards(c.Reference, c.Guest, Hotel, User));
        ASSERT_TRUE(TCreditCardDLL::VerifyCreditCard(c.Reference, c.Guest, GuestCustomer, 0, 0, Hotel, User));
        ASSERT_TRUE(TCreditCardDLL::CheckInCreditCard(c.Reference, c.Guest, GuestCustomer, Currency(1), 0, 0, Hotel, User));
        EXPECT_EQ(OnlyCall(QStringLiteral("ChargeCard")).Arg(QStringLiteral("identifier")), c.Identifier);
        EXPECT_EQ(OnlyCall(QStringLiteral("CancelUnusedCards")).Arg(QStringLiteral("identifier")), c.Identifier);
        EXPECT_EQ(OnlyCall(QStringLiteral("ValidateCard")).Arg(QStringLiteral("identifier")), c.GuestForm);
        EXPECT_EQ(OnlyCall(QStringLiteral("CheckInCard")).Arg(QStringLiteral("identifier")), c.GuestForm);
        EXPECT_EQ(TCreditCardDLL::HotReservationIdentifier(c.Reference, c.Guest), c.Identifier);
    }
}

TEST_F(TCardLibraryTest, ExpiryDatesArriveAsTwoDigitYearAndMonth)
{
    UseCardLibrary();
    struct TCase {
        TDateTime Expiry;
        QString Year, Month;
    } const cases[] = {
        {EncodeDate(2031, 7, 15), QStringLiteral("31"), QStringLiteral("07")},
        {EncodeDate(2105, 3, 3), QStringLiteral("05"), QStringLiteral("03")},
        {EncodeDate(1999, 12, 31), QStringLiteral("99"), QStringLiteral("12")},
        {EncodeDate(2000, 1, 1), QStringLiteral("00"), QStringLiteral("01")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Year + u'/' + c.Month).toStdString());
        Library->ClearRecord();
        EXPECT_EQ(TCreditCardDLL::AddCardToReservation(0, Reference, Guest, TestCard, c.Expiry, Hotel, User), TAddCardError::aceNone);
        const TLibraryCall call = OnlyCall(QStringLiteral("AddXternalCardData"));
        EXPECT_EQ(call.Arg(QStringLiteral("year")), c.Year);
        EXPECT_EQ(call.Arg(QStringLiteral("month")), c.Month);
        EXPECT_EQ(call.Arg(QStringLiteral("year.length")), QStringLiteral("2"));
    }
    EXPECT_FALSE(LogText(Log->Log).contains(TestCardDigits));
}

TEST_F(TCardLibraryTest, TextsAreCutToTheirCapacityAndCheckInAmountsToTwoDecimals)
{
    UseCardLibrary();
    const QString longOtn = QString(300, u'7');
    TCreditCardError error = TCreditCardError::cceNone;
    ASSERT_TRUE(TCreditCardDLL::CheckOut(error, Reference, Guest, GuestCustomer, Currency(), Currency(), longOtn, Hotel, User));
    const TLibraryCall checkout = OnlyCall(QStringLiteral("CheckOutCard"));
    EXPECT_EQ(checkout.Arg(QStringLiteral("otn.length")), QStringLiteral("255"));
    EXPECT_EQ(checkout.Arg(QStringLiteral("otn")), longOtn.left(255));

    struct TCase {
        double Amount;
        QString Raw;
    } const cases[] = {{12.3456, QStringLiteral("123500")}, {0.005, QStringLiteral("100")}, {-7.125, QStringLiteral("-71300")},
                       {99.99, QStringLiteral("999900")}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Amount);
        Library->ClearRecord();
        ASSERT_TRUE(TCreditCardDLL::CheckInCreditCard(Reference, Guest, GuestCustomer, Currency(c.Amount), 0, 0, Hotel, User));
        EXPECT_EQ(OnlyCall(QStringLiteral("CheckInCard")).Arg(QStringLiteral("amount")), c.Raw);
    }
}

TEST_F(TCardLibraryTest, AddingACardMapsTheLibrarysCodes)
{
    UseCardLibrary();
    struct TCase {
        QString Script;
        TAddCardError Result;
    } const cases[] = {
        {QStringLiteral("result=1"), TAddCardError::aceNone},
        {QStringLiteral("result=0"), TAddCardError::aceCheckSumError},
        {QStringLiteral("result=-1"), TAddCardError::aceProcessingErrorSeeLog},
        {QStringLiteral("result=-2"), TAddCardError::aceUniqueIDAlreadyUsed},
        {QStringLiteral("result=-3"), TAddCardError::aceCCSystemDoesNotExist},
        {QStringLiteral("result=-4"), TAddCardError::aceCardTypeNotsupported},
        {QStringLiteral("result=2"), TAddCardError::aceUnknown},
        {QStringLiteral("result=-5"), TAddCardError::aceUnknown},
        {QStringLiteral("throw=fault"), TAddCardError::aceUnknown},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Script.toStdString());
        Library->Script({QStringLiteral("AddXternalCardData ") + c.Script});
        EXPECT_EQ(TCreditCardDLL::AddCardToReservation(0, Reference, Guest, TestCard, EncodeDate(2031, 7, 15), Hotel, User), c.Result);
    }
    EXPECT_FALSE(LogText(Log->Log).contains(TestCardDigits));
}

TEST_F(TCardLibraryTest, ChargesAndCheckoutsReadTheLibrarysAnswers)
{
    UseCardLibrary();
    // A charge gives its open-transaction number, fills the record and writes the bills into the
    // value object's buffers behind the record's handles.
    Library->Script({QStringLiteral("ChargeCard result=1 otn=OTN%2077 cardtypeno=01 bill=Receipt%20text")});
    TCreditCardVO vo;
    vo.Clear();
    QString otn = QStringLiteral("before");
    ASSERT_TRUE(TCreditCardDLL::ChargeCreditCard(Reference, Guest, GuestCustomer, Currency(100), otn, vo.CardInfo, false, Hotel, User));
    EXPECT_EQ(otn, QStringLiteral("OTN 77"));
    EXPECT_EQ(vo.CardInfo.CardTypeNo.ToString(), QStringLiteral("01"));
    EXPECT_EQ(vo.PreformattedBillCustCopy(), QStringLiteral("Receipt text"));
    EXPECT_EQ(vo.PreformattedBillHotCopy(), QStringLiteral("Receipt text"));
    const TCaptureLog::TEntry* charged = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.ChargeCreditCard"));
    ASSERT_NE(charged, nullptr);
    EXPECT_EQ(LogValue(*charged, QStringLiteral("OTN")), QStringLiteral("OTN 77"));
    EXPECT_EQ(LogValue(*charged, QStringLiteral("iCardTypeNo")), QStringLiteral("1"));
    const TCaptureLog::TEntry* before = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.ChargeCreditCard before call"));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(LogValue(*before, QStringLiteral("hApp")), QString::number(TRecordingHost::Window));

    // A refused charge leaves the caller's number as it was.
    Library->Script({QStringLiteral("ChargeCard result=0 otn=OTN%2078")});
    EXPECT_FALSE(TCreditCardDLL::ChargeCreditCard(Reference, Guest, GuestCustomer, Currency(100), otn, vo.CardInfo, false, Hotel, User));
    EXPECT_EQ(otn, QStringLiteral("OTN 77"));

    // The library may change the amount and sets the fee.
    Library->Script({QStringLiteral("ChargeCardTID result=1 amount=1234500 fee=25000")});
    Currency amount(100), fee;
    ASSERT_TRUE(TCreditCardDLL::ChargeCreditCardTId(Reference, Guest, GuestCustomer, amount, GTN, fee, vo.CardInfo, false, Hotel, User));
    EXPECT_EQ(amount, Currency(123.45));
    EXPECT_EQ(fee, Currency(2.5));

    Library->Script({QStringLiteral("CheckOutCard result=0 error=2")});
    TCreditCardError error = TCreditCardError::cceNone;
    EXPECT_FALSE(TCreditCardDLL::CheckOut(error, Reference, Guest, GuestCustomer, Currency(), Currency(), otn, Hotel, User));
    EXPECT_EQ(error, TCreditCardError::cceRecNotFound);

    Library->Script({QStringLiteral("CancelCardTID result=1 error=1")});
    EXPECT_TRUE(TCreditCardDLL::CancelCreditCard(error, Reference, Guest, GuestCustomer, GTN, Hotel, User));
    EXPECT_EQ(error, TCreditCardError::cceUnspecified);
}

TEST_F(TCardLibraryTest, CheckoutIdFailsOnlyForTheLibrarysTwo)
{
    UseCardLibrary();
    struct TCase {
        int Answer;
        bool Result;
    } const cases[] = {{0, true}, {1, true}, {2, false}, {3, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        Library->Script({QStringLiteral("CheckOutCardWithFinalBillReturnedTID result=%1 error=%2 fee=15000").arg(c.Answer).arg(c.Result ? 0 : 2)});
        TCreditCardError error = TCreditCardError::cceUnspecified;
        Currency fee;
        TBillCardInfo info{};
        EXPECT_EQ(TCreditCardDLL::CheckoutId(error, Reference, Guest, GuestCustomer, Currency(), fee, GTN, info, Hotel, User), c.Result);
        EXPECT_EQ(fee, Currency(1.5));
        EXPECT_EQ(error, c.Result ? TCreditCardError::cceNone : TCreditCardError::cceRecNotFound);
    }
    const TCaptureLog::TEntry* last = nullptr;
    for (const TCaptureLog::TEntry& e : Log->Log.Entries)
        if (e.Text == QStringLiteral("TCreditCardDLL.CheckoutId"))
            last = &e;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(LogValue(*last, QStringLiteral("ErrorType")), QStringLiteral("cceNone"));
}

TEST_F(TCardLibraryTest, ThePresenceQueryDecidesPresentActiveAndTerminalBased)
{
    UseCardLibrary();
    struct TCase {
        QString Script;
        bool Exists, TerminalBased, Connected, Active;
    } const cases[] = {
        {QStringLiteral("result=1 terminalbased=0 attached=0"), true, false, false, true},
        // Not terminal based: present even when the library says it is not, but not active.
        {QStringLiteral("result=0 terminalbased=0 attached=0"), true, false, false, false},
        {QStringLiteral("result=1 terminalbased=1 attached=1"), true, true, true, true},
        {QStringLiteral("result=1 terminalbased=1 attached=0"), false, true, false, false},
        // A fault inside the query: present, not terminal based, inactive.
        {QStringLiteral("result=1 terminalbased=1 attached=1 throw=no%20terminal"), true, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Script.toStdString());
        TCreditCardDLL::Reset();
        Library->Script({QStringLiteral("CreditCardSystemPresent ") + c.Script});
        EXPECT_EQ(TCreditCardDLL::SystemExists(Hotel), c.Exists);
        EXPECT_EQ(TCreditCardDLL::TerminalBased(), c.TerminalBased);
        EXPECT_EQ(TCreditCardDLL::Connected(), c.Connected);
        EXPECT_EQ(TCreditCardDLL::Active(Hotel), c.Active);
    }
    const TCaptureLog::TEntry* fault = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.TCreditCardSystemPresent Dll Method Error"));
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault->Type, TLogEntryType::letError);
    EXPECT_EQ(fault->Text, LogLines(QStringLiteral("no terminal")));
    const TCaptureLog::TEntry* post = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.SystemExists - SystemPresent post"));
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->Names, QStringLiteral("Result;IsTerminalBased;TerminalAttached;IActive;HCN;hApp;hPrint").split(u';'));
    EXPECT_EQ(LogValue(*post, QStringLiteral("HCN")), QString::number(Hotel));
}

// A terminal payment needs its terminal: without one attached the charge is refused, told in
// the log, and the library is not called; with the interface off it is the absent system's.
TEST_F(TCardLibraryTest, ATerminalChargeWithoutAnAttachedTerminalChargesNothing)
{
    UseCardLibrary();
    const auto charge = [&] {
        Currency amount(250), fee;
        TBillCardInfo info{};
        return TCreditCardDLL::ChargeCreditCardTId(Reference, Guest, GuestCustomer, amount, GTN, fee, info, false, Hotel, User);
    };
    Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=1 attached=0")});
    EXPECT_FALSE(charge());
    EXPECT_EQ(Library->CallCount(QStringLiteral("ChargeCardTID")), 0);
    const TCaptureLog::TEntry* refused = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.ChargeCreditCardTId Dll Method Error"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->Type, TLogEntryType::letError);
    EXPECT_EQ(refused->Text, LogLines(TCreditCardDLL::TerminalNotConnected));

    SetCardInterface(0, Hotel);
    TCreditCardDLL::Reset();
    EXPECT_TRUE(charge());
    EXPECT_EQ(Library->CallCount(QStringLiteral("ChargeCardTID")), 0);
}

TEST_F(TCardLibraryTest, ThePresenceIsAskedOnceUntilResetForTheRememberedHotel)
{
    UseCardLibrary();
    ASSERT_TRUE(TCreditCardDLL::SystemExists(Hotel));
    // No hotel named: the remembered one counts.
    EXPECT_TRUE(TCreditCardDLL::SystemExists(0));
    EXPECT_TRUE(TCreditCardDLL::Active(-1));
    EXPECT_EQ(Library->CallCount(QStringLiteral("CreditCardSystemPresent")), 1);
    TCreditCardDLL::Reset();
    EXPECT_NE(FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.Reset")), nullptr);
    // After the reset no hotel is remembered: the database-wide setting, which is off.
    EXPECT_FALSE(TCreditCardDLL::SystemExists(0));
    EXPECT_EQ(Library->CallCount(QStringLiteral("CreditCardSystemPresent")), 1);
    EXPECT_TRUE(TCreditCardDLL::SystemExists(Hotel));
    const std::vector<TLibraryCall> calls = Library->Calls();
    ASSERT_EQ(Library->CallCount(QStringLiteral("CreditCardSystemPresent")), 2);
    EXPECT_EQ(calls.back().Arg(QStringLiteral("hcn")), QString::number(Hotel));
    // The card-tips ware is looked up again after a reset.
    CreditCardFeeWare.WareNumber = 12;
    TCreditCardDLL::Reset();
    EXPECT_EQ(CreditCardFeeWare.WareNumber, 0);
}

TEST_F(TCardLibraryTest, TheCardReaderIsOffDuringEachCallAndBackAfterwards)
{
    UseCardLibrary();
    struct TCase {
        bool ReaderBefore;
        QString Script;
        bool Result;
    } const cases[] = {
        {true, QStringLiteral("ChargeCard result=1"), true},
        {false, QStringLiteral("ChargeCard result=1"), true},
        {true, QStringLiteral("ChargeCard throw=fault"), false},
        {false, QStringLiteral("ChargeCard throw=fault"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Script + (c.ReaderBefore ? " on" : " off")).toStdString());
        Library->Host->Enabled = c.ReaderBefore;
        Library->Script({c.Script});
        Library->ClearRecord();
        QString otn;
        TBillCardInfo info{};
        EXPECT_EQ(TCreditCardDLL::ChargeCreditCard(Reference, Guest, GuestCustomer, Currency(1), otn, info, false, Hotel, User), c.Result);
        const std::vector<TLibraryCall> records = Library->Records();
        // Off, the call, the state from before; the first call also frames the presence query.
        ASSERT_GE(records.size(), 3u);
        const std::size_t n = records.size();
        EXPECT_EQ(records[n - 3].Entry, QStringLiteral("reader"));
        EXPECT_EQ(records[n - 3].Arg(QStringLiteral("enabled")), QStringLiteral("0"));
        EXPECT_EQ(records[n - 3].Arg(QStringLiteral("source")), QStringLiteral("TCreditCardDLL.BeforeCall"));
        EXPECT_EQ(records[n - 2].Entry, QStringLiteral("ChargeCard"));
        EXPECT_EQ(records[n - 1].Entry, QStringLiteral("reader"));
        EXPECT_EQ(records[n - 1].Arg(QStringLiteral("enabled")), c.ReaderBefore ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(records[n - 1].Arg(QStringLiteral("source")), QStringLiteral("TCreditCardDLL.AfterCall"));
        EXPECT_EQ(Library->Host->Enabled, c.ReaderBefore);
    }
    // Also around a fault that reaches the caller.
    Library->Host->Enabled = true;
    Library->Script({QStringLiteral("CheckInCard throw=fault")});
    EXPECT_THROW(TCreditCardDLL::CheckInCreditCard(Reference, Guest, GuestCustomer, Currency(1), 0, 0, Hotel, User), std::exception);
    EXPECT_TRUE(Library->Host->Enabled);
}

TEST_F(TCardLibraryTest, AFaultInsideTheLibraryIsLoggedAndNeverReadsAsADoneCharge)
{
    UseCardLibrary();
    std::vector<TOperation> operations = Operations();
    QStringList script;
    for (const TOperation& op : operations)
        script << op.Entry + QStringLiteral(" throw=scripted%20fault");
    Library->Script(script);
    for (const TOperation& op : operations) {
        SCOPED_TRACE(op.Name);
        Log->Log.Entries.clear();
        EXPECT_EQ(Outcome(op.Call), op.Fault);
        EXPECT_EQ(Library->CallCount(op.Entry), 1);
        bool logged = false;
        for (const TCaptureLog::TEntry& e : Log->Log.Entries)
            logged = logged || (e.Type == TLogEntryType::letError && (e.Text + e.Values.join(u' ')).contains(QStringLiteral("scripted fault")));
        EXPECT_TRUE(logged);
        Library->ClearRecord();
    }
    // The operations with a frame of their own name the operation.
    Log->Log.Entries.clear();
    QString otn;
    TBillCardInfo info{};
    EXPECT_FALSE(TCreditCardDLL::ChargeCreditCard(Reference, Guest, GuestCustomer, Currency(1), otn, info, false, Hotel, User));
    const TCaptureLog::TEntry* fault = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.ChargeCreditCard Dll Method Error"));
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault->Text, LogLines(QStringLiteral("scripted fault")));
    Log->Log.Entries.clear();
    EXPECT_FALSE(TCreditCardDLL::CloseHeap(CallerWindow, Hotel, User));
    const TCaptureLog::TEntry* close = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.CloseHeap CloseCurrentHeap Exception:"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(LogValues(*close), QStringList{QStringLiteral("scripted fault")});
}

// Who is signed in, as the login manager tells the settings.
class TSignedInUser : public ISignedInUser {
public:
    explicit TSignedInUser(int AHotel) : FHotel(AHotel) {}
    bool LoggedIn() override { return true; }
    int UserIDNumber() override { return User; }
    int HotelCustomerNumber() override { return FHotel; }
    QString HotelName() override { return QStringLiteral("Demo"); }

private:
    int FHotel;
};

TEST_F(TCardLibraryTest, CloseHeapWithoutAHotelAsksForTheSignedInHotelAndPassesTheHotelAsGiven)
{
    UseCardLibrary();
    // Nobody signed in: no hotel, and the database-wide setting is off.
    EXPECT_TRUE(TCreditCardDLL::CloseHeap(CallerWindow, 0, User));
    EXPECT_TRUE(Library->Calls().empty());

    SettingsNeighbours::SetSignedInUser(std::make_shared<TSignedInUser>(Hotel));
    EXPECT_TRUE(TCreditCardDLL::CloseHeap(CallerWindow, 0, User));
    SettingsNeighbours::SetSignedInUser(nullptr);
    EXPECT_EQ(OnlyCall(QStringLiteral("CreditCardSystemPresent")).Arg(QStringLiteral("hcn")), QString::number(Hotel));
    EXPECT_EQ(OnlyCall(QStringLiteral("CloseCurrentHeap")).Arg(QStringLiteral("hcn")), QStringLiteral("0"));
    const TCaptureLog::TEntry* after = FindLogEntry(Log->Log, QStringLiteral("TCreditCardDLL.After CloseHeap call"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(LogValue(*after, QStringLiteral("Result")), QStringLiteral("True"));
}

TEST_F(TCardLibraryTest, AnUnreadablePdfIsAnErrorNotAPrint)
{
    UseCardLibrary();
    EXPECT_THROW(TCreditCardDLL::PrintPDFOnWiFiTerm(Library->WorkFolder() + QStringLiteral("/missing.pdf"), Hotel), EFOpenError);
    EXPECT_EQ(Library->CallCount(QStringLiteral("PrintThisPDFStreamOnWiFiTerm")), 0);
}

TEST_F(TCardLibraryTest, TheDirectReadsSumOpenAuthorisationsAndCountChargedOnlyRows)
{
    const auto card = [&](const QString& AIdentifier, const QString& AAmount, int AOpen, int ACharged, const QString& AClosed) {
        Execute(QStringLiteral("INSERT INTO IntCreditCardsOnReservations (HotReservationIdentifier, CardNumber, CardExpiryDate, "
                               "AuthorizationAmount, OpenTransaction, OTCharged, RecordClosed) VALUES ('%1', 'xxxx', '1230', %2, %3, %4, %5)")
                    .arg(AIdentifier, AAmount)
                    .arg(AOpen)
                    .arg(ACharged)
                    .arg(AClosed));
    };
    card(QStringLiteral("9000001/1"), QStringLiteral("100.50"), 1, 1, QStringLiteral("0"));
    card(QStringLiteral("9000001/1"), QStringLiteral("20"), 1, 0, QStringLiteral("NULL"));
    card(QStringLiteral("9000001/1"), QStringLiteral("7"), 0, 1, QStringLiteral("0"));
    card(QStringLiteral("9000001/1"), QStringLiteral("3"), 0, 1, QStringLiteral("1"));
    card(QStringLiteral("9000001/2"), QStringLiteral("55"), 1, 1, QStringLiteral("NULL"));
    card(QStringLiteral("F9000002"), QStringLiteral("33.25"), 1, 1, QStringLiteral("0"));
    card(QStringLiteral("90000011/1"), QStringLiteral("1000"), 1, 1, QStringLiteral("0"));
    struct TCase {
        int Reference, Guest;
        QString Identifier;
    } const cases[] = {
        {9000001, 1, QStringLiteral("9000001/1")}, {9000001, 2, QStringLiteral("9000001/2")}, {9000002, -1, QStringLiteral("F9000002")},
        {9000003, 1, QStringLiteral("9000003/1")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Identifier.toStdString());
        const TDbResultSet sum = Query(QStringLiteral("SELECT COALESCE(SUM(AuthorizationAmount), 0) FROM IntCreditCardsOnReservations "
                                                      "WHERE HotReservationIdentifier = :I AND OpenTransaction = 1"),
                                       {{QStringLiteral("I"), c.Identifier}});
        EXPECT_EQ(TCreditCardDLL::AutorizedAmount(c.Reference, c.Guest), sum.Value(0, 0).AsCurrency());
        const TDbResultSet count = Query(QStringLiteral("SELECT COUNT(*) FROM IntCreditCardsOnReservations "
                                                        "WHERE HotReservationIdentifier = :I AND OTCharged = 1 AND RecordClosed = 0"),
                                         {{QStringLiteral("I"), c.Identifier}});
        EXPECT_EQ(TCreditCardDLL::ChargedOnlyTransactionCount(c.Reference, c.Guest), count.Value(0, 0).AsInteger());
    }
    // The figures themselves, so that the comparison cannot pass on two zeros.
    EXPECT_EQ(TCreditCardDLL::AutorizedAmount(9000001, 1), Currency(120.5));
    EXPECT_EQ(TCreditCardDLL::AutorizedAmount(9000002, -1), Currency(33.25));
    EXPECT_EQ(TCreditCardDLL::AutorizedAmount(9000003, 1), Currency());
    EXPECT_EQ(TCreditCardDLL::ChargedOnlyTransactionCount(9000001, 1), 2);
    EXPECT_EQ(TCreditCardDLL::ChargedOnlyTransactionCount(9000001, 2), 0);
    // The reads ask no library.
    EXPECT_TRUE(Library->Records().empty());
}

}   // namespace
