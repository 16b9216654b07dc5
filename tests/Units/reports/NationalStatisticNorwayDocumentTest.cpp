// The Norwegian form RA-0297 built by the statistics window on the demo chain: both schema
// variants validate with xmllint against our schemas and carry the month's plain counts for a
// past, the current and a coming month; the edge cases of the element numbers, the season,
// the turnover's rounding, the telephone, a second build and a hotel without customer number;
// and "Generate XML", which writes the document whole in UTF-8 to the chosen file and opens it.
#include "tests/Units/reports/NationalStatisticNorwayTestSupport.h"
#include "tests/support/Fixtures.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/settings/CentralOfficeSMX.h"

#include <QFile>
#include <QPushButton>
#include <cmath>

namespace {

using NationalStatisticPlainCounts::S;

QString Schema(bool A2020)
{
    return FixturePath(A2020 ? S("statistics/RA-0297-2020.xsd") : S("statistics/RA-0297.xsd"));
}

// The country elements in the order of the form's table; the older variant has no Israel.
QStringList CountryPaths(bool A2020)
{
    QStringList paths;
    const auto add = [&paths](const char* ARegion, const QStringList& ANames) {
        for (const QString& name : ANames)
            paths << S(ARegion) + S("/GJD_") + name;
    };
    add("norden", {S("DANMARK"), S("FINLAND"), S("ISLAND"), S("NORGE"), S("SVERIGE")});
    add("europa", S("ALBANIA ANDORRA BELGIA BOSNIAOGHERZEGOVINA BULGARIA ESTLAND FRANKRIKE HELLAS HVITERUSSLAND IRLAND ITALIA KOSOVO "
                    "KROATIA KYPROS LATVIA LIECHTENSTEIN LITAUEN LUXEMBOURG MAKEDONIA MALTA MOLDOVA MONACO MONTNEGRO NEDERLAND POLEN "
                    "PORTUGAL ROMANIA RUSSLAND SANMARINO SERBIA SLOVAKIA SLOVENIA SPANIA STORBRITANNIA SVEITS TSJEKKIA TYRKIA TYSKLAND "
                    "UKRAINA UNGARN VATIKANSTATEN OSTERRIKE")
                      .split(u' '));
    add("asia", {S("EMIRATER"), S("INDIA"), S("INDONESIA")});
    if (A2020)
        add("asia", {S("ISRAEL")});
    add("asia", S("JAPAN KINA MALAYSIA QATAR SINGAPORE SOR_KOREA TAIWAN THAILAND ASIA_ELLERS").split(u' '));
    add("amerika", S("BRASIL CANADA MEXICO USA LATIN_AMERIKA_ELLERS").split(u' '));
    add("oceania", {S("AUSTRALIA"), S("OCEANIA_ELLERS")});
    add("afrika", {S("SOR_AFRIKA"), S("AFRIKA_ELLERS")});
    return paths;
}

class TNationalStatisticNorwayDocumentTest : public TNationalStatisticNorwayTest {
protected:
    void TearDown() override
    {
        TStatestik::SetSaveDialog({});
        TStatestik::SetFileOpener({});
        TNationalStatisticNorwayTest::TearDown();
    }

    // Every second-grouping row of FinalList with its element number and count, as the
    // gathering leaves it, replaced: the builder reads nothing else of the countries.
    static void SetCountryRows(TStatestik& AForm, const QList<std::pair<int, int>>& ARows)
    {
        TClientDataSet& rows = *AForm.FinalList;
        rows.EmptyDataSet();
        int group = 0;
        for (const auto& [number, count] : ARows) {
            rows.Append();
            rows.FieldByName(S("Row1CountryGroupNumber"))->SetAsInteger(++group);
            rows.FieldByName(S("NOStatXMLSortNumber"))->SetAsInteger(number);
            rows.FieldByName(S("Row1Count"))->SetAsInteger(count);
            rows.Post();
        }
    }

