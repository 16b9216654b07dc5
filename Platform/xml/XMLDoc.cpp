#include "Platform/xml/XMLDoc.h"

#include "Platform/xml/XMLTree.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

using namespace xmldoc;

namespace {

const QString DefaultVersion = QStringLiteral("1.0");

bool IsDeclarationName(const QString& AName)
{
    return AName == u"xmlns" || AName.startsWith(u"xmlns:");
}

// A child's name as callers give it: the local name alone, or prefix and local name.
bool HasName(const TNodeData& AElement, const QString& AName)
{
    return AName.contains(u':') ? QualifiedName(AElement) == AName : AElement.LocalName == AName;
}

void AppendText(const TNodeData& ANode, QString& AText)
{
    for (const std::shared_ptr<TNodeData>& child : ANode.Children) {
        if (child->Kind == TKind::Text || child->Kind == TKind::CData)
            AText += child->Value;
        else if (child->Kind == TKind::Element)
            AppendText(*child, AText);
    }
}

void Detach(std::vector<std::shared_ptr<TNodeData>>& AChildren)
{
    for (const std::shared_ptr<TNodeData>& child : AChildren)
        child->Parent.reset();
    AChildren.clear();
}

QString Declaration(const QString& AVersion, const QString& AEncoding, const QString& AStandalone)
{
    QString text = QStringLiteral("<?xml version=\"%1\"").arg(AVersion.isEmpty() ? DefaultVersion : AVersion);
    if (!AEncoding.isEmpty())
        text += QStringLiteral(" encoding=\"%1\"").arg(AEncoding);
    if (!AStandalone.isEmpty())
        text += QStringLiteral(" standalone=\"%1\"").arg(AStandalone);
    return text + QStringLiteral("?>");
}

} // namespace

// ---------------------------------------------------------------------------------------
// TXMLNode
// ---------------------------------------------------------------------------------------

TXMLNode::TXMLNode(const TXMLNodeRef& ARef) : FDocument(ARef.FDocument), FData(ARef.FData) {}

TXMLNode::~TXMLNode() = default;

TNodeType TXMLNode::NodeType() const
{
    switch (FData->Kind) {
    case TKind::Text: return TNodeType::ntText;
    case TKind::CData: return TNodeType::ntCData;
    case TKind::Comment: return TNodeType::ntComment;
    case TKind::ProcessingInstr: return TNodeType::ntProcessingInstr;
    case TKind::Element:
    case TKind::Document: break;
    }
    return TNodeType::ntElement;
}

QString TXMLNode::NodeName() const
{
    switch (FData->Kind) {
    case TKind::Text: return QStringLiteral("#text");
    case TKind::CData: return QStringLiteral("#cdata-section");
    case TKind::Comment: return QStringLiteral("#comment");
    case TKind::ProcessingInstr: return FData->LocalName;
    case TKind::Element:
    case TKind::Document: break;
    }
    return QualifiedName(*FData);
}

QString TXMLNode::LocalName() const
{
    return IsElement(*FData) || FData->Kind == TKind::ProcessingInstr ? FData->LocalName : NodeName();
}

QString TXMLNode::Prefix() const
{
    return FData->Prefix;
}

QString TXMLNode::NamespaceURI() const
{
    return FData->NamespaceURI;
}

QString TXMLNode::Text() const
{
    if (!IsElement(*FData))
        return FData->Value;
    QString text;
    AppendText(*FData, text);
    return text;
}

void TXMLNode::SetText(const QString& AValue)
{
    CheckText(AValue);
    if (!IsElement(*FData)) {
        // What the markup of a comment or processing instruction cannot hold.
        if ((FData->Kind == TKind::Comment && (AValue.contains(QStringLiteral("--")) || AValue.endsWith(u'-'))) ||
            (FData->Kind == TKind::ProcessingInstr && AValue.contains(QStringLiteral("?>"))))
            throw EXMLDocError(QStringLiteral("\"%1\" cannot stand in a %2").arg(AValue, NodeName()));
        FData->Value = AValue;
        return;
    }
    Detach(FData->Children);
    if (!AValue.isEmpty())
        Append(FData, NewText(TKind::Text, AValue));
}

