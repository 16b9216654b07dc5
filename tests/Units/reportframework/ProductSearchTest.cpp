// A report window's product search on the small demo hotel: the criteria window belongs to
// the window, the result grid lists the products of a plain SQL count, and the chosen
// products come back as the window's product names.
#include "tests/Units/reportframework/ReportWindowTestSupport.h"

#include "Platform/widgets/DBTableView.h"
#include "Units/reportframework/ProductSearchUnit.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/shell/SearchRowsModel.h"
#include "Units/shell/SlideToggleComponent.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class TProductListForm : public TqxhReportMDIForm_W10 {
    Q_OBJECT
public:
    using TqxhReportMDIForm_W10::TqxhReportMDIForm_W10;
    QStringList ProductNames;
    void SetProductNames(const QString& ANames) override { ProductNames << ANames; }
    TppReport* PrepareNew() override { return nullptr; }

protected:
    void SetFormComponents() override {}
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
};

class ProductSearchTest : public TReportWindowTest {
protected:
    void SetUp() override
    {
        TReportWindowTest::SetUp();
        TCustomerFX::ResetSharedHotels();
    }

    void TearDown() override
    {
        // The search's type look-ups read the code tables' shared lists, which hold the pool's
        // state: the search windows, on their own or in the main window, go before them.
        QList<QPointer<QWidget>> searches;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<TformBaseSearchCriteria*>(w) || qobject_cast<TfrmBaseSearchResult*>(w))
                searches << w;
        for (const QPointer<QWidget>& w : searches)
            delete w.data();
        TCustomerFX::ResetSharedHotels();
        TReportWindowTest::TearDown();
    }

    static QList<TfrmSearchCriteriaProduct*> Searches()
    {
        QList<TfrmSearchCriteriaProduct*> found;
        for (QMdiSubWindow* sub : TTForm::MdiClient(TApplication::MainForm())->subWindowList())
            if (auto* search = qobject_cast<TfrmSearchCriteriaProduct*>(sub->widget()))
                found << search;
        return found;
    }
};

TEST_F(ProductSearchTest, ChosenProductsComeBackToTheWindow)
{
    auto* form = TFormVelkado::Create<TProductListForm>(nullptr, S("ReportsProductList"));
    Area->addSubWindow(form)->show();
    EXPECT_TRUE(form->SearchForProduct().isEmpty());
    ASSERT_EQ(Searches().size(), 1);
    TfrmSearchCriteriaProduct* search = Searches().first();
    EXPECT_EQ(search->windowTitle().contains(S("Product")), true);
    // A second call brings the open search forward.
    form->SearchForProduct();
    EXPECT_EQ(Searches().size(), 1);

    // Exactly one kind is on: switching off the one switches the other on.
    EXPECT_NE(search->cbOvernightProduct->Checked(), search->cbDayProduct->Checked());
    search->cbDayProduct->SetChecked(true);
    EXPECT_FALSE(search->cbOvernightProduct->Checked());
    search->cbDayProduct->SetChecked(false);
    EXPECT_TRUE(search->cbOvernightProduct->Checked());
    EXPECT_FALSE(search->cbDayProduct->Checked());

    search->edSearchValue()->setText(S("*"));
    ASSERT_TRUE(search->actMySearch()->isEnabled());
    SaveScreenshot(Main->grab().toImage(), S("product_search_criteria"));
    search->actMySearch()->trigger();
    TformSearchResultProduct* result = nullptr;
    for (QMdiSubWindow* sub : Area->subWindowList())
        if (auto* r = qobject_cast<TformSearchResultProduct*>(sub->widget()))
            result = r;
    ASSERT_NE(result, nullptr);
    const int current = QueryInt(
        S("SELECT COUNT(*) FROM Products P WHERE P.DayProduct = 0 AND (SELECT MAX(DateStamp) FROM ProductPrice PP "
          "WHERE PP.ProductNumber = P.ProductNumber) >= (SELECT SystemDate FROM System)"));
    ASSERT_EQ(result->Model()->rowCount(), current);
    EXPECT_FALSE(result->Grid()->isColumnHidden(0));
    EXPECT_TRUE(result->Grid()->isColumnHidden(4));   // offered in the chooser, not shown at first
    // The chooser offers the looked-up types, but the hotel's name only with several hotels.
    EXPECT_TRUE(result->ChooserColumns().contains(S("PensionTypeNumber")));
    EXPECT_FALSE(result->ChooserColumns().contains(TfrmBaseSearchResult::ViewName + S("LASTNAME")));
    SaveScreenshot(Main->grab().toImage(), S("product_search_result"));

    // Two products chosen: their names and numbers, each joined by one comma.
    result->Grid()->selectRow(0);
    result->Grid()->selectionModel()->select(result->Grid()->RecordRow(1),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QStringList chosen;
    for (int r : {0, 1})
        chosen << result->Model()->index(r, 0).data().toString();
    QString numbers;
    result->OpenObjectMultiSelEvent = [&, previous = result->OpenObjectMultiSelEvent](const QString& N, const QString& K) {
        numbers = K;
        previous(N, K);
    };
    result->OpenSelected();
    ASSERT_EQ(form->ProductNames.size(), 1);
    EXPECT_EQ(form->ProductNames.first(), chosen.join(QLatin1Char(',')));
    EXPECT_EQ(TqxhReportMDIForm_W10::GetProductNumberCSV(form->ProductNames.first()), numbers);
    EXPECT_EQ(numbers.count(QLatin1Char(',')), 1);
}

}   // namespace

#include "ProductSearchTest.moc"
