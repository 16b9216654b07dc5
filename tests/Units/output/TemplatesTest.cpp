// Document templates on the small demo hotel: a report layout stored in Templates.Blob is
// found by name, read on demand and printed; blobs reach streams and files from their start;
// the selects of each list run on the engine, the printer-type lists of every kind included.
#include "OutputTestSupport.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Report.h"
#include "Units/data/BaseX.h"
#include "Units/output/TemplateFX.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using TTemplatesTest = TOutputTest;

constexpr int GroupReport = int(TTemplateGroup::tgReport);
constexpr int GroupRes = int(TTemplateGroup::tgRes);

QString PdfText(const QString& AFile)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(S("pdftotext")), {S("-layout"), AFile, S("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int RowCount(TTemplateFX& AFX)
{
    AFX.Client()->Open();
    const int count = AFX.Client()->RecordCount();
    AFX.Client()->Close();
    AFX.Close();
    return count;
}

TEST_F(TTemplatesTest, AStoredLayoutIsFoundByNameLoadedAndPrinted)
{
    TppReport built;
    built.SetName(S("ArrivalLetter"));
    built.Title().SetHeight(20);
    built.Title().AddLabel(S("Velkommen på Hotel Søbakken"), 10, 5, 120);
    const QByteArray layout = ppSaveLayout(built);

    // Stored through the data class: the row takes the number the database gives it.
    TDbState* state = TXState::Get(S("TemplatesTest.Store"), nullptr, true);
    int number = 0;
    {
        TTemplateFX store(nullptr, state);
        store.SetSelectMode({TSelectMode::smNone});
        store.Client()->Open();
        store.Client()->Append();
        store.Properties->SetName(S("Arrival letter"));
        store.Properties->SetTemplateGroup(GroupReport);
        store.Client()->Post();
        QBuffer stream;
        stream.setData(layout);
        stream.open(QIODevice::ReadOnly);
        stream.seek(stream.size());   // stored from its start all the same
        store.SetTemplateFromStream(&stream, store.Properties->TemplateNumber());
        ASSERT_TRUE(store.Client()->ExtApplyUpdates());
        number = store.Properties->TemplateNumber();
    }
    TXState::Drop(state, true);
    ASSERT_GT(number, 0);
    EXPECT_EQ(Query(S("SELECT Blob FROM Templates WHERE TemplateNumber = :T"), {{S("T"), number}}).Value(0, 0).AsBlob(),
              layout);

    TTemplateFX templates;
    templates.SelectTemplateType(TSupportedTemplateViewType::sttReport, true);
    templates.Client()->Open();
    ASSERT_TRUE(templates.Find(number));
    EXPECT_TRUE(templates.IsNull(S("Blob")));
    TppReport loaded;
    templates.LoadReportLayout(S("ARRIVAL LETTER"), loaded);
    EXPECT_FALSE(templates.IsNull(S("Blob")));
    loaded.Print();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(S("letter.pdf"));
    TppPDFDevice(pdf).Publish(loaded.Pages());
    EXPECT_TRUE(PdfText(pdf).contains(S("Velkommen på Hotel Søbakken")));

    // The same bytes reach a file.
    const QString file = dir.filePath(S("letter.json"));
    ASSERT_TRUE(TTemplateFX::GetTemplate2(file, number));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), layout);
    EXPECT_FALSE(TTemplateFX::GetTemplate2(dir.filePath(S("none.json")), number + 100));
    EXPECT_FALSE(QFile::exists(dir.filePath(S("none.json"))));
}

TEST_F(TTemplatesTest, LayoutsThatCannotBeReadAreReportedAsSuch)
{
    // The Windows programs store their report designer's own binary form.
    AddTemplate(S("Old invoice"), GroupReport, 0, 0, QByteArray("TPF0\x0bTppReport\x08ppReport1", 25));
    AddTemplate(S("Empty"), GroupReport);
    TTemplateFX templates;
    templates.SelectTemplateType(TSupportedTemplateViewType::sttAll, true);
    templates.Client()->Open();
    struct TCase {
        const char* Name;
        const char* Message;
    } cases[] = {
        {"Old invoice", "was made by the Windows programs of the suite; this program cannot read its layout"},
        {"Empty", "holds no layout"},
        {"Missing", "There is no template \"Missing\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TppReport report;
        try {
            templates.LoadReportLayout(S(c.Name), report);
            ADD_FAILURE() << "no exception";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(S(c.Message))) << e.Message().toStdString();
        }
    }
}

