#include "Platform/soap/SoapXml.h"

#include <QXmlStreamReader>

namespace soap {

namespace {

// Deeper than any message of a service; a hostile answer must not exhaust the stack.
constexpr int MaxDepth = 200;

bool IsXmlCharacter(char32_t AChar)
{
    return AChar == 0x9 || AChar == 0xA || AChar == 0xD || (AChar >= 0x20 && AChar <= 0xD7FF) ||
           (AChar >= 0xE000 && AChar <= 0xFFFD) || (AChar >= 0x10000 && AChar <= 0x10FFFF);
}

void CheckXmlText(const QString& AText)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < AText.size() && AText.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, AText.at(++i));
        else if (c.isSurrogate())
            code = 0xFFFF;
        if (!IsXmlCharacter(code))
            throw ESoapError(QStringLiteral("A text to send holds the character U+%1, which XML cannot carry.")
                                 .arg(uint(code), 4, 16, QLatin1Char('0')));
    }
}

void WriteFields(TSoapXmlWriter& AWriter, const TRemotable& AObject, const QString& AClassUri)
{
    // Writing reads the slots only; the table's accessor is one for reading and filling.
    auto& object = const_cast<TRemotable&>(AObject);
    for (const TRemotableField& field : AObject.RemotableClass().Fields())
        field.Slot(object).Write(AWriter, field, AClassUri);
}

}   // namespace

const QString& SoapEnvelopeNamespace()
{
    static const QString uri = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    return uri;
}

const QString& XsiNamespace()
{
    static const QString uri = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    return uri;
}

// ---------------------------------------------------------------------------------------
TSoapXmlWriter::TSoapXmlWriter(QXmlStreamWriter& AXml, const TSoapRoots& ARoots) : FXml(AXml), FRoots(ARoots) {}

std::optional<QString> TSoapXmlWriter::PrefixInScope(const QString& AUri) const
{
    bool defaultSeen = false;
    for (qsizetype i = FScopes.size() - 1; i >= 0; --i) {
        const TScope& scope = FScopes.at(i);
        if (scope.HasDefault && !defaultSeen) {
            defaultSeen = true;
            if (scope.Default == AUri)
                return QString();
        }
        for (const auto& declared : scope.Prefixes)
            if (declared.first == AUri)
                return declared.second;
    }
    // No namespace at all is the default where no default was declared.
    if (AUri.isEmpty() && !defaultSeen)
        return QString();
    return std::nullopt;
}

QString TSoapXmlWriter::NewPrefix()
{
    for (;;) {
        const QString prefix = QStringLiteral("ns%1").arg(++FLastPrefix);
        bool used = false;
        for (const TScope& scope : FScopes)
            for (const auto& declared : scope.Prefixes)
                used = used || declared.second == prefix;
        if (!used)
            return prefix;
    }
}

void TSoapXmlWriter::Open(const QString& AQualifiedName)
{
    FXml.writeStartElement(AQualifiedName);
    FScopes.append(TScope());
}

void TSoapXmlWriter::Start(const QString& AUri, const QString& AName)
{
    if (const std::optional<QString> prefix = PrefixInScope(AUri)) {
        Open(prefix->isEmpty() ? AName : *prefix + QLatin1Char(':') + AName);
        return;
    }
    if (AUri.isEmpty()) {
        // An element of no namespace inside a default one.
        StartDefault(AUri, AName);
        return;
    }
    const QString fresh = NewPrefix();
    Open(fresh + QLatin1Char(':') + AName);
    Declare(AUri, fresh);
}

void TSoapXmlWriter::StartDefault(const QString& AUri, const QString& AName)
{
    Open(AName);
    FXml.writeAttribute(QStringLiteral("xmlns"), AUri);
    FScopes.last().HasDefault = true;
    FScopes.last().Default = AUri;
}

void TSoapXmlWriter::StartPrefixed(const QString& AUri, const QString& AName, const QString& APrefix)
{
    Open(APrefix + QLatin1Char(':') + AName);
    Declare(AUri, APrefix);
}

void TSoapXmlWriter::Declare(const QString& AUri, const QString& APrefix)
{
    // No prefix can stand for no namespace.
    if (AUri.isEmpty() || (APrefix.isEmpty() && PrefixInScope(AUri)))
        return;
    const QString prefix = APrefix.isEmpty() ? NewPrefix() : APrefix;
    FXml.writeAttribute(QStringLiteral("xmlns:") + prefix, AUri);
    FScopes.last().Prefixes.append({AUri, prefix});
}

void TSoapXmlWriter::Nil()
{
    // An attribute takes no default namespace: xsi needs a prefix.
    std::optional<QString> prefix = PrefixInScope(XsiNamespace());
    if (!prefix || prefix->isEmpty()) {
        prefix = QStringLiteral("xsi");
        Declare(XsiNamespace(), *prefix);
    }
    FXml.writeAttribute(*prefix + QStringLiteral(":nil"), QStringLiteral("true"));
}

void TSoapXmlWriter::Text(const QString& AText)
{
    CheckXmlText(AText);
    // A carriage return as a reference: the receiver's parser would turn a bare one into a
    // line feed.
    const QStringList pieces = AText.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            FXml.writeEntityReference(QStringLiteral("#13"));
        FXml.writeCharacters(pieces.at(i));
    }
}

void TSoapXmlWriter::End()
{
    FXml.writeEndElement();
    FScopes.removeLast();
}

// ---------------------------------------------------------------------------------------
const TSoapElement* TSoapElement::Child(QStringView AName) const
{
    for (const TSoapElement& child : Children)
        if (child.Name == AName)
            return &child;
    return nullptr;
}

