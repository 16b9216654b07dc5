// XML texts: each input is read as a document; a document that reads is written, and its text
// must read again into the same text, its clone must write the same, and every node's own text
// must read on its own. A name is reached below every element. Text that is not well-formed is
// refused.
#include "FuzzSupport.h"
#include "Platform/xml/XMLDoc.h"

#include <cstdlib>

namespace {

void Walk(const std::shared_ptr<IXMLNode>& ANode, int ADepth)
{
    ANode->Text();
    if (ANode->NodeType() != TNodeType::ntElement)
        return;
    // A node's text declares what it needs to stand alone.
    if (LoadXMLData(ANode->XML())->DocumentElement()->XML() != ANode->XML())
        std::abort();
    for (int i = 0; i < ANode->ChildCount() && ADepth < 64; ++i)
        Walk(ANode->ChildNodeAt(i), ADepth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TFuzzInput input(data, size);
    Refusable([&] {
        const std::shared_ptr<TXMLDocument> doc = LoadXMLData(input.Text());
        const QString text = doc->XML();
        if (LoadXMLData(text)->XML() != text || doc->Clone()->XML() != text)
            std::abort();
        const std::shared_ptr<IXMLNode> root = doc->DocumentElement();
        if (!root)
            return;
        Walk(root, 0);
        root->ChildNode(QStringLiteral("added"))->SetText(QStringLiteral("a<&>"));
        if (LoadXMLData(doc->XML())->XML() != doc->XML())
            std::abort();
    });
    Refusable([&] { LoadXMLData(QString::fromLatin1(input.Bytes())); });
    return 0;
}
