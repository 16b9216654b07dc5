// The texts of the demo chain: countries with the names, streets and towns of their guests,
// companies and travel agencies. The hotels are Danish and most guests Nordic, so that
// names and addresses carry æ, ø, å, ä and ö.
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

QStringList Words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

QList<TDemoCity> Cities(const char* text)
{
    QList<TDemoCity> cities;
    for (const QString& item : Words(text)) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        cities.append({item.left(colon), item.mid(colon + 1)});
    }
    return cities;
}

}   // namespace

QList<TDemoCountry> DemoCountries()
{
    QList<TDemoCountry> list;
    auto add = [&](const char* code, const char* iso2, const char* iso3, const char* name, const char* currency,
                   const char* currencyName, double rate, const char* language, const char* phone, int group,
                   int weight, const char* male, const char* female, const char* last, const char* streets,
                   const char* cities) {
        TDemoCountry c;
        c.Code = QString::fromUtf8(code);
        c.Iso2 = QString::fromUtf8(iso2);
        c.Iso3 = QString::fromUtf8(iso3);
        c.Name = QString::fromUtf8(name);
        c.CurrencyCode = QString::fromUtf8(currency);
        c.CurrencyName = QString::fromUtf8(currencyName);
        c.Rate = rate;
        c.Language = QString::fromUtf8(language);
        c.PhonePrefix = QString::fromUtf8(phone);
        c.Group = group;
        c.Weight = weight;
        if (weight > 0) {
            c.MaleNames = Words(male);
            c.FemaleNames = Words(female);
            c.LastNames = Words(last);
            c.Streets = Words(streets);
            c.Cities = Cities(cities);
        }
        list.append(c);
    };
    // The hotels' country comes first.
    add("DK", "DK", "DNK", "Danmark", "DKK", "Danske kroner", 1.0, "da", "+45", 0, 40,
        "Søren|Jørgen|Anders|Mads|Rasmus|Bjørn|Kasper|Niels|Frederik|Mikkel|Jens|Thøger|Åge|Henrik|Palle",
        "Mette|Ane|Sofie|Maja|Ida|Kirsten|Birthe|Åse|Signe|Lærke|Freja|Karen|Tove|Bodil|Else",
        "Jensen|Nielsen|Hansen|Pedersen|Andersen|Sørensen|Jørgensen|Rasmussen|Møller|Kjærgaard|Østergaard|"
        "Bækgaard|Søndergaard|Højgaard|Dæhnfeldt|Kærsgaard|Lindstrøm|Fæster|Brønnum|Thygesen",
        "Østergade|Nørregade|Søndergade|Vestergade|Åboulevarden|Strandvejen|Skt. Clemens Stræde|Kærvej|"
        "Bøgevej|Ærøgade|Fælledvej|Gl. Kongevej",
        "1050:København K|2100:København Ø|8000:Aarhus C|5000:Odense C|9000:Aalborg|6700:Esbjerg|7100:Vejle|"
        "9990:Skagen|3000:Helsingør|4000:Roskilde|8600:Silkeborg|2800:Kongens Lyngby");
    add("N", "NO", "NOR", "Norge", "NOK", "Norske kroner", 0.65, "no", "+47", 0, 15,
        "Ola|Kjetil|Øyvind|Håkon|Bjørnar|Ståle|Eirik|Trond|Sindre|Lasse",
        "Ingrid|Åshild|Solveig|Kari|Sigrid|Tone|Bjørg|Marte|Hege|Gro",
        "Hansen|Johansen|Olsen|Berg|Haugen|Bakken|Ødegård|Sæther|Lønning|Fjærli|Bråten|Strøm|Løvås|Kvåle",
        "Storgata|Karl Johans gate|Bryggen|Øvre Slottsgate|Sjøgata|Kongens gate|Nedre Ålsvei",
        "0150:Oslo|5003:Bergen|7011:Trondheim|4006:Stavanger|9008:Tromsø|6002:Ålesund|1606:Fredrikstad");
    add("S", "SE", "SWE", "Sverige", "SEK", "Svenska kronor", 0.66, "sv", "+46", 0, 15,
        "Björn|Göran|Åke|Lars|Mattias|Örjan|Anders|Pär|Gösta|Ulf",
        "Åsa|Märta|Linnéa|Karin|Maja|Sofia|Görel|Ylva|Lena|Britt",
        "Andersson|Johansson|Karlsson|Nilsson|Eriksson|Bäckström|Löfgren|Åberg|Ström|Sjöberg|Ångström|Höglund|"
        "Lindqvist|Öberg",
        "Drottninggatan|Storgatan|Kungsgatan|Södra Förstadsgatan|Östra Hamngatan|Västra Vägen|Ågatan",
        "111 22:Stockholm|411 03:Göteborg|211 20:Malmö|753 20:Uppsala|581 83:Linköping|702 10:Örebro|"
        "252 21:Helsingborg");
    add("FIN", "FI", "FIN", "Suomi", "EUR", "Euro", 7.46, "fi", "+358", 0, 5,
        "Matti|Jussi|Väinö|Jyrki|Mikko|Pekka|Jaakko",
        "Päivi|Hilkka|Sanna|Eeva|Sini|Kaisa|Tuulikki",
        "Mäkinen|Virtanen|Hämäläinen|Järvinen|Kähkönen|Räsänen|Lähteenmäki|Nyström|Kärkkäinen|Jääskeläinen",
        "Mannerheimintie|Hämeenkatu|Aleksanterinkatu|Yliopistonkatu|Länsiväylä",
        "00100:Helsinki|33100:Tampere|20100:Turku|90100:Oulu|40100:Jyväskylä");
    add("IS", "IS", "ISL", "Ísland", "ISK", "Íslenskar krónur", 0.05, "is", "+354", 0, 2,
        "Jón|Sigurður|Ásgeir|Þórður|Gunnar",
        "Guðrún|Þóra|Björk|Ásdís|Sigríður",
        "Jónsson|Ólafsson|Sigurðardóttir|Gunnarsdóttir|Þórsson",
        "Laugavegur|Skólavörðustígur|Hafnarstræti",
        "101:Reykjavík|600:Akureyri");
    add("D", "DE", "DEU", "Deutschland", "EUR", "Euro", 7.46, "de", "+49", 1, 10,
        "Jürgen|Günter|Klaus|Jörg|Lukas|Maximilian|Uwe",
        "Sabine|Uta|Jutta|Käthe|Lena|Anja|Jördis",
        "Müller|Schröder|Weiß|Köhler|Bäcker|Schäfer|Krüger|Fuß|Hoffmann",
        "Hauptstraße|Königsallee|Bahnhofstraße|Schloßstraße|Mühlenweg",
        "10115:Berlin|20095:Hamburg|80331:München|50667:Köln|24103:Kiel|23552:Lübeck");
    add("GB", "GB", "GBR", "United Kingdom", "GBP", "Pound sterling", 8.7, "en", "+44", 1, 5,
        "John|Oliver|Harry|George|William|James",
        "Emma|Charlotte|Amelia|Olivia|Sophie|Grace",
        "Smith|Taylor|Brown|Wilson|Evans|Thomas|O'Neill",
        "High Street|Station Road|Church Lane|Victoria Road",
        "SW1A 1AA:London|M1 1AE:Manchester|EH1 1YZ:Edinburgh|BS1 4DJ:Bristol");
    add("NL", "NL", "NLD", "Nederland", "EUR", "Euro", 7.46, "nl", "+31", 1, 3,
        "Jan|Pieter|Daan|Sem|Bram",
        "Sanne|Anouk|Eva|Fleur|Lotte",
        "de Vries|Jansen|van Dijk|Bakker|Visser|de Jong",
        "Damrak|Prinsengracht|Kalverstraat|Coolsingel",
        "1012 AB:Amsterdam|3011 AD:Rotterdam|3511 AA:Utrecht");
    add("F", "FR", "FRA", "France", "EUR", "Euro", 7.46, "fr", "+33", 1, 2,
        "François|Jérôme|Benoît|Léon|Noël",
        "Amélie|Hélène|Chloé|Léa|Béatrice",
        "Dubois|Lefèvre|Moreau|Girard|Rousseau|Benoît",
        "Rue de Rivoli|Rue Saint-Honoré|Boulevard Haussmann|Quai d'Orsay",
        "75001:Paris|69001:Lyon|13001:Marseille");
    add("USA", "US", "USA", "United States", "USD", "US dollar", 6.9, "en", "+1", 2, 3,
        "Michael|David|Robert|Daniel|Matthew",
        "Jennifer|Jessica|Ashley|Sarah|Emily",
        "Johnson|Miller|Davis|Anderson|Martinez|Olson",
        "Main Street|Broadway|Elm Street|Lake Shore Drive",
        "10001:New York|60601:Chicago|98101:Seattle|55401:Minneapolis");
    // The euro is a country row of its own.
    add("EMU", "", "", "Euro", "EUR", "Euro", 7.46, "", "", 1, 0, "", "", "", "", "");
    // A country in no country group: the reservation addresses of some guests carry it.
    add("GL", "GL", "GRL", "Kalaallit Nunaat", "DKK", "Danske kroner", 1.0, "", "+299", NoCountryGroup, 0, "", "", "", "", "");
    return list;
}

