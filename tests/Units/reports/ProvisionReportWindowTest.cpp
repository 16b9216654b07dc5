// The provision window on the demo chain of two small hotels, opened through the reports main
// window's "Provisions" entry on the offscreen platform: the customer locations (the shared
// list and the two selects against plain SQL), the hotels the locations check, the criteria
// handlers, the stored criteria, and the choice of layout and subject over two rows that a
// stand-in preparation gives, the stored export layout previewed, printed to PDF (pdftotext)
// and sent to a spreadsheet (xlrd) with the texts of the window's named handlers.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/ScopedFormatSettings.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/LocationFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/economy/ProvisionFormUnit_W10.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The demo's stored exports: the agency's (type 1) and the SKI export (type 12).
constexpr int AgencyExportType = 1, SkiExportType = 12;

// The window with a preparation that gives two rows of two customers, so that the layouts
// have something to print whatever the database holds.
class TTwoRowsProvisionForm : public TProvisionReportForm {
public:
    using TProvisionReportForm::TProvisionReportForm;

protected:
    void InitializeRepQry() override
    {
        TProvisionReportForm::InitializeRepQry();
        TClientDataSet& cd = *Provisions();
        const struct {
            int Reference, Guest, Customer, Type;
            const char *GuestName, *Agency, *First, *Last, *Arrival, *Departure, *Currency;
            double Logi, Provision;
        } rows[] = {{4711, 2, 501, ptNetto, "Holm", "Nordic Travel", "Peter", "Nordic Travel", "20240301", "20240304", "DKK", 1000, 100},
                    {4712, 0, 502, ptAccount, "Berg", "Sun Tours", "", "Sun Tours", "20240302", "20240307", "EUR", 2500, 250}};
        for (const auto& r : rows) {
            cd.Append();
            cd.FieldByName(S("ReferenceNumber"))->SetAsInteger(r.Reference);
            cd.FieldByName(S("GuestNumber"))->SetAsInteger(r.Guest);
            cd.FieldByName(S("CustomerNumber"))->SetAsInteger(r.Customer);
            cd.FieldByName(S("ProvisionType"))->SetAsInteger(r.Type);
            cd.FieldByName(S("GuestName"))->SetAsString(S(r.GuestName));
            cd.FieldByName(S("AgencyName"))->SetAsString(S(r.Agency));
            cd.FieldByName(S("FirstName"))->SetAsString(S(r.First));
            cd.FieldByName(S("LastName"))->SetAsString(S(r.Last));
            cd.FieldByName(S("SortArrivalDate"))->SetAsString(S(r.Arrival));
            cd.FieldByName(S("SortDepartureDate"))->SetAsString(S(r.Departure));
            cd.FieldByName(S("ArrivalDate"))->SetAsString(DateToStr(TString::ToDateTime(S(r.Arrival))));
            cd.FieldByName(S("DepartureDate"))->SetAsString(DateToStr(TString::ToDateTime(S(r.Departure))));
            cd.FieldByName(S("CurrencyCode"))->SetAsString(S(r.Currency));
            cd.FieldByName(S("TotalLogi"))->SetAsFloat(r.Logi);
            cd.FieldByName(S("TotalProvision"))->SetAsFloat(r.Provision);
            cd.FieldByName(S("HotelNumber"))->SetAsInteger(1);
            cd.Post();
        }
        cd.SetIndexFieldNames(S("CustomerNumber"));
        cd.First();
    }
};

class TProvisionReportWindowTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    TProvisionReportForm* Open() { return OpenThroughAction<TProvisionReportForm>("aProvisionReport1"); }

    // The window opened through the action, with the stand-in preparation.
    TProvisionReportForm* OpenWithTwoRows()
    {
        TReportWindowRegistry::Register(S("TProvisionReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
            return TFormVelkado::Create<TTwoRowsProvisionForm>(AOwner, AKey);
        });
        return Open();
    }

    static QStringList Items(const TCheckListBox& AList)
    {
        QStringList items;
        for (int i = 0; i < AList.Count(); ++i)
            items << AList.Items(i);
        return items;
    }
    static QList<int> Checked(const TCheckListBox& AList)
    {
        QList<int> numbers;
        for (int i = 0; i < AList.Count(); ++i)
            if (AList.Checked(i))
                numbers << AList.Objects(i);
        return numbers;
    }
    // A check box of the list changed as the user changes it.
    static void Click(TCheckListBox& AList, int AIndex, bool AChecked)
    {
        AList.SetChecked(AIndex, AChecked);
        if (AList.OnClickCheck)
            AList.OnClickCheck(AList, AIndex);
    }

    QList<int> Column(const QString& ASQL) const
    {
        QList<int> values;
        const TDbResultSet rs = Query(ASQL);
        for (int r = 0; r < rs.Rows.size(); ++r)
            values << rs.Value(r, 0).AsInteger();
        return values;
    }
    // The hotel numbers of the hotels linked to the location.
    QList<int> HotelsOf(int ALocation) const
    {
        return Column(S("SELECT c.HotelNumber FROM LocationCustomerXTab x JOIN Customer c ON c.CustomerNumber = x.FKCustomerNumber "
                        "WHERE x.FKLocationID = %1 ORDER BY c.HotelNumber")
                          .arg(ALocation));
    }
    int ExportIndex(const TProvisionReportForm& AForm, int ATemplateType) const
    {
        const int number = QueryInt(S("SELECT MIN(TemplateNumber) FROM Templates WHERE TemplateGroup = 1 AND TemplateType = %1").arg(ATemplateType));
        return AForm.cbExportType->findData(number);
    }
    static int LoginHotel() { return GetLoginSMX().HotelNumber(); }
};

TEST_F(TProvisionReportWindowTest, TheLocationsOfTheDemoAndTheirSelectsAgainstPlainSQL)
{
    // The shared list: every location by sort number.
    TDataSet& shared = *TLocationFX::Shared()->Client();
    QList<int> ids;
    for (shared.First(); !shared.Eof(); shared.Next())
        ids << shared.FieldByName(S("Id"))->AsInteger();
    ASSERT_GE(ids.size(), 2);
    EXPECT_EQ(ids, Column(S("SELECT Id FROM Location ORDER BY SortNumber")));
    EXPECT_NE(ids, Column(S("SELECT Id FROM Location ORDER BY Id"))) << "the demo orders its locations apart from their keys";

    // The allotment locations: types 1, 2, 3 and 5 only.
    TLocationFX allotments;
    allotments.SelectAllomentLocations();
    allotments.Client()->Open();
    QList<int> allotmentIds;
    for (allotments.Client()->First(); !allotments.Client()->Eof(); allotments.Client()->Next())
        allotmentIds << allotments.Client()->FieldByName(S("Id"))->AsInteger();
    EXPECT_EQ(allotmentIds, Column(S("SELECT Id FROM Location WHERE LocationType IN (1,2,3,5) ORDER BY SortNumber")));
    EXPECT_LT(allotmentIds.size(), ids.size());

    // A customer's locations: every location, chosen where the customer belongs.
    const int hotelCustomer = QueryInt(S("SELECT MIN(FKCustomerNumber) FROM LocationCustomerXTab"));
    const int noLocation = QueryInt(S("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerNumber NOT IN "
                                      "(SELECT FKCustomerNumber FROM LocationCustomerXTab)"));
    for (const int customer : {hotelCustomer, noLocation}) {
        SCOPED_TRACE(customer);
        TLocationFX fx;
        fx.SelectCustomerLocations(customer);
        fx.Client()->Open();
        QList<int> rows, chosen;
        for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next()) {
            rows << fx.Client()->FieldByName(S("ID"))->AsInteger();
            if (fx.Client()->FieldByName(TLocationFX::ChosenColumn)->AsInteger() != 0)
                chosen << rows.last();
        }
        EXPECT_EQ(rows, ids);
        EXPECT_EQ(chosen, Column(S("SELECT l.Id FROM Location l JOIN LocationCustomerXTab x ON x.FKLocationID = l.Id "
                                   "WHERE x.FKCustomerNumber = %1 ORDER BY l.SortNumber")
                                     .arg(customer)));
        EXPECT_EQ(chosen.isEmpty(), customer == noLocation);
    }

    // The window lists them by name in that order, the panel shown.
    TProvisionReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Provision - Commission"));
    EXPECT_FALSE(form->pnlLocation->isHidden());
    QStringList names;
    for (const int id : ids)
        names << Query(S("SELECT LocationName FROM Location WHERE Id = %1").arg(id)).Value(0, 0).AsString();
    EXPECT_EQ(Items(*form->clbLocation), names);
    EXPECT_TRUE(form->Criteria()->ReportAutomationButton()->isHidden());
    form->parentWidget()->showMaximized();
    SaveScreenshot(MainPicture(), S("provision_window"));
    // The filters, scrolled to.
    QScrollBar* across = form->Criteria()->PanelScroll()->horizontalScrollBar();
    across->setValue(across->maximum());
    SaveScreenshot(MainPicture(), S("provision_window_filters"));
}

