#include "Units/customers/CustomerProcedures.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/rtl/DateTime.h"
#include "Units/customers/CustomerSearch.h"
#include "Units/data/SQLBuilder.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// A hotel row: kind 7 with a hotel number above 0, or the local hotel.
const QString HotelRow = QStringLiteral("(C.CustomerTypeNumber = 7 AND (ISNULL(C.HotelNumber, 0) > 0 OR ISNULL(C.LocalHotel, 0) = 1))");

// Rows that name a customer and keep it: while one exists the clean-ups leave it.
struct TReference {
    const char* Table;
    const char* Column;
};
const TReference KeepingReferences[] = {
    {"ReservationAddress", "LINK"},       {"ReservationAddress", "ContactpersonCustomerNumber"},
    {"ReservationAddress", "AllContactsLinkID"}, {"Rooms", "CustomerNumber"},
    {"Ware", "CustomerNumber"},           {"ReservationCustomerCodeXTAB", "CustomerNumber"},
    {"BonusPointsManual", "CustomerNumber"}, {"LockedCustomers", "CustomerNumber"},
};
// A customer's own rows, which go with it.
const TReference OwnRows[] = {
    {"MailAddresses", "CustomerNumber"},       {"CustomerLinks", "CustomerNumber"},
    {"CustomerLinks", "CustomerLinkNumber"},   {"NoteContents", "CustomerNumber"},
    {"CustomerEANS", "CustomerNumber"},        {"InetCustomer", "CustomerNumber"},
    {"CustomerGeographic", "CustomerNumber"},  {"CustomerAllotmentsXTab", "CustomerNumber"},
    {"CustomerAttachmentXTab", "CustomerNumber"}, {"CustomerCardXTab", "CustomerNumber"},
    {"CustomerFieldsPerHotel", "CustomerNumber"}, {"CustomerPicture", "CustomerNumber"},
    {"CustomerPreferences", "CustomerNumber"}, {"CustomerVarious", "CustomerNumber"},
    {"CustomerXTABFollowUP", "CustomerNumber"}, {"GDPRMail", "CustomerNumber"},
    {"GDPRApproveCustomerXTab", "FK_CustomerNumber"}, {"CustomerExternalRefXtab", "FK_CustomerNumber"},
    {"CustomerProductPassed", "FK_CustomerNumber"},
};

bool AsBool(const TDbValue& AValue)
{
    return !AValue.IsNull() && AValue.AsInteger() != 0;
}

int AsInt(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

// "NOT EXISTS" conditions of every keeping reference of customer C, and no hotel row.
QString DeletableCondition()
{
    QStringList conditions{QStringLiteral("NOT ") + HotelRow};
    for (const TReference& r : KeepingReferences)
        conditions << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 K WITH (NOLOCK) WHERE K.%2 = C.CustomerNumber)")
                          .arg(QString::fromLatin1(r.Table), QString::fromLatin1(r.Column));
    return conditions.join(QStringLiteral(" AND "));
}

