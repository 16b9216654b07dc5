#pragma once
// What the SOAP runtime reads of a service description (WSDL 1.1): the address of one port
// of one service, as its SOAP binding's address element gives it.
#include <QByteArray>
#include <QString>

namespace soap {

// Raises ESoapError when the text is no description or names no such service, port or
// address.
QString PortAddress(const QByteArray& ADescription, const QString& AService, const QString& APort);

}   // namespace soap
