// The XML document model: find-or-append, attributes, namespaces, typed node classes and root
// bindings, the text it writes and reads, shared lifetime, and its errors.
#include "Platform/xml/XMLDoc.h"

#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// A small typed binding: a list of items, each with an attribute and a text element.
class IXMLTestItem : public virtual IXMLNode {
public:
    virtual QString code() = 0;
    virtual QString name() = 0;
    virtual void Setcode(const QString& Value) = 0;
    virtual void Setname(const QString& Value) = 0;
};

class TXMLTestItem : public TXMLNode, public virtual IXMLTestItem {
public:
    using TXMLNode::TXMLNode;
    QString code() override { return AttributeText(QStringLiteral("code")); }
    QString name() override { return ChildText(QStringLiteral("name")); }
    void Setcode(const QString& Value) override { SetAttribute(QStringLiteral("code"), Value); }
    void Setname(const QString& Value) override { SetChildText(QStringLiteral("name"), Value); }
};

class IXMLTestList : public virtual IXMLNode {
public:
    virtual std::shared_ptr<IXMLTestItem> item() = 0;
    // An element registered with a class that is not what the accessor returns.
    virtual std::shared_ptr<IXMLTestItem> wrong() = 0;
};

class TXMLTestList : public TXMLNode, public virtual IXMLTestList {
public:
    using TXMLNode::TXMLNode;
    void AfterConstruction() override
    {
        RegisterChildNode(QStringLiteral("item"), XMLNodeClass<TXMLTestItem>);
        RegisterChildNode(QStringLiteral("wrong"), XMLNodeClass<TXMLTestList>);
        TXMLNode::AfterConstruction();
    }
    std::shared_ptr<IXMLTestItem> item() override { return ChildNodeAs<IXMLTestItem>(QStringLiteral("item")); }
    std::shared_ptr<IXMLTestItem> wrong() override { return ChildNodeAs<IXMLTestItem>(QStringLiteral("wrong")); }
};

std::shared_ptr<IXMLTestList> NewList(const QString& ANamespace = QString())
{
    return std::dynamic_pointer_cast<IXMLTestList>(
        NewXMLDocument()->GetDocBinding(QStringLiteral("list"), XMLNodeClass<TXMLTestList>, ANamespace));
}

std::shared_ptr<IXMLNode> ParsedRoot(const QString& AText)
{
    return LoadXMLData(AText)->DocumentElement();
}

} // namespace

TEST(XMLDoc, ANewDocumentHasNoRootUntilItsBindingMakesOne)
{
    const std::shared_ptr<TXMLDocument> doc = NewXMLDocument();
    EXPECT_EQ(doc->Version(), "1.0");
    EXPECT_FALSE(doc->HasDocumentElement());
    EXPECT_EQ(doc->DocumentElement(), nullptr);
    EXPECT_EQ(doc->XML(), "<?xml version=\"1.0\"?>");
    EXPECT_FALSE(doc->HasDocBinding());

    const std::shared_ptr<IXMLNode> root = doc->GetDocBinding(QStringLiteral("list"), XMLNodeClass<TXMLTestList>);
    EXPECT_TRUE(doc->HasDocBinding());
    EXPECT_NE(std::dynamic_pointer_cast<IXMLTestList>(root), nullptr);
    EXPECT_EQ(root->XML(), "<list/>");
    EXPECT_EQ(doc->XML(), "<?xml version=\"1.0\"?>\n<list/>");
    // A second binding call finds the root it made.
    EXPECT_TRUE(doc->GetDocBinding(QStringLiteral("list"), XMLNodeClass<TXMLTestList>)->IsSameNode(*root));
}