// Deletes the customers of the select (one column of customer numbers) with their own
// rows, in the session's transaction, and answers Deleted, TotalRowsAffected, TimeSpent.
void DeleteCustomers(TDbCallContext& ACall, const QString& ACandidates, const TDbParams& AParams)
{
    QElapsedTimer timer;
    timer.start();
    TDbSession& session = ACall.Session();
    const TDbResultSet candidates = session.Query(ACandidates, AParams);
    int deleted = 0;
    int rows = 0;
    const bool own = !session.InTransaction();
    if (own)
        session.BeginTransaction();
    try {
        for (const auto& row : candidates.Rows) {
            const TDbParams customer{{QStringLiteral("C"), row.at(0)}};
            for (const TReference& r : OwnRows)
                rows += session.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :C")
                                            .arg(QString::fromLatin1(r.Table), QString::fromLatin1(r.Column)),
                                        customer);
            const int gone = session.Execute(QStringLiteral("DELETE FROM Customer WHERE CustomerNumber = :C"), customer);
            deleted += gone;
            rows += gone;
        }
        if (own)
            session.Commit();
    } catch (...) {
        if (own && session.InTransaction())
            session.Rollback();
        throw;
    }
    TDbResultSet result;
    result.Columns = {{QStringLiteral("Deleted"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("TotalRowsAffected"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("TimeSpent"), QString(), TDbDataType::dtDateTime}};
    result.Rows.append({TDbValue(deleted), TDbValue(rows),
                        TDbValue::DateTime(TDateTime(double(timer.elapsed()) / MSecsPerDay))});
    ACall.SetResult(result);
    ACall.SetRowsAffected(rows);
}

void DeleteOldCustomers(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const QDate before = QDate::fromString(
        HotelSetupRoutines::SettingValue(session, TSetting::hsCustomersDeletedBefore).left(8), QStringLiteral("yyyyMMdd"));
    bool limited = false;
    const int limit = HotelSetupRoutines::SettingValue(session, TSetting::hsMaximumDeletesCustomers).toInt(&limited);
    // Without a date nothing is old enough.
    const QString candidates =
        QStringLiteral("SELECT TOP (:Limit) C.CustomerNumber FROM Customer C WITH (NOLOCK) "
                       "WHERE C.MARKASDELETED = 1 AND ISNULL(C.DeletedDate, '') <> '' AND C.DeletedDate < :Before AND ") +
        DeletableCondition() + QStringLiteral(" ORDER BY C.DeletedDate, C.CustomerNumber");
    DeleteCustomers(ACall, candidates,
                    {{QStringLiteral("Limit"), before.isValid() && limited ? std::max(limit, 0) : 0},
                     {QStringLiteral("Before"), before.isValid() ? before.toString(QStringLiteral("yyyyMMdd")) : QString()}});
}

void DeleteInvalidCustomers(TDbCallContext& ACall)
{
    DeleteCustomers(ACall,
                    QStringLiteral("SELECT C.CustomerNumber FROM Customer C WITH (NOLOCK) "
                                   "WHERE ISNULL(C.MARKASDELETED, 0) = 0 AND LTRIM(RTRIM(ISNULL(C.FIRSTNAME, ''))) = '' "
                                   "AND LTRIM(RTRIM(ISNULL(C.LASTNAME, ''))) = '' AND ") +
                        DeletableCondition() + QStringLiteral(" ORDER BY C.CustomerNumber"),
                    {});
}

void CopyAllotments(TDbCallContext& ACall)
{
    const int rows = ACall.Session().Execute(
        QStringLiteral("INSERT INTO CustomerAllotmentsXTab (AllotmentNumber, CustomerNumber, HotelNumber) "
                       "SELECT B.AllotmentNumber, :Target, B.HotelNumber FROM CustomerAllotmentsXTab B "
                       "WHERE B.CustomerNumber = :Base AND (:Hotel < 0 OR B.HotelNumber = :Hotel) "
                       "AND NOT EXISTS (SELECT 1 FROM CustomerAllotmentsXTab T WHERE T.CustomerNumber = :Target "
                       "AND T.AllotmentNumber = B.AllotmentNumber AND T.HotelNumber = B.HotelNumber)"),
        {{QStringLiteral("Base"), AsInt(ACall.Param(QStringLiteral("BaseCustomer")))},
         {QStringLiteral("Target"), AsInt(ACall.Param(QStringLiteral("TargetCustomer")))},
         {QStringLiteral("Hotel"), AsInt(ACall.Param(QStringLiteral("HotelNumber")), -1)}});
    ACall.SetRowsAffected(rows);
}

void CopyCustomerAttachments(TDbCallContext& ACall)
{
    const int rows = ACall.Session().Execute(
        QStringLiteral("INSERT INTO CustomerAttachmentXTab (AttachmentNumber, CustomerNumber) "
                       "SELECT F.AttachmentNumber, :To FROM CustomerAttachmentXTab F WHERE F.CustomerNumber = :From "
                       "AND NOT EXISTS (SELECT 1 FROM CustomerAttachmentXTab T WHERE T.CustomerNumber = :To "
                       "AND T.AttachmentNumber = F.AttachmentNumber)"),
        {{QStringLiteral("From"), AsInt(ACall.Param(QStringLiteral("FromCustomerNumber")))},
         {QStringLiteral("To"), AsInt(ACall.Param(QStringLiteral("ToCustomerNumber")))}});
    ACall.SetRowsAffected(rows);
}

TDbValue CustomerGeographics(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue::Null();
    QStringList numbers;
    for (const auto& row : ASession
                               .Query(QStringLiteral("SELECT GeographicNumber FROM CustomerGeographic WITH (NOLOCK) "
                                                     "WHERE CustomerNumber = :C ORDER BY GeographicNumber"),
                                      {{QStringLiteral("C"), AArgs.at(0).AsInteger()}})
                               .Rows)
        numbers << row.at(0).AsString();
    return TDbValue(numbers.join(QLatin1Char(',')));
}

void GDPRReport(TDbCallContext& ACall)
{
    const QString hotels = TIntegerList::Parse(ACall.Param(QStringLiteral("AHotelCustomerNumberCSV")).AsString()).CSV();
    const auto ofHotels = [&hotels](const QString& AColumn) {
        return hotels.isEmpty() ? QStringLiteral("1 = 1") : AColumn + QStringLiteral(" IN (") + hotels + u')';
    };
    const QString sql =
        QStringLiteral("SELECT 1 CountType, CustomerTypeNumber, CAST(ISNULL(CustomerAnonymized, 0) AS BIT) IsAnonymized, "
                       "COUNT(*) cnt FROM Customer WITH (NOLOCK) "
                       "GROUP BY CustomerTypeNumber, CAST(ISNULL(CustomerAnonymized, 0) AS BIT) "
                       "UNION ALL "
                       "SELECT 2, NULL, CAST(ISNULL(RA.AddressAnonymized, 0) AS BIT), COUNT(*) "
                       "FROM ReservationAddress RA WITH (NOLOCK) "
                       "JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.AddressNumber = RA.AddressNumber "
                       "JOIN ReservationMain RM WITH (NOLOCK) ON RM.ReferenceNumber = RAX.ReferenceNumber "
                       "WHERE %1 "
                       "GROUP BY CAST(ISNULL(RA.AddressAnonymized, 0) AS BIT) "
                       "UNION ALL "
                       "SELECT 3, NULL, CAST(CASE WHEN I.AnonymizeDate IS NULL THEN 0 ELSE 1 END AS BIT), COUNT(*) "
                       "FROM Invoice I WITH (NOLOCK) WHERE %2 "
                       "GROUP BY CAST(CASE WHEN I.AnonymizeDate IS NULL THEN 0 ELSE 1 END AS BIT) "
                       "ORDER BY 1, 2, 3")
            .arg(ofHotels(QStringLiteral("RM.FkCustomerHotel")), ofHotels(QStringLiteral("I.FkCustomerHotel")));
    ACall.SetResult(ACall.Session().Query(sql));
}

void GettingCustomerSearchResult(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    TCustomerSearchCriteria c;
    c.IncludeDeleted = AsBool(ACall.Param(QStringLiteral("IncludeDeleted")));
    c.ShowLinks = AsBool(ACall.Param(QStringLiteral("IncludeLinkRecords")));
    c.ExcludeSalesChannels = AsBool(ACall.Param(QStringLiteral("ExcludeSalesChannels")));
    const int kind = AsInt(ACall.Param(QStringLiteral("CustomerType")));
    c.CustomerKind = kind >= 0 && kind <= int(TChosenType::ctNotDefined) ? static_cast<TChosenType>(kind) : TChosenType::ctNotDefined;
    if (const int room = AsInt(ACall.Param(QStringLiteral("RoomNumber"))))
        c.RoomNumber = QString::number(room);
    if (const int number = AsInt(ACall.Param(QStringLiteral("CustomerNumber")))) {
        c.CustomerNumber = QString::number(number);
        c.ExactNumber = true;
    }
    auto text = [&](const char* AName) { return ACall.Param(QString::fromLatin1(AName)).AsString(); };
    c.FirstName = text("FirstName");
    c.LastName = text("LastName");
    c.Phone1 = text("Phone");
    c.Phone2 = text("Mobile");
    c.MemberCard = text("MemberCard");
    c.AgencyCode = text("IATANumber");
    c.CompanyNumber = text("CompanyNumber");
    c.DebtorAccount = text("DebtorAccount");
    c.MailAddress = text("MailAddress");
    c.EAN = text("EAN");
    TCustomerSearchContext context;
    context.LastNameFirst = AsBool(ACall.Param(QStringLiteral("SwitchNameOrder")));
    context.SeveralHotels =
        session.Query(QStringLiteral("SELECT COUNT(*) FROM Customer C WITH (NOLOCK) WHERE ") + HotelRow +
                      QStringLiteral(" AND ISNULL(C.MarkAsDeleted, 0) = 0"))
            .Value(0, 0)
            .AsInteger() > 1;
    const TCustomerSearchText statement = CustomerSearchText(c, context);
    TSQLBuildSettings settings;
    settings.SelectSQL = statement.Select;
    settings.WhereSQL = statement.Where;
    const TSQLBuildResult built = TSQLBuilder(QStringLiteral("GettingCustomerSearchResult"), nullptr).Build(settings, {});
    ACall.SetResult(session.Query(built.Lines.join(QLatin1Char('\n'))));
}

// The batch of TCustomerFX::SelectLinkRecursive names the customer, the link kinds and
// whether the customer itself is listed in lines of its own.
void SelectLinkRecursiveAnswer(TDbCallContext& ACall)
{
    static const QRegularExpression start(
        QStringLiteral("WHERE LinktypeNumber IN \\(([0-9, ]*)\\) AND CustomerLinkNumber = (-?\\d+)"));
    const QRegularExpressionMatch m = start.match(ACall.Text());
    if (!m.hasMatch())
        throw EDatabaseError(dbeGeneral, QStringLiteral("TCustomerFX.SelectLinkRecursive: the batch names no customer"));
    const QString kinds = TIntegerList::Parse(m.captured(1)).CSV();
    const int customer = m.captured(2).toInt();
    const bool includeCustomer = !ACall.Text().contains(QStringLiteral("AND CL2.CustomerLinkNumber <> "));
    TDbSession& session = ACall.Session();
    const QString links = QStringLiteral("SELECT CustomerNumber, CustomerLinkNumber FROM CustomerLinks WITH (NOLOCK) "
                                         "WHERE LinkTypeNumber IN (") + kinds + u')';
    QMultiHash<int, int> up;     // linked customer -> the customers above it
    QMultiHash<int, int> down;   // customer -> the customers linked to it
    if (!kinds.isEmpty())
        for (const auto& row : session.Query(links).Rows) {
            up.insert(row.at(1).AsInteger(), row.at(0).AsInteger());
            down.insert(row.at(0).AsInteger(), row.at(1).AsInteger());
        }
    // Up: every customer above the customer, each taken once; the roots are those that
    // nothing found above links to.
    QSet<int> above;
    QSet<int> linkedAbove;
    QList<int> walk{customer};
    QSet<int> walked{customer};
    while (!walk.isEmpty()) {
        const int at = walk.takeFirst();
        for (const int parent : up.values(at)) {
            above.insert(parent);
            linkedAbove.insert(at);
            if (!walked.contains(parent)) {
                walked.insert(parent);
                walk.append(parent);
            }
        }
    }
    QSet<int> tops{customer};
    for (const int c : above)
        if (!linkedAbove.contains(c))
            tops.insert(c);
    // Down from the roots and the customer: everything linked below them, each taken once.
    QSet<int> tree = tops;
    walk = tops.values();
    QSet<int> reached(tops);
    while (!walk.isEmpty()) {
        const int at = walk.takeFirst();
        for (const int child : down.values(at)) {
            tree.insert(child);
            if (!reached.contains(child)) {
                reached.insert(child);
                walk.append(child);
            }
        }
    }
    if (!includeCustomer)
        tree.remove(customer);
    QList<int64_t> members(tree.begin(), tree.end());
    std::sort(members.begin(), members.end());
    const QString sql =
        QStringLiteral("SELECT C.CustomerNumber, C.CustomerTypeNumber, C.PhoneNumber, C.CellPhoneNumber, C.FirstName, "
                       "C.LastName, C.Title, C.FaxNumber, C.IATANumber, C.MemberCardNumber, C.FlagD, C.Address1, "
                       "C.Address2, C.Address3, C.ZipCodeOverwrite, C.CityOverWrite, CO.CountryCode, CO.CountryName, "
                       "ISNULL(C.FirstName, '') + ' ' + ISNULL(C.LastName, '') AS FullName, MA.MailAddress, "
                       "CASE WHEN C.CustomerNumber = %1 THEN CONVERT(BIT, 1) ELSE CONVERT(BIT, 0) END AS Selected "
                       "FROM Customer C WITH (NOLOCK) "
                       "LEFT JOIN Countries CO WITH (NOLOCK) ON CO.CountryNumber = C.CountryNumber "
                       "LEFT JOIN MailAddresses MA WITH (NOLOCK) ON MA.CustomerNumber = C.CustomerNumber AND MA.MailAddressType = 0 "
                       "WHERE C.CustomerNumber IN (%2) AND ISNULL(C.MarkAsDeleted, 0) = 0 "
                       "ORDER BY C.CustomerNumber")
            .arg(customer)
            .arg(TIntegerList(members).CSVOr(QStringLiteral("-1")));
    ACall.SetResult(session.Query(sql));
}

}   // namespace

