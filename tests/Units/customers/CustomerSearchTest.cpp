// The customer search: the statement of the search window's criteria, golden for the edge
// cases, run on the demo hotel against a plain select of the customers it must find; and
// the database's search procedure.
#include "tests/Units/customers/CustomerDemoTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QStringPrinter.h"

#include "Units/customers/CustomerSearch.h"

#include <functional>

namespace {

struct TSearchCase {
    const char* Golden;   // below tests/fixtures/customers/
    std::function<void(TCustomerSearchCriteria&)> Criteria;
    // The customers the search must find, as a plain condition on table Customer.
    const char* Expected;
};

const TSearchCase SearchCases[] = {
    {"search-star-name.sql",
     [](TCustomerSearchCriteria& c) {
         c.Name = QStringLiteral("*");
         c.LastName = QStringLiteral("Sø");
     },
     "LASTNAME LIKE 'Sø%' AND ISNULL(MarkAsDeleted, 0) = 0 AND ISNULL(CustomerAnonymized, 0) = 0"},
    {"search-match-any-without-fixed-conditions.sql",
     [](TCustomerSearchCriteria& c) {
         c.MatchAny = true;
         c.IncludeDeleted = true;
         c.IncludeAnonymised = true;
         c.LastName = QStringLiteral("Lø");
         c.Phone1 = QStringLiteral("+47 970");
     },
     "LASTNAME LIKE 'Lø%' OR REPLACE(PHONENUMBER, ' ', '') LIKE '+47970%' OR REPLACE(CELLPHONENUMBER, ' ', '') LIKE '+47970%'"},
    {"search-match-any-with-fixed-conditions.sql",
     [](TCustomerSearchCriteria& c) {
         c.MatchAny = true;
         c.LastName = QStringLiteral("Kvå");
         c.CompanyNumber = QStringLiteral("8883");
     },
     "(LASTNAME LIKE 'Kvå%' OR COMPANYNUMBER LIKE '8883%') AND ISNULL(MarkAsDeleted, 0) = 0 "
     "AND ISNULL(CustomerAnonymized, 0) = 0"},
    {"search-equal-first-and-last-name.sql",
     [](TCustomerSearchCriteria& c) {
         c.LastName = QStringLiteral("mette");
         c.FirstName = QStringLiteral("METTE");
     },
     "(LASTNAME LIKE 'mette%' OR FIRSTNAME LIKE 'mette%') AND ISNULL(MarkAsDeleted, 0) = 0 "
     "AND ISNULL(CustomerAnonymized, 0) = 0"},
    {"search-different-first-and-last-name.sql",
     [](TCustomerSearchCriteria& c) {
         c.LastName = QStringLiteral("Søndergaard");
         c.FirstName = QStringLiteral("Mette");
     },
     "LASTNAME LIKE 'Søndergaard%' AND FIRSTNAME LIKE 'Mette%' AND ISNULL(MarkAsDeleted, 0) = 0 "
     "AND ISNULL(CustomerAnonymized, 0) = 0"},
    {"search-equal-phone-texts.sql",
     [](TCustomerSearchCriteria& c) {
         c.Phone1 = QStringLiteral("+45 98883965");
         c.Phone2 = QStringLiteral("+45 98883965");
     },
     "(REPLACE(PHONENUMBER, ' ', '') LIKE '+4598883965%' OR REPLACE(CELLPHONENUMBER, ' ', '') LIKE '+4598883965%') "
     "AND ISNULL(MarkAsDeleted, 0) = 0 AND ISNULL(CustomerAnonymized, 0) = 0"},
    {"search-name-and-person-kinds.sql",
     [](TCustomerSearchCriteria& c) {
         c.Name = QStringLiteral("Søndergaard");
         c.NameKinds = {TChosenType::ctCompany};
         c.LastName = QStringLiteral("Søndergaard");
         c.PersonKinds = {TChosenType::ctGuest, TChosenType::ctContactPerson};
     },
     "LASTNAME LIKE 'Søndergaard%' AND CustomerTypeNumber IN (1, 2, 8) AND ISNULL(MarkAsDeleted, 0) = 0 "
     "AND ISNULL(CustomerAnonymized, 0) = 0"},
    {"search-name-of-another-kind.sql",
     [](TCustomerSearchCriteria& c) {
         c.CustomerKind = TChosenType::ctGuest;
         c.Name = QStringLiteral("Nordlys");
         c.NameKinds = {TChosenType::ctCompany};
         c.LastName = QStringLiteral("Sø");
         c.PersonKinds = {TChosenType::ctGuest, TChosenType::ctContactPerson};
     },
     "CustomerTypeNumber = 1 AND LASTNAME LIKE 'Sø%' AND ISNULL(MarkAsDeleted, 0) = 0 AND ISNULL(CustomerAnonymized, 0) = 0"},
    {"search-person-of-another-kind.sql",
     [](TCustomerSearchCriteria& c) {
         c.CustomerKind = TChosenType::ctCompany;
         c.Name = QStringLiteral("Sø");
         c.NameKinds = {TChosenType::ctCompany};
         c.LastName = QStringLiteral("Sø");
         c.PersonKinds = {TChosenType::ctGuest};
     },
     "CustomerTypeNumber = 2 AND LASTNAME LIKE 'Sø%' AND ISNULL(MarkAsDeleted, 0) = 0 AND ISNULL(CustomerAnonymized, 0) = 0"},
    {"search-typed-quote-and-colon.sql",
     [](TCustomerSearchCriteria& c) {
         c.LastName = QStringLiteral("D'An:go");
         c.ExcludeSalesChannels = true;
         c.CustomerNumber = QStringLiteral("12 OR 1=1");
         c.RoomNumber = QStringLiteral("1;DROP");
     },
     "1 = 2"},
};

QByteArray ReadAll(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The golden text of the statement; a missing golden file is written for review.
void ExpectGolden(const QString& AName, const QString& AActual)
{
    const QString path = FixturePath(QStringLiteral("customers/") + AName);
    if (!QFile::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AActual.toUtf8());
        FAIL() << "golden file created, review it: " << path.toStdString();
    }
    EXPECT_EQ(QString::fromUtf8(ReadAll(path)), AActual) << path.toStdString();
}

class TCustomerSearchTest : public TCustomerDemoTest {};

TEST_F(TCustomerSearchTest, EachEdgeCaseBuildsItsStatementAndFindsItsCustomers)
{
    for (const TSearchCase& c : SearchCases) {
        SCOPED_TRACE(c.Golden);
        TCustomerSearchCriteria criteria;
        c.Criteria(criteria);
        TCustomerFX fx;
        fx.SelectSearchResult(criteria, QString());
        fx.CreateSQL();
        // The first case's statement whole; the others from their conditions on, which is
        // where they differ.
        const QString text = fx.SQL().Text();
        ExpectGolden(QString::fromLatin1(c.Golden), &c == SearchCases ? text : text.mid(text.indexOf(QStringLiteral("\nWHERE ")) + 1));
        fx.Open();
        const QList<int> expected = Numbers(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE ") + QString::fromUtf8(c.Expected));
        EXPECT_EQ(Numbers(fx), expected);
        if (QString::fromUtf8(c.Expected) != QStringLiteral("1 = 2"))
            EXPECT_FALSE(expected.isEmpty());
    }
}

// The result carries the search's own columns: the owner room, the full name in the
// order of the setting, the links and the notes when asked for.
TEST_F(TCustomerSearchTest, TheResultCarriesItsOwnColumns)
{
    const int owner = Query(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerTypeNumber = 1")).Value(0, 0).AsInteger();
    Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = :C WHERE Number = (SELECT MIN(Number) FROM Rooms)"),
            {{QStringLiteral("C"), owner}});
    const int room = Query(QStringLiteral("SELECT MIN(Number) FROM Rooms")).Value(0, 0).AsInteger();
    Execute(QStringLiteral("INSERT INTO CustomerLinks (CustomerNumber, CustomerLinkNumber, LinkTypeNumber) VALUES (:P, :C, 0)"),
            {{QStringLiteral("P"), owner + 1}, {QStringLiteral("C"), owner}});
    Execute(QStringLiteral("INSERT INTO NoteContents (CustomerNumber, PageNumber, Contents) VALUES (:C, 2, 'Allergic to nuts')"),
            {{QStringLiteral("C"), owner}});
    TCustomerSearchCriteria criteria;
    criteria.CustomerKind = TChosenType::ctGuest;
    criteria.RoomNumber = QString::number(room);
    criteria.ShowLinks = true;
    criteria.ShowNotes = true;
    TCustomerFX fx;
    fx.SelectSearchResult(criteria, QString());
    fx.Open();
    ASSERT_EQ(Numbers(fx), QList<int>({owner}));
    const TDbResultSet row = Query(QStringLiteral("SELECT LASTNAME + ' ' + FIRSTNAME FROM Customer WHERE CustomerNumber = %1").arg(owner));
    EXPECT_EQ(fx.GetAsInteger(QStringLiteral("OwnerRoomNumber")), room);
    EXPECT_EQ(fx.GetAsString(QStringLiteral("FullName")), row.Value(0, 0).AsString());
    EXPECT_EQ(fx.GetAsInteger(QStringLiteral("CustomerNumber_CLs")), owner + 1);
    EXPECT_EQ(fx.GetAsString(QStringLiteral("Note2")), QStringLiteral("Allergic to nuts"));
}

// The database's search procedure answers with the columns of SelectSearchResult.
TEST_F(TCustomerSearchTest, TheSearchProcedureFindsWhatTheStatementFinds)
{
    TCustomerSearchArguments arguments;
    arguments.LastName = QStringLiteral("Sø");
    arguments.CustomerType = static_cast<uint8_t>(TChosenType::ctGuest);
    TCustomerFX procedure;
    procedure.Search(nullptr, arguments);
    procedure.Open();
    TCustomerSearchCriteria criteria;
    criteria.LastName = QStringLiteral("Sø");
    criteria.CustomerKind = TChosenType::ctGuest;
    TCustomerFX statement;
    statement.SelectSearchResult(criteria, QString());
    statement.Open();
    EXPECT_FALSE(Numbers(procedure).isEmpty());
    EXPECT_EQ(Numbers(procedure), Numbers(statement));
    EXPECT_EQ(procedure.ActiveDataset()->FieldCount(), statement.ActiveDataset()->FieldCount());
    EXPECT_TRUE(procedure.SQL().Text().startsWith(QStringLiteral("EXEC GettingCustomerSearchResult :IncludeDeleted")));
}

}   // namespace