TEST(XMLDoc, ChildrenAreFoundByNameOrAppendedLastInTheOrderFirstReached)
{
    struct Case {
        const char* name;
        std::function<void(IXMLNode&)> act;
        const char* xml;
    };
    const QList<Case> cases = {
        {"reached in one order", [](IXMLNode& r) { r.ChildNode("b"); r.ChildNode("a"); r.ChildNode("b"); }, "<r><b/><a/></r>"},
        {"a text written twice keeps the second",
         [](IXMLNode& r) { r.ChildNode("a")->SetText("1"); r.ChildNode("b"); r.ChildNode("a")->SetText("2"); },
         "<r><a>2</a><b/></r>"},
        {"an empty text leaves the element", [](IXMLNode& r) { r.ChildNode("a")->SetText("x"); r.ChildNode("a")->SetText(""); },
         "<r><a/></r>"},
        {"FindNode adds nothing", [](IXMLNode& r) { EXPECT_EQ(r.FindNode("a"), nullptr); }, "<r/>"},
        {"AddChild always appends", [](IXMLNode& r) { r.AddChild("a"); r.AddChild("a")->SetText("2"); },
         "<r><a/><a>2</a></r>"},
        {"the first of two equal names is found", [](IXMLNode& r) { r.AddChild("a"); r.AddChild("a"); r.ChildNode("a")->SetText("1"); },
         "<r><a>1</a><a/></r>"},
        {"names are case-sensitive", [](IXMLNode& r) { r.ChildNode("AntallTimer"); r.ChildNode("antallTimer"); },
         "<r><AntallTimer/><antallTimer/></r>"},
        {"whole numbers in decimal digits",
         [](IXMLNode& r) {
             r.ChildNode("z")->SetNodeValue(qint64(0));
             r.ChildNode("n")->SetNodeValue(qint64(-12));
             r.ChildNode("m")->SetNodeValue(std::numeric_limits<qint64>::max());
         },
         "<r><z>0</z><n>-12</n><m>9223372036854775807</m></r>"},
        {"a text replaces child elements", [](IXMLNode& r) { r.ChildNode("a")->ChildNode("b"); r.ChildNode("a")->SetText("t"); },
         "<r><a>t</a></r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<IXMLNode> root = NewXMLDocument()->GetDocBinding(QStringLiteral("r"), nullptr);
        c.act(*root);
        EXPECT_EQ(root->XML(), c.xml);
    }
}

TEST(XMLDoc, TextAndNodeValueReadWhatWasWritten)
{
    const std::shared_ptr<IXMLNode> root = ParsedRoot(QStringLiteral("<r><a>x<b>y</b><![CDATA[<z>]]></a><e/></r>"));
    EXPECT_EQ(root->ChildNode("a")->Text(), "xy<z>");
    EXPECT_EQ(root->ChildNode("e")->Text(), "");
    EXPECT_EQ(root->ChildNode("e")->NodeValue(), "");
    root->ChildNode("e")->SetNodeValue(QStringLiteral("v"));
    EXPECT_EQ(root->ChildNode("e")->NodeValue(), "v");
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->ChildNodeAt(0)->ChildNodeAt(0)->NodeType(), TNodeType::ntText);
    EXPECT_EQ(root->ChildNodeAt(0)->ChildNodeAt(2)->NodeName(), "#cdata-section");
    EXPECT_THROW(root->ChildNodeAt(2), EXMLDocError);
}

TEST(XMLDoc, AttributesKeepTheOrderOfTheirFirstWriteAndGettersAddThemEmpty)
{
    const std::shared_ptr<IXMLTestList> list = NewList();
    const std::shared_ptr<IXMLTestItem> item = list->item();
    item->SetAttribute(QStringLiteral("zeta"), QStringLiteral("1"));
    item->Setcode(QStringLiteral("2"));
    item->SetAttribute(QStringLiteral("alpha"), QStringLiteral("3"));
    item->SetAttribute(QStringLiteral("zeta"), QStringLiteral("4"));
    EXPECT_EQ(list->XML(), "<list><item zeta=\"4\" code=\"2\" alpha=\"3\"/></list>");

    const std::shared_ptr<IXMLTestItem> fresh = NewList()->item();
    EXPECT_FALSE(fresh->HasAttribute(QStringLiteral("code")));
    EXPECT_EQ(fresh->GetAttribute(QStringLiteral("code")), "");
    EXPECT_FALSE(fresh->HasAttribute(QStringLiteral("code")));
    EXPECT_EQ(fresh->code(), "");
    EXPECT_TRUE(fresh->HasAttribute(QStringLiteral("code")));
    EXPECT_EQ(fresh->XML(), "<item code=\"\"/>");
}

