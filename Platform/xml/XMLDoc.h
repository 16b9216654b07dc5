#pragma once
// The XML document model with data binding that the program's typed documents stand on: the
// statistics documents and the XML message framework's bindings.
//
// A document (TXMLDocument) holds one tree of elements, text, comments and processing
// instructions. Its nodes are handed out as IXMLNode, held by std::shared_ptr: every holder of
// a node keeps the node's whole document alive, so a node taken from a document stays usable
// after the document and its root were let go. A node object is only a view of its place in
// the tree; two views of one place compare equal through IsSameNode, and a change made through
// one is seen through the other.
//
// Data binding: a node class (derived from TXMLNode) gives the elements of one kind typed
// accessors. It registers, in AfterConstruction, the node class of each of its child elements
// by element name (RegisterChildNode); every child reached by that name from it is then of
// that class. A document binds its root element by tag name, node class and namespace
// (GetDocBinding). Children are found by name or, when absent, created and appended last
// (ChildNode), so a writer that reaches the elements in a schema's order builds them in that
// order.
//
// The model checks no schema. It raises EXMLDocError where the XML library would: text that is
// not well-formed, a file that cannot be read or written, a name that is not an XML name, a
// character that XML cannot carry. A document and its nodes are used by one thread at a time.
#include "Platform/rtl/Exception.h"

#include <QList>
#include <QString>

#include <memory>

VELKADO_DECLARE_EXCEPTION(EXMLDocError, Exception);

class IXMLNode;
class TXMLDocument;
class TXMLNode;
namespace xmldoc {
struct TNodeData;
struct TParsed;
}

enum class TNodeType { ntElement, ntText, ntCData, ntComment, ntProcessingInstr };

// Where a node object stands: its document and its node of the tree. Made by the document
// model alone and handed to a node class's constructor.
class TXMLNodeRef {
private:
    TXMLNodeRef(std::shared_ptr<TXMLDocument> ADocument, std::shared_ptr<xmldoc::TNodeData> AData)
        : FDocument(std::move(ADocument)), FData(std::move(AData))
    {
    }

    std::shared_ptr<TXMLDocument> FDocument;
    std::shared_ptr<xmldoc::TNodeData> FData;

    friend class TXMLNode;
    friend class TXMLDocument;
};

// A node class reference: makes the node object of a class at a place of the tree, its
// AfterConstruction run. XMLNodeClass<T> is the reference of class T; a null reference stands
// for the generic TXMLNode.
using TXMLNodeClass = std::shared_ptr<TXMLNode> (*)(const TXMLNodeRef& ARef);

template <class T>
std::shared_ptr<TXMLNode> XMLNodeFactory(const TXMLNodeRef& ARef)
{
    std::shared_ptr<T> node = std::make_shared<T>(ARef);
    node->AfterConstruction();
    return node;
}

template <class T>
inline constexpr TXMLNodeClass XMLNodeClass = &XMLNodeFactory<T>;

// The generic node: what every node offers, typed or not.
class IXMLNode {
public:
    virtual ~IXMLNode() = default;

    virtual TNodeType NodeType() const = 0;
    // The name as written: prefix, colon and local name, or the local name alone; for a
    // processing instruction its target; "#text", "#cdata-section", "#comment" otherwise.
    virtual QString NodeName() const = 0;
    virtual QString LocalName() const = 0;
    virtual QString Prefix() const = 0;
    // The element's namespace; empty when it lies in none.
    virtual QString NamespaceURI() const = 0;

    // An element's text: the text of everything below it, in document order; the value of
    // any other node. An element without content gives the empty text.
    virtual QString Text() const = 0;
    // An element's content becomes the text alone (no text: the element stays, empty); any
    // other node's value becomes the text.
    virtual void SetText(const QString& AValue) = 0;
    // The node value as text: the same as Text.
    virtual QString NodeValue() const = 0;
    virtual void SetNodeValue(const QString& AValue) = 0;
    // A whole number in decimal digits, a minus sign before a negative one.
    virtual void SetNodeValue(qint64 AValue) = 0;

    // The node's XML text: from its start tag, without XML declaration or indentation. The
    // namespaces that it uses and that its ancestors declare are declared on its start tag.
    virtual QString XML() const = 0;

