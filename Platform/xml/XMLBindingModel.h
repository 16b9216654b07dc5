#pragma once
// What a generated typed binding (tools/xmlbindgen) states of itself: its root, the namespace of
// its elements and its node types, each with its contents in order, as the binding's data file
// gives them. Its tests compare this with the schema the document must follow.
#include <QList>
#include <QString>
#include <QStringList>

struct TXMLContentItem {
    enum class TKind { Attribute, Text, Child };
    TKind Kind = TKind::Text;
    QString Name;       // the attribute's or element's name
    QString NodeType;   // a child's node class ("TXMLTidsrom"); empty otherwise
};

struct TXMLNodeTypeInfo {
    QString Name;              // the node class ("TXMLTidsrom"); its interface has "IXML" in front
    QStringList Elements;      // the element names it stands for
    QList<TXMLContentItem> Contents;
};

struct TXMLBindingModel {
    QString RootElement;
    QString RootType;
    QString TargetNamespace;   // empty: the elements lie in no namespace
    QList<TXMLNodeTypeInfo> NodeTypes;   // the root's first
};