TEST(XMLDoc, TypedNodesComeFromTheRegistrationsOfTheirParent)
{
    const std::shared_ptr<IXMLTestList> list = NewList();
    list->item()->Setname(QStringLiteral("first"));
    EXPECT_EQ(list->item()->name(), "first");
    EXPECT_TRUE(list->item()->IsSameNode(*list->ChildNode(QStringLiteral("item"))));
    // Reached generically, by index or from below, a node is still of its registered class.
    EXPECT_NE(std::dynamic_pointer_cast<IXMLTestItem>(list->ChildNode(QStringLiteral("item"))), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<IXMLTestItem>(list->ChildNodeAt(0)), nullptr);
    const std::shared_ptr<IXMLNode> name = list->item()->ChildNode(QStringLiteral("name"));
    EXPECT_NE(std::dynamic_pointer_cast<IXMLTestItem>(name->ParentNode()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<IXMLTestList>(name->ParentNode()->ParentNode()), nullptr);
    EXPECT_EQ(name->ParentNode()->ParentNode()->ParentNode(), nullptr);
    // Unregistered children are generic nodes.
    EXPECT_EQ(std::dynamic_pointer_cast<IXMLTestItem>(list->ChildNode(QStringLiteral("other"))), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<IXMLTestItem>(name), nullptr);
    // An accessor whose element is registered with another class says so.
    EXPECT_THROW(list->wrong(), EXMLDocError);
}

TEST(XMLDoc, AParsedRootIsBoundOnlyWhenItBearsTheBindingsTagName)
{
    const std::shared_ptr<TXMLDocument> bound = LoadXMLData(QStringLiteral("<list><item code=\"7\"><name>n</name></item></list>"));
    const auto list = std::dynamic_pointer_cast<IXMLTestList>(
        bound->GetDocBinding(QStringLiteral("list"), XMLNodeClass<TXMLTestList>));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item()->code(), "7");
    EXPECT_EQ(list->item()->name(), "n");
    EXPECT_NE(std::dynamic_pointer_cast<IXMLTestList>(bound->DocumentElement()), nullptr);

    const std::shared_ptr<TXMLDocument> other = LoadXMLData(QStringLiteral("<lists><item/></lists>"));
    const std::shared_ptr<IXMLNode> root = other->GetDocBinding(QStringLiteral("list"), XMLNodeClass<TXMLTestList>);
    EXPECT_EQ(root->NodeName(), "lists");
    EXPECT_EQ(std::dynamic_pointer_cast<IXMLTestList>(root), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<IXMLTestItem>(root->ChildNode(QStringLiteral("item"))), nullptr);
}

TEST(XMLDoc, ElementsAreMadeInTheirParentsNamespaceAndDeclaredOnce)
{
    const std::shared_ptr<IXMLTestList> list = NewList(QStringLiteral("urn:test"));
    list->item()->Setname(QStringLiteral("n"));
    EXPECT_EQ(list->XML(), "<list xmlns=\"urn:test\"><item><name>n</name></item></list>");
    EXPECT_EQ(list->item()->NamespaceURI(), "urn:test");
    EXPECT_EQ(list->item()->ChildNode(QStringLiteral("name"))->NamespaceURI(), "urn:test");
    // A node's own text declares what its ancestors declared for it.
    EXPECT_EQ(list->item()->XML(), "<item xmlns=\"urn:test\"><name>n</name></item>");

    const std::shared_ptr<IXMLNode> envelope = ParsedRoot(QStringLiteral(
        "<s:Envelope xmlns:s=\"urn:s\" xmlns:m=\"urn:m\"><s:Header/><s:Body><m:Msg a=\"1\"/></s:Body></s:Envelope>"));
    const std::shared_ptr<IXMLNode> body = envelope->ChildNodeAt(1);
    EXPECT_EQ(body->NodeName(), "s:Body");
    EXPECT_EQ(body->LocalName(), "Body");
    EXPECT_EQ(body->ChildNodeAt(0)->XML(), "<m:Msg xmlns:m=\"urn:m\" a=\"1\"/>");
    EXPECT_TRUE(body->FindNode(QStringLiteral("Msg"))->IsSameNode(*body->FindNode(QStringLiteral("m:Msg"))));
    body->ChildNode(QStringLiteral("Extra"));
    body->AddChild(QStringLiteral("m:Other"));
    EXPECT_EQ(body->XML(), "<s:Body xmlns:m=\"urn:m\" xmlns:s=\"urn:s\"><m:Msg a=\"1\"/><s:Extra/><m:Other/></s:Body>");
    EXPECT_EQ(body->FindNode(QStringLiteral("Other"))->NamespaceURI(), "urn:m");
    EXPECT_THROW(body->AddChild(QStringLiteral("x:Other")), EXMLDocError);
}

