// The fiscal control unit through the tests' own library: the one instance and its hotel, the
// readiness query with what it passes and what it keeps, the answer copied whole, and the
// receipt registered only while the unit is active.
#include "tests/Units/economy/PaymentLibraryTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/economy/FcuDLL.h"

#include <cstring>

namespace {

// A response the caller filled, to see what the unit leaves untouched.
TFCUResponse Prefilled()
{
    TFCUResponse response;
    std::memset(static_cast<void*>(&response), 0xA5, sizeof(response));
    return response;
}

bool SameBytes(const TFCUResponse& A, const TFCUResponse& B)
{
    return std::memcmp(&A, &B, sizeof(A)) == 0;
}

TFCUBillData Receipt()
{
    TFCUBillData bill;
    bill.TimeStamp = EncodeDateTime(2026, 12, 29, 10, 30, 0, 0).Value();
    bill.OrgNo.Assign(QStringLiteral("5560000001"));
    bill.Till_ID.Assign(QStringLiteral("TILL-1"));
    bill.BillNo.Assign(QStringLiteral("R-1001"));
    bill.BillType = TFCUBillType::CARBONCOPY;
    bill.SumValueOfCorrections.SetValue(Currency(-5));
    bill.TotalSalesAmount.SetValue(Currency(125));
    bill.VAT1.Rate.SetValue(Currency(25));
    bill.VAT1.Amount.SetValue(Currency(25));
    bill.VAT4.Rate.SetValue(Currency(6));
    bill.VAT4.Amount.SetValue(Currency(0.5));
    return bill;
}

class TFiscalUnitTest : public TPaymentLibraryTest {
protected:
    TFcuDLL& Unit() { return *TFiscalDLL::GetFCU(Hotel); }
    bool IsReady(TFCUResponse& AResponse, const QString& AOrgNo = QStringLiteral("5560000001"))
    {
        return Unit().IsReady(AResponse, QStringLiteral("tcp://fcu:2000"), AOrgNo, QStringLiteral("TILL-1"));
    }
};

TEST_F(TFiscalUnitTest, GetFCUKeepsOneInstanceWithTheLastPositiveHotel)
{
    EXPECT_EQ(TFiscalDLL::GetFCU(0), nullptr);
    EXPECT_EQ(TFiscalDLL::GetFCU(-3), nullptr);
    TFcuDLL* unit = TFiscalDLL::GetFCU(5);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->HotelCustomerNumber(), 5);
    // Made without loading, active until told otherwise.
    EXPECT_FALSE(unit->IsLoaded());
    EXPECT_FALSE(unit->Active());
    EXPECT_EQ(TFiscalDLL::GetFCU(0), unit);
    EXPECT_EQ(TFiscalDLL::GetFCU(0)->HotelCustomerNumber(), 5);
    EXPECT_EQ(TFiscalDLL::GetFCU(8), unit);
    EXPECT_EQ(unit->HotelCustomerNumber(), 8);
    TFiscalDLL::Cleanup();
    EXPECT_EQ(TFiscalDLL::GetFCU(0), nullptr);
}

TEST_F(TFiscalUnitTest, TheHotelsSettingTellsWhetherAUnitIsRequired)
{
    EXPECT_FALSE(Unit().SystemExists());
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsFiscalPrinterSweden, true, Hotel));
    EXPECT_TRUE(Unit().SystemExists());
    // Another hotel keeps the default.
    EXPECT_FALSE(TFiscalDLL::GetFCU(Hotel + 100000)->SystemExists());
}

TEST_F(TFiscalUnitTest, WithoutTheLibraryIsReadyHintsAndSendReceiptSaysItSentNothing)
{
    TFCUResponse response = Prefilled();
    EXPECT_FALSE(IsReady(response));
    EXPECT_EQ(response.ErrorText.ToString(), QStringLiteral("1. Check the library 'Brannvik.so' is available.\r"
                                                           "2. Check the FCU on the network is available"));
    // The other fields stay as the caller passed them.
    const TFCUResponse before = Prefilled();
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&response) + offsetof(TFCUResponse, ControlCode),
                          reinterpret_cast<const char*>(&before) + offsetof(TFCUResponse, ControlCode),
                          sizeof(TFCUResponse) - offsetof(TFCUResponse, ControlCode)),
              0);
    EXPECT_EQ(response.Success, before.Success);

    // An inactive unit registers nothing: no receipt reads as sent.
    response = Prefilled();
    EXPECT_FALSE(Unit().SendReceipt(response, QStringLiteral("tcp://fcu:2000"), Receipt()));
    EXPECT_TRUE(SameBytes(response, Prefilled()));
    EXPECT_FALSE(Unit().IsLoaded());
    EXPECT_TRUE(Library->Records().empty());
}

