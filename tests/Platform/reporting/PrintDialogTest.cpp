// The print dialog on the offscreen platform: the file name follows the file type the user
// chooses, so that a PDF is never written under a spreadsheet's name.
#include "Platform/reporting/Producer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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

// What a typed name means: the device's extension, and the default folder for a name
// without one of its own.
TEST(PrintDialogTest, ATypedNameTakesTheTypesExtensionAndTheDefaultFolder)
{
    const struct {
        const char* Typed;
        const char* Device;
        const char* Folder;
        const char* Expected;
    } cases[] = {
        {"Arrivals", "PDFFile", "/srv/reports", "/srv/reports/Arrivals.pdf"},
        {"  Arrivals.xls ", "PDFFile", "/srv/reports", "/srv/reports/Arrivals.pdf"},
        {"Arrivals 18.12.2026", "XLSReport", "/srv/reports/", "/srv/reports/Arrivals 18.12.2026.xls"},
        {"week/Arrivals", "RTFFile", "/srv/reports", "/srv/reports/week/Arrivals.rtf"},
        {"/tmp/out/Arrivals", "CSVFile", "/srv/reports", "/tmp/out/Arrivals.csv"},
        {"Arrivals", "PDFFile", "", "Arrivals.pdf"},
        {"   ", "PDFFile", "/srv/reports", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(ppResolveFileName(S(c.Typed), S(c.Device), S(c.Folder)), S(c.Expected));
    }
}

// The dialog shows a long path whole, and OK without a file name says so and keeps the
// dialog open until a name is typed.
TEST(PrintDialogTest, TheDialogShowsTheWholePathAndAsksForAMissingName)
{
    TppPrintDialogChoice choice;
    choice.AllowPrintToFile = true;
    choice.PrintToFile = true;
    choice.FileDevices = {S("PDFFile")};
    choice.DeviceType = S("PDFFile");
    const QString path = S("/home/reception/Velkado/reports/Arrivals_on_12_18_2026_to_12_18_2026.pdf");
    choice.FileName = path;
    int fieldWidth = 0, pathWidth = 0;
    QStringList told;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* file = dialog->findChild<QLineEdit*>(S("edFileName"));
        fieldWidth = file->width();
        pathWidth = file->fontMetrics().horizontalAdvance(path);
        file->clear();
        QTimer::singleShot(0, [&, dialog, file] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told << box->text();
                box->accept();
            }
            QTimer::singleShot(0, [&, dialog, file] {
                stayedOpen = dialog->isVisible();
                file->setText(S("Arrivals"));
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
        });
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(ppShowPrintDialog(choice));
    EXPECT_GE(fieldWidth, pathWidth);
    EXPECT_EQ(told, QStringList{ppNoFileNameText()});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(choice.FileName, S("Arrivals"));
}

}   // namespace
