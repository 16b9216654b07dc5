#pragma once
// What the tests of the Norwegian RA-0297 document and its portal submission share: the
// window on a month with Norway checked and the document built as its callers build it, the
// document's values by path as Python's XML reader reads them, and the month's figures by
// plain selects of the demo chain (the second country grouping's nights per element number,
// the arrivals from home and abroad, the room nights and the nights per guest type).
#include "tests/Units/reports/NationalStatisticFormTestSupport.h"
#include "tests/support/ExternalReaders.h"

#include "Units/settings/HotelSetupTX.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

// A document's values: every attribute ("path/@name") and the text of every element without
// children ("path", from below the root), in document order, and the namespaces of its
// elements ("-" for none).
struct TNorwayDocument {
    QList<std::pair<QString, QString>> Entries;
    QStringList Namespaces;
    QString RootName;

    QString Value(const QString& APath) const
    {
        for (const auto& [path, value] : Entries)
            if (path == APath)
                return value;
        return QStringLiteral("<absent>");
    }
    int Count(const QString& APath) const
    {
        int n = 0;
        for (const auto& entry : Entries)
            n += entry.first == APath;
        return n;
    }
    // The element names below a path's element, in order (each leaf under it once).
    QStringList LeavesBelow(const QString& APath) const
    {
        QStringList names;
        for (const auto& [path, value] : Entries)
            if (path.startsWith(APath + QLatin1Char('/')))
                names << path.mid(APath.size() + 1);
        return names;
    }

    static TNorwayDocument Read(const QString& AXml)
    {
        const char* script = R"PY(
import sys, json, xml.etree.ElementTree as ET
root = ET.fromstring(sys.stdin.buffer.read())
def local(tag):
    return tag.split('}')[-1]
namespaces = sorted({e.tag[1:].split('}')[0] if e.tag.startswith('{') else '-' for e in root.iter()})
entries = []
def walk(e, path):
    for name, value in e.attrib.items():
        entries.append([(path + '/@' if path else '@') + name, value])
    if len(e) == 0:
        entries.append([path, e.text or ''])
    for c in e:
        walk(c, (path + '/' if path else '') + local(c.tag))
walk(root, '')
sys.stdout.write(json.dumps({'root': local(root.tag), 'namespaces': namespaces, 'entries': entries}))
)PY";
        const QJsonObject o = QJsonDocument::fromJson(externalreaders::RunPython(QStringLiteral("xml"), script, {}, AXml.toUtf8())).object();
        TNorwayDocument d;
        d.RootName = o.value(QStringLiteral("root")).toString();
        for (const QJsonValue& ns : o.value(QStringLiteral("namespaces")).toArray())
            d.Namespaces << ns.toString();
        for (const QJsonValue& e : o.value(QStringLiteral("entries")).toArray())
            d.Entries.append({e.toArray().at(0).toString(), e.toArray().at(1).toString()});
        return d;
    }
};

class TNationalStatisticNorwayTest : public TNationalStatisticFormTest {
protected:
    static inline const QString SeresNamespace = QStringLiteral("http://seres.no/xsd/forvaltningsdata");
    static inline const QString Occupancy = QStringLiteral("Skjemadata/belegg/beleggHotell");
    static inline const QString Land = QStringLiteral("Skjemadata/belegg/beleggHotell/land");

    // A hotel setting for the hotel, whichever customer number the window reads it for (the
    // hotel's own in a chain, the installation's otherwise).
    void SetNorwaySetting(TSetting ASetting, const QString& AValue) const
    {
        SetSetting(ASetting, AValue);
        SetHotelSetting(ASetting, HotelCustomer(), AValue);
    }
    int HotelCustomer() const
    {
        return QueryInt(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = :H AND LocalHotel = 1"),
                        {{QStringLiteral("H"), Hotel}});
    }

    // The window on the month with Norway checked, in the variant asked for.
    TStatestik* OpenNorway(const QDate& AMonth, bool A2020)
    {
        SetNorwaySetting(TSetting::hsNOStatVersion2020, A2020 ? QStringLiteral("1") : QStringLiteral("0"));
        return OpenFor(&TStatestik::rbNorway, AMonth);
    }