TEST_F(TTemplatesTest, TemplatesReachStreamsFromTheirStart)
{
    const QByteArray text("Dear guest, welcome.");
    const int stored = AddTemplate(S("Welcome"), GroupRes, 0, 0, text);
    const int tiny = AddTemplate(S("Tiny"), GroupRes, 0, 0, QByteArray("x"));
    for (bool withBlob : {true, false}) {
        SCOPED_TRACE(withBlob ? "blob among the rows" : "blob read on the state");
        TTemplateFX templates;
        if (withBlob)
            templates.SelectTemplateType(TSupportedTemplateViewType::sttAll, false);
        else
            templates.SelectWithEmptyBlob();
        templates.Client()->Open();
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        templates.GetStreamFromTemplate(stream, stored, nullptr);
        EXPECT_EQ(stream.pos(), 0);
        EXPECT_EQ(stream.readAll(), text);
        QBuffer none;
        none.open(QIODevice::ReadWrite);
        templates.GetStreamFromTemplate(none, tiny, nullptr);
        templates.GetStreamFromTemplate(none, stored + 100, nullptr);
        EXPECT_EQ(none.size(), 0);
    }
}

TEST_F(TTemplatesTest, EveryListOfPrinterTypesRuns)
{
    ClearPrinterTypesAndTemplates();
    const int kitchenLetter = AddTemplate(S("Kitchen bon"), int(TTemplateGroup::tg4OutputRule));
    const int letter = AddTemplate(S("Confirmation"), GroupRes);
    AddTemplate(S("Gift card"), int(TTemplateGroup::tgGiftCertificate));
    Execute(S("INSERT INTO PrinterTypeTemplateXtab (FkCustomerHotel, PrinterTypeNumber, TemplateNumber) VALUES (1, 4, :K)"),
            {{S("K"), kitchenLetter}});
    struct TCase {
        TSupportedTemplateViewType Type;
        int Rows;
    } cases[] = {
        {TSupportedTemplateViewType::sttAll, 3},
        {TSupportedTemplateViewType::sttBill, 0},
        {TSupportedTemplateViewType::sttKitchen, 1},
        {TSupportedTemplateViewType::sttReport, 0},
        {TSupportedTemplateViewType::sttGiftCertificate, 1},
        {TSupportedTemplateViewType::sttConfirmationLetter, 1},
        {TSupportedTemplateViewType::sttCourseCertificate, 0},
        {TSupportedTemplateViewType::sttCashier, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Type));
        TTemplateFX list;
        list.SelectType(c.Type, true);
        list.Client()->Open();
        EXPECT_EQ(list.Client()->RecordCount(), c.Rows);
        EXPECT_TRUE(list.FieldExist(TTemplateFX::PrinterTypeNumberColumn));
        if (c.Type == TSupportedTemplateViewType::sttConfirmationLetter) {
            EXPECT_EQ(list.Properties->TemplateNumber(), letter);
            EXPECT_TRUE(list.IsNull(TTemplateFX::PrinterTypeNumberColumn));
        }
    }
    // The cash desk's list: the output-rule and gift groups, linked templates, the name-list bill.
    TTemplateFX cashier;
    cashier.SelectTemplateType(TSupportedTemplateViewType::sttCashier, true);
    EXPECT_EQ(RowCount(cashier), 2);
}

