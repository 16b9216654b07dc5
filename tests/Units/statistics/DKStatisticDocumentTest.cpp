// The Danish reporting-service document: a report with every element reached in the tables'
// order and a value and description in each validates against our schema, and fails it with two
// siblings swapped; the edge cases of the find-or-append rule and of values; a parsed document
// bound to the root's node type; the generated node types against the schema.
#include "Units/statistics/DKStatisticXSD.h"

#include "tests/Units/statistics/StatisticDocumentChecks.h"

#include <functional>

namespace {

using namespace DKStatisticXSD;
using TRoot = std::shared_ptr<IXMLIndberetningsServiceDataDefinition>;

const QString Schema = QStringLiteral("statistics/IndberetningsService.xsd");

// A document as the Danish delivery's binding makes it: the root bound by its tag name, the
// root's node type and the empty target namespace.
TRoot NewReport(const std::shared_ptr<TXMLDocument>& ADocument = NewXMLDocument())
{
    return std::dynamic_pointer_cast<IXMLIndberetningsServiceDataDefinition>(ADocument->GetDocBinding(
        RootTagName.toString(), XMLNodeClass<TXMLIndberetningsServiceDataDefinition>, TargetNamespace.toString()));
}

QString Report(const QString& AInner)
{
    return AInner.isEmpty() ? QStringLiteral("<IndberetningsServiceDataDefinition/>")
                            : QStringLiteral("<IndberetningsServiceDataDefinition>%1</IndberetningsServiceDataDefinition>").arg(AInner);
}

// Reaches every element in the tables' order and writes a description and a value into each
// value element (whole numbers as numbers) and a text into each contact element; ASwapPeriod
// writes "PeriodeSlut" before "PeriodeStart".
TWrittenValues FillReport(const TRoot& r, bool ASwapPeriod = false)
{
    TWrittenValues v;
    auto number = [&](const auto& e) {
        e->Setbeskrivelse(v.Text());
        e->SetNodeValue(v.Number());
    };
    auto text = [&](const auto& e) {
        e->Setbeskrivelse(v.Text());
        e->SetNodeValue(v.Text());
    };
    number(r->TaellingsraekkeID());
    if (ASwapPeriod) {
        text(r->PeriodeSlut());
        text(r->PeriodeStart());
    } else {
        text(r->PeriodeStart());
        text(r->PeriodeSlut());
    }
    text(r->CVR());
    text(r->EnhedsID());
    const auto contact = r->Kontaktinformation();
    contact->SetKontaktpersonNavn(v.Text());
    contact->SetKontaktpersonTelefon(v.Text());
    contact->SetKontaktpersonEmail(v.Text());

    const auto d = r->Indberetningsdefinition();
    number(d->Ialt());
    number(d->IndividForretning());
    number(d->IndividFerie());
    number(d->GruppeForretning());
    number(d->GruppeFerie());
    number(d->Oevrige());
    number(d->UdlVaer());
    number(d->AntSenge());
    number(d->AntVaer());
    text(d->AabnIAar());
    text(d->LukIAar());
    number(d->Danmark());
    number(d->Faeroerne());
    number(d->Groenland());
    number(d->Belgien());
    number(d->Bulgarien());
    number(d->Cypern());
    number(d->Estland());
    number(d->Finland());
    number(d->Frankrig());
    number(d->Graekenl());
    number(d->Holland());
    number(d->Irland());
    number(d->Island());
    number(d->Italien());
    number(d->Letland());
    number(d->Litauen());
    number(d->Luxemborg());
    number(d->Malta());
    number(d->Norge());
    number(d->Polen());
    number(d->Portugal());
    number(d->Rumaenien());
    number(d->Rusland());
    number(d->Schweiz());
    number(d->Slovakiet());
    number(d->Slovenien());
    number(d->Spanien());
    number(d->UK());
    number(d->Sverige());
    number(d->Tjekkiet());
    number(d->Tyrkiet());
    number(d->Tyskland());
    number(d->Ukraine());
    number(d->Ungarn());
    number(d->Oestrig());
    number(d->EuropaA());
    number(d->SydAfrika());
    number(d->AfrikaA());
    number(d->USA());
    number(d->Canada());
    number(d->Brasilien());
    number(d->AmerikaA());
    number(d->FR_Kina());
    number(d->Japan());
    number(d->SydKorea());
    number(d->Indien());
    number(d->Thailand());
    number(d->Kroatien());
    number(d->Bosnien_Hercegovina());
    number(d->FYR_Makedonien());
    number(d->Montenegro());
    number(d->Serbien());
    number(d->AsienA());
    number(d->Australien());
    number(d->OceanienA());
    text(d->Virk_bemaerkning());
    text(d->Kontaktpers_fornavn());
    text(d->Kontaktpers_efternavn());
    text(d->Kontaktpers_telefon());
    text(d->Kontaktpers_epost());
    number(d->AntGaesterIalt());
    number(d->AntGaesterDK());
    return v;
}

} // namespace