    // The lodging postings of the month (:F to :T) of every hotel, as the window's hotel (-1
    // outside a chain) reads them.
    static constexpr const char* LodgingPostings =
        "FROM Transactions t "
        "JOIN Accounts ac ON ac.AccountNumber = t.AccountNumber AND ac.AccountType = :W "
        "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
        "WHERE g.Payment IN (:R, :M) AND CONVERT(CHAR(8), t.DateStamp, 112) BETWEEN :F AND :T";
    static TDbParams LodgingParams(const QDate& AMonth)
    {
        return {{S("W"), int(TAccountType::atWare)},
                {S("R"), int(TWareGroupType::wgtRooms)},
                {S("M"), int(TWareGroupType::wgtManualRooms)},
                {S("F"), Day8(AMonth)},
                {S("T"), Day8(AMonth.addMonths(1).addDays(-1))}};
    }
    // One posting changed so that the month's lodging turnover is AAmount (the turnover is
    // the posted sum without its sign).
    void SetLodging(const QDate& AMonth, double AAmount) const
    {
        const TDbResultSet posting =
            Query(S("SELECT MIN(t.TransactionNumber), SUM(t.PriceOverwrite * (CASE t.Debit WHEN 1 THEN 1 ELSE -1 END)) ") + S(LodgingPostings),
                  LodgingParams(AMonth));
        ASSERT_FALSE(posting.Value(0, 0).IsNull());
        const int transaction = int(posting.Value(0, 0).AsInteger());
        const double signedSum = posting.Value(0, 1).AsFloat();
        const bool debit = QueryInt(S("SELECT CASE Debit WHEN 1 THEN 1 ELSE 0 END FROM Transactions WHERE TransactionNumber = :N"),
                                    {{S("N"), transaction}}) == 1;
        const double change = (signedSum < 0 ? -AAmount : AAmount) - signedSum;
        Execute(S("UPDATE Transactions SET PriceOverwrite = PriceOverwrite + :D WHERE TransactionNumber = :N"),
                {{S("D"), debit ? change : -change}, {S("N"), transaction}});
        const double now =
            Query(S("SELECT SUM(t.PriceOverwrite * (CASE t.Debit WHEN 1 THEN 1 ELSE -1 END)) ") + S(LodgingPostings), LodgingParams(AMonth))
                .Value(0, 0)
                .AsFloat();
        ASSERT_NEAR(std::abs(now), AAmount, 1e-6);
    }
};

TEST_F(TNationalStatisticNorwayDocumentTest, BothVariantsValidateAndHoldTheMonthsPlainCounts)
{
    SetNorwaySetting(TSetting::hsIdentNo, S("987654321"));
    SetNorwaySetting(TSetting::hsJournalNo, S("912345678"));
    SetNorwaySetting(TSetting::hsNoOfBeds, S("37"));
    SetNorwaySetting(TSetting::hsDateOpening, S("20000101"));
    SetNorwaySetting(TSetting::hsDateClosing, S("20001231"));
    for (const bool v2020 : {true, false}) {
        for (const QDate& month : DemoMonths()) {
            SCOPED_TRACE((month.toString(Qt::ISODate) + (v2020 ? S(" 2020") : S(" older"))).toStdString());
            const TNorwayMonth plain = NorwayMonth(month);
            ASSERT_GT(plain.Nights, 0);
            TStatestik* form = OpenNorway(month, v2020);
            ASSERT_NE(form, nullptr);
            const QString xml = Build(*form);
            // No declaration; the schema of the variant holds.
            EXPECT_TRUE(xml.startsWith(S("<melding"))) << xml.left(80).toStdString();
            const externalreaders::TXmllintResult valid = externalreaders::XmllintValidate(Schema(v2020), xml);
            EXPECT_TRUE(valid.Valid) << valid.Output.toStdString();
            const TNorwayDocument d = TNorwayDocument::Read(xml);
            EXPECT_EQ(d.RootName, S("melding"));
            EXPECT_EQ(d.Namespaces, QStringList{v2020 ? S("-") : SeresNamespace});
            EXPECT_EQ(d.Value(S("@dataFormatProvider")), S("SERES"));
            EXPECT_EQ(d.Value(S("@dataFormatId")), v2020 ? S("6400") : S("4982"));
            EXPECT_EQ(d.Value(S("@dataFormatVersion")), v2020 ? S("45188") : S("41094"));
            EXPECT_EQ(d.Value(S("InternInformasjon/periodeFritekst")),
                      FormatDateTime(S("mmmm"), DateTimeFromQDate(month)) + S(" ") + QString::number(month.year()));
            EXPECT_EQ(d.Value(S("InternInformasjon/rapportPeriode/fomDato")), month.toString(Qt::ISODate));
            EXPECT_EQ(d.Value(S("InternInformasjon/rapportPeriode/tomDato")), month.addMonths(1).addDays(-1).toString(Qt::ISODate));
            EXPECT_EQ(d.Value(S("InternInformasjon/identnummerEnhet")), S("987654321"));
            EXPECT_EQ(d.Value(S("InternInformasjon/statistiskEnhet/enhetsident")), S("912345678"));
            EXPECT_EQ(d.Value(S("InternInformasjon/skjemaidentifikasjon/periodenummer")), month.toString(S("MM")));
            EXPECT_EQ(d.Value(S("KontaktpersonOgKommentarfelt/kontaktperson/navn")), GetLoginSMX().UserName());
            EXPECT_EQ(d.Value(S("ForetakOgVirksomhetsopplysninger/virksomhet/navnVirksomhet")),
                      Query(S("SELECT LASTNAME FROM Customer WHERE HotelNumber = :H AND LocalHotel = 1"), {{S("H"), Hotel}})
                          .Value(0, 0)
                          .AsString());
            // The figures against the plain counts.
            EXPECT_EQ(d.Value(Occupancy + S("/antGjester")), QString::number(plain.Home + plain.Abroad));
            EXPECT_EQ(d.Value(Occupancy + S("/antNorskeGjester")), QString::number(plain.Home));
            EXPECT_EQ(d.Value(Occupancy + S("/antGjestedoegn")), QString::number(plain.Nights));
            EXPECT_EQ(d.Value(Occupancy + S("/kursGjestedoegn")), QString::number(plain.GuestType1));
            EXPECT_EQ(d.Value(Occupancy + S("/forretningsGjestedoegn")), QString::number(plain.GuestType2));
            EXPECT_EQ(d.Value(Occupancy + S("/ferieFritidGjestedoegn")), QString::number(plain.OtherGuestTypes));
            EXPECT_EQ(d.Value(S("Skjemadata/omsetningHotell/romdoegn")), QString::number(plain.RoomNights));
            EXPECT_EQ(d.Value(S("Skjemadata/kapasitet/kapasitetHotell/antGjesterom/antallEndret")), QString::number(plain.Rooms));
            EXPECT_EQ(d.Value(S("Skjemadata/kapasitet/kapasitetHotell/antFasteSengeplasser/antallEndret")), S("37"));
            EXPECT_EQ(d.Value(S("Skjemadata/kapasitet/kapasitetHotell/antDager/antallEndret")), QString::number(month.daysInMonth()));
            // Each group's nights in the element of its number (none too), the others absent.
            const QStringList countries = CountryPaths(v2020);
            QStringList expected;
            for (const auto& [number, nights] : plain.ByElement)
                if (number >= 1 && number <= countries.size()) {
                    EXPECT_EQ(d.Value(Land + S("/") + countries[number - 1]), QString::number(nights)) << number;
                    expected << countries[number - 1];
                }
            EXPECT_EQ(d.LeavesBelow(Land).size(), expected.size());
        }
    }
}

TEST_F(TNationalStatisticNorwayDocumentTest, TheCountryNumbersOfEachVariantAndTheirEdges)
{
    const QDate month = DemoMonths().front();
    struct TCase {
        bool V2020;
        QList<std::pair<int, int>> Rows;
        QStringList Elements;   // "path=value", in document order
        int Nights;
    };
    const QList<TCase> cases{
        // 51 is Israel in the 2020 variant, Japan in the older one; 0 and 70 are counted but
        // written nowhere; a zero count is written.
        {true, {{0, 4}, {4, 11}, {51, 5}, {52, 6}, {70, 3}, {69, 0}},
         {S("norden/GJD_NORGE=11"), S("asia/GJD_ISRAEL=5"), S("asia/GJD_JAPAN=6"), S("afrika/GJD_AFRIKA_ELLERS=0")}, 29},
        {false, {{0, 4}, {4, 11}, {51, 5}, {52, 6}, {69, 3}, {68, 0}},
         {S("norden/GJD_NORGE=11"), S("asia/GJD_JAPAN=5"), S("asia/GJD_KINA=6"), S("afrika/GJD_AFRIKA_ELLERS=0")}, 29},
        // The regions in the order of their first country, whatever the rows' order.
        {true, {{66, 1}, {1, 2}, {61, 3}, {6, 4}},
         {S("norden/GJD_DANMARK=2"), S("europa/GJD_ALBANIA=4"), S("amerika/GJD_BRASIL=3"), S("oceania/GJD_AUSTRALIA=1")}, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.V2020 ? "2020" : "older");
        TStatestik* form = OpenNorway(month, c.V2020);
        ASSERT_NE(form, nullptr);
        Build(*form);
        SetCountryRows(*form, c.Rows);
        form->BuildNOStatDocument();
        const QString xml = form->NOStatDocumentXML();
        const TNorwayDocument d = TNorwayDocument::Read(xml);
        QStringList written;
        for (const QString& leaf : d.LeavesBelow(Land))
            written << leaf + S("=") + d.Value(Land + S("/") + leaf);
        EXPECT_EQ(written, c.Elements);
        EXPECT_EQ(d.Value(Occupancy + S("/antGjestedoegn")), QString::number(c.Nights));
        const externalreaders::TXmllintResult valid = externalreaders::XmllintValidate(Schema(c.V2020), xml);
        EXPECT_TRUE(valid.Valid) << valid.Output.toStdString();
    }
}

TEST_F(TNationalStatisticNorwayDocumentTest, DaysOpenFollowTheSeasonInTheMonth)
{
    // Through the window: a hotel closing on the 20th of the month, opened before it.
    const QDate month(DemoMonths().front().year(), 6, 1);
    struct TSeason {
        QDate Opening, Closing;
        int Days;
    };
    const QDate last = month.addMonths(1).addDays(-1);
    const QList<TSeason> seasons{
        {month.addDays(-40), QDate(month.year(), month.month(), 20), 20},
        {QDate(month.year(), month.month(), 10), last.addDays(30), month.daysInMonth() - 9},
        {QDate(month.year(), month.month(), 5), QDate(month.year(), month.month(), 5), 1},
        // A season that does not touch the month: none.
        {last.addDays(1), last.addDays(60), 0},
        {month.addDays(-60), month.addDays(-1), 0},
    };
    for (const TSeason& s : seasons) {
        SCOPED_TRACE(s.Opening.toString(Qt::ISODate).toStdString() + " " + s.Closing.toString(Qt::ISODate).toStdString());
        SetNorwaySetting(TSetting::hsDateOpening, s.Opening.toString(S("yyyyMMdd")));
        SetNorwaySetting(TSetting::hsDateClosing, s.Closing.toString(S("yyyyMMdd")));
        TStatestik* form = OpenNorway(month, true);
        ASSERT_NE(form, nullptr);
        const TNorwayDocument d = TNorwayDocument::Read(Build(*form));
        EXPECT_EQ(d.Value(S("Skjemadata/kapasitet/kapasitetHotell/antDager/antallEndret")), QString::number(s.Days));
    }
    // The rule itself on whole months, the last moment of the month as the window's to-date.
    const TDateTime from = DateTimeFromQDate(QDate(2024, 2, 1)), to = EndOfTheMonth(from);
    struct TCase {
        QDate Opening, Closing;
        int Days;
    };
    const QList<TCase> cases{
        {QDate(2024, 1, 1), QDate(2024, 12, 31), 29}, {QDate(2024, 1, 1), QDate(2024, 2, 20), 20}, {QDate(2024, 2, 10), QDate(2024, 3, 1), 20},
        {QDate(2024, 2, 29), QDate(2024, 2, 29), 1},  {QDate(2024, 3, 1), QDate(2024, 9, 1), 0},   {QDate(2024, 1, 1), QDate(2024, 1, 31), 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TStatestik::NOStatDaysOpen(from, to, DateTimeFromQDate(c.Opening), DateTimeFromQDate(c.Closing)), c.Days)
            << c.Opening.toString(Qt::ISODate).toStdString() << " " << c.Closing.toString(Qt::ISODate).toStdString();
}

TEST_F(TNationalStatisticNorwayDocumentTest, TurnoverTelephoneMailAndASecondBuild)
{
    const QDate month = DemoMonths().front();
    Execute(S("UPDATE Customer SET PHONENUMBER = :P WHERE HotelNumber = :H AND LocalHotel = 1"), {{S("P"), S("+47 22-33 44 55")}, {S("H"), Hotel}});
    // Halves of the lodging turnover go to the even number.
    for (const auto& [amount, written] : {std::pair{1234.5, S("1234")}, std::pair{1235.5, S("1236")}}) {
        SetLodging(month, amount);
        TStatestik* form = OpenNorway(month, false);
        ASSERT_NE(form, nullptr);
        const TNorwayDocument d = TNorwayDocument::Read(Build(*form));
        EXPECT_EQ(d.Value(S("Skjemadata/omsetningHotell/losjiomsetning")), written) << amount;
        EXPECT_EQ(d.Value(S("KontaktpersonOgKommentarfelt/kontaktperson/telefonSFU")), S("4722334455"));
        // Without a central office the window's hotel is -1: no hotel's mail address.
        EXPECT_EQ(form->FHotelCustomerNumber, -1);
        EXPECT_EQ(d.Value(S("KontaktpersonOgKommentarfelt/kontaktperson/epostadresse")), QString());
    }
    // A second build replaces the document of its variant: each element once; the other
    // variant's document stays as it was.
    TStatestik* form = OpenNorway(month, false);
    ASSERT_NE(form, nullptr);
    const QString older = Build(*form);
    SetNorwaySetting(TSetting::hsNOStatVersion2020, S("1"));
    const QString first = Build(*form);
    const TNorwayDocument again = TNorwayDocument::Read(Build(*form));
    EXPECT_EQ(form->NOStatDocumentXML(), first);
    ASSERT_GE(again.Entries.size(), 50);
    for (const auto& [path, value] : again.Entries)
        EXPECT_EQ(again.Count(path), 1) << path.toStdString();
    form->FNOStat2020 = false;
    EXPECT_EQ(form->NOStatDocumentXML(), older);
}

TEST_F(TNationalStatisticNorwayDocumentTest, GenerateXMLWritesTheChosenFileInUTF8AndOpensIt)
{
    const QDate month = DemoMonths()[1];
    const QString exports = Folder.filePath(S("exports"));
    QDir().mkpath(exports);
    SetSetting(TSetting::hsExportFileLocation, exports);
    // A name outside ASCII: its bytes show the encoding.
    Execute(S("UPDATE Customer SET LASTNAME = :N WHERE HotelNumber = :H AND LocalHotel = 1"), {{S("N"), S("Fjordhotell Ålesund")}, {S("H"), Hotel}});
    QList<ReportFormParts::TSaveRequest> asked;
    QString answer;
    TStatestik::SetSaveDialog([&](QWidget*, const ReportFormParts::TSaveRequest& ARequest) {
        asked << ARequest;
        return answer;
    });
    QStringList opened;
    TStatestik::SetFileOpener([&](const QString& AFileName) { opened << AFileName; });
    for (const bool v2020 : {false, true}) {
        SCOPED_TRACE(v2020 ? "2020" : "older");
        TStatestik* form = OpenNorway(month, v2020);
        ASSERT_NE(form, nullptr);
        answer = QDir(exports).filePath(v2020 ? S("ra0297 2020.txt") : S("ra0297.txt"));
        {
            QFile old(answer);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("an older and much longer file that the new text replaces whole");
        }
        asked.clear();
        opened.clear();
        form->btnAltinnTestXML->click();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().DefaultSuffix, S("txt"));
        EXPECT_EQ(asked.first().Folder, exports);
        EXPECT_TRUE(asked.first().Filter.contains(S("*.txt"))) << asked.first().Filter.toStdString();
        EXPECT_EQ(opened, QStringList{answer});
        QFile file(answer);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes.startsWith("<melding")) << bytes.left(60).toStdString();
        EXPECT_TRUE(bytes.contains("Fjordhotell \xC3\x85lesund"));
        EXPECT_EQ(QString::fromUtf8(bytes), TStatestik::NOStatPrefixedXML(form->NOStatDocumentXML()));
        // The older variant declares the prefix, so its elements are in no namespace; the 2020
        // text declares none and is written as built.
        const TNorwayDocument d = TNorwayDocument::Read(QString::fromUtf8(bytes));
        EXPECT_EQ(d.Namespaces, QStringList{S("-")});
        EXPECT_EQ(bytes.contains("xmlns:seres=\"http://seres.no/xsd/forvaltningsdata\""), !v2020);
        EXPECT_FALSE(bytes.contains("xmlns=\""));
        if (v2020)
            EXPECT_EQ(QString::fromUtf8(bytes), form->NOStatDocumentXML());
        EXPECT_EQ(d.Value(Occupancy + S("/antGjestedoegn")), QString::number(NorwayMonth(month).Nights));
    }