QString TXMLNode::NodeValue() const
{
    return Text();
}

void TXMLNode::SetNodeValue(const QString& AValue)
{
    SetText(AValue);
}

void TXMLNode::SetNodeValue(qint64 AValue)
{
    SetText(QString::number(AValue));
}

QString TXMLNode::XML() const
{
    return Serialize(*FData);
}

bool TXMLNode::HasAttribute(const QString& AName) const
{
    return std::any_of(FData->Attributes.begin(), FData->Attributes.end(),
                       [&](const TAttribute& a) { return a.QualifiedName == AName; });
}

QString TXMLNode::GetAttribute(const QString& AName) const
{
    for (const TAttribute& a : FData->Attributes)
        if (a.QualifiedName == AName)
            return a.Value;
    return QString();
}

void TXMLNode::SetAttribute(const QString& AName, const QString& AValue)
{
    if (!IsElement(*FData))
        throw EXMLDocError(QStringLiteral("A %1 has no attributes").arg(NodeName()));
    CheckName(AName);
    if (IsDeclarationName(AName))
        throw EXMLDocError(QStringLiteral("The namespace declaration \"%1\" is not an attribute to set").arg(AName));
    CheckText(AValue);
    for (TAttribute& a : FData->Attributes) {
        if (a.QualifiedName == AName) {
            a.Value = AValue;
            return;
        }
    }
    QString uri;
    const qsizetype colon = AName.indexOf(u':');
    if (colon > 0) {
        bool found = false;
        uri = LookupNamespace(*FData, AName.left(colon), found);
        if (!found)
            throw EXMLDocError(QStringLiteral("The prefix of \"%1\" is not declared").arg(AName));
    }
    FData->Attributes.append({AName, uri, AValue});
}

int TXMLNode::ChildCount() const
{
    return int(FData->Children.size());
}

std::shared_ptr<IXMLNode> TXMLNode::ChildNodeAt(int AIndex) const
{
    if (AIndex < 0 || AIndex >= ChildCount())
        throw EXMLDocError(QStringLiteral("\"%1\" has no child at index %2").arg(NodeName()).arg(AIndex));
    return Wrap(FData->Children[std::size_t(AIndex)]);
}

std::shared_ptr<IXMLNode> TXMLNode::FindNode(const QString& AName) const
{
    for (const std::shared_ptr<TNodeData>& child : FData->Children)
        if (IsElement(*child) && HasName(*child, AName))
            return Wrap(child);
    return nullptr;
}

std::shared_ptr<IXMLNode> TXMLNode::ChildNode(const QString& AName)
{
    if (std::shared_ptr<IXMLNode> found = FindNode(AName))
        return found;
    return AddChild(AName);
}

std::shared_ptr<IXMLNode> TXMLNode::AddChild(const QString& AName)
{
    if (!IsElement(*FData))
        throw EXMLDocError(QStringLiteral("A %1 has no child elements").arg(NodeName()));
    CheckName(AName);
    QString local = AName;
    QString prefix = FData->Prefix;
    QString uri = FData->NamespaceURI;
    const qsizetype colon = AName.indexOf(u':');
    if (colon > 0) {
        bool found = false;
        prefix = AName.left(colon);
        local = AName.mid(colon + 1);
        uri = LookupNamespace(*FData, prefix, found);
        if (!found)
            throw EXMLDocError(QStringLiteral("The prefix of \"%1\" is not declared").arg(AName));
    }
    std::shared_ptr<TNodeData> child = NewElement(local, prefix, uri);
    Append(FData, child);
    return Wrap(child);
}

std::shared_ptr<IXMLNode> TXMLNode::ParentNode() const
{
    const std::shared_ptr<TNodeData> parent = FData->Parent.lock();
    if (!parent || !IsElement(*parent))
        return nullptr;
    return FDocument->Wrap(parent);
}

