// The Norwegian form RA-0297 in both schemas, each test run on both: a document with every
// element reached in the form's order and a value in each validates against our schema, and
// fails it with two siblings swapped; the edge cases of the find-or-append rule; the generated
// node types against the schema.
#include "Units/statistics/NOStatistic2020XSD.h"
#include "Units/statistics/NOStatisticXSD.h"

#include "tests/Units/statistics/StatisticDocumentChecks.h"

#include <QRegularExpression>

#include <functional>
#include <type_traits>

namespace {

struct TSchema2020 {
    using Root = NOStatistic2020XSD::IXMLRA02971_M;
    using Asia = NOStatistic2020XSD::IXMLAsia;
    static std::shared_ptr<Root> New() { return NOStatistic2020XSD::NewRA02971_M(); }
    static const TXMLBindingModel& Model() { return NOStatistic2020XSD::BindingModel(); }
    static inline const QString Fixture = QStringLiteral("statistics/RA-0297-2020.xsd");
    static inline const QString Namespace;
    static constexpr int Countries = 69;
};

struct TSchemaOlder {
    using Root = NOStatisticXSD::IXMLRA0757_M;
    using Asia = NOStatisticXSD::IXMLAsia;
    static std::shared_ptr<Root> New() { return NOStatisticXSD::NewRA0757_M(); }
    static const TXMLBindingModel& Model() { return NOStatisticXSD::BindingModel(); }
    static inline const QString Fixture = QStringLiteral("statistics/RA-0297.xsd");
    static inline const QString Namespace = QStringLiteral("http://seres.no/xsd/forvaltningsdata");
    static constexpr int Countries = 68;
};

template <class Asia>
constexpr bool HasIsrael = requires(Asia& a) { a.GJD_ISRAEL(); };

static_assert(HasIsrael<TSchema2020::Asia> && !HasIsrael<TSchemaOlder::Asia>);

// An element's text: "<name>inner</name>".
QString E(const char* AName, const QString& AInner)
{
    return QStringLiteral("<%1>%2</%1>").arg(QString::fromUtf8(AName), AInner);
}

QString E(const char* AName, const char* AInner)
{
    return E(AName, QString::fromUtf8(AInner));
}

template <class Land>
void FillLand(const std::shared_ptr<Land>& ALand, TWrittenValues& v)
{
    const auto n = ALand->norden();
    n->SetGJD_DANMARK(v.Text());
    n->SetGJD_FINLAND(v.Text());
    n->SetGJD_ISLAND(v.Text());
    n->SetGJD_NORGE(v.Text());
    n->SetGJD_SVERIGE(v.Text());
    const auto e = ALand->europa();
    e->SetGJD_ALBANIA(v.Text());
    e->SetGJD_ANDORRA(v.Text());
    e->SetGJD_BELGIA(v.Text());
    e->SetGJD_BOSNIAOGHERZEGOVINA(v.Text());
    e->SetGJD_BULGARIA(v.Text());
    e->SetGJD_ESTLAND(v.Text());
    e->SetGJD_FRANKRIKE(v.Text());
    e->SetGJD_HELLAS(v.Text());
    e->SetGJD_HVITERUSSLAND(v.Text());
    e->SetGJD_IRLAND(v.Text());
    e->SetGJD_ITALIA(v.Text());
    e->SetGJD_KOSOVO(v.Text());
    e->SetGJD_KROATIA(v.Text());
    e->SetGJD_KYPROS(v.Text());
    e->SetGJD_LATVIA(v.Text());
    e->SetGJD_LIECHTENSTEIN(v.Text());
    e->SetGJD_LITAUEN(v.Text());
    e->SetGJD_LUXEMBOURG(v.Text());
    e->SetGJD_MAKEDONIA(v.Text());
    e->SetGJD_MALTA(v.Text());
    e->SetGJD_MOLDOVA(v.Text());
    e->SetGJD_MONACO(v.Text());
    e->SetGJD_MONTNEGRO(v.Text());
    e->SetGJD_NEDERLAND(v.Text());
    e->SetGJD_POLEN(v.Text());
    e->SetGJD_PORTUGAL(v.Text());
    e->SetGJD_ROMANIA(v.Text());
    e->SetGJD_RUSSLAND(v.Text());
    e->SetGJD_SANMARINO(v.Text());
    e->SetGJD_SERBIA(v.Text());
    e->SetGJD_SLOVAKIA(v.Text());
    e->SetGJD_SLOVENIA(v.Text());
    e->SetGJD_SPANIA(v.Text());
    e->SetGJD_STORBRITANNIA(v.Text());
    e->SetGJD_SVEITS(v.Text());
    e->SetGJD_TSJEKKIA(v.Text());
    e->SetGJD_TYRKIA(v.Text());
    e->SetGJD_TYSKLAND(v.Text());
    e->SetGJD_UKRAINA(v.Text());
    e->SetGJD_UNGARN(v.Text());
    e->SetGJD_VATIKANSTATEN(v.Text());
    e->SetGJD_OSTERRIKE(v.Text());
    const auto a = ALand->asia();
    a->SetGJD_EMIRATER(v.Text());
    a->SetGJD_INDIA(v.Text());
    a->SetGJD_INDONESIA(v.Text());
    if constexpr (HasIsrael<std::remove_reference_t<decltype(*a)>>)
        a->SetGJD_ISRAEL(v.Text());
    a->SetGJD_JAPAN(v.Text());
    a->SetGJD_KINA(v.Text());
    a->SetGJD_MALAYSIA(v.Text());
    a->SetGJD_QATAR(v.Text());
    a->SetGJD_SINGAPORE(v.Text());
    a->SetGJD_SOR_KOREA(v.Text());
    a->SetGJD_TAIWAN(v.Text());
    a->SetGJD_THAILAND(v.Text());
    a->SetGJD_ASIA_ELLERS(v.Text());
    const auto am = ALand->amerika();
    am->SetGJD_BRASIL(v.Text());
    am->SetGJD_CANADA(v.Text());
    am->SetGJD_MEXICO(v.Text());
    am->SetGJD_USA(v.Text());
    am->SetGJD_LATIN_AMERIKA_ELLERS(v.Text());
    const auto o = ALand->oceania();
    o->SetGJD_AUSTRALIA(v.Text());
    o->SetGJD_OCEANIA_ELLERS(v.Text());
    const auto af = ALand->afrika();
    af->SetGJD_SOR_AFRIKA(v.Text());
    af->SetGJD_AFRIKA_ELLERS(v.Text());
}

// Reaches every attribute and element through the typed accessors in the form's order and
// writes a new value into each; ASwapDates writes "tomDato" before "fomDato".
template <class Root>
TWrittenValues FillForm(const std::shared_ptr<Root>& r, bool ASwapDates = false)
{
    TWrittenValues v;
    r->SetdataFormatProvider(v.Text());
    r->SetdataFormatId(v.Text());
    r->SetdataFormatVersion(v.Text());

    const auto intern = r->InternInformasjon();
    intern->SetperiodeFritekst(v.Text());
    const auto period = intern->rapportPeriode();
    if (ASwapDates) {
        period->SettomDato(v.Text());
        period->SetfomDato(v.Text());
    } else {
        period->SetfomDato(v.Text());
        period->SettomDato(v.Text());
    }
    intern->SetraNummer(v.Text());
    intern->SetdelRegNummer(v.Text());
    intern->SetidentnummerEnhet(v.Text());
    intern->SetsendtFraSluttbrukersystem(v.Text());
    const auto unit = intern->statistiskEnhet();
    unit->Setenhetsident(v.Text());
    unit->Setenhetstype(v.Text());
    const auto form = intern->skjemaidentifikasjon();
    form->Setperiodenummer(v.Text());
    form->Setperiodetype(v.Text());
    form->SetperiodeAAr(v.Text());
    form->Setundersoekelsesnummer(v.Text());

    const auto contact = r->KontaktpersonOgKommentarfelt();
    contact->Setkommentar(v.Text());
    const auto person = contact->kontaktperson();
    person->Setepostadresse(v.Text());
    person->Setnavn(v.Text());
    person->SettelefonSFU(v.Text());

    auto address = [&](const auto& a) {
        a->Setgateadresse(v.Text());
        a->Setpostnummer(v.Text());
        a->Setpoststed(v.Text());
    };
    const auto enterprise = r->ForetakOgVirksomhetsopplysninger();
    enterprise->SetorganisasjonsnummerKontekst(v.Text());
    const auto company = enterprise->foretak();
    company->SetorganisasjonsnummerForetak(v.Text());
    company->SetnavnForetak(v.Text());
    address(company->adresseForetak());
    const auto establishment = enterprise->virksomhet();
    establishment->SetorganisasjonsnummerVirksomhet(v.Text());
    establishment->SetnavnVirksomhet(v.Text());
    address(establishment->adresseVirksomhet());
    establishment->Setavdeling(v.Text());

    r->StatusVirksomhetMedDriftsperiode()->SetdriftsstatusPeriode(v.Text());

    const auto question = r->Naeringskontrollspoersmaal();
    question->SetvisNaeringskontrollJaNeiPrefill(v.Text());
    const auto check = question->Naeringskontroll();
    check->SetnaeringOk(v.Text());
    check->Setnaeringskode(v.Text());
    check->Setnaeringstekst(v.Text());
    check->Setnaeringsbeskrivelse(v.Text());
    const auto fresh = check->nyNaeringsbeskrivelse();
    fresh->SetnyNaeringTekst(v.Text());
    fresh->SetalltidViktigsteAktivitet(v.Text());
    fresh->SetdatoNaeringsendring(v.Text());

    const auto burden = r->Oppgavebyrde();
    burden->SetvisOppgavebyrdeJaNeiPrefill(v.Text());
    burden->SetantallPersonerHjelp(v.Text());
    burden->SetfikkHjelpAvAndre(v.Text());
    burden->SetharSamletInformasjon(v.Text());
    auto time = [&](const auto& t) {
        t->SetAntallTimer(v.Text());
        t->SetAntallMinutter(v.Text());
    };
    time(burden->tidsbrukSamleInformasjon());
    time(burden->tidsbrukSelveSkjemautfyllingen());
    time(burden->tidsbrukTotalHjelpAvAndre());

    const auto data = r->Skjemadata();
    const auto reporting = data->rapporteringsenhet();
    reporting->Setnedlagt(v.Text());
    reporting->Setsolgt(v.Text());
    reporting->Setorganisasjonsnummer(v.Text());
    reporting->Setnavn(v.Text());
    reporting->SettypeHotell(v.Text());
    reporting->SettypeVandrehjem(v.Text());
    reporting->SettypeHytter(v.Text());
    reporting->SettypeCamping(v.Text());
    reporting->SettypeAnnen(v.Text());
    reporting->SettypeAnnenSpesifisert(v.Text());

    auto capacity = [&](const auto& c) {
        c->SetantallPrefill(v.Text());
        c->Setendret(v.Text());
        c->SetantallEndret(v.Text());
    };
    const auto capacities = data->kapasitet();
    const auto hotel = capacities->kapasitetHotell();
    capacity(hotel->antDager());
    capacity(hotel->antGjesterom());
    capacity(hotel->antRullestol());
    capacity(hotel->antFasteSengeplasser());
    const auto cabin = capacities->kapasitetHytte();
    capacity(cabin->antDager());
    capacity(cabin->antUtleieenheter());
    capacity(cabin->antFasteSengeplasser());
    const auto camping = capacities->kapasitetCamping();
    capacity(camping->antDager());
    capacity(camping->antUtekapasitet());
    capacity(camping->antInnekapasitet());
    capacity(camping->antFasteSengeplasser());
    camping->Setsesongkontrakter(v.Text());

    const auto turnover = data->omsetningHotell();
    turnover->Setromdoegn(v.Text());
    turnover->Setlosjiomsetning(v.Text());
    turnover->SetlosjiomsetningRomdoegn(v.Text());

    const auto occupancy = data->belegg();
    const auto hotels = occupancy->beleggHotell();
    hotels->SetantGjester(v.Text());
    hotels->SetantNorskeGjester(v.Text());
    hotels->SetantUtenlandskeGjester(v.Text());
    hotels->SetantGjestedoegn(v.Text());
    hotels->SetantNetter(v.Text());
    hotels->SetferieFritidGjestedoegn(v.Text());
    hotels->SetkursGjestedoegn(v.Text());
    hotels->SetforretningsGjestedoegn(v.Text());
    FillLand(hotels->land(), v);
    const auto cabins = occupancy->beleggHytter();
    cabins->SetantGjester(v.Text());
    cabins->SetantNorskeGjester(v.Text());
    cabins->SetantUtenlandskeGjester(v.Text());
    cabins->SetantGjestedoegn(v.Text());
    cabins->Setenhetsdoegn(v.Text());
    cabins->SetgjesterPrDoegn(v.Text());
    FillLand(cabins->land(), v);
    const auto campers = occupancy->beleggCampingvogner();
    campers->SetantGjester(v.Text());
    campers->SetantNorskeGjester(v.Text());
    campers->SetantUtenlandskeGjester(v.Text());
    campers->SetkontrakterBruk(v.Text());
    campers->SetenhetsdoegnKontrakter(v.Text());
    campers->SetantGjesterPrDoegn(v.Text());
    campers->SetteltplasserEnhetsdoegn(v.Text());
    campers->SetcampingvognerUtenSesongEnhetsdoegn(v.Text());
    campers->SetbobilerUtenSesongEnhetsdoegn(v.Text());
    campers->SetteltplasserGjesterPrDoegn(v.Text());
    campers->SethytterEnhetsdoegn(v.Text());
    campers->SetcampingvognerUtenSesongGjesterPrDoegn(v.Text());
    campers->SetbobilerUtenSesongGjesterPrDoegn(v.Text());
    campers->SethytterGjesterPrDoegn(v.Text());
    campers->SetteltplasserGjestedoegn(v.Text());
    campers->SethytterGjestedoegn(v.Text());
    campers->SetcampingvognerUtenSesongGjestedoegn(v.Text());
    campers->SetbobilerUtenSesongGjestedoegn(v.Text());
    campers->SetcampBobilerSumGjestedoegn(v.Text());
    campers->SetsumGjestedoegn(v.Text());
    FillLand(campers->land(), v);
    return v;
}

template <class Schema>
class NOStatisticDocument : public ::testing::Test {
protected:
    // The root's start tag: the default namespace declaration of the older schema, then the
    // attributes given.
    static QString Melding(const QString& AAttributes, const QString& AInner)
    {
        const QString start = QStringLiteral("<melding") +
                              (Schema::Namespace.isEmpty() ? QString() : QStringLiteral(" xmlns=\"%1\"").arg(Schema::Namespace)) +
                              AAttributes;
        return AInner.isEmpty() ? start + QStringLiteral("/>") : start + u'>' + AInner + QStringLiteral("</melding>");
    }
};

using TSchemas = ::testing::Types<TSchema2020, TSchemaOlder>;
class TSchemaNames {
public:
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, TSchema2020> ? "Schema2020" : "SchemaOlder";
    }
};
TYPED_TEST_SUITE(NOStatisticDocument, TSchemas, TSchemaNames);