TEST(XMLDoc, TextWrittenIsReadBackUnchanged)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<!-- before -->\n"
                                        "<r xmlns:p=\"urn:p\" p:a=\"q&quot;&amp;&lt;&#9;&#10;\"><?pi data?>"
                                        "<t>æøå &amp; &lt;tag&gt;&#13;</t><c><![CDATA[<raw>&]]></c>"
                                        "<!--inside--><p:e>  spaced  </p:e>\n  <w>\n</w></r>");
    const std::shared_ptr<TXMLDocument> doc = LoadXMLData(text);
    EXPECT_EQ(doc->Encoding(), "UTF-8");
    const std::shared_ptr<IXMLNode> root = doc->DocumentElement();
    EXPECT_EQ(root->GetAttribute(QStringLiteral("p:a")), "q\"&<\t\n");
    EXPECT_EQ(root->ChildNode(QStringLiteral("t"))->Text(), "æøå & <tag>\r");
    EXPECT_EQ(root->ChildNode(QStringLiteral("e"))->Text(), "  spaced  ");
    // White space alone between elements is not kept, inside an element neither.
    EXPECT_EQ(root->ChildNode(QStringLiteral("w"))->ChildCount(), 0);
    const QString written = doc->XML();
    EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- before -->\n"
                       "<r xmlns:p=\"urn:p\" p:a=\"q&quot;&amp;&lt;&#9;&#10;\"><?pi data?>"
                       "<t>æøå &amp; &lt;tag&gt;&#13;</t><c><![CDATA[<raw>&]]></c>"
                       "<!--inside--><p:e>  spaced  </p:e><w/></r>");
    EXPECT_EQ(LoadXMLData(written)->XML(), written);

    const std::shared_ptr<IXMLNode> built = NewXMLDocument()->GetDocBinding(QStringLiteral("r"), nullptr);
    built->ChildNode(QStringLiteral("t"))->SetText(QStringLiteral("a<b&c>d\r\n]]>"));
    built->SetAttribute(QStringLiteral("a"), QStringLiteral("\"x\"\t"));
    EXPECT_EQ(built->XML(), "<r a=\"&quot;x&quot;&#9;\"><t>a&lt;b&amp;c&gt;d&#13;\n]]&gt;</t></r>");
    const std::shared_ptr<IXMLNode> again = ParsedRoot(built->XML());
    EXPECT_EQ(again->ChildNode(QStringLiteral("t"))->Text(), "a<b&c>d\r\n]]>");
    EXPECT_EQ(again->GetAttribute(QStringLiteral("a")), "\"x\"\t");
}

TEST(XMLDoc, ErrorsOfTheLibraryAreRaised)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* message;   // a part of the message
    };
    const std::shared_ptr<IXMLNode> root = NewXMLDocument()->GetDocBinding(QStringLiteral("r"), nullptr);
    const QList<Case> cases = {
        {"text not well-formed", [] { LoadXMLData(QStringLiteral("<r>\n<a></b></r>")); }, "line 2"},
        {"two roots", [] { LoadXMLData(QStringLiteral("<a/><b/>")); }, "line 1"},
        {"an undeclared prefix", [] { LoadXMLData(QStringLiteral("<p:a/>")); }, "line 1"},
        {"a missing file", [] { LoadXMLDocument(QStringLiteral("/nonexistent/file.xml")); }, "/nonexistent/file.xml"},
        {"an empty name", [&] { root->ChildNode(QString()); }, "is no XML name"},
        {"a name with a blank", [&] { root->ChildNode(QStringLiteral("a b")); }, "\"a b\" is no XML name"},
        {"a name beginning with a digit", [&] { root->AddChild(QStringLiteral("1a")); }, "is no XML name"},
        {"a control character", [&] { root->ChildNode(QStringLiteral("a"))->SetText(QStringLiteral("a\x01")); }, "U+0001"},
        {"a lone surrogate", [&] { root->SetAttribute(QStringLiteral("a"), QString(QChar(0xD800))); }, "U+D800"},
        {"a namespace declaration as attribute", [&] { root->SetAttribute(QStringLiteral("xmlns:p"), QStringLiteral("urn:p")); },
         "namespace declaration"},
        {"an attribute of an undeclared prefix", [&] { root->SetAttribute(QStringLiteral("p:a"), QString()); }, "not declared"},
        {"a child of a text node", [&] { root->ChildNode(QStringLiteral("t"))->SetText(QStringLiteral("x"));
                                         root->ChildNode(QStringLiteral("t"))->ChildNodeAt(0)->AddChild(QStringLiteral("e")); },
         "no child elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.act();
            ADD_FAILURE() << "no error";
        } catch (const EXMLDocError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
    }
    // What failed added nothing.
    EXPECT_EQ(root->XML(), "<r><a/><t>x</t></r>");
    EXPECT_FALSE(LoadXMLData(QStringLiteral(" \n "))->HasDocumentElement());
}