TEST_F(TProvisionReportWindowTest, AnEmptyLocationTableGivesNoRowsAndHidesThePanel)
{
    Execute(S("DELETE FROM LocationCustomerXTab"));
    Execute(S("DELETE FROM Location"));
    EXPECT_TRUE(TLocationFX::Shared()->Client()->IsEmpty());
    TProvisionReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->pnlLocation->isHidden());
    EXPECT_EQ(form->clbLocation->Count(), 0);
    EXPECT_FALSE(form->HotelPanel->isHidden());
}

TEST_F(TProvisionReportWindowTest, CheckedLocationsCheckExactlyTheirHotels)
{
    Execute(S("INSERT INTO Location (LocationName, LocationType, SortNumber) VALUES ('Airport', 2, 9)"));
    const int empty = QueryInt(S("SELECT Id FROM Location WHERE LocationName = 'Airport'"));
    TProvisionReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    TCheckListBox& locations = *form->clbLocation;
    ASSERT_EQ(locations.Count(), 3);
    ASSERT_EQ(form->rcblHotel->Count(), 2);
    for (int i = 0; i < locations.Count(); ++i) {
        SCOPED_TRACE(locations.Items(i).toStdString());
        for (int j = 0; j < locations.Count(); ++j)
            locations.SetChecked(j, false);
        Click(locations, i, true);
        const QList<int> expected = locations.Objects(i) == empty ? QList<int>() : HotelsOf(locations.Objects(i));
        EXPECT_EQ(Checked(*form->rcblHotel), expected);
    }
    // Two locations: the hotels of both.
    for (int j = 0; j < locations.Count(); ++j)
        locations.SetChecked(j, locations.Objects(j) != empty);
    Click(locations, 0, true);
    EXPECT_EQ(Checked(*form->rcblHotel), Column(S("SELECT DISTINCT c.HotelNumber FROM LocationCustomerXTab x JOIN Customer c ON "
                                                 "c.CustomerNumber = x.FKCustomerNumber ORDER BY c.HotelNumber")));
    // None left: only the login hotel.
    for (int j = 0; j < locations.Count(); ++j)
        locations.SetChecked(j, false);
    Click(locations, 0, false);
    EXPECT_EQ(Checked(*form->rcblHotel), QList<int>{LoginHotel()});
}

