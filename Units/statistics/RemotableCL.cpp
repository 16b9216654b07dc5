#include "Units/statistics/RemotableCL.h"

#include "Platform/soap/SoapXml.h"
#include "Units/statistics/AltinnSettings.h"

#include <QByteArray>
#include <QXmlStreamWriter>

namespace {

const QString RootName = QStringLiteral("Root");
const QString RootNamespace = QStringLiteral("urn:TestNamespace");

}   // namespace

QString TRemotableCL::ObjToXML(const soap::TRemotable& AObject)
{
    return ObjToXML(AObject, altinn::NamespaceRoots());
}

QString TRemotableCL::ObjToXML(const soap::TRemotable& AObject, const soap::TSoapRoots& ARoots)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(RootName);
    xml.writeAttribute(QStringLiteral("xmlns"), RootNamespace);
    soap::WriteRemotable(xml, AObject, ARoots);
    xml.writeEndElement();
    return QString::fromUtf8(bytes).trimmed();
}

bool TRemotableCL::XMLToObj(const QString& XML, const QString& ARootNodeName, soap::TRemotable& AObject)
{
    const soap::TSoapDocument document = soap::TSoapDocument::Parse(XML.toUtf8());
    const soap::TSoapElement& root = document.Root();
    const bool found = ARootNodeName.isEmpty() ? root.Name == RootName && root.Namespace == RootNamespace : root.Name == ARootNodeName;
    const soap::TSoapElement* child = found ? root.FirstChild() : nullptr;
    if (!child)
        return false;
    soap::ReadRemotable(*child, AObject);
    return true;
}
