#pragma once
// The SOAP runtime's XML on Qt's stream classes: a writer that keeps the namespaces of its
// scope (a message declares each namespace once where its elements begin, not on every
// element), and the parsed answer as a small tree of elements that remembers where each
// element's content stands in the text (a fault's detail is handed on as written).
// WriteRemotable and ReadRemotable put one object into XML and back the way a message holds
// it, for whoever keeps objects as XML text.
#include "Platform/soap/Remotable.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QXmlStreamWriter>
#include <optional>
#include <vector>

namespace soap {

const QString& SoapEnvelopeNamespace();   // SOAP 1.1
const QString& XsiNamespace();            // XML Schema instance: xsi:nil

class TSoapXmlWriter {
public:
    TSoapXmlWriter(QXmlStreamWriter& AXml, const TSoapRoots& ARoots);

    QString Resolve(const TSoapUri& AUri) const { return FRoots.Resolve(AUri); }
    // An element in AUri: unprefixed where AUri is the default namespace in scope, with its
    // prefix where one is in scope, else with a new prefix ("ns1", "ns2" …) declared on it.
    void Start(const QString& AUri, const QString& AName);
    // An element that makes AUri the default namespace of its content.
    void StartDefault(const QString& AUri, const QString& AName);
    // An element with the prefix APrefix declared on it for AUri.
    void StartPrefixed(const QString& AUri, const QString& AName, const QString& APrefix);
    // Declares on the element just started a prefix for AUri (APrefix, or a new one) unless
    // AUri is in scope already.
    void Declare(const QString& AUri, const QString& APrefix = {});
    // xsi:nil="true" on the element just started.
    void Nil();
    // Raises ESoapError for a character XML 1.0 cannot carry.
    void Text(const QString& AText);
    void End();

private:
    struct TScope {
        bool HasDefault = false;
        QString Default;
        QList<QPair<QString, QString>> Prefixes;   // URI, prefix
    };
    // The prefix in scope for AUri: empty for the default namespace; none when AUri is not
    // in scope.
    std::optional<QString> PrefixInScope(const QString& AUri) const;
    QString NewPrefix();
    void Open(const QString& AQualifiedName);

    QXmlStreamWriter& FXml;
    const TSoapRoots& FRoots;
    QList<TScope> FScopes;
    int FLastPrefix = 0;
};

// One element of a parsed answer.
struct TSoapElement {
    QString Namespace;
    QString Name;               // the local name
    QString Text;               // the character data directly inside
    bool Nil = false;           // xsi:nil="true"
    std::vector<TSoapElement> Children;
    qsizetype InnerBegin = 0;   // the content's place in the parsed text
    qsizetype InnerEnd = 0;

    // The first child of that local name, or null.
    const TSoapElement* Child(QStringView AName) const;
    // The first child, or null.
    const TSoapElement* FirstChild() const { return Children.empty() ? nullptr : &Children.front(); }
};

class TSoapDocument {
public:
    // Raises ESoapError for a text that is no well-formed XML, holds a document type or
    // nests elements deeper than a message does. A byte-order mark is dropped.
    static TSoapDocument Parse(const QByteArray& AUtf8);

    const TSoapElement& Root() const { return FRoot; }
    const QString& Text() const { return FText; }
    // The element's content as the text writes it.
    QString InnerXml(const TSoapElement& AElement) const;

private:
    QString FText;
    TSoapElement FRoot;
};

// AObject as the element of its class's XML name in its class's namespace, made the
// element's default namespace.
void WriteRemotable(QXmlStreamWriter& AXml, const TRemotable& AObject, const TSoapRoots& ARoots);
// The fields of AObject from the element that holds them.
void ReadRemotable(const TSoapElement& AElement, TRemotable& AObject);

}   // namespace soap