TEST_F(TProvisionReportWindowTest, CriteriaHandlers)
{
    TProvisionReportForm* form = Open();
    ASSERT_NE(form, nullptr);

    // The customer field takes "," between numbers whatever the locale's decimal separator.
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        TFormatSettings settings = FormatSettings();
        settings.DecimalSeparator = QLatin1Char(separator);
        TScopedFormatSettings scoped(settings);
        form->edCustomerNo->clear();
        QTest::keyClicks(form->edCustomerNo, S("1,3x-5;7"));
        EXPECT_EQ(form->edCustomerNo->text(), S("1,3-57"));
    }

    // Letter format hides and clears "Page per customer" and the orientation; list shows both.
    form->cbPPcustomer->setChecked(true);
    form->rbLetter->click();
    EXPECT_TRUE(form->cbPPcustomer->isHidden());
    EXPECT_FALSE(form->cbPPcustomer->isChecked());
    EXPECT_TRUE(form->pnlPrintOrientation->isHidden());
    form->rbList->click();
    EXPECT_FALSE(form->cbPPcustomer->isHidden());
    EXPECT_FALSE(form->pnlPrintOrientation->isHidden());

    // An export disables the formats and enables "Total"; the empty item the reverse.
    ASSERT_FALSE(form->cbExportType->isHidden());
    ASSERT_EQ(form->cbExportType->currentIndex(), 0);
    EXPECT_FALSE(form->cbShowTotal->isEnabled());
    const struct {
        int Type;
        bool Export;
    } exports[] = {{AgencyExportType, true}, {-1, false}, {SkiExportType, true}};
    for (const auto& e : exports) {
        SCOPED_TRACE(e.Type);
        form->cbExportType->setCurrentIndex(e.Export ? ExportIndex(*form, e.Type) : 0);
        ASSERT_GE(form->cbExportType->currentIndex(), 0);
        EXPECT_EQ(form->ExportChosen(), e.Export);
        for (QWidget* w : std::initializer_list<QWidget*>{form->rbLetter, form->rbList, form->cbPPcustomer})
            EXPECT_EQ(w->isEnabled(), !e.Export) << w->objectName().toStdString();
        EXPECT_EQ(form->cbShowTotal->isEnabled(), e.Export);
        EXPECT_EQ(form->cbGroupByHotels->isEnabled(), !e.Export);
        if (e.Export)
            form->cbShowTotal->setChecked(true);
        else
            EXPECT_FALSE(form->cbShowTotal->isChecked());
    }
    EXPECT_EQ(form->EconomyTemplateNumber2(), QueryInt(S("SELECT TemplateNumber FROM Templates WHERE TemplateType = %1").arg(SkiExportType)));
    EXPECT_EQ(form->EconomyTemplateNumber(), 0);

    // The basis: the export list only on the transactions.
    form->cbBasedOnTransactions->click();
    EXPECT_FALSE(form->cbExportType->isEnabled());
    form->cbBasedOnTransactions->click();
    EXPECT_TRUE(form->cbExportType->isEnabled());

    // A hotel unchecked: the room types of the hotels left, all checked.
    const int other = form->rcblHotel->Objects(0) == LoginHotel() ? 1 : 0;
    Click(*form->rcblHotel, other, false);
    EXPECT_EQ(Checked(*form->cbRoomType), Column(S("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1 ORDER BY RoomTypeNumber")
                                                     .arg(LoginHotel())));

    // No provision template: only the empty item, the list hidden, never an export.
    Execute(S("DELETE FROM Templates WHERE TemplateGroup = 1 AND TemplateType IN (1,2,3,4,5,6,12)"));
    TProvisionReportForm* plain = Open();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->cbExportType->count(), 1);
    EXPECT_TRUE(plain->cbExportType->isHidden());
    EXPECT_FALSE(plain->ExportChosen());
}

