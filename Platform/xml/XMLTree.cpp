#include "Platform/xml/XMLTree.h"

#include <QSet>
#include <QXmlStreamReader>

namespace xmldoc {

namespace {

const QString XmlPrefix = QStringLiteral("xml");
const QString XmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool IsNameChar(QChar c)
{
    return IsNameStart(c) || c.isDigit() || c == u'-' || c == u'.';
}

QString PrefixOf(const QString& AQualifiedName)
{
    const qsizetype colon = AQualifiedName.indexOf(u':');
    return colon < 0 ? QString() : AQualifiedName.left(colon);
}

// Text escaped as element content or as an attribute value in double quotes: "&" and "<"
// always; ">" in content; the quote, tabs and line breaks in an attribute, since a reader turns
// these into blanks otherwise; a carriage return always, as a character reference, so that
// reading the text again gives it back unchanged.
void AppendEscaped(QString& AOut, const QString& AText, bool AAttribute)
{
    for (QChar c : AText) {
        switch (c.unicode()) {
        case u'&': AOut += u"&amp;"; continue;
        case u'<': AOut += u"&lt;"; continue;
        case u'\r': AOut += u"&#13;"; continue;
        default: break;
        }
        if (!AAttribute && c == u'>')
            AOut += u"&gt;";
        else if (AAttribute && c == u'"')
            AOut += u"&quot;";
        else if (AAttribute && c == u'\t')
            AOut += u"&#9;";
        else if (AAttribute && c == u'\n')
            AOut += u"&#10;";
        else
            AOut += c;
    }
}

void AppendEscapedAttribute(QString& AOut, const QString& AText)
{
    AOut += u'"';
    AppendEscaped(AOut, AText, true);
    AOut += u'"';
}

void AppendDeclaration(QString& AOut, const TDeclaration& ADeclaration)
{
    AOut += ADeclaration.Prefix.isEmpty() ? QStringLiteral(" xmlns=") : QStringLiteral(" xmlns:") + ADeclaration.Prefix + u'=';
    AppendEscapedAttribute(AOut, ADeclaration.URI);
}

void Write(QString& AOut, const TNodeData& ANode, const QList<TDeclaration>& AExtra)
{
    switch (ANode.Kind) {
    case TKind::Document:
        for (const std::shared_ptr<TNodeData>& child : ANode.Children) {
            if (&child != &ANode.Children.front())
                AOut += u'\n';
            Write(AOut, *child, {});
        }
        break;
    case TKind::Element: {
        const QString name = QualifiedName(ANode);
        AOut += u'<';
        AOut += name;
        for (const TDeclaration& d : ANode.Declarations)
            AppendDeclaration(AOut, d);
        for (const TDeclaration& d : AExtra)
            AppendDeclaration(AOut, d);
        for (const TAttribute& a : ANode.Attributes) {
            AOut += u' ';
            AOut += a.QualifiedName;
            AOut += u'=';
            AppendEscapedAttribute(AOut, a.Value);
        }
        if (ANode.Children.empty()) {
            AOut += u"/>";
            break;
        }
        AOut += u'>';
        for (const std::shared_ptr<TNodeData>& child : ANode.Children)
            Write(AOut, *child, {});
        AOut += u"</";
        AOut += name;
        AOut += u'>';
        break;
    }
    case TKind::Text:
        AppendEscaped(AOut, ANode.Value, false);
        break;
    case TKind::CData:
        AOut += u"<![CDATA[";
        AOut += QString(ANode.Value).replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
        AOut += u"]]>";
        break;
    case TKind::Comment:
        AOut += u"<!--";
        AOut += ANode.Value;
        AOut += u"-->";
        break;
    case TKind::ProcessingInstr:
        AOut += u"<?";
        AOut += ANode.LocalName;
        if (!ANode.Value.isEmpty()) {
            AOut += u' ';
            AOut += ANode.Value;
        }
        AOut += u"?>";
        break;
    }
}

// The prefixes that the subtree uses without declaring them itself (ADeclared: those declared
// from the subtree's top down to here).
void CollectUndeclared(const TNodeData& ANode, QSet<QString> ADeclared, QSet<QString>& AUndeclared)
{
    if (!IsElement(ANode))
        return;
    for (const TDeclaration& d : ANode.Declarations)
        ADeclared.insert(d.Prefix);
    auto use = [&](const QString& prefix) {
        if (prefix != XmlPrefix && !ADeclared.contains(prefix))
            AUndeclared.insert(prefix);
    };
    // An element without prefix uses the default namespace only when it lies in one.
    if (!ANode.Prefix.isEmpty() || !ANode.NamespaceURI.isEmpty())
        use(ANode.Prefix);
    for (const TAttribute& a : ANode.Attributes) {
        const QString prefix = PrefixOf(a.QualifiedName);
        if (!prefix.isEmpty())
            use(prefix);
    }
    for (const std::shared_ptr<TNodeData>& child : ANode.Children)
        CollectUndeclared(*child, ADeclared, AUndeclared);
}

class TReader {
public:
    template <typename Input>
    TParsed Read(const Input& AInput)
    {
        QXmlStreamReader reader(AInput);
        reader.setNamespaceProcessing(true);
        TParsed result;
        result.Document = std::make_shared<TNodeData>();
        result.Document->Kind = TKind::Document;
        FCurrent = result.Document;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token != QXmlStreamReader::Characters && token != QXmlStreamReader::EntityReference)
                FlushText();
            switch (token) {
            case QXmlStreamReader::StartDocument:
                result.Version = reader.documentVersion().toString();
                result.Encoding = reader.documentEncoding().toString();
                if (reader.isStandaloneDocument())
                    result.Standalone = QStringLiteral("yes");
                break;
            case QXmlStreamReader::StartElement: {
                std::shared_ptr<TNodeData> element = NewElement(reader.name().toString(), reader.prefix().toString(),
                                                                reader.namespaceUri().toString());
                for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
                    element->Declarations.append({d.prefix().toString(), d.namespaceUri().toString()});
                for (const QXmlStreamAttribute& a : reader.attributes())
                    if (!a.isDefault())
                        element->Attributes.append({a.qualifiedName().toString(), a.namespaceUri().toString(),
                                                    a.value().toString()});
                Append(FCurrent, element);
                FCurrent = element;
                break;
            }
            case QXmlStreamReader::EndElement:
                FCurrent = FCurrent->Parent.lock();
                break;
            case QXmlStreamReader::Characters:
                if (reader.isCDATA()) {
                    FlushText();
                    Append(FCurrent, NewText(TKind::CData, reader.text().toString()));
                } else {
                    FPending += reader.text();
                }
                break;
            case QXmlStreamReader::EntityReference:
                FPending += reader.text();
                break;
            case QXmlStreamReader::Comment:
                Append(FCurrent, NewText(TKind::Comment, reader.text().toString()));
                break;
            case QXmlStreamReader::ProcessingInstruction: {
                std::shared_ptr<TNodeData> pi = NewText(TKind::ProcessingInstr, reader.processingInstructionData().toString());
                pi->LocalName = reader.processingInstructionTarget().toString();
                Append(FCurrent, pi);
                break;
            }
            default:
                // The document type declaration is not kept; the reader has used its entities.
                break;
            }
        }
        if (reader.hasError())
            throw EXMLDocError(QStringLiteral("%1 (line %2, column %3)")
                                   .arg(reader.errorString())
                                   .arg(reader.lineNumber())
                                   .arg(reader.columnNumber()));
        return result;
    }

private:
    // Text runs end at the next markup; one of white space alone, between elements, is dropped.
    void FlushText()
    {
        if (!FPending.isEmpty() && !FPending.trimmed().isEmpty() && FCurrent->Kind != TKind::Document)
            Append(FCurrent, NewText(TKind::Text, FPending));
        FPending.clear();
    }

