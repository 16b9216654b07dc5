#pragma once
// The tree below the XML document model (XMLDoc.h): its nodes, their namespaces, and the
// reading and writing of XML text. The model's own files alone include it.
#include "Platform/xml/XMLDoc.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace xmldoc {

enum class TKind { Document, Element, Text, CData, Comment, ProcessingInstr };

struct TAttribute {
    QString QualifiedName;
    QString NamespaceURI;
    QString Value;
};

struct TDeclaration {
    QString Prefix;   // empty: the default namespace
    QString URI;      // empty with an empty prefix: no default namespace
};

struct TNodeData {
    TKind Kind = TKind::Element;
    QString LocalName;      // an element's; a processing instruction's target
    QString Prefix;
    QString NamespaceURI;
    QString Value;          // text, CDATA, comment, processing-instruction data
    QList<TDeclaration> Declarations;   // in the order they are written
    QList<TAttribute> Attributes;       // in the order they are written
    std::vector<std::shared_ptr<TNodeData>> Children;
    std::weak_ptr<TNodeData> Parent;
};

inline bool IsElement(const TNodeData& ANode)
{
    return ANode.Kind == TKind::Element;
}

// The qualified name of an element: prefix, colon, local name, or the local name alone.
QString QualifiedName(const TNodeData& AElement);

// Raises EXMLDocError unless the name is an XML name with at most one colon, not at either end.
void CheckName(const QString& AName);
// Raises EXMLDocError when the text holds a character that XML 1.0 cannot carry.
void CheckText(const QString& AText);

// The namespace the prefix stands for at the element (declared on it or an ancestor); the
// "xml" prefix is built in. Sets AFound false when the prefix is not declared.
QString LookupNamespace(const TNodeData& AElement, const QString& APrefix, bool& AFound);

std::shared_ptr<TNodeData> NewElement(const QString& ALocalName, const QString& APrefix, const QString& ANamespaceURI);
std::shared_ptr<TNodeData> NewText(TKind AKind, const QString& AValue);
void Append(const std::shared_ptr<TNodeData>& AParent, const std::shared_ptr<TNodeData>& AChild);
// A deep copy without parent.
std::shared_ptr<TNodeData> DeepCopy(const TNodeData& ANode);

// The declarations a node needs on its start tag to stand alone: the namespaces it and its
// descendants use that its ancestors declare and the subtree itself does not.
QList<TDeclaration> InheritedDeclarations(const TNodeData& ANode);

// The XML text of a node (no declaration, no indentation), or of every child of a document node
// (each after a line break but the first).
QString Serialize(const TNodeData& ANode);

// Reads XML text (QString or bytes, whose encoding the declaration or a byte-order mark names)
// into a document node; raises EXMLDocError when it is not well-formed.
struct TParsed {
    std::shared_ptr<TNodeData> Document;
    QString Version;
    QString Encoding;
    QString Standalone;
};
TParsed Parse(const QString& AText);
TParsed Parse(const QByteArray& AData);

} // namespace xmldoc