TEST_F(TProvisionReportWindowTest, StoredCriteriaComeBackAndWhatIsGoneIsNotChosen)
{
    TProvisionReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Every key away from its default.
    form->RzProvTypes->SetChecked(1, false);
    form->RzProvTypes->SetChecked(3, false);
    form->cbCompany->setChecked(true);
    form->cbAgency->setChecked(false);
    form->cbAgent->setChecked(true);
    form->cbExportType->setCurrentIndex(ExportIndex(*form, SkiExportType));
    const int harbour = QueryInt(S("SELECT Id FROM Location WHERE LocationName = 'Harbour'"));
    Click(*form->clbLocation, form->clbLocation->IndexOfObject(harbour), true);
    const int unchecked = form->cbRoomType->Objects(1);
    form->cbRoomType->SetChecked(1, false);
    form->SaveSettings();

    TProvisionReportForm* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Checked(*again->RzProvTypes), (QList<int>{TProvisionReportForm::ptNetto, TProvisionReportForm::ptAccount}));
    EXPECT_TRUE(again->cbCompany->isChecked());
    EXPECT_FALSE(again->cbAgency->isChecked());
    EXPECT_TRUE(again->cbAgent->isChecked());
    EXPECT_EQ(again->cbExportType->currentIndex(), ExportIndex(*again, SkiExportType));
    EXPECT_TRUE(again->cbShowTotal->isEnabled());
    EXPECT_EQ(Checked(*again->clbLocation), QList<int>{harbour});
    EXPECT_EQ(Checked(*again->rcblHotel), HotelsOf(harbour));
    EXPECT_FALSE(again->cbRoomType->Checked(again->cbRoomType->IndexOfObject(unchecked)));
    EXPECT_EQ(Checked(*again->cbRoomType).size(), again->cbRoomType->Count() - 1);

    // The export's template deleted and a room type made since: no export chosen, "Total"
    // disabled, the new type checked.
    Execute(S("DELETE FROM Templates WHERE TemplateType = %1").arg(SkiExportType));
    Execute(S("INSERT INTO RoomTypes (RoomTypeNumber, Type, Text, HotelNumber, SortNumber) VALUES (9901, 'NEW', 'New type', %1, 99)")
                .arg(LoginHotel()));
    // As after a restart: the shared room types read again.
    RoomTypeFX::TUnitController::Finalization();
    RoomTypeFX::TUnitController::Initialization();
    TProvisionReportForm* later = Open();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->cbExportType->currentIndex(), -1);
    EXPECT_FALSE(later->ExportChosen());
    EXPECT_FALSE(later->cbShowTotal->isEnabled());
    const int added = later->cbRoomType->IndexOfObject(9901);
    ASSERT_GE(added, 0);
    EXPECT_TRUE(later->cbRoomType->Checked(added));
    EXPECT_FALSE(later->cbRoomType->Checked(later->cbRoomType->IndexOfObject(unchecked)));
}