QStringList CompanyNames()
{
    return Words("Nordlys Rådgivning ApS|Øresund Logistik A/S|Fjällvind Konsult AB|Bjørnstad Shipping AS|"
                 "Hämeen Tekniikka Oy|Søndergaard Byg A/S|Kærsgaard Software ApS|Älvdalens Trä AB|Havbrug Nord A/S|"
                 "Dansk Vindkraft A/S|Lønborg Advokater|Mølleå Energi A/S|Ærøskøbing Rederi A/S|Göta Industri AB|"
                 "Bergen Fiskeeksport AS|Jyväskylän Paperi Oy|Ølbryggeriet Humle ApS|Tøjhuset Nordic A/S|"
                 "Skovgaard Medico A/S|Fjordkraft Rådgivning AS|Kongeå Revision|Bølgen Arkitekter ApS|"
                 "Höganäs Keramik AB|Nørrebro Design ApS|Østjysk Transport A/S|Sjælland Farma A/S|"
                 "Trøndelag Energi AS|Malmö Hamnservice AB|Åbo Data Oy|Jütland Maschinenbau GmbH|"
                 "Vesterhavet Fiskeri A/S|Lyngby Ingeniører A/S|Fünen Agro A/S|Støberiet Nord A/S|"
                 "Stavanger Offshore AS|Uppsala Biotek AB|Kattegat Marine A/S|Limfjord Fødevarer A/S");
}