TEST_F(TTemplatesTest, AHotelsOwnTemplateIsPreferredForAPrinterType)
{
    // Template 15 for printer type 4, and hotel 2's own version of it, numbered 215.
    Execute(S("INSERT INTO Templates (TemplateNumber, Name, TemplateGroup) VALUES (15, 'Bon', 2), (215, 'Bon hotel 2', 2)"));
    Execute(S("INSERT INTO PrinterTypeTemplateXtab (FkCustomerHotel, PrinterTypeNumber, TemplateNumber) VALUES (1, 4, 15)"));
    TTemplateFX list;
    list.SelectType(TSupportedTemplateViewType::sttKitchen, false);
    list.Client()->Open();
    ASSERT_TRUE(list.LocateByPrinterTypeAndCountry(4, 0, 0));
    EXPECT_EQ(list.Properties->TemplateNumber(), 15);
    // A row of 215 has no printer type; it is found among all templates.
    TTemplateFX all;
    all.SelectType(TSupportedTemplateViewType::sttAll, false);
    all.Client()->Open();
    ASSERT_TRUE(all.LocateByPrinterTypeAndCountry(4, 0, 2));
    EXPECT_EQ(all.Properties->TemplateNumber(), 215);
    ASSERT_TRUE(all.LocateByPrinterTypeAndCountry(4, 0, 3));
    EXPECT_EQ(all.Properties->TemplateNumber(), 15);
    EXPECT_FALSE(all.LocateByPrinterTypeAndCountry(5, 0, 0));
}

TEST_F(TTemplatesTest, SelectsAndClassFunctionsAnswerAsTheListsSay)
{
    ClearPrinterTypesAndTemplates();
    const int res = AddTemplate(S("Booking letter"), GroupRes, 0, 0, QByteArray("letter body"));
    Execute(S("UPDATE Templates SET Type_ = 2 WHERE TemplateNumber = :T"), {{S("T"), res}});
    const int sms = AddTemplate(S("Arrival SMS"), int(TTemplateGroup::tgSMSTemplate));
    Execute(S("UPDATE Templates SET Type_ = 2 WHERE TemplateNumber = :T"), {{S("T"), sms}});
    const int autoSms = AddTemplate(S("Checkout SMS"), int(TTemplateGroup::tgSMSTemplate));
    Execute(S("UPDATE Templates SET Type_ = 7 WHERE TemplateNumber = :T"), {{S("T"), autoSms}});
    const int inactive = AddTemplate(S("Old letter"), GroupRes);
    Execute(S("UPDATE Templates SET Active = 0 WHERE TemplateNumber = :T"), {{S("T"), inactive}});
    const int unflagged = AddTemplate(S("Unflagged letter"), GroupRes);
    Execute(S("UPDATE Templates SET Active = NULL WHERE TemplateNumber = :T"), {{S("T"), unflagged}});
    AddTemplate(S("Booking letter DE"), GroupRes, res, 5);
    Execute(S("INSERT INTO Templates (Name, TemplateGroup, TemplateType) VALUES ('Provision', 1, 12), ('Labels', 1, 13)"));

    EXPECT_EQ(TTemplateFX::GetTemplateType(res), 102);
    EXPECT_EQ(TTemplateFX::GetTemplateType(sms), 2);
    EXPECT_EQ(TTemplateFX::GetTemplateType(res + 1000), 0);
    EXPECT_TRUE(TTemplateFX::IsTemplateActive(res));
    EXPECT_FALSE(TTemplateFX::IsTemplateActive(inactive));
    EXPECT_FALSE(TTemplateFX::IsTemplateActive(res + 1000));
    EXPECT_EQ(TTemplateFX::GiftCertificvateTypeSetAsCSV(
                  {TTemplateTypeGiftCertificate::ttgcGenerateId, TTemplateTypeGiftCertificate::ttgcPDF}),
              S("1,3"));
    EXPECT_EQ(TTemplateFX::TemplateGroupSetAsCSV({TTemplateGroup::tgGDPRMailBody, TTemplateGroup::tgNone}), S("0,12"));
    EXPECT_EQ(TTemplateFX::TemplateGroupSetAsCSV({}), QString());

    struct TCase {
        const char* Name;
        std::function<void(TTemplateFX&)> Select;
        int Rows;
    } cases[] = {
        {"every active letter (0)", [](TTemplateFX& fx) { fx.SelectForReservation(0); }, 2},
        {"every active letter (-1)", [](TTemplateFX& fx) { fx.SelectForReservation(-1); }, 2},
        {"one active letter", [&](TTemplateFX& fx) { fx.SelectForReservation(res); }, 1},
        {"an inactive letter", [&](TTemplateFX& fx) { fx.SelectForReservation(inactive); }, 0},
        {"a letter of another group", [&](TTemplateFX& fx) { fx.SelectForReservation(sms); }, 0},
        {"active or not, flagged",
         [](TTemplateFX& fx) {
             fx.SelectTemplateByGroup({TTemplateGroup::tgRes});
             fx.SelectActive(false);
         },
         3},
        {"masters of letters",
         [](TTemplateFX& fx) {
             fx.SelectTemplateByGroup({TTemplateGroup::tgRes});
             fx.SelectMaster();
         },
         3},
        {"children", [](TTemplateFX& fx) { fx.SelectChild(); }, 1},
        {"automatic SMS", [](TTemplateFX& fx) { fx.SelectAutoSMSTemplates(); }, 1},
        {"letters of the editor", [](TTemplateFX& fx) { fx.SelectLetterTemplates(); }, 3},
        {"provision exports", [](TTemplateFX& fx) { fx.SelectForProvisionReport(); }, 1},
        {"the editor's list", [](TTemplateFX& fx) { fx.SelectConfirmationTemplatesForEditor(); }, 8},
        {"the editor's second list", [](TTemplateFX& fx) { fx.SelectConfirmationTemplatesForEditor2(); }, 8},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTemplateFX fx;
        c.Select(fx);
        EXPECT_EQ(RowCount(fx), c.Rows);
    }
    // The editor's list tells which templates are stored without reading them.
    TTemplateFX editor;
    editor.SelectConfirmationTemplatesForEditor();
    editor.Client()->Open();
    ASSERT_TRUE(editor.Find(res));
    EXPECT_EQ(editor.GetAsString(S("BLOB")), S("<Template loaded to database>"));
    ASSERT_TRUE(editor.Find(sms));
    EXPECT_TRUE(editor.IsNull(S("BLOB")));

    // The SMS list on the nexus, by name.
    TTemplateFX* shared = TTemplateFX::SharedSMS();
    EXPECT_EQ(TTemplateFX::SharedSMS(), shared);
    shared->Client()->First();
    EXPECT_EQ(shared->Properties->Name(), S("Arrival SMS"));
    EXPECT_EQ(TTemplateFX::SharedConfirmation()->Client()->RecordCount(), 2);
}