TEST(DKStatisticDocument, EveryElementInTheTablesOrderValidatesAndSwappedSiblingsDoNot)
{
    const TRoot root = NewReport();
    const TWrittenValues written = FillReport(root);
    const QString xml = root->XML();
    const externalreaders::TXmllintResult result = externalreaders::XmllintValidate(FixturePath(Schema), xml);
    EXPECT_TRUE(result.Valid) << result.Output.toStdString();
    EXPECT_EQ(written.All().size(), DescribeSchema(Schema).Values(QStringLiteral("IndberetningsServiceDataDefinition")));
    EXPECT_EQ(DocumentValues(xml), QStringList{QStringLiteral("namespaces -")} + written.All());
    EXPECT_FALSE(xml.contains(QStringLiteral("xmlns")));

    const TRoot swapped = NewReport();
    FillReport(swapped, true);
    const externalreaders::TXmllintResult invalid = externalreaders::XmllintValidate(FixturePath(Schema), swapped->XML());
    EXPECT_FALSE(invalid.Valid);
    EXPECT_TRUE(invalid.Output.contains(QStringLiteral("PeriodeStart"))) << invalid.Output.toStdString();
}

TEST(DKStatisticDocument, ElementsStandWhereTheyWereFirstReached)
{
    struct Case {
        const char* name;
        std::function<void(const TRoot&)> act;
        const char* inner;
    };
    const QList<Case> cases = {
        {"a new document", [](const TRoot&) {}, ""},
        {"PeriodeSlut written first stands first",
         [](const TRoot& r) {
             r->PeriodeSlut()->SetNodeValue(QStringLiteral("2024-01-31"));
             r->PeriodeStart()->SetNodeValue(QStringLiteral("2024-01-01"));
         },
         "<PeriodeSlut>2024-01-31</PeriodeSlut><PeriodeStart>2024-01-01</PeriodeStart>"},
        {"in the table's order they stand in it",
         [](const TRoot& r) {
             r->PeriodeStart()->SetNodeValue(QStringLiteral("2024-01-01"));
             r->PeriodeSlut()->SetNodeValue(QStringLiteral("2024-01-31"));
         },
         "<PeriodeStart>2024-01-01</PeriodeStart><PeriodeSlut>2024-01-31</PeriodeSlut>"},
        {"a value written twice stays at the place of the first write",
         [](const TRoot& r) {
             r->CVR()->SetNodeValue(QStringLiteral("12345678"));
             r->EnhedsID()->SetNodeValue(QStringLiteral("E1"));
             r->CVR()->SetNodeValue(QStringLiteral("87654321"));
         },
         "<CVR>87654321</CVR><EnhedsID>E1</EnhedsID>"},
        {"reading KontaktpersonTelefon appends it empty",
         [](const TRoot& r) {
             r->Kontaktinformation()->SetKontaktpersonNavn(QStringLiteral("Jens"));
             EXPECT_EQ(r->Kontaktinformation()->KontaktpersonTelefon(), "");
         },
         "<Kontaktinformation><KontaktpersonNavn>Jens</KontaktpersonNavn><KontaktpersonTelefon/></Kontaktinformation>"},
        {"reading a missing description adds it empty", [](const TRoot& r) { EXPECT_EQ(r->CVR()->beskrivelse(), ""); },
         "<CVR beskrivelse=\"\"/>"},
        {"an empty description stays, empty",
         [](const TRoot& r) {
             r->CVR()->Setbeskrivelse(QStringLiteral("x"));
             r->CVR()->Setbeskrivelse(QString());
             r->CVR()->SetNodeValue(QStringLiteral("1"));
         },
         "<CVR beskrivelse=\"\">1</CVR>"},
        {"whole numbers in decimal digits",
         [](const TRoot& r) {
             r->Indberetningsdefinition()->Ialt()->SetNodeValue(qint64(0));
             r->Indberetningsdefinition()->Oevrige()->SetNodeValue(qint64(-4));
         },
         "<Indberetningsdefinition><Ialt>0</Ialt><Oevrige>-4</Oevrige></Indberetningsdefinition>"},
        {"Ialt makes Indberetningsdefinition, AntGaesterDK reuses it",
         [](const TRoot& r) {
             r->Indberetningsdefinition()->Ialt()->SetNodeValue(qint64(40));
             r->Indberetningsdefinition()->AntGaesterDK()->SetNodeValue(qint64(12));
         },
         "<Indberetningsdefinition><Ialt>40</Ialt><AntGaesterDK>12</AntGaesterDK></Indberetningsdefinition>"},
        {"Danmark and AntGaesterDK are different elements",
         [](const TRoot& r) {
             r->Indberetningsdefinition()->Danmark()->SetNodeValue(qint64(5));
             EXPECT_EQ(r->Indberetningsdefinition()->FindNode(QStringLiteral("AntGaesterDK")), nullptr);
         },
         "<Indberetningsdefinition><Danmark>5</Danmark></Indberetningsdefinition>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRoot root = NewReport();
        c.act(root);
        EXPECT_EQ(root->XML(), Report(QString::fromUtf8(c.inner)));
    }
}

TEST(DKStatisticDocument, AParsedReportIsBoundToTheRootsNodeTypeOnlyUnderItsTagName)
{
    const TRoot parsed = NewReport(LoadXMLData(
        QStringLiteral("<?xml version=\"1.0\"?>\n<IndberetningsServiceDataDefinition><CVR beskrivelse=\"firma\">12345678</CVR>"
                       "<Indberetningsdefinition><AntGaesterDK>7</AntGaesterDK></Indberetningsdefinition>"
                       "</IndberetningsServiceDataDefinition>")));
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->CVR()->Text(), "12345678");
    EXPECT_EQ(parsed->CVR()->beskrivelse(), "firma");
    EXPECT_EQ(parsed->Indberetningsdefinition()->AntGaesterDK()->NodeValue(), "7");
    // Reached again, the parsed elements are found, not added.
    EXPECT_EQ(parsed->XML(), Report(QStringLiteral("<CVR beskrivelse=\"firma\">12345678</CVR>"
                                                   "<Indberetningsdefinition><AntGaesterDK>7</AntGaesterDK></Indberetningsdefinition>")));

    const std::shared_ptr<TXMLDocument> other = LoadXMLData(QStringLiteral("<Indberetning><CVR>1</CVR></Indberetning>"));
    EXPECT_EQ(NewReport(other), nullptr);
    const std::shared_ptr<IXMLNode> root = other->DocumentElement();
    EXPECT_EQ(root->NodeName(), "Indberetning");
    EXPECT_EQ(std::dynamic_pointer_cast<IXMLIndberetningsServiceDataDefinition_CVR>(root->ChildNode(QStringLiteral("CVR"))), nullptr);
}

