#pragma once
// Small fixtures of the XML message framework's tests: a typed node and two bindings of an
// OTA ping, a message whose Process runs what the test gives it, and a logger that keeps the
// rows it is asked to write, and a dispatcher that posts an HTNG ping.
#include "Units/ota/HTNGSoapService.h"
#include "Units/ota/XMLClassesXE.h"

#include <QList>
#include <QString>

#include <functional>

namespace xmltest {

inline const QString OTANamespace = QStringLiteral("http://www.opentravel.org/OTA/2003/05");
inline const QString PingAction = QStringLiteral("http://htng.org/PMSConnect/Ping");

// Sends its envelope through the HTNG service proxy bound to the address.
class TPingDispatcher : public TCustomSOAPHTNGXMLDispatcher {
public:
    explicit TPingDispatcher(QString AUrl) : FUrl(std::move(AUrl)) {}
    QString LogText() const override { return FUrl; }

protected:
    std::unique_ptr<soap::IInvokable> GetService() override { return CreateHTNGSoapService(FUrl); }
    QString DoSend() override { return Service<IHTNGSoapService>().Post(PingAction, Transform(FXML)); }

private:
    QString FUrl;
};

// The root of a ping request: its echo token and echo data.
class TXMLPing : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    QString EchoToken() { return AttributeText(QStringLiteral("EchoToken")); }
    QString EchoData() { return ChildText(QStringLiteral("EchoData")); }
};

class TPingRQBinding : public TCustomXMLBinding {
public:
    QString TagName() const override { return QStringLiteral("OTA_PingRQ"); }
    TXMLNodeClass DocNodeClass() const override { return XMLNodeClass<TXMLPing>; }
    QString TargetNamespace() const override { return OTANamespace; }
};

class TPingRSBinding : public TPingRQBinding {
public:
    QString TagName() const override { return QStringLiteral("OTA_PingRS"); }
};

// Tells two requests of one root apart by their echo token, in the typed node.
class TEchoXBinding : public TPingRQBinding {
public:
    bool TasteIt(const std::shared_ptr<IXMLNode>& ANode) const override
    {
        const auto ping = std::dynamic_pointer_cast<TXMLPing>(ANode);
        return ping && ping->EchoToken() == QLatin1String("x");
    }
};

class TTestXML : public TCustomXML {
public:
    static const TCustomXMLClass& Class()
    {
        static const TCustomXMLClassOf<TTestXML, TPingRQBinding, TPingRSBinding> c;
        return c;
    }
    const TCustomXMLClass& XMLClass() const override { return Class(); }
    void Execute() override { DoExecute({TExecuteType::etOutgoing}); }

    std::function<void(TTestXML&)> OnProcess;
    TXMLState StateInProcess = TXMLState::sXMLNone;
    // The notifications of a listener or producer: the incoming or outgoing document handled.
    void NotifyIncoming() { Notify(XMLNotifyIncoming); }
    void NotifyOutgoing() { Notify(XMLNotifyOutgoing); }

protected:
    void Process(const TExecuteTypes&) override
    {
        StateInProcess = State();
        if (OnProcess)
            OnProcess(*this);
    }
};

struct TLogRow {
    QString RootName;
    QString NodeXML;
    int Code = 0;
    TXMLState State = TXMLState::sXMLNone;
    QString Text;
    QString XMLClassName;   // the class of the message that wrote the row
};

// Keeps every row it is asked to write, the entries it was asked to open or resume, and the
// trail of the states its messages were in (each row's, and what a message notes itself).
class TRecordingLogger : public TCustomXMLLogger {
public:
    void WriteLog(TCustomXML& AXML, const QString& ARootName, const QString& ANodeXML, int ACode, const QString&, TXMLState AState,
                  TDateTime, const QString&, const QString&, const QString& AText) override
    {
        Rows.append({ARootName, ANodeXML, ACode, AState, AText, AXML.XMLClassName()});
        NoteState(AState);
    }
    void New() override { ++NewCount; }
    void NewSub() override {}
    void Resume(int APK) override { ResumedPKs.append(APK); }

    // A state on the trail; a state the trail already ends with is not repeated.
    void NoteState(TXMLState AState)
    {
        if (Trail.isEmpty() || Trail.last() != AState)
            Trail.append(AState);
    }
    // The rows whose text is AText.
    QList<TLogRow> RowsWithText(const QString& AText) const
    {
        QList<TLogRow> rows;
        for (const TLogRow& row : Rows)
            if (row.Text == AText)
                rows.append(row);
        return rows;
    }

    int NewCount = 0;
    QList<int> ResumedPKs;
    QList<TXMLState> Trail;

    QList<int> Codes() const
    {
        QList<int> codes;
        for (const TLogRow& row : Rows)
            codes.append(row.Code);
        return codes;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const TLogRow& row : Rows)
            texts.append(row.Text);
        return texts;
    }

    QList<TLogRow> Rows;
};

// A SOAP 1.1 envelope with an empty header around the payload.
inline QString InEnvelope(const QString& APayload, const QString& APrefix = QStringLiteral("soap"))
{
    return QStringLiteral("<%1:Envelope xmlns:%1=\"http://schemas.xmlsoap.org/soap/envelope/\"><%1:Header/><%1:Body>%2</%1:Body></%1:Envelope>")
        .arg(APrefix, APayload);
}

} // namespace xmltest