TYPED_TEST(NOStatisticDocument, EveryElementInTheFormsOrderValidatesAndSwappedSiblingsDoNot)
{
    const auto root = TypeParam::New();
    const TWrittenValues written = FillForm(root);
    const QString xml = root->XML();
    const externalreaders::TXmllintResult result = externalreaders::XmllintValidate(FixturePath(TypeParam::Fixture), xml);
    EXPECT_TRUE(result.Valid) << result.Output.toStdString();
    // Every value stands once, where it was written, in the order of writing; every element
    // lies in the schema's namespace.
    EXPECT_EQ(written.All().size(), DescribeSchema(TypeParam::Fixture).Values(SchemaTypeName(TypeParam::Model().RootType)));
    EXPECT_EQ(DocumentValues(xml),
              QStringList{QStringLiteral("namespaces ") + (TypeParam::Namespace.isEmpty() ? QStringLiteral("-") : TypeParam::Namespace)} +
                  written.All());
    // One declaration, on the root; no prefix anywhere.
    EXPECT_EQ(xml.count(QStringLiteral("xmlns")), TypeParam::Namespace.isEmpty() ? 0 : 1);
    EXPECT_FALSE(xml.contains(QRegularExpression(QStringLiteral("</?[A-Za-z_]+:"))));

    const auto swapped = TypeParam::New();
    FillForm(swapped, true);
    const externalreaders::TXmllintResult invalid = externalreaders::XmllintValidate(FixturePath(TypeParam::Fixture), swapped->XML());
    EXPECT_FALSE(invalid.Valid);
    EXPECT_TRUE(invalid.Output.contains(QStringLiteral("fomDato"))) << invalid.Output.toStdString();
}