    // Attributes, by qualified name as written; only elements have them.
    virtual bool HasAttribute(const QString& AName) const = 0;
    // The attribute's value; the empty text when it is absent.
    virtual QString GetAttribute(const QString& AName) const = 0;
    // Sets the value, adding the attribute last when absent; an existing attribute keeps its
    // place. A prefixed name needs its prefix declared. Namespace declarations ("xmlns",
    // "xmlns:p") are the model's own: setting one raises EXMLDocError.
    virtual void SetAttribute(const QString& AName, const QString& AValue) = 0;

    // Every child node (elements, text, comments, processing instructions) in order.
    virtual int ChildCount() const = 0;
    // Raises EXMLDocError outside 0 .. ChildCount() - 1.
    virtual std::shared_ptr<IXMLNode> ChildNodeAt(int AIndex) const = 0;
    // The first child element of that name (local name, or prefix and local name when the
    // name has a prefix); nullptr when there is none.
    virtual std::shared_ptr<IXMLNode> FindNode(const QString& AName) const = 0;
    // Find-or-append: the first child element of that name, or, when there is none, a new
    // empty element of that name in this node's own namespace, appended as the last child.
    virtual std::shared_ptr<IXMLNode> ChildNode(const QString& AName) = 0;
    // A new empty element of that name in this node's namespace, appended as the last child.
    virtual std::shared_ptr<IXMLNode> AddChild(const QString& AName) = 0;

    // The parent element; nullptr for the root and for a node outside the document's tree.
    virtual std::shared_ptr<IXMLNode> ParentNode() const = 0;
    virtual std::shared_ptr<TXMLDocument> OwnerDocument() const = 0;
    virtual bool IsSameNode(const IXMLNode& AOther) const = 0;

protected:
    IXMLNode() = default;
    IXMLNode(const IXMLNode&) = default;
    IXMLNode& operator=(const IXMLNode&) = default;
};

// The node class: the generic node's operations, and the base of every typed node class. A
// node object is made through its class reference (XMLNodeClass), which runs
// AfterConstruction; the object of a child reached by name is of the class registered for
// that name, the generic TXMLNode when none is.
class TXMLNode : public virtual IXMLNode {
public:
    explicit TXMLNode(const TXMLNodeRef& ARef);
    ~TXMLNode() override;

    // Typed node classes register their child node classes here, then call the inherited step.
    virtual void AfterConstruction() {}

    TNodeType NodeType() const override;
    QString NodeName() const override;
    QString LocalName() const override;
    QString Prefix() const override;
    QString NamespaceURI() const override;
    QString Text() const override;
    void SetText(const QString& AValue) override;
    QString NodeValue() const override;
    void SetNodeValue(const QString& AValue) override;
    void SetNodeValue(qint64 AValue) override;
    QString XML() const override;
    bool HasAttribute(const QString& AName) const override;
    QString GetAttribute(const QString& AName) const override;
    void SetAttribute(const QString& AName, const QString& AValue) override;
    int ChildCount() const override;
    std::shared_ptr<IXMLNode> ChildNodeAt(int AIndex) const override;
    std::shared_ptr<IXMLNode> FindNode(const QString& AName) const override;
    std::shared_ptr<IXMLNode> ChildNode(const QString& AName) override;
    std::shared_ptr<IXMLNode> AddChild(const QString& AName) override;
    std::shared_ptr<IXMLNode> ParentNode() const override;
    std::shared_ptr<TXMLDocument> OwnerDocument() const override;
    bool IsSameNode(const IXMLNode& AOther) const override;

protected:
    // The class of the child elements of that name (compared without namespace); a later
    // registration of a name replaces the earlier one.
    void RegisterChildNode(const QString& ATagName, TXMLNodeClass AClass);

    // What typed accessors are made of. ChildNodeAs reaches the child (find-or-append) as its
    // registered class and raises EXMLDocError when that class does not implement I.
    template <class I>
    std::shared_ptr<I> ChildNodeAs(const QString& AName)
    {
        std::shared_ptr<I> node = std::dynamic_pointer_cast<I>(ChildNode(AName));
        if (!node)
            RaiseWrongClass(AName);
        return node;
    }
    // The text of the child reached by name; a child that was absent stays, empty.
    QString ChildText(const QString& AName);
    void SetChildText(const QString& AName, const QString& AValue);
    // The attribute's value; an absent attribute is added with the empty value first.
    QString AttributeText(const QString& AName);

private:
    [[noreturn]] void RaiseWrongClass(const QString& AName) const;
    // The node object of a child: of the class registered for its name, generic otherwise.
    std::shared_ptr<TXMLNode> Wrap(const std::shared_ptr<xmldoc::TNodeData>& AChild) const;

