// What TTransactionFX answers about a reservation's postings before the reservation side lets
// a user change it: the number of its lines (by guest, printed or not, by user kind, by
// ware-group kind, by group name, on its table folios), what was paid and with which gift
// tokens, its deposits, halls charged by the automatic runs, and the online payment of a line.
#include "Units/economy/TransactionFX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemClassComponent.h"

#include <mutex>

namespace {

// The payment kinds and account kinds the statements name by ordinal.
const QString ReceivedDeposit = QString::number(int(TPaymentType::ptReceivedDeposit));
const QString WantedDeposit = QString::number(int(TPaymentType::ptWantedDeposit));
const QString GiftCertificateRedeem = QString::number(int(TPaymentType::ptGiftCertificateRedeem));
const QString PaymentAccount = QString::number(int(TAccountType::atPayment));
const QString VatAccount = QString::number(int(TAccountType::atVAT));
const QString PaymentWareGroup = QString::number(int(TWareGroupType::wgtpayment));
const QString HallWareGroup = QString::number(int(TWareGroupType::wgtHalls));
const QString AutoDayUser = QString::number(int(TUserType::utAutoDay));
const QString AutoNightUser = QString::number(int(TUserType::utAutoNight));
// Translation.Type of a ware's name.
constexpr int WareTranslation = 1;
// ReservationAddress.AddressType of the reservation's first address.
constexpr int FirstAddressType = 1;
// The user kinds a type set may hold.
constexpr int LastUserType = int(TUserType::utCallbackService);
// The extra values of the count instance, besides FolioNumber.
const QString CountPrinted = QStringLiteral("Printed");
const QString CountBehind = QStringLiteral("Behind");
const QString CountReference = QStringLiteral("FolioReference");
const QString CountGuest = QStringLiteral("FolioGuest");
// The parameter that carries a group name.
const QString GroupNameParam = QStringLiteral("GroupName");

std::mutex GUserAnswerLock;
std::function<int(TUserType)> GUserIdNumberByType;

QString Num(int AValue)
{
    return QString::number(AValue);
}

const TTransactionsDef& Def()
{
    return *VelkadoDef->Transactions();
}

// The first column of the first row of an open query as an integer; 0 without a row or for Null.
int FirstInteger(TDataSet& AQuery)
{
    return AQuery.IsEmpty() || AQuery.Fields(0)->IsNull() ? 0 : AQuery.Fields(0)->AsInteger();
}

// The first integer of a plain query of those lines on AState (the default state when null).
int PlainCount(const QStringList& ALines, TDbState* AState = nullptr)
{
    TExtSQLQuery query(nullptr, AState);
    for (const QString& line : ALines)
        query.SQL().Add(line);
    query.Open();
    return FirstInteger(query);
}

// The named instance of the nexus, made by AMake on first use on the default state.
TTransactionFX& NexusInstance(const QString& AName, const std::function<void(TTransactionFX&)>& AMake)
{
    if (auto* found = dynamic_cast<TTransactionFX*>(Nexus().FindComponent(AName)))
        return *found;
    auto fx = std::make_unique<TTransactionFX>(nullptr, TXState::GetDefaultState());
    fx->SetName(AName);
    AMake(*fx);
    return *static_cast<TTransactionFX*>(Nexus().InsertComponent(AName, std::move(fx)));
}

// The count instance: the database's GetTransactionCount of its five values, prepared once.
TTransactionFX& CountInstance()
{
    return NexusInstance(TTransactionFX::CountInstanceName, [](TTransactionFX& AFX) {
        TTableDef& def = *AFX.TableDef();
        const TAttribute& debit = *def.GetItem(Def().Debit());
        def.Add(debit, CountPrinted);
        def.Add(debit, CountBehind);
        const TAttribute& guest = *VelkadoDef->Folios()->GetItem(VelkadoDef->Folios()->GuestNumber());
        def.Add(guest, CountReference);
        def.Add(guest, CountGuest);
        AFX.SelectSQL().Add(&AFX, QStringLiteral("SelectCount"),
                            QStringLiteral("SELECT dbo.GetTransactionCount(:FolioNumber, :FolioReference, :FolioGuest, :Printed, :Behind)"));
        AFX.PrepareStatement();
    });
}

int OpenCount(TTransactionFX& AFX)
{
    AFX.Open();
    const int result = FirstInteger(AFX);
    AFX.Close();
    return result;
}

// The ware and ware-group joins of a statement that filters by ware-group kind.
void AddWareGroupJoins(TStringList& ASQL, const QString& AHint)
{
    ASQL.Add(QStringLiteral("  INNER JOIN Ware ") + AHint + QStringLiteral(" ON Ware.WareNumber = Transactions.WareNumber"));
    ASQL.Add(QStringLiteral("  INNER JOIN WareGroups ") + AHint + QStringLiteral(" ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
}

}   // namespace

const QString TTransactionFX::CountInstanceName = QStringLiteral("TTransactionFX_Count");
const QString TTransactionFX::IsOnlinePaymentInstanceName = QStringLiteral("TTransactionFX_IsOnlinePayment");

// --- numbers of lines

void TTransactionFX::SetUserIdNumberByType(std::function<int(TUserType)> AAnswer)
{
    std::lock_guard guard(GUserAnswerLock);
    GUserIdNumberByType = std::move(AAnswer);
}

int TTransactionFX::TransactionCount(int AReferenceNumber, int AGuestNumber, bool BreakIfGreaterThanZero,
                                     const TPersonelTypeSet& APersonelTypeSet)
{
    QString users;
    if (!APersonelTypeSet.IsEmpty()) {
        std::function<int(TUserType)> answer;
        {
            std::lock_guard guard(GUserAnswerLock);
            answer = GUserIdNumberByType;
        }
        if (!answer)
            throw EVelkadoException(QStringLiteral("TTransactionFX"), QStringLiteral("TransactionCount"),
                                    QStringLiteral("The users of a user type cannot be found: the personnel register is not started"));
        QStringList numbers;
        for (int type = 0; type <= LastUserType; ++type)
            if (APersonelTypeSet.Contains(TUserType(type)))
                numbers << Num(answer(TUserType(type)));
        users = QStringLiteral("AND T.UserIdNumber IN (") + numbers.join(QLatin1Char(',')) + QStringLiteral(")");
    }
    const auto count = [](const QString& AText) {
        TExtSQLQuery query;
        query.SQL().Add(QStringLiteral("/*") + query.ClassName() + QStringLiteral(".TransactionCount*/") + AText);
        query.Open();
        return FirstInteger(query);
    };
    QString folios = QStringLiteral("SELECT COUNT(*) FROM Transactions T  WITH (NOLOCK) INNER JOIN Folios F  WITH (NOLOCK) ON "
                                    "T.FolioNumber=F.FolioNumber AND F.ReferenceNumber=")
                     + Num(AReferenceNumber);
    if (AGuestNumber >= 0)
        folios += QStringLiteral(" AND F.GuestNumber=") + Num(AGuestNumber);
    if (!users.isEmpty())
        folios += QLatin1Char(' ') + users;
    int result = count(folios);
    if (result > 0 && BreakIfGreaterThanZero)
        return result;
    QString tables = QStringLiteral("SELECT COUNT(*) FROM Transactions T  WITH (NOLOCK) INNER JOIN FolioRestResTableChairsXTab F  WITH (NOLOCK) "
                                    "ON T.FolioNumber=F.FolioNumber "
                                    "INNER JOIN ReservationConferenceLine RL  WITH (NOLOCK) ON "
                                    "RL.ReservationConfLineNumber=F.RestaurantReservationNumber AND RL.ReferenceNumber=")
                     + Num(AReferenceNumber);
    if (AGuestNumber >= 0)
        tables += QStringLiteral(" AND RL.GuestNo=") + Num(AGuestNumber);
    result += count(tables);
    return result;
}

int TTransactionFX::Count(int AFolioNumber, bool Printed)
{
    if (AFolioNumber <= 0)
        return 0;
    TTransactionFX& fx = CountInstance();
    fx.Close();
    fx.SetAsBoolean(CountPrinted, Printed);
    fx.SetAsBoolean(CountBehind, false);
    fx.SetAsInteger(CountReference, 0);
    fx.SetAsInteger(CountGuest, -1);
    fx.Properties->SetFolioNumber(AFolioNumber);
    return OpenCount(fx);
}

int TTransactionFX::CountOnRes(TYesNo Printed, int AReferenceNumber, int AGuestNumber, bool Behind)
{
    if (AReferenceNumber <= 0)
        return 0;
    try {
        TTransactionFX& fx = CountInstance();
        fx.Close();
        if (Printed == TYesNo::ynUndefined)
            fx.ClearValues(true);   // Printed stays Null: printed and unprinted lines alike
        else
            fx.SetAsBoolean(CountPrinted, Printed == TYesNo::ynYes);
        fx.Properties->SetFolioNumber(0);
        fx.SetAsBoolean(CountBehind, Behind);
        fx.SetAsInteger(CountReference, AReferenceNumber);
        fx.SetAsInteger(CountGuest, AGuestNumber);
        return OpenCount(fx);
    } catch (const std::exception&) {
        return TransactionCountFailed;
    }
}

void TTransactionFX::SelectByWareGroupTransactionCountOnRes(const Set<TWareGroupType>& AWareGroupTypeSet, int AReferenceNumber,
                                                            int AGuestNumber)
{
    ResetSelect();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectByWaregroupTransactionCountOnRes"), QStringLiteral("SELECT COUNT(*) FROM Transactions") + GetTableHintSQL());
    sql.Add(QStringLiteral("  INNER JOIN Folios  WITH (NOLOCK) ON Transactions.FolioNumber = Folios.FolioNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Personel  WITH (NOLOCK) ON Transactions.UserIdNumber = Personel.UserIdNumber --AND "
                           "Personel.UserTypeNumber IN (3,4) -- AutoDay, AutoNight"));
    if (!AWareGroupTypeSet.IsEmpty()) {
        sql.Add(QStringLiteral("  INNER JOIN Ware   WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber"));
        sql.Add(QStringLiteral("  INNER JOIN WareGroups  WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
    }
    sql.EndUpdate();
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("AND Transactions.MovedDeleted = 0"));
    where.Add(QStringLiteral("AND Folios.ReferenceNumber = ") + Num(AReferenceNumber));
    if (AGuestNumber >= 0)
        where.Add(QStringLiteral("AND Transactions.GuestNumber = ") + Num(AGuestNumber));
    if (!AWareGroupTypeSet.IsEmpty())
        where.Add(QStringLiteral("AND Waregroups.Payment IN (") + TString::SetToCSV(AWareGroupTypeSet) + QStringLiteral(")"));
    where.EndUpdate();
}

int TTransactionFX::BoardTransactionCountOn(int AReferenceNumber, int AGuestNumber, int AFolioNumber)
{
    TTransactionFX fx;
    fx.SelectByWareGroupTransactionCountOnRes({TWareGroupType::wgtRooms, TWareGroupType::wgtHalls, TWareGroupType::wgtManualRooms,
                                               TWareGroupType::wgtManualHalls},
                                              AReferenceNumber, AGuestNumber == 0 ? -1 : AGuestNumber);
    if (AFolioNumber > 0)
        fx.Properties->SetFolioNumber(AFolioNumber);
    fx.Open();
    return FirstInteger(fx);
}

void TTransactionFX::SelectByWareGroupTransactionCountOnResGroupName(const QString& AReservationGroupName)
{
    ResetSelect();
    if (TableDef()->Exist(GroupNameParam) < 0)
        TableDef()->Add(*VelkadoDef->Reservations()->GetItem(VelkadoDef->Reservations()->GroupName()), GroupNameParam);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectByWaregroupTransactionCountOnResGroupName"), QStringLiteral("SELECT Count(*)"));
    sql.Add(QStringLiteral("FROM Transactions WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Folios  WITH (NOLOCK) ON Transactions.FolioNumber = Folios.FolioNumber"));
    // Each reservation once, however many guest rows carry the name.
    sql.Add(QStringLiteral("INNER JOIN (SELECT DISTINCT ReferenceNumber FROM Reservations WITH (NOLOCK) WHERE GroupName = :GroupName) R "
                           "ON R.ReferenceNumber = Folios.ReferenceNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    SetAsString(GroupNameParam, AReservationGroupName);
}

int TTransactionFX::TransactionCountOnResGroupName(const QString& AReferenceGroupName)
{
    TTransactionFX fx;
    fx.SelectByWareGroupTransactionCountOnResGroupName(AReferenceGroupName);
    fx.Open();
    return FirstInteger(fx);
}

// --- amounts

void TTransactionFX::SelectByWareGroupTypeSet(const Set<TWareGroupType>& AWareGroupTypeSet, int AReferenceNumber, int AGuestNumber,
                                              int ACountryNumber)
{
    const bool translated = ACountryNumber > 0;
    ResetSelect();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectByWaregroupTransactionCountOnRes"), QStringLiteral("SELECT Transactions.DateStamp,"));
    sql.Add(translated ? QStringLiteral("ISNULL(Translation.Name, Transactions.TextOverwrite) AS TextOverwrite,")
                       : QStringLiteral("Transactions.TextOverwrite,"));
    sql.Add(QStringLiteral("SUM(Transactions.PriceOverwrite*(CASE Transactions.Debit WHEN 0 THEN -1 ELSE 1 END)) AS Price,"));
    // The posting's VAT: its active VAT lines (a move leaves marked copies on the folio it left).
    sql.Add(QStringLiteral("(SELECT SUM(VT.PriceOverwrite) FROM Transactions VT WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Accounts VA WITH (NOLOCK) ON VA.AccountNumber = VT.AccountNumber AND VA.AccountType = ") + VatAccount);
    sql.Add(QStringLiteral("  WHERE VT.GlobalTransactionNumber = Transactions.GlobalTransactionNumber AND VT.MovedDeleted = 0"));
    sql.Add(QStringLiteral(") AS VAT,"));
    sql.Add(QStringLiteral("Transactions.Pieces, Transactions.VATValue,"));
    sql.Add(QStringLiteral("Ware.SortNumber AS WareNo, WareGroups.SortNumber AS WareGrpNo"));
    sql.Add(QStringLiteral("FROM Transactions") + GetTableHintSQL());
    sql.Add(QStringLiteral("INNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber"));
    sql.Add(QStringLiteral("  AND Folios.ReferenceNumber = ") + Num(AReferenceNumber));
    sql.Add(QStringLiteral("INNER JOIN Accounts WITH (NOLOCK) ON Accounts.AccountNumber = Transactions.AccountNumber"));
    AddWareGroupJoins(sql, QStringLiteral("WITH (NOLOCK)"));
    if (!AWareGroupTypeSet.IsEmpty())
        sql.Add(QStringLiteral("  AND Waregroups.Payment IN (") + TString::SetToCSV(AWareGroupTypeSet) + QStringLiteral(")"));
    if (translated) {
        sql.Add(QStringLiteral("LEFT OUTER JOIN Translation WITH (NOLOCK) ON Translation.ObjectNumber = Ware.WareNumber"));
        sql.Add(QStringLiteral("  AND Translation.Type = ") + Num(WareTranslation));
        sql.Add(QStringLiteral("  AND Translation.CountryNumber = ") + Num(ACountryNumber));
    }
    sql.EndUpdate();
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("AND Transactions.MovedDeleted = 0"));
    where.Add(QStringLiteral("AND Transactions.ShowOnBillFlag = 1"));
    if (AGuestNumber >= 0)
        where.Add(QStringLiteral("AND ISNULL(Transactions.GuestNumber, 0) = ") + Num(AGuestNumber));
    where.Add(QStringLiteral("GROUP BY Transactions.DateStamp, Transactions.TextOverwrite, Transactions.Pieces, Transactions.VATValue,"));
    where.Add(QStringLiteral("Ware.SortNumber, WareGroups.SortNumber, Transactions.GlobalTransactionNumber")
              + (translated ? QStringLiteral(", Translation.Name") : QString()));
    where.EndUpdate();
}

void TTransactionFX::GetTotalPaymentAmount(const Set<TWareGroupType>& AWareGroupTypeSet, int AReferenceNumber, int AGuestNumber)
{
    ResetSelect();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("GetTotalPaymentAmount"),
            QStringLiteral("SELECT SUM(PriceOverwrite*(CASE Debit WHEN 1 THEN 1 ELSE -1 END)) AS Amount"));
    sql.Add(QStringLiteral("FROM Transactions") + GetTableHintSQL());
    sql.Add(QStringLiteral("INNER JOIN Accounts WITH (NOLOCK) ON Accounts.AccountNumber = Transactions.AccountNumber"));
    sql.Add(QStringLiteral("  AND Accounts.AccountType = ") + PaymentAccount);
    sql.Add(QStringLiteral("INNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber"));
    sql.Add(QStringLiteral("  AND Folios.ReferenceNumber = ") + Num(AReferenceNumber));
    sql.Add(QStringLiteral("  AND Folios.GuestNumber = ") + Num(AGuestNumber));
    AddWareGroupJoins(sql, QStringLiteral("WITH (NOLOCK)"));
    // An empty IN list is no statement: no kinds, every payment.
    if (!AWareGroupTypeSet.IsEmpty())
        sql.Add(QStringLiteral("  AND WareGroups.Payment IN (") + TString::SetToCSV(AWareGroupTypeSet) + QStringLiteral(")"));
    sql.EndUpdate();
    WhereSQL().Clear();
}

void TTransactionFX::SelectPaymentsForLetter(int AReferenceNumber, int AGuestNumber, int ACountryNumber)
{
    const bool translated = ACountryNumber > 0;
    ResetSelect();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("GetTotalPaymentAmount"), QStringLiteral("WITH T AS ("));
    sql.Add(QStringLiteral("\tSELECT ")
            + (translated ? QStringLiteral("ISNULL(Translation.Name, Transactions.TextOverwrite) AS TextOverwrite,")
                          : QStringLiteral("Transactions.TextOverwrite,")));
    sql.Add(QStringLiteral("\tTransactions.DateStamp,"));
    sql.Add(QStringLiteral("\tTransactions.PriceOverwrite*(CASE Debit WHEN 1 THEN 1 ELSE -1 END) AS PriceOverwrite,"));
    sql.Add(QStringLiteral("\tTransactions.Payment, Transactions.OriginalGlobalTransactionNumber"));
    sql.Add(QStringLiteral("\tFROM Transactions WITH (NOLOCK)"));
    sql.Add(QStringLiteral("\tINNER JOIN Accounts WITH (NOLOCK) ON Accounts.AccountNumber = Transactions.AccountNumber"));
    sql.Add(QStringLiteral("\t  AND Accounts.AccountType = ") + PaymentAccount);
    sql.Add(QStringLiteral("\tINNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber"));
    sql.Add(QStringLiteral("\tINNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber"));
    sql.Add(QStringLiteral("\tINNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
    sql.Add(QStringLiteral("\t  AND WareGroups.Payment = ") + PaymentWareGroup);
    if (translated) {
        sql.Add(QStringLiteral("\tLEFT OUTER JOIN Translation WITH (NOLOCK) ON Translation.ObjectNumber = Ware.WareNumber"));
        sql.Add(QStringLiteral("\t  AND Translation.Type = ") + Num(WareTranslation));
        sql.Add(QStringLiteral("\t  AND Translation.CountryNumber = ") + Num(ACountryNumber));
    }
    sql.Add(QStringLiteral("\tWHERE Folios.ReferenceNumber = ") + Num(AReferenceNumber));
    sql.Add(QStringLiteral("\tAND Folios.GuestNumber = ") + Num(AGuestNumber));
    sql.Add(QStringLiteral("\tAND Transactions.ShowOnBillFlag = 1"));
    sql.Add(QStringLiteral("), GT AS ("));
    sql.Add(QStringLiteral("\tSELECT GiftToken.GiftTokenNumber, SUM(Transactions.PriceOverwrite*Pieces)*-1 AmountRemaining"));
    sql.Add(QStringLiteral("\tFROM GiftToken WITH (NOLOCK)"));
    sql.Add(QStringLiteral("\tINNER JOIN GiftTokenTransactionsXTab WITH (NOLOCK) ON GiftTokenTransactionsXTab.FK_GiftTokenId = GiftToken.Id"));
    sql.Add(QStringLiteral("\tINNER JOIN Transactions WITH (NOLOCK) ON Transactions.OriginalGlobalTransactionNumber = "
                           "GiftTokenTransactionsXTab.FK_OriginalGlobalTransactionNumber"));
    sql.Add(QStringLiteral("\tWHERE Transactions.ShowOnBillFlag = 1"));
    sql.Add(QStringLiteral("\tGROUP BY GiftToken.GiftTokenNumber"));
    sql.Add(QStringLiteral(")"));
    sql.Add(QStringLiteral("SELECT T.DateStamp, T.TextOverwrite, T.Payment, T.PriceOverwrite, GT.GiftTokenNumber, GT.AmountRemaining"));
    sql.Add(QStringLiteral("FROM T"));
    sql.Add(QStringLiteral("INNER JOIN GiftTokenTransactionsXTab GTX WITH (NOLOCK) ON GTX.FK_OriginalGlobalTransactionNumber = "
                           "T.OriginalGlobalTransactionNumber"));
    sql.Add(QStringLiteral("INNER JOIN GiftToken WITH (NOLOCK) ON GiftToken.Id = GTX.FK_GiftTokenId"));
    sql.Add(QStringLiteral("INNER JOIN GT ON GT.GiftTokenNumber = GiftToken.GiftTokenNumber"));
    sql.Add(QStringLiteral("WHERE T.Payment=") + GiftCertificateRedeem);
    sql.Add(QStringLiteral("UNION ALL"));
    sql.Add(QStringLiteral("SELECT T.DateStamp, T.TextOverwrite, T.Payment, T.PriceOverwrite, NULL AS GiftTokenNumber, NULL AS AmountRemaining"));
    sql.Add(QStringLiteral("FROM T"));
    sql.Add(QStringLiteral("WHERE T.Payment<>") + GiftCertificateRedeem);
    sql.EndUpdate();
    WhereSQL().Clear();
}

Currency TTransactionFX::GetDepositBalance(int AReferenceNumber, int AGuestNumber, TAccountType AAccountType)
{
    TExtSQLQuery query;
    TStringList& sql = query.SQL();
    sql.Add(QStringLiteral("/*TTransactionFX.GetDepositBalance*/SELECT SUM(Transactions.PriceOverwrite * (CASE Transactions.Debit WHEN 1 "
                           "THEN 1 ELSE -1 END)*"));
    sql.Add(QStringLiteral("CASE WHEN Accounts.AccountType IN (4,5,6) THEN 1 ELSE 1+(VatValue/100) END)"));
    sql.Add(QStringLiteral("FROM Accounts  WITH (NOLOCK)"));
    sql.Add(QStringLiteral("FULL OUTER JOIN Transactions  WITH (NOLOCK) ON Accounts.AccountNumber = Transactions.AccountNumber"));
    sql.Add(QStringLiteral("INNER JOIN Folios  WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber"));
    sql.Add(QStringLiteral("INNER JOIN Reservations  WITH (NOLOCK) ON Reservations.ReferenceNumber = Folios.ReferenceNumber "
                           "AND Reservations.GuestNumber = Folios.GuestNumber"));
    sql.Add(QStringLiteral("  AND Reservations.ReferenceNumber = ") + Num(AReferenceNumber));
    sql.Add(QStringLiteral("  AND Reservations.GuestNumber = ") + Num(AGuestNumber));
    sql.Add(QStringLiteral("WHERE (Accounts.Balance = 1 OR Accounts.Balance = 2)"));
    sql.Add(QStringLiteral("AND Accounts.AccountType <> 2"));
    sql.Add(QStringLiteral("AND Accounts.AccountType <> 1"));
    sql.Add(QStringLiteral("AND Accounts.AccountNumber IN (SELECT AccountNumber FROM Accounts WITH (NOLOCK) WHERE AccountType = ")
            + Num(int(AAccountType)) + QStringLiteral(" AND MarkAsDeleted = '0')"));
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? Currency() : query.Fields(0)->AsCurrency();
}

// --- deposits

int TTransactionFX::GetNumberOfNotFollowupDeposit(TDbState* AState, int AReferenceNumber)
{
    return PlainCount({QStringLiteral("/*TTransactionFX.GetNumberOfNotFollowupDeposit*/SELECT COUNT(*) FROM Transactions  WITH (NOLOCK)"),
                       QStringLiteral("INNER JOIN Folios  WITH (NOLOCK) ON Folios.FolioNumber=Transactions.FolioNumber"),
                       QStringLiteral("AND Folios.ReferenceNumber=") + Num(AReferenceNumber) + QStringLiteral(" AND Payment=") + ReceivedDeposit
                           + QStringLiteral(" AND MovedDeleted=0 AND ((DepositFollowupNumber<=0) OR (DepositFollowupNumber is null))")},
                      AState);
}

bool TTransactionFX::GetAnyAutoDepositTransOnDay(TDateTime AOriginalDate)
{
    return PlainCount({QStringLiteral("/*TTransactionFX.GetAnyAutoDepositTransOnDay*/SELECT COUNT(*) FROM Transactions  WITH (NOLOCK)"),
                       QStringLiteral("WHERE CONVERT(CHAR(8), OriginalDate, 112) = '") + FormatDateTime(QStringLiteral("yyyymmdd"), AOriginalDate)
                           + QStringLiteral("'"),
                       QStringLiteral("AND AutoReceivedPayment = 1"), QStringLiteral("AND Payment = ") + ReceivedDeposit})
           > 0;
}

void TTransactionFX::GetDepositTransactions(const QString& AfolioNumbers)
{
    // Read before anything changes: a list that is not whole numbers raises and leaves the
    // select as it was.
    const TIntegerList folios = TIntegerList::Parse(AfolioNumbers);
    ResetSelect();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TTransactionFX.GetDepositOverwriteText*/SELECT TOP 1 TextOverwrite, FolioNumber FROM Transactions  "
                                   "WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("AND FolioNumber IN (") + folios.CSVOr(QStringLiteral("-1")) + QStringLiteral(")"));
    where.Add(QStringLiteral("AND Payment = ") + WantedDeposit);
    where.Add(QStringLiteral("AND Debit = 1"));
    where.EndUpdate();
}

bool TTransactionFX::GetAnyDepositTransactions(const QString& AfolioNumbers)
{
    TTransactionFX fx;
    fx.GetDepositTransactions(AfolioNumbers);
    fx.Open();
    return !fx.IsEmpty();
}

// --- halls charged by the automatic runs, cancellations and online payments

void TTransactionFX::SelectForIsPrecharge(int AReferenceNumber, int AGuestNumber)
{
    ResetSelect();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TTransactionFX.SelectForIsPrecharge*/SELECT COUNT(*)"));
    sql.Add(QStringLiteral("FROM Transactions WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = Transactions.UserIdNumber"));
    sql.Add(QStringLiteral("INNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber"));
    sql.Add(QStringLiteral("AND Folios.ReferenceNumber = ") + Num(AReferenceNumber));
    sql.Add(QStringLiteral("AND Folios.GuestNumber = ") + Num(AGuestNumber));
    sql.Add(QStringLiteral("WHERE ((Personel.UserTypeNumber = %1 AND MovedDeleted=0) OR (Personel.UserTypeNumber = %2 AND (MovedDeleted=0 OR "
                           "(MovedDeleted=1 AND MovedFolioNr>0))))")
                .arg(AutoNightUser, AutoDayUser));
    sql.Add(QStringLiteral("AND Transactions.WareNumber IN (SELECT WareNumber FROM Ware WITH (NOLOCK) WHERE ISNULL(Ware.MarkAsDeleted, 0) = 0"));
    sql.Add(QStringLiteral("  AND WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroups WITH (NOLOCK) WHERE Payment = ") + HallWareGroup
            + QStringLiteral("))"));
    sql.EndUpdate();
    WhereSQL().Clear();
}

bool TTransactionFX::IsPrecharged(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    TTransactionFX fx(nullptr, AState);
    fx.SelectForIsPrecharge(AReferenceNumber, AGuestNumber);
    fx.Open();
    return FirstInteger(fx) > 0;
}

void TTransactionFX::SelectForCancelReservation(int AReferenceNumber, int AGuestNumber)
{
    ResetSelect();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TTransactionFX.SelectForCancelReservtaion*/SELECT COUNT(*) AS cnt,"));
    sql.Add(QStringLiteral("Folios.FolioNumber, OnlinePayment.OnlinePaymentId, OnlinePayment.OnlineTransactionId, Transactions.Payment, "
                           "Transactions.WareNumber"));
    sql.Add(QStringLiteral("FROM Folios WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = Folios.ReservationAddressNumber"));
    sql.Add(QStringLiteral("  AND ReservationAddress.AddressType = ") + Num(FirstAddressType));
    sql.Add(QStringLiteral("INNER JOIN Transactions WITH (NOLOCK) ON Transactions.FolioNumber = Folios.FolioNumber"));
    sql.Add(QStringLiteral("  AND ShowOnBillFlag = 1"));
    sql.Add(QStringLiteral("  AND ISNULL(MovedDeleted, 0) = 0"));
    sql.Add(QStringLiteral("  AND Payment > 0"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN TransactionOnlinePaymentXtab WITH (NOLOCK) ON TransactionOnlinePaymentXtab.FK_TransactionNumber = "
                           "Transactions.TransactionNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN OnlinePayment WITH (NOLOCK) ON OnlinePayment.Id = TransactionOnlinePaymentXtab.FK_OnlinePaymentId"));
    sql.Add(QStringLiteral("WHERE Folios.ReferenceNumber = ") + Num(AReferenceNumber));
    sql.Add(QStringLiteral("AND Folios.GuestNumber = ") + Num(AGuestNumber));
    sql.Add(QStringLiteral("GROUP BY Folios.FolioNumber, OnlinePayment.OnlinePaymentId, OnlinePayment.OnlineTransactionId, "
                           "Transactions.Payment, Transactions.WareNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
}

void TTransactionFX::SelectOnlinePayment()
{
    ResetSelect();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectOnlinePayment"), QStringLiteral("DECLARE @FkTransaction INT SET @FkTransaction = :TransactionNumber"));
    sql.Add(QStringLiteral("SELECT OP.OnlinePaymentId FROM dbo.OnlinePayment OP (NOLOCK)"));
    sql.Add(QStringLiteral("  JOIN dbo.TransactionOnlinePaymentXtab TOPX (NOLOCK) ON TOPX.FK_OnlinePaymentId = OP.Id"));
    sql.Add(QStringLiteral("WHERE TOPX.FK_TransactionNumber = @FkTransaction"));
    sql.EndUpdate();
    WhereSQL().Clear();
}

void TTransactionFX::SelectOnlinePaymentCount()
{
    ResetSelect();
    SelectSQL().Add(this, QStringLiteral("SelectOnlinePaymentCount"), QStringLiteral("SELECT COUNT(*) FROM dbo.TransactionOnlinePaymentXtab (NOLOCK)"));
    WhereSQL().Clear();
}

bool TTransactionFX::IsOnlinePayment(QString& LPaymentId, int LfkTransaction)
{
    LPaymentId.clear();
    TTransactionFX& fx = NexusInstance(IsOnlinePaymentInstanceName, [](TTransactionFX& AFX) { AFX.SelectOnlinePayment(); });
    // The rows of the last line stay open: the same line again is answered from them.
    const Variant last = fx.TableDef()->GetValues(Def().TransactionNumber());
    const bool same = fx.Active() && !last.IsNull() && !last.IsEmpty() && last.AsInteger() == LfkTransaction;
    if (!same) {
        fx.Close();
        if (!fx.Prepared())
            fx.PrepareStatement();
        fx.Properties->SetTransactionNumber(LfkTransaction);
        fx.Open();
    }
    if (!fx.Active() || fx.IsEmpty())
        return false;
    LPaymentId = fx.FieldByName(QStringLiteral("OnlinePaymentId"))->AsString();
    return true;
}

// --- any line

int TTransactionFX::GetDummyTransactionNumber()
{
    return PlainCount({QStringLiteral("/*TTransactionFX.GetDummyTransactionNumber*/SELECT TOP 1 TransactionNumber FROM Transactions WITH (NOLOCK)")});
}

TDateTime TTransactionFX::GetFistDateStamp()
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("/*TTransactionFX.GetFistDateStamp*/SELECT MIN(DateStamp) FROM Transactions  WITH (NOLOCK)"));
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? TDateTime() : query.Fields(0)->AsDateTime();
}