std::shared_ptr<TXMLDocument> TXMLNode::OwnerDocument() const
{
    return FDocument;
}

bool TXMLNode::IsSameNode(const IXMLNode& AOther) const
{
    const auto* other = dynamic_cast<const TXMLNode*>(&AOther);
    return other && other->FData == FData;
}

void TXMLNode::RegisterChildNode(const QString& ATagName, TXMLNodeClass AClass)
{
    for (TRegistration& r : FRegistrations) {
        if (r.TagName == ATagName) {
            r.Class = AClass;
            return;
        }
    }
    FRegistrations.append({ATagName, AClass});
}

QString TXMLNode::ChildText(const QString& AName)
{
    return ChildNode(AName)->Text();
}

void TXMLNode::SetChildText(const QString& AName, const QString& AValue)
{
    ChildNode(AName)->SetText(AValue);
}

QString TXMLNode::AttributeText(const QString& AName)
{
    if (!HasAttribute(AName))
        SetAttribute(AName, QString());
    return GetAttribute(AName);
}

void TXMLNode::RaiseWrongClass(const QString& AName) const
{
    throw EXMLDocError(QStringLiteral("The child \"%1\" of \"%2\" is not of the node class its accessor returns")
                           .arg(AName, NodeName()));
}

std::shared_ptr<TXMLNode> TXMLNode::Wrap(const std::shared_ptr<TNodeData>& AChild) const
{
    const TXMLNodeRef ref(FDocument, AChild);
    if (IsElement(*AChild))
        for (const TRegistration& r : FRegistrations)
            if (r.TagName == AChild->LocalName && r.Class)
                return r.Class(ref);
    return XMLNodeFactory<TXMLNode>(ref);
}

// ---------------------------------------------------------------------------------------
// TXMLDocument
// ---------------------------------------------------------------------------------------

TXMLDocument::TXMLDocument(TPrivate) : FNode(std::make_shared<TNodeData>())
{
    FNode->Kind = TKind::Document;
}

TXMLDocument::~TXMLDocument() = default;

std::shared_ptr<TXMLDocument> TXMLDocument::Create(const QString& AVersion)
{
    auto document = std::make_shared<TXMLDocument>(TPrivate{});
    document->FVersion = AVersion.isEmpty() ? DefaultVersion : AVersion;
    return document;
}

std::shared_ptr<TXMLDocument> TXMLDocument::Create(const TParsed& AParsed)
{
    std::shared_ptr<TXMLDocument> document = Create(AParsed.Version);
    document->FEncoding = AParsed.Encoding;
    document->FStandalone = AParsed.Standalone;
    document->FNode = AParsed.Document;
    return document;
}

std::shared_ptr<TNodeData> TXMLDocument::Root() const
{
    for (const std::shared_ptr<TNodeData>& child : FNode->Children)
        if (IsElement(*child))
            return child;
    return nullptr;
}

bool TXMLDocument::HasDocumentElement() const
{
    return Root() != nullptr;
}

std::shared_ptr<IXMLNode> TXMLDocument::DocumentElement()
{
    const std::shared_ptr<TNodeData> root = Root();
    if (!root)
        return nullptr;
    return WrapRoot(root);
}

std::shared_ptr<TXMLNode> TXMLDocument::WrapRoot(const std::shared_ptr<TNodeData>& ARoot)
{
    const TXMLNodeRef ref(shared_from_this(), ARoot);
    if (FBinding.Registered && FBinding.Class && HasName(*ARoot, FBinding.TagName))
        return FBinding.Class(ref);
    return XMLNodeFactory<TXMLNode>(ref);
}

std::shared_ptr<IXMLNode> TXMLDocument::Wrap(const std::shared_ptr<TNodeData>& AData)
{
    // The way down from the root, read upwards.
    std::vector<std::shared_ptr<TNodeData>> path{AData};
    for (std::shared_ptr<TNodeData> parent = AData->Parent.lock(); parent && IsElement(*parent);
         parent = parent->Parent.lock())
        path.push_back(parent);
    if (path.back()->Parent.lock() != FNode || !IsElement(*path.back()))
        return XMLNodeFactory<TXMLNode>(TXMLNodeRef(shared_from_this(), AData));
    std::shared_ptr<TXMLNode> node = WrapRoot(path.back());
    for (auto step = path.rbegin() + 1; step != path.rend(); ++step)
        node = node->Wrap(*step);
    return node;
}