TYPED_TEST(NOStatisticDocument, ElementsStandWhereTheyWereFirstReached)
{
    using RootPtr = std::shared_ptr<typename TypeParam::Root>;
    struct Case {
        const char* name;
        std::function<void(const RootPtr&)> act;
        QString attributes;
        QString inner;
    };
    const QString hotelCapacity = E("kapasitetHotell", E("antDager", E("antallPrefill", "1")) + E("antGjesterom", E("antallPrefill", "2")) +
                                                           E("antRullestol", E("antallPrefill", "3")) +
                                                           E("antFasteSengeplasser", E("antallPrefill", "4")));
    const QString cabinCapacity = E("kapasitetHytte", E("antDager", E("antallPrefill", "5")) + E("antUtleieenheter", E("antallPrefill", "6")) +
                                                          E("antFasteSengeplasser", E("antallPrefill", "7")));
    const QString campingCapacity =
        E("kapasitetCamping", E("antDager", E("antallPrefill", "8")) + E("antUtekapasitet", E("antallPrefill", "9")) +
                                  E("antInnekapasitet", E("antallPrefill", "10")) + E("antFasteSengeplasser", E("antallPrefill", "11")));
    const QList<Case> cases = {
        {"a new document", [](const RootPtr&) {}, {}, {}},
        {"reading kommentar adds it empty",
         [](const RootPtr& r) { EXPECT_EQ(r->KontaktpersonOgKommentarfelt()->kommentar(), ""); }, {},
         E("KontaktpersonOgKommentarfelt", "<kommentar/>")},
        {"an element written twice holds the second text at its first place",
         [](const RootPtr& r) {
             r->KontaktpersonOgKommentarfelt()->Setkommentar(QStringLiteral("first"));
             r->KontaktpersonOgKommentarfelt()->kontaktperson()->Setnavn(QStringLiteral("Kari"));
             r->KontaktpersonOgKommentarfelt()->Setkommentar(QStringLiteral("second"));
         },
         {}, E("KontaktpersonOgKommentarfelt", E("kommentar", "second") + E("kontaktperson", E("navn", "Kari")))},
        {"GJD_NORGE makes the way down once, GJD_SVERIGE reuses it",
         [](const RootPtr& r) {
             r->Skjemadata()->belegg()->beleggHytter()->land()->norden()->SetGJD_NORGE(QStringLiteral("12"));
             r->Skjemadata()->belegg()->beleggHytter()->land()->norden()->SetGJD_SVERIGE(QStringLiteral("3"));
         },
         {}, E("Skjemadata", E("belegg", E("beleggHytter", E("land", E("norden", E("GJD_NORGE", "12") + E("GJD_SVERIGE", "3"))))))},
        {"the three land nodes are independent",
         [](const RootPtr& r) {
             const auto belegg = r->Skjemadata()->belegg();
             belegg->beleggHotell()->land()->norden()->SetGJD_DANMARK(QStringLiteral("1"));
             belegg->beleggHytter()->land()->norden()->SetGJD_DANMARK(QStringLiteral("2"));
             belegg->beleggCampingvogner()->land()->norden()->SetGJD_DANMARK(QStringLiteral("3"));
         },
         {},
         E("Skjemadata", E("belegg", E("beleggHotell", E("land", E("norden", E("GJD_DANMARK", "1")))) +
                                         E("beleggHytter", E("land", E("norden", E("GJD_DANMARK", "2")))) +
                                         E("beleggCampingvogner", E("land", E("norden", E("GJD_DANMARK", "3"))))))},
        {"the eleven capacity figures are independent",
         [](const RootPtr& r) {
             const auto k = r->Skjemadata()->kapasitet();
             int n = 0;
             auto write = [&](const auto& figure) { figure->SetantallPrefill(QString::number(++n)); };
             write(k->kapasitetHotell()->antDager());
             write(k->kapasitetHotell()->antGjesterom());
             write(k->kapasitetHotell()->antRullestol());
             write(k->kapasitetHotell()->antFasteSengeplasser());
             write(k->kapasitetHytte()->antDager());
             write(k->kapasitetHytte()->antUtleieenheter());
             write(k->kapasitetHytte()->antFasteSengeplasser());
             write(k->kapasitetCamping()->antDager());
             write(k->kapasitetCamping()->antUtekapasitet());
             write(k->kapasitetCamping()->antInnekapasitet());
             write(k->kapasitetCamping()->antFasteSengeplasser());
         },
         {}, E("Skjemadata", E("kapasitet", hotelCapacity + cabinCapacity + campingCapacity))},
        {"the three time-spent nodes are independent",
         [](const RootPtr& r) {
             r->Oppgavebyrde()->tidsbrukSamleInformasjon()->SetAntallTimer(QStringLiteral("1"));
             r->Oppgavebyrde()->tidsbrukSelveSkjemautfyllingen()->SetAntallTimer(QStringLiteral("2"));
             r->Oppgavebyrde()->tidsbrukTotalHjelpAvAndre()->SetAntallMinutter(QStringLiteral("30"));
         },
         {},
         E("Oppgavebyrde", E("tidsbrukSamleInformasjon", E("AntallTimer", "1")) + E("tidsbrukSelveSkjemautfyllingen", E("AntallTimer", "2")) +
                               E("tidsbrukTotalHjelpAvAndre", E("AntallMinutter", "30")))},
        {"elements and attributes written out of the form's order stand in that order",
         [](const RootPtr& r) {
             r->SetdataFormatVersion(QStringLiteral("45188"));
             r->SetdataFormatProvider(QStringLiteral("SERES"));
             r->Skjemadata();
             r->InternInformasjon()->rapportPeriode()->SettomDato(QStringLiteral("2024-01-31"));
             r->InternInformasjon()->rapportPeriode()->SetfomDato(QStringLiteral("2024-01-01"));
             r->InternInformasjon()->SetperiodeFritekst(QStringLiteral("januar"));
         },
         QStringLiteral(" dataFormatVersion=\"45188\" dataFormatProvider=\"SERES\""),
         QStringLiteral("<Skjemadata/>") +
             E("InternInformasjon", E("rapportPeriode", E("tomDato", "2024-01-31") + E("fomDato", "2024-01-01")) + E("periodeFritekst", "januar"))},
        {"an attribute read before it was written is there, empty",
         [](const RootPtr& r) { EXPECT_EQ(r->dataFormatId(), ""); }, QStringLiteral(" dataFormatId=\"\""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RootPtr root = TypeParam::New();
        c.act(root);
        EXPECT_EQ(root->XML(), this->Melding(c.attributes, c.inner));
        EXPECT_EQ(root->OwnerDocument()->XML(), QStringLiteral("<?xml version=\"1.0\"?>\n") + this->Melding(c.attributes, c.inner));
    }

    // Only the 2020 schema has GJD_ISRAEL, between GJD_INDONESIA and GJD_JAPAN.
    const auto asia = TypeParam::New()->Skjemadata()->belegg()->beleggHotell()->land()->asia();
    asia->SetGJD_INDONESIA(QStringLiteral("1"));
    if constexpr (HasIsrael<typename TypeParam::Asia>)
        asia->SetGJD_ISRAEL(QStringLiteral("2"));
    asia->SetGJD_JAPAN(QStringLiteral("3"));
    EXPECT_EQ(asia->XML(), QStringLiteral("<asia") +
                               (TypeParam::Namespace.isEmpty() ? QString() : QStringLiteral(" xmlns=\"%1\"").arg(TypeParam::Namespace)) +
                               u'>' + E("GJD_INDONESIA", "1") + (HasIsrael<typename TypeParam::Asia> ? E("GJD_ISRAEL", "2") : QString()) +
                               E("GJD_JAPAN", "3") + QStringLiteral("</asia>"));
}

TYPED_TEST(NOStatisticDocument, TheGeneratedNodeTypesAreTheSchemas)
{
    const TXMLBindingModel& model = TypeParam::Model();
    ExpectModelIsSchema(model, TypeParam::Fixture);
    const QStringList regions{QStringLiteral("Norden"), QStringLiteral("Europa"), QStringLiteral("Asia"),
                              QStringLiteral("Amerika"), QStringLiteral("Oceania"), QStringLiteral("Afrika")};
    int generated = 0;
    for (const TXMLNodeTypeInfo& t : model.NodeTypes)
        if (regions.contains(SchemaTypeName(t.Name)))
            generated += int(t.Contents.size());
    const TSchemaDescription schema = DescribeSchema(TypeParam::Fixture);
    int described = 0;
    for (const QString& region : regions)
        described += int(schema.Types.value(region).Elements.size());
    EXPECT_EQ(generated, TypeParam::Countries);
    EXPECT_EQ(described, TypeParam::Countries);
    // The root binding: tag name and namespace as the document is made with.
    EXPECT_EQ(model.RootElement, "melding");
    EXPECT_EQ(model.TargetNamespace, TypeParam::Namespace);
}

} // namespace