TSoapDocument TSoapDocument::Parse(const QByteArray& AUtf8)
{
    TSoapDocument document;
    document.FText = QString::fromUtf8(AUtf8);
    if (document.FText.startsWith(QChar(0xFEFF)))
        document.FText.remove(0, 1);
    const QString& text = document.FText;
    QXmlStreamReader xml(text);
    std::vector<TSoapElement*> open;
    bool rooted = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            throw ESoapError(QStringLiteral("The answer holds a document type, which a SOAP message may not."));
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) >= MaxDepth)
                throw ESoapError(QStringLiteral("The answer nests its elements deeper than %1.").arg(MaxDepth));
            TSoapElement* element = &document.FRoot;
            if (!open.empty()) {
                open.back()->Children.emplace_back();
                element = &open.back()->Children.back();
            }
            rooted = true;
            element->Namespace = xml.namespaceUri().toString();
            element->Name = xml.name().toString();
            const QStringView nil = xml.attributes().value(XsiNamespace(), QLatin1String("nil"));
            element->Nil = nil == QLatin1String("true") || nil == QLatin1String("1");
            element->InnerBegin = qsizetype(xml.characterOffset());
            element->InnerEnd = element->InnerBegin;
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement: {
            TSoapElement* element = open.back();
            open.pop_back();
            const qsizetype end = qsizetype(xml.characterOffset());
            // An empty-element tag ends where its content would begin.
            const bool emptyTag = end == element->InnerBegin && text.mid(end - 2, 2) == QLatin1String("/>");
            if (!emptyTag) {
                const qsizetype endTag = text.lastIndexOf(QLatin1String("</"), end - 1);
                element->InnerEnd = endTag >= element->InnerBegin ? endTag : element->InnerBegin;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->Text += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        throw ESoapError(QStringLiteral("The answer is no well-formed XML: %1 (line %2, column %3).")
                             .arg(xml.errorString())
                             .arg(xml.lineNumber())
                             .arg(xml.columnNumber()));
    if (!rooted)
        throw ESoapError(QStringLiteral("The answer holds no XML element."));
    return document;
}

QString TSoapDocument::InnerXml(const TSoapElement& AElement) const
{
    return FText.mid(AElement.InnerBegin, AElement.InnerEnd - AElement.InnerBegin);
}

// ---------------------------------------------------------------------------------------
void WriteRemotable(QXmlStreamWriter& AXml, const TRemotable& AObject, const TSoapRoots& ARoots)
{
    TSoapXmlWriter writer(AXml, ARoots);
    const TRemotableClass& c = AObject.RemotableClass();
    const QString uri = writer.Resolve(c.Namespace());
    writer.StartDefault(uri, c.XmlName());
    WriteFields(writer, AObject, uri);
    writer.End();
}

void ReadRemotable(const TSoapElement& AElement, TRemotable& AObject)
{
    detail::ReadObject(AElement, AObject);
}

// ---------------------------------------------------------------------------------------
namespace detail {

QString ElementUri(const TSoapXmlWriter& AWriter, const TSoapUri& AOwn, const QString& AOwnerUri)
{
    return AOwn.IsEmpty() ? AOwnerUri : AWriter.Resolve(AOwn);
}

void WriteText(TSoapXmlWriter& AWriter, const QString& AUri, const QString& AName, const QString& AText)
{
    AWriter.Start(AUri, AName);
    AWriter.Text(AText);
    AWriter.End();
}

void WriteObject(TSoapXmlWriter& AWriter, const QString& AUri, const QString& AName, const TRemotable* AObject)
{
    AWriter.Start(AUri, AName);
    if (AObject) {
        const QString classUri = AWriter.Resolve(AObject->RemotableClass().Namespace());
        AWriter.Declare(classUri);
        WriteFields(AWriter, *AObject, classUri);
    }
    AWriter.End();
}

QString ClassUri(const TSoapXmlWriter& AWriter, const TRemotableClass& AClass)
{
    return AWriter.Resolve(AClass.Namespace());
}

void StartList(TSoapXmlWriter& AWriter, const QString& AUri, const QString& AName, const QStringList& AItemUris)
{
    AWriter.Start(AUri, AName);
    for (const QString& uri : AItemUris)
        AWriter.Declare(uri);
}

void EndElement(TSoapXmlWriter& AWriter)
{
    AWriter.End();
}

void ReadObject(const TSoapElement& AElement, TRemotable& AObject)
{
    const TRemotableClass& c = AObject.RemotableClass();
    for (const TSoapElement& child : AElement.Children) {
        const TRemotableField* field = c.FieldNamed(child.Name);
        if (field && field->Slot)
            field->Slot(AObject).Read(child, *field);
    }
}

QString ValueText(const TSoapElement& AElement)
{
    if (!AElement.Children.empty())
        throw ESoapError(QStringLiteral("\"%1\" holds elements where a value belongs.").arg(AElement.Name));
    return AElement.Text;
}

QList<const TSoapElement*> Items(const TSoapElement& AElement, const QString& AItemName)
{
    QList<const TSoapElement*> items;
    for (const TSoapElement& child : AElement.Children)
        if (AItemName.isEmpty() || child.Name == AItemName)
            items.append(&child);
    return items;
}

bool IsNil(const TSoapElement& AElement)
{
    return AElement.Nil;
}

QString ListItemName(const TRemotableField& AField)
{
    if (!AField.ItemName.isEmpty())
        return AField.ItemName;
    if (AField.ObjectClass)
        return AField.ObjectClass().XmlName();
    throw ESoapError(QStringLiteral("The list \"%1\" has no item name.").arg(AField.Name));
}

void CheckIndex(int AIndex, int ACount)
{
    if (AIndex < 0 || AIndex >= ACount)
        throw ESoapError(QStringLiteral("List index %1 out of range (%2 items).").arg(AIndex).arg(ACount));
}

}   // namespace detail

}   // namespace soap
