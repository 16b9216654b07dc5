#pragma once
// What the statistics documents' tests check them with, apart from the generated code: our own
// schemas (tests/fixtures/statistics), read by Python into the node types they describe and
// applied by xmllint; a document's values in document order, read by Python; and the values a
// builder writes, recorded as it writes them.
#include "Platform/xml/XMLBindingModel.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

// A schema's node type: its attributes and its child elements in order, each a text element
// (empty type) or one of a node type.
struct TSchemaElement {
    QString Name;
    QString Type;
    bool operator==(const TSchemaElement&) const = default;
};

struct TSchemaType {
    QStringList Attributes;
    QList<TSchemaElement> Elements;
    bool operator==(const TSchemaType&) const = default;
};

inline void PrintTo(const TSchemaType& AType, std::ostream* os)
{
    *os << "attributes " << AType.Attributes.join(u' ').toStdString() << "; elements";
    for (const TSchemaElement& e : AType.Elements)
        *os << " " << e.Name.toStdString() << (e.Type.isEmpty() ? "" : "(" + e.Type.toStdString() + ")");
}

struct TSchemaDescription {
    QString RootElement;
    QString RootType;
    QString TargetNamespace;
    QMap<QString, TSchemaType> Types;

    // The values a document holds when every element and attribute below a node of the type
    // holds one: its attributes, and its text elements, or its own text when it has no children.
    int Values(const QString& AType) const
    {
        const TSchemaType& t = Types[AType];
        int n = int(t.Attributes.size());
        if (t.Elements.isEmpty())
            return n + 1;
        for (const TSchemaElement& e : t.Elements)
            n += e.Type.isEmpty() ? 1 : Values(e.Type);
        return n;
    }
};

// The node types a schema file of ours describes: a named complex type is a node type of its
// name; an element of an anonymous type, or of a value type (simple content), is one named by
// the path from the root down to it, joined by underscores.
inline TSchemaDescription DescribeSchema(const QString& AFixture)
{
    const char* script = R"PY(
import sys, json, xml.etree.ElementTree as ET
XS = '{http://www.w3.org/2001/XMLSchema}'
schema = ET.parse(sys.argv[1]).getroot()
named = {c.get('name'): c for c in schema.findall(XS + 'complexType')}
types = {}
def local(t):
    return t.split(':')[-1] if t else None
def describe(name, ct, path):
    if name in types:
        return
    t = types[name] = {'attributes': [], 'elements': []}
    ext = ct.find(XS + 'simpleContent/' + XS + 'extension')
    t['attributes'] = [a.get('name') for a in (ext if ext is not None else ct).findall(XS + 'attribute')]
    seq = ct.find(XS + 'sequence')
    for e in ([] if seq is None else seq.findall(XS + 'element')):
        element, type_ = e.get('name'), local(e.get('type'))
        if type_ == 'string':
            t['elements'].append([element, ''])
            continue
        sub = e.find(XS + 'complexType') if type_ is None else named[type_]
        child = path + '_' + element if type_ is None or sub.find(XS + 'simpleContent') is not None else type_
        t['elements'].append([element, child])
        describe(child, sub, path + '_' + element)
root = schema.find(XS + 'element')
root_type = local(root.get('type')) or root.get('name')
describe(root_type, named[root_type] if root.get('type') else root.find(XS + 'complexType'), root.get('name'))
print(json.dumps({'root': root.get('name'), 'rootType': root_type,
                  'targetNamespace': schema.get('targetNamespace', ''), 'types': types}))
)PY";
    const QJsonObject o =
        QJsonDocument::fromJson(externalreaders::RunPython(QStringLiteral("json"), script, {FixturePath(AFixture)})).object();
    TSchemaDescription d{o[u"root"].toString(), o[u"rootType"].toString(), o[u"targetNamespace"].toString(), {}};
    const QJsonObject types = o[u"types"].toObject();
    for (auto it = types.begin(); it != types.end(); ++it) {
        TSchemaType t;
        for (const QJsonValue a : it.value()[u"attributes"].toArray())
            t.Attributes.append(a.toString());
        for (const QJsonValue e : it.value()[u"elements"].toArray())
            t.Elements.append({e[0].toString(), e[1].toString()});
        d.Types.insert(it.key(), t);
    }
    return d;
}

// A node class's type name as the schemas name it: "TXMLTidsrom" is "Tidsrom".
inline QString SchemaTypeName(const QString& ANodeClass)
{
    return ANodeClass.startsWith(u"TXML") ? ANodeClass.mid(4) : ANodeClass;
}

// The schema's description of a generated binding's node types, for comparing with it.
inline TSchemaDescription DescribeModel(const TXMLBindingModel& AModel)
{
    auto bare = SchemaTypeName;
    TSchemaDescription d{AModel.RootElement, bare(AModel.RootType), AModel.TargetNamespace, {}};
    for (const TXMLNodeTypeInfo& n : AModel.NodeTypes) {
        TSchemaType t;
        for (const TXMLContentItem& i : n.Contents) {
            if (i.Kind == TXMLContentItem::TKind::Attribute)
                t.Attributes.append(i.Name);
            else
                t.Elements.append({i.Name, i.Kind == TXMLContentItem::TKind::Child ? bare(i.NodeType) : QString()});
        }
        d.Types.insert(bare(n.Name), t);
    }
    return d;
}

// The generated binding and our schema describe the same node types, one by one.
inline void ExpectModelIsSchema(const TXMLBindingModel& AModel, const QString& AFixture)
{
    const TSchemaDescription schema = DescribeSchema(AFixture);
    const TSchemaDescription model = DescribeModel(AModel);
    EXPECT_EQ(model.RootElement, schema.RootElement);
    EXPECT_EQ(model.RootType, schema.RootType);
    EXPECT_EQ(model.TargetNamespace, schema.TargetNamespace);
    EXPECT_EQ(model.Types.keys(), schema.Types.keys());
    for (auto it = schema.Types.begin(); it != schema.Types.end(); ++it)
        EXPECT_EQ(model.Types.value(it.key()), it.value()) << it.key().toStdString();
}

// Every attribute value and the text of every element without children, in document order,
// after the namespaces of the elements ("-" for none), as Python's XML reader reads the text.
inline QStringList DocumentValues(const QString& AXml)
{
    const char* script = R"PY(
import sys, xml.etree.ElementTree as ET
root = ET.fromstring(sys.stdin.buffer.read())
namespaces = sorted({e.tag[1:].split('}')[0] if e.tag.startswith('{') else '-' for e in root.iter()})
values = []
def walk(e):
    values.extend(e.attrib.values())
    if len(e) == 0 and e.text:
        values.append(e.text)
    for c in e:
        walk(c)
walk(root)
sys.stdout.buffer.write('\n'.join(['namespaces ' + ' '.join(namespaces)] + values).encode())
)PY";
    return QString::fromUtf8(externalreaders::RunPython(QStringLiteral("xml"), script, {}, AXml.toUtf8())).split(u'\n');
}

// The values a builder writes, each new, recorded in the order of writing.
class TWrittenValues {
public:
    QString Text() { return Record(QStringLiteral("v%1").arg(++FCount)); }
    qint64 Number()
    {
        Record(QString::number(++FCount));
        return FCount;
    }
    const QStringList& All() const { return FAll; }

private:
    QString Record(const QString& AValue)
    {
        FAll.append(AValue);
        return AValue;
    }
    int FCount = 0;
    QStringList FAll;
};
