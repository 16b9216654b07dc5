// A SOAP data object as the submission log keeps it: the shipment and the receipt as indented
// XML text below "Root", read back equal, and texts that hold no object.
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Units/statistics/AltinnShipmentTypes.h"
#include "Units/statistics/RemotableCL.h"

#include <QDomDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace altinn;

namespace {

const QString ServiceRootValue = QStringLiteral("http://service.portal.test");

class RemotableCLTest : public ::testing::Test {
protected:
    TScopedEnv FService{"VELKADO_ALTINN_SERVICE_NAMESPACE", ServiceRootValue};
    TScopedEnv FSchema{"VELKADO_ALTINN_SCHEMA_NAMESPACE", QStringLiteral("http://schema.portal.test")};
};

FormTaskShipmentBE Shipment()
{
    FormTaskShipmentBE shipment;
    shipment.Reportee = QStringLiteral("987654321");
    shipment.ExternalShipmentReference = QStringLiteral("202411 {6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    FormTask& task = shipment.FormTasks.Create();
    task.ServiceCode = QStringLiteral("5492");
    task.ServiceEdition = 1;
    for (const QString& data : {QStringLiteral("<![CDATA[<melding navn=\"Fjord &amp; Fjell\"/>]]>"), QString()}) {
        Form& form = task.Forms.Add();
        form.Completed = true;
        form.DataFormatId = QStringLiteral("6400");
        form.DataFormatVersion = 45188;
        form.FormData = data;
    }
    DelegatedUserBE& user = shipment.Users.Add();
    user.SSN = QStringLiteral("01017012345");
    user.SigningOptions = SigningOptions::AllForms;
    shipment.Attachments.Add().AttachementData = QByteArray("\x00\x01\xfe\xff", 4);
    shipment.CaseID.SetNil();
    return shipment;
}

ReceiptExternalBE Receipt()
{
    ReceiptExternalBE receipt;
    receipt.ReceiptId = 4711;
    receipt.ReceiptText = QStringLiteral("The form task is received.");
    receipt.LastChanged = QDateTime(QDate(2024, 11, 5), QTime(9, 5, 0, 123), QTimeZone::utc());
    receipt.ReceiptStatusCode = ReceiptStatusExternal::OK;
    ReferenceExternalBE& reference = receipt.References.Add();
    reference.ReferenceValue = QStringLiteral("202411");
    reference.ReferenceTypeName = ReferenceTypeExternal::EndUserSystemReference;
    ReceiptExternalBE& sub = receipt.SubReceipts.Add();
    sub.ReceiptId = 4712;
    sub.ReceiptHistory = QStringLiteral("Validated.");
    return receipt;
}

TEST_F(RemotableCLTest, AShipmentAndAReceiptComeBackEqual)
{
    const FormTaskShipmentBE shipment = Shipment();
    const QString text = TRemotableCL::ObjToXML(shipment);
    // One element per line, indented, below the root.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<Root xmlns=\"urn:TestNamespace\">\n  <FormTaskShipmentBE "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n    <Reportee>987654321</Reportee>\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("</Root>")));
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(text.toUtf8(), true));
    EXPECT_EQ(dom.documentElement().localName(), QStringLiteral("Root"));
    EXPECT_EQ(dom.documentElement().namespaceURI(), QStringLiteral("urn:TestNamespace"));
    const QDomElement object = dom.documentElement().firstChildElement();
    EXPECT_EQ(object.localName(), QStringLiteral("FormTaskShipmentBE"));
    EXPECT_EQ(object.namespaceURI(), ServiceRootValue + QStringLiteral("/services/Intermediary/Shipment/IntermediaryInbound/2009/10"));

    FormTaskShipmentBE shipmentBack;
    ASSERT_TRUE(TRemotableCL::XMLToObj(text, QString(), shipmentBack));
    EXPECT_EQ(TRemotableCL::ObjToXML(shipmentBack), text);
    ASSERT_NE(shipmentBack.FormTasks(), nullptr);
    ASSERT_EQ(shipmentBack.FormTasks()->Forms.Count(), 2);
    EXPECT_EQ(shipmentBack.FormTasks()->Forms[0].FormData(), shipment.FormTasks()->Forms[0].FormData());
    EXPECT_EQ(shipmentBack.Attachments[0].AttachementData(), QByteArray("\x00\x01\xfe\xff", 4));
    EXPECT_TRUE(shipmentBack.CaseID.IsNil());
    EXPECT_FALSE(shipmentBack.Signatures.IsSet());

    const ReceiptExternalBE receipt = Receipt();
    const QString receiptText = TRemotableCL::ObjToXML(receipt);
    ReceiptExternalBE receiptBack;
    ASSERT_TRUE(TRemotableCL::XMLToObj(receiptText, QStringLiteral("Root"), receiptBack));
    EXPECT_EQ(TRemotableCL::ObjToXML(receiptBack), receiptText);
    EXPECT_EQ(receiptBack.LastChanged(), receipt.LastChanged());
    ASSERT_EQ(receiptBack.SubReceipts.Count(), 1);
    EXPECT_EQ(receiptBack.SubReceipts[0].ReceiptHistory(), QStringLiteral("Validated."));
    EXPECT_EQ(receiptBack.References[0].ReferenceTypeName(), ReferenceTypeExternal::EndUserSystemReference);
}

TEST_F(RemotableCLTest, ATextWithoutTheRootOrAnObjectReadsNothing)
{
    const QString text = TRemotableCL::ObjToXML(Receipt());
    struct TCase {
        const char* What;
        QString XML;
        QString RootName;
        bool Read;
    };
    const QList<TCase> cases{
        {"another root name asked", text, QStringLiteral("Envelope"), false},
        {"a root of another namespace", QString(text).replace(QStringLiteral("urn:TestNamespace"), QStringLiteral("urn:Other")), QString(), false},
        {"the same root by its name", QString(text).replace(QStringLiteral("urn:TestNamespace"), QStringLiteral("urn:Other")),
         QStringLiteral("Root"), true},
        {"an empty root", QStringLiteral("<Root xmlns=\"urn:TestNamespace\"/>"), QString(), false},
    };
    for (const TCase& c : cases) {
        ReceiptExternalBE read;
        EXPECT_EQ(TRemotableCL::XMLToObj(c.XML, c.RootName, read), c.Read) << c.What;
        EXPECT_EQ(read.ReceiptId(), c.Read ? 4711 : 0) << c.What;
    }
    ReceiptExternalBE read;
    EXPECT_THROW(TRemotableCL::XMLToObj(QStringLiteral("<Root"), QString(), read), ESoapError);
}

}   // namespace
