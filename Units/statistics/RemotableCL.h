#pragma once
// TRemotableCL: a SOAP data object as XML text and back, for the submission log, which keeps
// the Norwegian portal's shipments and receipts (and the hostel deliveries' report objects) as
// text. The object is written as the SOAP runtime writes it into a message, as the one child
// of an element "Root" in the namespace "urn:TestNamespace".
#include "Units/foundation/BaseCL.h"

#include "Platform/soap/Remotable.h"

#include <QString>

class TRemotableCL : public TBaseCL {
public:
    // The root element with AObject inside, one element per line, indented. ARoots give the
    // values of the namespace roots the object's classes name (by default the portal's, as
    // the installation sets them); raises ESoapError when one is missing.
    static QString ObjToXML(const soap::TRemotable& AObject);
    static QString ObjToXML(const soap::TRemotable& AObject, const soap::TSoapRoots& ARoots);
    // Reads AObject from the first child of the document's element: the element named
    // ARootNodeName, or, with an empty name, "Root" in "urn:TestNamespace". False when the
    // document's element is not that one or holds no element; raises ESoapError for a text
    // that is no XML.
    static bool XMLToObj(const QString& XML, const QString& ARootNodeName, soap::TRemotable& AObject);
};