void TXMLDocument::SetDocumentElement(const IXMLNode& AElement)
{
    const auto* source = dynamic_cast<const TXMLNode*>(&AElement);
    if (!source || !IsElement(*source->FData))
        throw EXMLDocError(QStringLiteral("Only an element can be the root of a document"));
    std::shared_ptr<TNodeData> copy = DeepCopy(*source->FData);
    copy->Declarations += InheritedDeclarations(*source->FData);
    copy->Parent = FNode;
    for (std::shared_ptr<TNodeData>& child : FNode->Children) {
        if (IsElement(*child)) {
            child->Parent.reset();
            child = copy;
            return;
        }
    }
    FNode->Children.push_back(copy);
}

std::shared_ptr<IXMLNode> TXMLDocument::GetDocBinding(const QString& ATagName, TXMLNodeClass AClass,
                                                      const QString& ANamespaceURI)
{
    CheckName(ATagName);
    FBinding.Registered = true;
    FBinding.TagName = ATagName;
    FBinding.Class = AClass;
    FBinding.NamespaceURI = ANamespaceURI;
    if (!Root()) {
        const qsizetype colon = ATagName.indexOf(u':');
        const QString prefix = colon > 0 ? ATagName.left(colon) : QString();
        if (!prefix.isEmpty() && ANamespaceURI.isEmpty())
            throw EXMLDocError(QStringLiteral("The prefix of \"%1\" names no namespace").arg(ATagName));
        CheckText(ANamespaceURI);
        std::shared_ptr<TNodeData> root = NewElement(colon > 0 ? ATagName.mid(colon + 1) : ATagName, prefix, ANamespaceURI);
        if (!ANamespaceURI.isEmpty())
            root->Declarations.append({prefix, ANamespaceURI});
        Append(FNode, root);
    }
    return DocumentElement();
}

QString TXMLDocument::XML() const
{
    QString text = Declaration(FVersion, FEncoding, FStandalone);
    if (!FNode->Children.empty())
        text += u'\n' + Serialize(*FNode);
    return text;
}

void TXMLDocument::SaveToFile(const QString& AFileName) const
{
    QString text = Declaration(FVersion, QStringLiteral("UTF-8"), FStandalone);
    if (!FNode->Children.empty())
        text += u'\n' + Serialize(*FNode);
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EXMLDocError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    const QByteArray data = text.toUtf8();
    if (file.write(data) != data.size() || !file.commit())
        throw EXMLDocError(QStringLiteral("Cannot write file \"%1\". %2").arg(AFileName, file.errorString()));
}

std::shared_ptr<TXMLDocument> TXMLDocument::Clone() const
{
    std::shared_ptr<TXMLDocument> copy = Create(FVersion);
    copy->FEncoding = FEncoding;
    copy->FStandalone = FStandalone;
    copy->FNode = DeepCopy(*FNode);
    copy->FBinding = FBinding;
    return copy;
}

std::shared_ptr<TXMLDocument> NewXMLDocument(const QString& AVersion)
{
    return TXMLDocument::Create(AVersion);
}

std::shared_ptr<TXMLDocument> LoadXMLData(const QString& AXML)
{
    if (AXML.trimmed().isEmpty())
        return TXMLDocument::Create(DefaultVersion);
    return TXMLDocument::Create(Parse(AXML));
}

std::shared_ptr<TXMLDocument> LoadXMLDocument(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXMLDocError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EXMLDocError(QStringLiteral("Cannot read file \"%1\". %2").arg(AFileName, file.errorString()));
    if (data.trimmed().isEmpty())
        return TXMLDocument::Create(DefaultVersion);
    return TXMLDocument::Create(Parse(data));
}