    // The document as the button and the submission build it: criteria, the second country
    // grouping, the gathering, the build; its text.
    static QString Build(TStatestik& AForm)
    {
        EXPECT_TRUE(AForm.CheckCriteria());
        AForm.FUseGroupSort2 = true;
        AForm.GatherStatistics();
        AForm.BuildNOStatDocument();
        return AForm.NOStatDocumentXML();
    }

    // The month's figures by plain selects.
    struct TNorwayMonth {
        int Home = 0, Abroad = 0, Nights = 0, RoomNights = 0, Rooms = 0;
        int GuestType1 = 0, GuestType2 = 0, OtherGuestTypes = 0;
        // Nights per element number (the group's SortNumber2), 0 for a group without.
        std::map<int, int> ByElement;
    };
    TNorwayMonth NorwayMonth(const QDate& AMonth) const
    {
        using namespace NationalStatisticPlainCounts;
        // A guest of no first group counts in the highest group of the second grouping.
        const char* groupKey = "CASE WHEN ISNULL(c.CountryGroupNumber, 0) = 0 THEN -1 ELSE ISNULL(c.CountryGroupNumber2, 0) END";
        const char* homeKey = "CASE WHEN ISNULL(a.CountryNumber, 0) = :K THEN 1 ELSE 0 END";
        const char* typeKey = "ISNULL(r.GuestType, 0)";
        const int home = THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0);
        const int lastGroup = QueryInt(QStringLiteral("SELECT MAX(GroupNumber) FROM CountryGroups WHERE SortNumber2 > 0"));
        std::map<int, int> element;
        const TDbResultSet groups = Query(QStringLiteral("SELECT GroupNumber, SortNumber2 FROM CountryGroups WHERE SortNumber2 > 0"));
        for (int i = 0; i < groups.RowCount(); ++i)
            element[int(groups.Value(i, 0).AsInteger())] = int(groups.Value(i, 1).AsInteger());
        const TDbResultSet types = Query(QStringLiteral("SELECT TypeNumber FROM GuestTypes ORDER BY SortNumber, TypeNumber"));
        const int type1 = types.RowCount() > 0 ? int(types.Value(0, 0).AsInteger()) : -1;
        const int type2 = types.RowCount() > 1 ? int(types.Value(1, 0).AsInteger()) : -1;
        TNorwayMonth m;
        // Every group has its element, nights or not.
        for (const auto& [group, number] : element)
            m.ByElement[number] = 0;
        m.Rooms = QueryInt(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{QStringLiteral("H"), Hotel}});
        const auto perNight = [this, home](const QString& ASql, const QDate& ANight, bool AArriving) {
            std::map<int, int> sums;
            const TDbResultSet rows = Query(ASql, {{QStringLiteral("D"), Day8(ANight)},
                                                   {QStringLiteral("H"), Hotel},
                                                   {QStringLiteral("A"), AArriving ? Day8(ANight) : QStringLiteral("0")},
                                                   {QStringLiteral("K"), home}});
            for (int i = 0; i < rows.RowCount(); ++i)
                sums[int(rows.Value(i, 0).AsInteger())] += int(rows.Value(i, 1).AsInteger());
            return sums;
        };
        const QString byGroup = InHouse(groupKey, PersonsValue), byHome = InHouse(homeKey, PersonsValue),
                      byType = InHouse(typeKey, PersonsValue), rooms = InHouse(groupKey, "l.NumberOfRooms");
        for (QDate d = AMonth; d.month() == AMonth.month(); d = d.addDays(1)) {
            for (const auto& [group, persons] : perNight(byGroup, d, false)) {
                m.Nights += persons;
                m.ByElement[element[group == -1 ? lastGroup : group]] += persons;
            }
            for (const auto& [isHome, persons] : perNight(byHome, d, true))
                (isHome ? m.Home : m.Abroad) += persons;
            for (const auto& [type, persons] : perNight(byType, d, false))
                (type == type1 ? m.GuestType1 : type == type2 ? m.GuestType2 : m.OtherGuestTypes) += persons;
            for (const auto& [key, count] : perNight(rooms, d, false))
                m.RoomNights += count;
        }
        return m;
    }
};
