#include "Platform/soap/ServiceDescription.h"

#include "Platform/soap/SoapErrors.h"

#include <QXmlStreamReader>

namespace soap {

namespace {

const QString WsdlNamespace = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
// The address elements of the SOAP 1.1 and 1.2 bindings.
const QString Soap11Binding = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString Soap12Binding = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap12/");

}   // namespace

QString PortAddress(const QByteArray& ADescription, const QString& AService, const QString& APort)
{
    QXmlStreamReader xml(ADescription);
    bool rooted = false;
    bool inService = false;
    bool inPort = false;
    bool serviceFound = false;
    bool portFound = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            throw ESoapError(QStringLiteral("The service description holds a document type."));
        if (token == QXmlStreamReader::StartElement) {
            const auto ns = xml.namespaceUri();
            const auto name = xml.name();
            if (!rooted && (ns != WsdlNamespace || name != QLatin1String("definitions")))
                throw ESoapError(QStringLiteral("The text at the description's address is no service description."));
            rooted = true;
            const QString nameAttribute = xml.attributes().value(QLatin1String("name")).toString();
            if (ns == WsdlNamespace && name == QLatin1String("service")) {
                inService = nameAttribute == AService;
                serviceFound = serviceFound || inService;
            } else if (inService && ns == WsdlNamespace && name == QLatin1String("port")) {
                inPort = nameAttribute == APort;
                portFound = portFound || inPort;
            } else if (inPort && (ns == Soap11Binding || ns == Soap12Binding) && name == QLatin1String("address")) {
                const QString location = xml.attributes().value(QLatin1String("location")).toString().trimmed();
                if (location.isEmpty())
                    break;
                return location;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.namespaceUri() == WsdlNamespace && xml.name() == QLatin1String("service"))
                inService = false;
            else if (xml.namespaceUri() == WsdlNamespace && xml.name() == QLatin1String("port"))
                inPort = false;
        }
    }
    if (xml.hasError())
        throw ESoapError(QStringLiteral("The service description is no well-formed XML: %1.").arg(xml.errorString()));
    if (!serviceFound)
        throw ESoapError(QStringLiteral("The service description names no service \"%1\".").arg(AService));
    if (!portFound)
        throw ESoapError(QStringLiteral("The service \"%1\" of the description has no port \"%2\".").arg(AService, APort));
    throw ESoapError(QStringLiteral("The port \"%1\" of the service description gives no address.").arg(APort));
}

}   // namespace soap