TEST_F(TTemplatesTest, TheMailTemplateOfABookedProductFallsBackToTheConferenceLines)
{
    // A reservation with conference lines whose product none of its room lines has.
    const TDbResultSet rs = Query(S(
        "SELECT c.ReferenceNumber, c.ProductNumber, p.ProductName FROM ReservationConferenceLine c "
        "JOIN Products p ON p.ProductNumber = c.ProductNumber "
        "WHERE NOT EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber "
        "                  WHERE x.ReferenceNumber = c.ReferenceNumber AND l.ProductNumber = c.ProductNumber) "
        "ORDER BY c.ReferenceNumber"));
    ASSERT_GT(rs.RowCount(), 0);
    const int reference = rs.Value(0, 0).AsInteger();
    const int product = rs.Value(0, 1).AsInteger();
    const int mail = AddTemplate(S("Meeting mail"), GroupRes);
    Execute(S("INSERT INTO ProductTemplateXtab (FK_ProductNumber, FK_TemplateNumber) VALUES (:P, :T)"),
            {{S("P"), product}, {S("T"), mail}});
    int templateNumber = -1, productNumber = -1;
    QString name, description;
    ASSERT_TRUE(TTemplateFX::GetTemplateAutomisedMail(reference, 0, templateNumber, productNumber, name, description));
    EXPECT_EQ(templateNumber, mail);
    EXPECT_EQ(productNumber, product);
    EXPECT_EQ(name, rs.Value(0, 2).AsString());
    // A guest's own booking has no such product: nothing, and the values stay.
    templateNumber = -1;
    EXPECT_FALSE(TTemplateFX::GetTemplateAutomisedMail(reference, 1, templateNumber, productNumber, name, description));
    EXPECT_EQ(templateNumber, -1);
}

}   // namespace
