// The print dialog on the offscreen platform: the file name follows the file type the user
// chooses, so that a PDF is never written under a spreadsheet's name.
#include "Platform/reporting/Producer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Shows the dialog on AChoice, picks AType as the file type and confirms; the name the
// dialog showed once the type was picked.
QString ChooseType(TppPrintDialogChoice& AChoice, const QString& AType)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QComboBox*>(S("cbDeviceType"))->setCurrentText(AType);
        shown = dialog->findChild<QLineEdit*>(S("edFileName"))->text();
        dialog->accept();
    });
    EXPECT_TRUE(ppShowPrintDialog(AChoice));
    return shown;
}

TEST(PrintDialogTest, TheFileNameTakesTheExtensionOfTheChosenType)
{
    const struct {
        const char* Proposed;
        const char* Type;
        const char* Expected;
    } cases[] = {
        {"/tmp/out/Arrivals_on_12_18_2026_to_12_18_2026.xls", "PDFFile", "/tmp/out/Arrivals_on_12_18_2026_to_12_18_2026.pdf"},
        {"/tmp/out/Arrivals.pdf", "XLSReport", "/tmp/out/Arrivals.xls"},
        {"/tmp/out/Arrivals.XLS", "RTFFile", "/tmp/out/Arrivals.rtf"},
        {"/tmp/out/Arrivals.xls", "XlsxData", "/tmp/out/Arrivals.xlsx"},
        {"/tmp/out/Arrivals.xls", "CSVFile", "/tmp/out/Arrivals.csv"},
        // Dots that are no file type's extension stay part of the name.
        {"/tmp/out/Arrivals 18.12.2026", "PDFFile", "/tmp/out/Arrivals 18.12.2026.pdf"},
        {"/tmp/out.d/Arrivals", "HTMLFile", "/tmp/out.d/Arrivals.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Proposed);
        TppPrintDialogChoice choice;
        choice.AllowPrintToFile = true;
        choice.PrintToFile = true;
        choice.FileDevices = {S("XLSReport"), S("PDFFile"), S("RTFFile"), S("XlsxData"), S("CSVFile"), S("HTMLFile")};
        choice.DeviceType = S("XLSReport");
        if (QString::fromUtf8(c.Type) == QLatin1String("XLSReport"))
            choice.DeviceType = S("PDFFile");
        choice.FileName = S(c.Proposed);
        EXPECT_EQ(ChooseType(choice, S(c.Type)), S(c.Expected));
        EXPECT_EQ(choice.DeviceType, S(c.Type));
        EXPECT_EQ(choice.FileName, S(c.Expected));
    }
}

// The dialog opened on a stored file type names the proposed file after that type.
TEST(PrintDialogTest, TheProposedNameTakesTheExtensionOfTheStoredType)
{
    TppPrintDialogChoice choice;
    choice.AllowPrintToFile = true;
    choice.PrintToFile = true;
    choice.FileDevices = {S("XLSReport"), S("PDFFile")};
    choice.DeviceType = S("PDFFile");
    choice.FileName = S("/tmp/out/Report.xls");
    EXPECT_EQ(ChooseType(choice, S("PDFFile")), S("/tmp/out/Report.pdf"));
    EXPECT_EQ(choice.FileName, S("/tmp/out/Report.pdf"));
}

}   // namespace