    // Cancelled: nothing written, nothing opened.
    TStatestik* form = OpenNorway(month, false);
    ASSERT_NE(form, nullptr);
    answer.clear();
    opened.clear();
    const QStringList before = QDir(exports).entryList(QDir::Files);
    form->btnAltinnTestXMLClick();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(QDir(exports).entryList(QDir::Files), before);
    // A file that cannot be written: the error reaches the caller, the file is not opened.
    answer = QDir(exports).filePath(S("no such folder/ra0297.txt"));
    EXPECT_THROW(form->btnAltinnTestXMLClick(), Exception);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(TNationalStatisticNorwayDocumentTest, TheNamespaceDeclarationTakesThePrefixOnceWhateverItsCase)
{
    struct TCase {
        const char* Text;
        const char* Prefixed;
    };
    const TCase cases[] = {
        {"<melding xmlns=\"http://seres.no/xsd/forvaltningsdata\" a=\"1\"/>", "<melding xmlns:seres=\"http://seres.no/xsd/forvaltningsdata\" a=\"1\"/>"},
        {"<melding XMLNS=\"HTTP://SERES.NO/xsd/Forvaltningsdata\"/>", "<melding xmlns:seres=\"HTTP://SERES.NO/xsd/Forvaltningsdata\"/>"},
        {"<m xmlns=\"http://seres.no/xsd/forvaltningsdata\"><n xmlns=\"http://seres.no/xsd/forvaltningsdata\"/></m>",
         "<m xmlns:seres=\"http://seres.no/xsd/forvaltningsdata\"><n xmlns=\"http://seres.no/xsd/forvaltningsdata\"/></m>"},
        {"<melding xmlns=\"http://other.example/ns\"/>", "<melding xmlns=\"http://other.example/ns\"/>"},
        {"<melding xmlns='http://seres.no/xsd/forvaltningsdata'/>", "<melding xmlns='http://seres.no/xsd/forvaltningsdata'/>"},
        {"<melding/>", "<melding/>"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TStatestik::NOStatPrefixedXML(S(c.Text)), S(c.Prefixed)) << c.Text;
}

}   // namespace