TEST(XMLDoc, ANodeKeepsItsDocumentAliveAfterEveryOtherHolderLetGo)
{
    std::shared_ptr<IXMLTestItem> item;
    std::weak_ptr<TXMLDocument> document;
    {
        const std::shared_ptr<IXMLTestList> list = NewList();
        document = list->OwnerDocument();
        item = list->item();
        item->Setname(QStringLiteral("kept"));
    }
    ASSERT_FALSE(document.expired());
    EXPECT_EQ(item->name(), "kept");
    EXPECT_NE(std::dynamic_pointer_cast<IXMLTestList>(item->ParentNode()), nullptr);
    EXPECT_EQ(item->OwnerDocument()->DocumentElement()->XML(), "<list><item><name>kept</name></item></list>");
    item.reset();
    EXPECT_TRUE(document.expired());
}

TEST(XMLDoc, ClonesAndCopiedRootsAreIndependent)
{
    const std::shared_ptr<IXMLTestList> list = NewList(QStringLiteral("urn:test"));
    list->item()->Setname(QStringLiteral("original"));
    const std::shared_ptr<TXMLDocument> clone = list->OwnerDocument()->Clone();
    const auto cloned = std::dynamic_pointer_cast<IXMLTestList>(clone->DocumentElement());
    ASSERT_NE(cloned, nullptr);
    cloned->item()->Setname(QStringLiteral("changed"));
    EXPECT_EQ(list->item()->name(), "original");
    EXPECT_EQ(cloned->XML(), "<list xmlns=\"urn:test\"><item><name>changed</name></item></list>");

    // A copied element takes the declarations of its namespaces along.
    const std::shared_ptr<TXMLDocument> copy = NewXMLDocument();
    copy->SetDocumentElement(*list->item());
    EXPECT_EQ(copy->DocumentElement()->XML(), "<item xmlns=\"urn:test\"><name>original</name></item>");
    copy->DocumentElement()->ChildNode(QStringLiteral("name"))->SetText(QStringLiteral("copied"));
    EXPECT_EQ(list->item()->name(), "original");
    // Replacing the root leaves the old one to its holders.
    const std::shared_ptr<IXMLNode> old = copy->DocumentElement();
    copy->SetDocumentElement(*ParsedRoot(QStringLiteral("<other/>")));
    EXPECT_EQ(copy->DocumentElement()->XML(), "<other/>");
    EXPECT_EQ(old->ChildNode(QStringLiteral("name"))->Text(), "copied");
    EXPECT_EQ(old->ParentNode(), nullptr);
    EXPECT_THROW(copy->SetDocumentElement(*old->ChildNode(QStringLiteral("name"))->ChildNodeAt(0)), EXMLDocError);
}

TEST(XMLDoc, FilesAreReadInTheirDeclaredEncodingAndWrittenInUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString latin1 = dir.filePath(QStringLiteral("latin1.xml"));
    {
        QFile f(latin1);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>") + QByteArray("\xE6\xF8\xE5") + "</r>");
    }
    const std::shared_ptr<TXMLDocument> doc = LoadXMLDocument(latin1);
    EXPECT_EQ(doc->DocumentElement()->Text(), "æøå");

    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    doc->SaveToFile(saved);
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\xC3\xA6\xC3\xB8\xC3\xA5</r>"));
    EXPECT_EQ(LoadXMLDocument(saved)->DocumentElement()->Text(), "æøå");
    EXPECT_THROW(doc->SaveToFile(dir.filePath(QStringLiteral("missing/folder/x.xml"))), EXMLDocError);
}