QStringList AgencyNames()
{
    return Words("Rejsebureauet Æventyr|Nordisk Resebyrå AB|Fjordreiser AS|Matkatoimisto Pohjola Oy|"
                 "Europa Reisen GmbH|Scandinavia Tours Ltd|Højer Rejser ApS|Skandi Travel A/S|Vikingrejser A/S|"
                 "Öresundsresor AB");
}

QString MailName(const QString& first, const QString& last)
{
    static const std::map<char16_t, const char*> folds{
        {u'æ', "ae"}, {u'ø', "o"}, {u'å', "a"}, {u'ä', "a"}, {u'ö', "o"}, {u'ü', "u"}, {u'ß', "ss"},
        {u'é', "e"}, {u'è', "e"}, {u'ê', "e"}, {u'ë', "e"}, {u'ô', "o"}, {u'î', "i"}, {u'ð', "d"},
        {u'þ', "th"}, {u'í', "i"}, {u'ó', "o"}, {u'ú', "u"}, {u'á', "a"}, {u'ç', "c"}};
    QString result;
    const QString text = (first + QLatin1Char('.') + last).toLower();
    for (const QChar ch : text) {
        const auto fold = folds.find(ch.unicode());
        if (fold != folds.end())
            result += QLatin1String(fold->second);
        else if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || ch.isDigit() || ch == QLatin1Char('.'))
            result += ch;
    }
    return result;
}

}   // namespace demo