    std::shared_ptr<TXMLDocument> FDocument;
    std::shared_ptr<xmldoc::TNodeData> FData;
    struct TRegistration {
        QString TagName;
        TXMLNodeClass Class;
    };
    QList<TRegistration> FRegistrations;

    friend class TXMLDocument;
};

// A document: its XML declaration's facts, its tree and the binding of its root. Made by
// NewXMLDocument, LoadXMLData, LoadXMLDocument or Clone, and held by std::shared_ptr.
class TXMLDocument : public std::enable_shared_from_this<TXMLDocument> {
    struct TPrivate {};

public:
    explicit TXMLDocument(TPrivate);
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    QString Version() const { return FVersion; }
    // The encoding its declaration names; empty when it names none.
    QString Encoding() const { return FEncoding; }
    void SetEncoding(const QString& AValue) { FEncoding = AValue; }

    bool HasDocumentElement() const;
    // The root element, of the bound node class when a binding is registered and the root
    // bears the binding's tag name, generic otherwise; nullptr when there is no root.
    std::shared_ptr<IXMLNode> DocumentElement();
    // The root becomes a deep copy of the element (of any document); the old root leaves the
    // tree and lives on in the hands of its holders.
    void SetDocumentElement(const IXMLNode& AElement);

    // Registers the binding of the root and returns the root. A document without root gets
    // an empty root element of that tag name, in the namespace (declared as the default
    // namespace on it) or in none. A root of another tag name stays a generic node. A null
    // class binds the generic node.
    std::shared_ptr<IXMLNode> GetDocBinding(const QString& ATagName, TXMLNodeClass AClass,
                                            const QString& ANamespaceURI = QString());
    bool HasDocBinding() const { return FBinding.Registered; }

    // The document's text: the XML declaration, a line break, then the nodes of the document.
    QString XML() const;
    // Writes the text in UTF-8 (so declared) whole or not at all.
    void SaveToFile(const QString& AFileName) const;
    // A deep copy with the same declaration and binding.
    std::shared_ptr<TXMLDocument> Clone() const;

private:
    friend std::shared_ptr<TXMLDocument> NewXMLDocument(const QString& AVersion);
    friend std::shared_ptr<TXMLDocument> LoadXMLData(const QString& AXML);
    friend std::shared_ptr<TXMLDocument> LoadXMLDocument(const QString& AFileName);
    friend class TXMLNode;

    static std::shared_ptr<TXMLDocument> Create(const QString& AVersion);
    static std::shared_ptr<TXMLDocument> Create(const xmldoc::TParsed& AParsed);
    std::shared_ptr<xmldoc::TNodeData> Root() const;
    // The node object of a node of this document: of the class its parent registers for it
    // (the root: of the binding's), found by walking down from the root.
    std::shared_ptr<IXMLNode> Wrap(const std::shared_ptr<xmldoc::TNodeData>& AData);
    std::shared_ptr<TXMLNode> WrapRoot(const std::shared_ptr<xmldoc::TNodeData>& ARoot);

    QString FVersion;
    QString FEncoding;
    QString FStandalone;
    // The document node: the root element and the comments and processing instructions
    // around it.
    std::shared_ptr<xmldoc::TNodeData> FNode;
    struct {
        bool Registered = false;
        QString TagName;
        TXMLNodeClass Class = nullptr;
        QString NamespaceURI;
    } FBinding;
};

// A new document without root, of that XML version.
std::shared_ptr<TXMLDocument> NewXMLDocument(const QString& AVersion = QStringLiteral("1.0"));
// The document of an XML text; a text of white space alone gives a document without root.
// White space between elements is not kept. Raises EXMLDocError, with line and column, when
// the text is not well-formed.
std::shared_ptr<TXMLDocument> LoadXMLData(const QString& AXML);
// The document of an XML file, its encoding read from its declaration; raises EXMLDocError
// when the file cannot be read or is not well-formed.
std::shared_ptr<TXMLDocument> LoadXMLDocument(const QString& AFileName);