TEST_F(TProvisionReportWindowTest, EachRuleChoosesItsLayoutAndSubject)
{
    TProvisionReportForm* form = OpenWithTwoRows();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(dynamic_cast<TTwoRowsProvisionForm*>(form), nullptr);
    form->cbExportType->setCurrentIndex(0);
    const QString period = form->lblFromDate->text() + S(" to ") + form->lblToDate->text();
    enum { List, Letter };
    const struct {
        const char* Case;
        int Format;
        bool PerCustomer, Landscape, ByArrival, GroupByHotel;
        TppReport* (TProvisionReportForm::*Layout)() const;
        const char* Subject;   // empty: the commission title of the period
    } cases[] = {
        {"customer portrait", List, true, false, false, false, &TProvisionReportForm::PPcustomerPotrait, ""},
        {"customer landscape", List, true, true, true, false, &TProvisionReportForm::PPcustomerLandscape, ""},
        {"letter", Letter, false, false, false, false, &TProvisionReportForm::ppLetterReport, "Statement for customer report"},
        {"landscape list", List, false, true, false, true, &TProvisionReportForm::ppListReportLandscape, ""},
        {"portrait list by hotel", List, false, false, true, true, &TProvisionReportForm::ppListReportPotrait, ""},
        {"portrait list", List, false, false, false, false, &TProvisionReportForm::ppListReportPotrait, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        (c.Format == Letter ? form->rbLetter : form->rbList)->click();
        form->cbPPcustomer->setChecked(c.PerCustomer);
        (c.Landscape ? form->rblandscape : form->rbPortrait)->setChecked(true);
        (c.ByArrival ? form->rbArrival : form->rbDeparture)->setChecked(true);
        form->cbGroupByHotels->setChecked(c.GroupByHotel);
        TppReport* report = form->PrepareNew();
        ASSERT_EQ(report, (form->*c.Layout)());
        EXPECT_TRUE(bool(report->OnPrintDialogClose));
        const QString title = S(c.ByArrival ? "Commission on arrival date " : "Commission on departure date ") + period;
        EXPECT_EQ(GetEmailInfo()->Subject, *c.Subject ? S(c.Subject) : title);
        if (report == form->ppListReportPotrait() || report == form->ppListReportLandscape())
            EXPECT_EQ(report->Groups(0).Header().Visible(), c.GroupByHotel);
        if (report == form->ppListReportPotrait())
            EXPECT_EQ(report->Groups(0).Footer().Visible(), c.GroupByHotel);
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();

    // The portrait list on the reservation basis names the project instead of the voucher.
    form->rbList->click();
    form->cbPPcustomer->setChecked(false);
    form->rbPortrait->setChecked(true);
    form->cbBasedOnTransactions->setChecked(false);
    const QString text = PdfText(*form, "provision_list_reservations");
    EXPECT_TRUE(text.contains(S("Project"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("4711/2")));
    EXPECT_TRUE(text.contains(S("Nordic Travel")));
}

TEST_F(TProvisionReportWindowTest, AStoredExportLayoutPrintsTheRowsThroughTheNamedHandlers)
{
    TProvisionReportForm* form = OpenWithTwoRows();
    ASSERT_NE(form, nullptr);
    form->cbExportType->setCurrentIndex(ExportIndex(*form, AgencyExportType));
    ASSERT_TRUE(form->ExportChosen());
    form->cbShowTotal->setChecked(true);
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report, form->ppReportTemplate());
    EXPECT_EQ(report->DataPipeline(), form->ProvisionPipeline());
    ASSERT_GE(report->GroupCount(), 1);
    EXPECT_TRUE(report->Groups(0).Footer().Visible());
    EXPECT_EQ(GetEmailInfo()->Subject, S("Expedia"));
    form->cbShowTotal->setChecked(false);
    TppReport* without = form->PrepareNew();
    ASSERT_EQ(without, form->ppReportTemplate());
    EXPECT_FALSE(form->ppReportTemplate()->Groups(0).Footer().Visible());
    form->cbShowTotal->setChecked(true);

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("provision_export_preview"));

    // The reference with its guest, the days of the stay, the kind's letter and the currency,
    // as the handlers give them; the totals per customer.
    const QString pdf = PdfText(*form, "provision_export");
    form->rbExcelFormatOld()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString cells = XlsText(Opened.first());
    for (const QString* text : {&pdf, &cells}) {
        for (const char* shown : {"Agency commission", "4711/2", "Holm", "Nordic Travel", "DKK", "Berg", "Sun Tours", "EUR", "Total"})
            EXPECT_TRUE(text->contains(S(shown))) << shown << "\n" << text->toStdString();
        // The amounts: as printed in the PDF, as numbers in the sheet.
        for (const char* amount : {"100", "250"})
            EXPECT_TRUE(text->contains(QRegularExpression(S("(^|\\s)%1\\.0+($|\\s)").arg(S(amount)), QRegularExpression::MultilineOption)))
                << amount;
        EXPECT_TRUE(text->contains(QRegularExpression(S("\\b4712\\b(?!/)")))) << "no guest number behind a head row's reference";
    }
    const QStringList lines = pdf.split(QLatin1Char('\n'));
    const auto line = [&lines](const char* AStart) {
        for (const QString& l : lines)
            if (l.trimmed().startsWith(S(AStart)))
                return l.simplified();
        return QString();
    };
    EXPECT_TRUE(line("4711/2").contains(S("Holm 3 N DKK 100.00"))) << line("4711/2").toStdString();
    EXPECT_TRUE(line("4712").contains(S("Berg 5 C EUR 250.00"))) << line("4712").toStdString();

    // The row deleted after the window opened: no layout, no message.
    Execute(S("DELETE FROM Templates WHERE TemplateType = %1").arg(AgencyExportType));
    Messages.clear();
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_TRUE(Messages.isEmpty());
    PdfFile = Folder.filePath(S("gone.pdf"));
    form->Save2File();
    EXPECT_FALSE(QFileInfo::exists(PdfFile));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(TProvisionReportWindowTest, NothingToPrintShowsTheMessage)
{
    TProvisionReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->btNoneinclude->click();
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});
    EXPECT_TRUE(form->Provisions()->IsEmpty());
}

}   // namespace