TEST(DKStatisticDocument, TheGeneratedNodeTypesAreTheSchemas)
{
    const TXMLBindingModel& model = BindingModel();
    ExpectModelIsSchema(model, Schema);
    // The root, the contact element, the figures element and 78 value elements, each of which
    // holds its description alone.
    const TXMLContentItem description{TXMLContentItem::TKind::Attribute, QStringLiteral("beskrivelse"), QString()};
    auto isValue = [&](const TXMLNodeTypeInfo& t) {
        return t.Contents.size() == 1 && t.Contents[0].Kind == description.Kind && t.Contents[0].Name == description.Name;
    };
    EXPECT_EQ(model.NodeTypes.size(), 81);
    EXPECT_EQ(std::count_if(model.NodeTypes.begin(), model.NodeTypes.end(), isValue), 78);
    const TSchemaDescription schema = DescribeSchema(Schema);
    EXPECT_EQ(schema.Types.size(), 81);
    EXPECT_EQ(std::count_if(schema.Types.begin(), schema.Types.end(),
                            [](const TSchemaType& t) { return t.Elements.isEmpty() && t.Attributes == QStringList{"beskrivelse"}; }),
              78);
    EXPECT_EQ(model.RootElement, "IndberetningsServiceDataDefinition");
    EXPECT_EQ(model.RootType, "TXMLIndberetningsServiceDataDefinition");
    EXPECT_EQ(model.TargetNamespace, "");
}