    std::shared_ptr<TNodeData> FCurrent;
    QString FPending;
};

} // namespace

QString QualifiedName(const TNodeData& AElement)
{
    return AElement.Prefix.isEmpty() ? AElement.LocalName : AElement.Prefix + u':' + AElement.LocalName;
}

void CheckName(const QString& AName)
{
    auto ncName = [](QStringView part) {
        if (part.isEmpty() || !IsNameStart(part.front()))
            return false;
        for (QChar c : part)
            if (!IsNameChar(c))
                return false;
        return true;
    };
    const qsizetype colon = AName.indexOf(u':');
    const bool valid = colon < 0 ? ncName(AName) : ncName(QStringView(AName).left(colon)) && ncName(QStringView(AName).mid(colon + 1));
    if (!valid)
        throw EXMLDocError(QStringLiteral("\"%1\" is no XML name").arg(AName));
}

void CheckText(const QString& AText)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const char16_t c = AText[i].unicode();
        bool valid = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (QChar::isHighSurrogate(c) && i + 1 < AText.size() && QChar::isLowSurrogate(AText[i + 1].unicode())) {
            valid = true;
            ++i;
        }
        if (!valid)
            throw EXMLDocError(QStringLiteral("The text holds the character U+%1, which XML cannot carry")
                                   .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0')));
    }
}