namespace CustomerProcedures {

void TUnitController::Initialization()
{
    const auto in = [](const char* AName, TDbDataType AType, std::optional<TDbValue> ADefault = std::nullopt) {
        return DbIn(QString::fromLatin1(AName), AType, std::move(ADefault));
    };
    const TDbDataType integer = TDbDataType::dtInteger;
    const TDbDataType text = TDbDataType::dtString;
    QList<TDbProcParamDef> search{in("IncludeDeleted", integer, TDbValue(0)),   in("IncludeLinkRecords", integer, TDbValue(0)),
                                  in("ExcludeSalesChannels", integer, TDbValue(0)), in("SwitchNameOrder", integer, TDbValue(0)),
                                  in("RoomNumber", integer, TDbValue(0)),       in("CustomerType", integer, TDbValue(0)),
                                  in("CustomerNumber", integer, TDbValue(0))};
    for (const char* name : {"FirstName", "LastName", "Phone", "Mobile", "MemberCard", "MemberCardEncrypted", "IATANumber",
                             "CompanyNumber", "DebtorAccount", "MailAddress", "EAN", "CardString", "Criteria"})
        search << in(name, text, TDbValue(QString()));
    DbRegisterProcedure({QStringLiteral("GettingCustomerSearchResult"), search, &GettingCustomerSearchResult});
    DbRegisterProcedure({QStringLiteral("GDPRReport"), {in("AHotelCustomerNumberCSV", text, TDbValue(QString()))}, &GDPRReport});
    DbRegisterProcedure({QStringLiteral("DeleteOldCustomers"), {in("DeletedFrom", integer, TDbValue(0))}, &DeleteOldCustomers});
    DbRegisterProcedure({QStringLiteral("DeleteInvalidCustomers"), {}, &DeleteInvalidCustomers});
    DbRegisterProcedure({QStringLiteral("CopyAllotments"),
                         {in("BaseCustomer", integer), in("TargetCustomer", integer), in("HotelNumber", integer, TDbValue(-1))},
                         &CopyAllotments});
    DbRegisterProcedure({QStringLiteral("CopyCustomerAttachments"),
                         {in("FromCustomerNumber", integer), in("ToCustomerNumber", integer)},
                         &CopyCustomerAttachments});
    DbRegisterScalarFunction({QStringLiteral("CustomerGeographics"), 1, {}, false, &CustomerGeographics});
    DbRegisterTagHandler(QStringLiteral("TCustomerFX.SelectLinkRecursive"), &SelectLinkRecursiveAnswer);
}

}   // namespace CustomerProcedures