TEST_F(TFiscalUnitTest, IsReadyPassesTheCutOrganisationNumberAndCopiesTheAnswerWhole)
{
    Library->Install(FiscalTestLibrary, FiscalLibraryName);
    Library->Script({QStringLiteral("IsFiscalControlUnitReady pattern=1 success=1 controlcode=CC-9 dmi=DEV-17 retry=2")});
    TFCUResponse response = Prefilled();
    EXPECT_TRUE(IsReady(response, QStringLiteral("556000000199")));
    const TLibraryCall call = Library->Calls().at(0);
    EXPECT_EQ(call.Entry, QStringLiteral("IsFiscalControlUnitReady"));
    EXPECT_EQ(call.Arg(QStringLiteral("org")), QStringLiteral("5560000001"));
    EXPECT_EQ(call.Arg(QStringLiteral("org.length")), QStringLiteral("10"));
    EXPECT_EQ(call.Arg(QStringLiteral("connect")), QStringLiteral("tcp://fcu:2000"));

    // Every byte of the answer, the unit's own status block too, as the library wrote it.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&response);
    int differing = 0;
    for (std::size_t i = 0; i < sizeof(response); ++i) {
        const bool field = i == offsetof(TFCUResponse, Success) || i == offsetof(TFCUResponse, RetryOption) ||
                           (i >= offsetof(TFCUResponse, ControlCode) && i < offsetof(TFCUResponse, ControlCode) + 5) ||
                           (i >= offsetof(TFCUResponse, DeviceManuFactureID) && i < offsetof(TFCUResponse, DeviceManuFactureID) + 7);
        if (!field && bytes[i] != uint8_t(i * 7 + 3))
            ++differing;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(response.ControlCode.ToString(), QStringLiteral("CC-9"));
    EXPECT_EQ(response.DeviceManuFactureID.ToString(), QStringLiteral("DEV-17"));
    EXPECT_EQ(response.RetryOption, TRetryOptions::FixAndRetry);

    const TCaptureLog::TEntry* before = FindLogEntry(Log->Log, QStringLiteral("TFcuDLL.IsReadyFCU Before call"));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(LogValues(*before), (QStringList{QStringLiteral("tcp://fcu:2000"), QStringLiteral("5560000001"), QStringLiteral("TILL-1")}));
    const TCaptureLog::TEntry* after = FindLogEntry(Log->Log, QStringLiteral("TFcuDLL.IsReadyFCU After call"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(LogValue(*after, QStringLiteral("RecoverOption")), QStringLiteral("2"));
    EXPECT_EQ(LogValue(*after, QStringLiteral("DMI")), QStringLiteral("DEV-17"));
}

TEST_F(TFiscalUnitTest, ANotReadyUnitIsNotAskedAgainUntilActivated)
{
    Library->Install(FiscalTestLibrary, FiscalLibraryName);
    Library->Script({QStringLiteral("IsFiscalControlUnitReady success=0 errortext=offline")});
    TFCUResponse response = Prefilled();
    EXPECT_FALSE(IsReady(response));
    EXPECT_EQ(response.ErrorText.ToString(), QStringLiteral("offline"));
    EXPECT_FALSE(Unit().Active());

    Library->Script({QStringLiteral("IsFiscalControlUnitReady success=1")});
    response = Prefilled();
    EXPECT_FALSE(IsReady(response));
    EXPECT_TRUE(SameBytes(response, Prefilled()));
    // An inactive unit registers nothing and says so.
    EXPECT_FALSE(Unit().SendReceipt(response, QStringLiteral("tcp://fcu:2000"), Receipt()));
    EXPECT_TRUE(SameBytes(response, Prefilled()));
    EXPECT_EQ(Library->CallCount(QStringLiteral("IsFiscalControlUnitReady")), 1);
    EXPECT_EQ(Library->CallCount(QStringLiteral("RegisterBillWithFCU")), 0);

    Unit().Activate();
    EXPECT_TRUE(IsReady(response));
    EXPECT_EQ(Library->CallCount(QStringLiteral("IsFiscalControlUnitReady")), 2);
    Unit().Deactivate();
    EXPECT_FALSE(IsReady(response));
    EXPECT_EQ(Library->CallCount(QStringLiteral("IsFiscalControlUnitReady")), 2);
}

TEST_F(TFiscalUnitTest, AnActiveUnitRegistersTheReceiptAndAnswersItsSuccess)
{
    Library->Install(FiscalTestLibrary, FiscalLibraryName);
    struct TCase {
        QString Script;
        bool Result;
    } const cases[] = {
        {QStringLiteral("RegisterBillWithFCU success=1 controlcode=ABC123 dmi=DEV-17"), true},
        {QStringLiteral("RegisterBillWithFCU success=0 errortext=refused retry=1"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Script.toStdString());
        Library->ClearRecord();
        Library->Script({c.Script});
        TFCUResponse response = Prefilled();
        EXPECT_EQ(Unit().SendReceipt(response, QStringLiteral("tcp://fcu:2000"), Receipt()), c.Result);
        EXPECT_EQ(response.Success != 0, c.Result);
        // The answer replaces the caller's response whole.
        EXPECT_EQ(response.StatusCode, 0);
        const std::vector<TLibraryCall> calls = Library->Calls();
        ASSERT_EQ(calls.size(), 1u);
        const TLibraryCall& call = calls.front();
        EXPECT_EQ(call.Arg(QStringLiteral("till")), QStringLiteral("TILL-1"));
        EXPECT_EQ(call.Arg(QStringLiteral("bill")), QStringLiteral("R-1001"));
        EXPECT_EQ(call.Arg(QStringLiteral("org")), QStringLiteral("5560000001"));
        EXPECT_EQ(call.Arg(QStringLiteral("type")), QStringLiteral("1"));
        EXPECT_EQ(call.Arg(QStringLiteral("corrections")), QStringLiteral("-50000"));
        EXPECT_EQ(call.Arg(QStringLiteral("total")), QStringLiteral("1250000"));
        EXPECT_EQ(call.Arg(QStringLiteral("vat1")), QStringLiteral("250000/250000"));
        EXPECT_EQ(call.Arg(QStringLiteral("vat4")), QStringLiteral("60000/5000"));
        EXPECT_NEAR(call.Arg(QStringLiteral("timestamp")).toDouble(), EncodeDateTime(2026, 12, 29, 10, 30, 0, 0).Value(), 1e-6);
    }
    const TCaptureLog::TEntry* sent = FindLogEntry(Log->Log, QStringLiteral("TFcuDLL.SendReceipt"));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->Names, QStringLiteral("Result;RecoverOption;Cashbox;Bill;Type;DMI;ControlCode;ErrorText").split(u';'));
    EXPECT_EQ(LogValue(*sent, QStringLiteral("ControlCode")), QStringLiteral("ABC123"));
    EXPECT_EQ(LogValue(*sent, QStringLiteral("Cashbox")), QStringLiteral("TILL-1"));
}

TEST_F(TFiscalUnitTest, FaultsAndMissingEntriesReachTheCallerWithTheResponseUntouched)
{
    Library->Install(FiscalTestLibrary, FiscalLibraryName);
    Library->Script({QStringLiteral("IsFiscalControlUnitReady throw=unit%20gone")});
    TFCUResponse response = Prefilled();
    try {
        IsReady(response);
        ADD_FAILURE() << "the fault was swallowed";
    } catch (const std::exception& e) {
        EXPECT_EQ(ExceptionMessage(e), QStringLiteral("unit gone"));
    }
    EXPECT_TRUE(SameBytes(response, Prefilled()));
    TFiscalDLL::Cleanup();

    QFile::remove(Library->WorkFolder() + u'/' + FiscalLibraryName);
    Library->Install(PartialTestLibrary, FiscalLibraryName);
    try {
        Unit().SendReceipt(response, QStringLiteral("tcp://fcu:2000"), Receipt());
        ADD_FAILURE() << "the missing entry was not reported";
    } catch (const std::exception& e) {
        EXPECT_EQ(ExceptionMessage(e), QStringLiteral("DllEntry RegisterBillWithFCU for Brannvik.so doesn't exists."));
    }
    EXPECT_TRUE(SameBytes(response, Prefilled()));
}

}   // namespace