QString LookupNamespace(const TNodeData& AElement, const QString& APrefix, bool& AFound)
{
    AFound = true;
    if (APrefix == XmlPrefix)
        return XmlNamespace;
    for (const TNodeData* node = &AElement; node && IsElement(*node);) {
        for (const TDeclaration& d : node->Declarations)
            if (d.Prefix == APrefix)
                return d.URI;
        const std::shared_ptr<TNodeData> parent = node->Parent.lock();
        node = parent.get();
    }
    // No declaration of the default namespace means none.
    AFound = APrefix.isEmpty();
    return QString();
}

std::shared_ptr<TNodeData> NewElement(const QString& ALocalName, const QString& APrefix, const QString& ANamespaceURI)
{
    auto element = std::make_shared<TNodeData>();
    element->Kind = TKind::Element;
    element->LocalName = ALocalName;
    element->Prefix = APrefix;
    element->NamespaceURI = ANamespaceURI;
    return element;
}

std::shared_ptr<TNodeData> NewText(TKind AKind, const QString& AValue)
{
    auto node = std::make_shared<TNodeData>();
    node->Kind = AKind;
    node->Value = AValue;
    return node;
}

void Append(const std::shared_ptr<TNodeData>& AParent, const std::shared_ptr<TNodeData>& AChild)
{
    AChild->Parent = AParent;
    AParent->Children.push_back(AChild);
}

std::shared_ptr<TNodeData> DeepCopy(const TNodeData& ANode)
{
    auto copy = std::make_shared<TNodeData>();
    copy->Kind = ANode.Kind;
    copy->LocalName = ANode.LocalName;
    copy->Prefix = ANode.Prefix;
    copy->NamespaceURI = ANode.NamespaceURI;
    copy->Value = ANode.Value;
    copy->Declarations = ANode.Declarations;
    copy->Attributes = ANode.Attributes;
    for (const std::shared_ptr<TNodeData>& child : ANode.Children)
        Append(copy, DeepCopy(*child));
    return copy;
}

QList<TDeclaration> InheritedDeclarations(const TNodeData& ANode)
{
    QList<TDeclaration> result;
    const std::shared_ptr<TNodeData> parent = ANode.Parent.lock();
    if (!IsElement(ANode) || !parent || !IsElement(*parent))
        return result;
    QSet<QString> undeclared;
    CollectUndeclared(ANode, {}, undeclared);
    QStringList prefixes(undeclared.begin(), undeclared.end());
    prefixes.sort();
    for (const QString& prefix : prefixes) {
        bool found = false;
        const QString uri = LookupNamespace(*parent, prefix, found);
        if (found && !(prefix.isEmpty() && uri.isEmpty()))
            result.append({prefix, uri});
    }
    return result;
}

QString Serialize(const TNodeData& ANode)
{
    QString out;
    Write(out, ANode, InheritedDeclarations(ANode));
    return out;
}

TParsed Parse(const QString& AText)
{
    return TReader().Read(AText);
}

TParsed Parse(const QByteArray& AData)
{
    return TReader().Read(AData);
}

} // namespace xmldoc
