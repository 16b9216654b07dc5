// A report window's product search on the small demo hotel: the criteria window belongs to
// the window, shows the recent products' priced days and reprices future reservations with
// a log; the result grid lists the products of a plain SQL count, counts them in its footer,
// finds one by typing its name and opens the online priority; the chosen products come back
// as the window's product names.
#include "tests/Units/reportframework/ReportWindowTestSupport.h"
#include "tests/support/ExternalReaders.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/os/Paths.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/DBTableView.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/VelkadoDatasetPITE.h"
#include "Units/foundation/StringCL.h"
#include "Units/productcore/ProductPriceFX.h"
#include "Units/reportframework/ProductOnlinePriority.h"
#include "Units/reportframework/ProductSearchUnit.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/search/RecentlyUsedObjectFX.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/shell/SearchRowsModel.h"
#include "Units/shell/SlideToggleComponent.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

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

    // A report window with its product search open.
    TfrmSearchCriteriaProduct* OpenSearch()
    {
        Main->resize(1366, 768);
        QCoreApplication::processEvents();
        auto* form = TFormVelkado::Create<TProductListForm>(nullptr, S("ReportsProductList"));
        Area->addSubWindow(form)->show();
        form->SearchForProduct();
        return Searches().isEmpty() ? nullptr : Searches().first();
    }

    TformSearchResultProduct* Search(TfrmSearchCriteriaProduct* ASearch, const QString& AText)
    {
        ASearch->edSearchValue()->setText(AText);
        ASearch->actMySearch()->trigger();
        for (QMdiSubWindow* sub : Area->subWindowList())
            if (auto* r = qobject_cast<TformSearchResultProduct*>(sub->widget()))
                return r;
        return nullptr;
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

    // A fresh search, without stored criteria, includes the Velkado and the online products.
    EXPECT_FALSE(search->PropertiesLoaded());
    EXPECT_TRUE(search->ProductIncludes() == (TSearchCriteriaProductIncludes{TSearchCriteriaProductInclude::scpiVelkado,
                                                                             TSearchCriteriaProductInclude::scpiOnline}));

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

TEST_F(ProductSearchTest, TheRecentProductsShowTheirFirstAndLastPricedDay)
{
    // Two products used lately: one priced over a period, one not priced yet (no days).
    const int roomOnly = QueryInt(S("SELECT ProductNumber FROM Products WHERE ProductName = 'Room only'"));
    const int unpriced = QueryInt(S("SELECT ProductNumber FROM Products WHERE ProductName = 'Day office'"));
    ASSERT_GT(roomOnly, 0);
    ASSERT_GT(unpriced, 0);
    Execute(S("UPDATE Products SET ProductDate = NULL, ProductEndDate = '' WHERE ProductNumber = :P"), {{S("P"), unpriced}});
    const int user = UserId(Manager);
    TDbState* state = TXState::Get(S("ProductSearchTest.Recent"), nullptr, true);
    TRecentlyUsedObjectFX::Add(state, TRecentlyUsedObjectTypes::recentProducts, user, Now(), S("Room only"), roomOnly, QString(), 0);
    TRecentlyUsedObjectFX::Add(state, TRecentlyUsedObjectTypes::recentProducts, user, IncDay(Now(), -1), S("unpriced"),
                                   unpriced, QString(), 0);
    TXState::Drop(state, true);

    TfrmSearchCriteriaProduct* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    const QList<QWidget*> rows = search->RecentRows();
    ASSERT_EQ(rows.size(), 2);
    const auto label = [](QWidget* ARow, const char* AName) {
        auto* l = ARow->findChild<QLabel*>(QString::fromLatin1(AName));
        return l ? l->text() : S("(no label)");
    };
    // The stored day texts in the display date format.
    const auto shown = [this, roomOnly](const char* AColumn) {
        const QString text = Query(S("SELECT %1 FROM Products WHERE ProductNumber = :P").arg(QLatin1String(AColumn)),
                                   {{S("P"), roomOnly}})
                                 .Value(0, 0)
                                 .AsString();
        const QDate day = QDate::fromString(text, S("yyyyMMdd"));
        EXPECT_TRUE(day.isValid()) << text.toStdString();
        return FormatDateTime(S("ddddd"), EncodeDate(day.year(), day.month(), day.day()));
    };
    // The rows by the name they show.
    QWidget* priced = nullptr;
    QWidget* notPriced = nullptr;
    for (QWidget* row : rows)
        (label(row, "lblRecentNumber") == S("Room only") ? priced : notPriced) = row;
    ASSERT_NE(priced, nullptr);
    ASSERT_NE(notPriced, nullptr);
    EXPECT_EQ(label(priced, "lblRecentProductDate"), shown("ProductDate"));
    EXPECT_EQ(label(priced, "lblRecentProductEndDate"), shown("ProductEndDate"));
    EXPECT_EQ(label(priced, "lblRecentName"), S("Room only"));   // its description
    EXPECT_EQ(label(notPriced, "lblRecentProductDate"), QString());
    EXPECT_EQ(label(notPriced, "lblRecentProductEndDate"), QString());
    EXPECT_EQ(label(notPriced, "lblRecentName"), S("Day office"));
    // A click puts the product's name into the search.
    search->RecentRowClick(priced, false);
    EXPECT_EQ(search->edSearchValue()->text(), S("Room only"));
    SaveScreenshot(Main->grab().toImage(), S("product_search_recent"));
}

TEST_F(ProductSearchTest, TheResultCountsItsRowsFindsATypedNameAndOpensTheOnlinePriority)
{
    TfrmSearchCriteriaProduct* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    TformSearchResultProduct* result = Search(search, S("*"));
    ASSERT_NE(result, nullptr);
    const int rows = QueryInt(
        S("SELECT COUNT(*) FROM Products P WHERE P.DayProduct = 0 AND (SELECT MAX(DateStamp) FROM ProductPrice PP "
          "WHERE PP.ProductNumber = P.ProductNumber) >= (SELECT SystemDate FROM System)"));
    ASSERT_EQ(result->Model()->rowCount(), rows);
    EXPECT_TRUE(result->FooterCount()->isVisible());
    EXPECT_EQ(result->FooterCount()->text(), QString::number(rows));

    // Typing a name's first letters finds it, whatever the row it stands on.
    const int nameColumn = int(result->Model()->FieldNames().indexOf(S("ProductName")));
    ASSERT_GE(nameColumn, 0);
    const auto currentName = [result, nameColumn] {
        return result->Model()->index(result->Grid()->RecordIndex(result->Grid()->currentIndex()), nameColumn).data().toString();
    };
    result->Grid()->setFocus();
    for (const char* name : {"Weekend package", "Half board", "bed and"}) {
        QTest::keyClick(result->Grid(), Qt::Key_Down);   // another key ends the text typed before
        QTest::keyClicks(result->Grid(), S(name));
        EXPECT_TRUE(currentName().startsWith(S(name), Qt::CaseInsensitive)) << name << " found " << currentName().toStdString();
    }
    QTest::keyClick(result->Grid(), Qt::Key_Down);
    QTest::keyClicks(result->Grid(), S("Hzz"));   // no name begins so: the last key starts again
    EXPECT_EQ(result->IncrementalSearchText(), QString());

    // The first and last priced days read as dates.
    result->ShowColumn(S("ProductDate"), true);
    const int dateColumn = int(result->Model()->FieldNames().indexOf(S("ProductDate")));
    ASSERT_GE(dateColumn, 0);
    const QString firstDay = result->Model()->index(0, dateColumn).data().toString();
    EXPECT_FALSE(firstDay.isEmpty());
    EXPECT_FALSE(QRegularExpression(S("^\\d{8}$")).match(firstDay).hasMatch()) << firstDay.toStdString();
    SaveScreenshot(Main->grab().toImage(), S("product_search_result_footer"));

    // "Online priority" opens the dialog modally.
    int shownProducts = -1;
    QTimer::singleShot(0, [&shownProducts] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TformProductOnlinePriority*>(w); dialog && dialog->isVisible()) {
                shownProducts = int(dialog->DefaultPriority().size() + dialog->HighPriority().size());
                dialog->btnClose->click();
            }
    });
    result->btnPriority()->click();
    EXPECT_EQ(shownProducts, QueryInt(S("SELECT COUNT(*) FROM ProductExtended E INNER JOIN Products P ON P.ProductNumber = "
                                        "E.FK_ProductNumber WHERE ISNULL(P.MarkAsDeleted, 0) = 0")));
}

// --- the price recalculation

class ProductRecalculationTest : public ProductSearchTest {
protected:
    void SetUp() override
    {
        ProductSearchTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        os::SetProgramDataFolder(Folder.path());
    }
    void TearDown() override
    {
        os::SetProgramDataFolder(QString());
        ReservationQueryRoutines::Register();
        ProductSearchTest::TearDown();
    }

    // Every reservation row's prices, by "reference/guest".
    QMap<QString, QString> Prices() const
    {
        QMap<QString, QString> prices;
        for (const auto& row : Query(S("SELECT ReferenceNumber, GuestNumber, Price, TotalPrice FROM Reservations")).Rows)
            prices.insert(row.at(0).AsString() + u'/' + row.at(1).AsString(), Money(row.at(2)) + u' ' + Money(row.at(3)));
        return prices;
    }

    static QString Money(const TDbValue& AValue)
    {
        return FormatCurr(S("#,##0.00"), AValue.IsNull() ? Currency() : AValue.AsCurrency());
    }

    // Runs the action, answering its question and the message boxes after it in turn; the
    // texts they showed.
    QStringList Recalculate(QList<QMessageBox::StandardButton> AAnswers, TfrmSearchCriteriaProduct* ASearch)
    {
        // A box beyond the answers given is closed and its text kept, so that the test fails
        // on it rather than waiting.
        auto shown = std::make_shared<QStringList>();
        auto answers = std::make_shared<QList<QMessageBox::StandardButton>>(AAnswers);
        // Ends with the action: a timer left over finds it over.
        auto running = std::make_shared<bool>(true);
        auto answer = std::make_shared<std::function<void()>>();
        *answer = [shown, answers, running, weak = std::weak_ptr<std::function<void()>>(answer)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !*running)
                return;
            *shown << box->text();
            if (answers->isEmpty())
                box->reject();
            else
                box->button(answers->takeFirst())->click();
            if (auto next = weak.lock())
                QTimer::singleShot(0, *next);
        };
        QTimer::singleShot(0, *answer);
        ASearch->actRecalcProducts->trigger();
        *running = false;
        return *shown;
    }

    // The log as Python's ini reader sees it: section -> key -> value.
    QJsonObject Log() const
    {
        return QJsonDocument::fromJson(externalreaders::RunPython(S("configparser"), R"(
import configparser, json, sys
ini = configparser.ConfigParser(interpolation=None, strict=True)
ini.optionxform = str
with open(sys.argv[1], encoding='utf-8') as f:
    ini.read_file(f)
print(json.dumps({s: dict(ini[s]) for s in ini.sections()}))
)",
                                                 {TfrmSearchCriteriaProduct::RecalcLogFileName()}))
            .object();
    }

    static QStringList Sections(const QJsonObject& ALog, const QString& APrefix)
    {
        QStringList names;
        for (const QString& name : ALog.keys())
            if (name.startsWith(APrefix))
                names << name;
        return names;
    }

    QTemporaryDir Folder;
};

TEST_F(ProductRecalculationTest, YesStoresTheReturnedLinesAndLogsThemRunAfterRun)
{
    // A future stay's product gets a new price for its room type and party from today on,
    // through the price grid's write.
    const TDbResultSet stay = Query(
        S("SELECT TOP 1 r.ProductNumber, rl.BookedTypeNumber, r.Adults, r.ReferenceNumber, r.GuestNumber FROM Reservations r "
          "INNER JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
          "INNER JOIN ReservationRoomLine rl ON rl.LINENUMBER = x.LINENUMBER WHERE r.ArrivalDate > (SELECT SystemDate FROM System) "
          "AND r.Status < 6 AND ISNULL(r.PriceOverwritten, 0) = 0 AND ISNULL(r.Day2, 0) = 0 AND r.ProductNumber > 0 "
          "AND r.Adults BETWEEN 1 AND 9 ORDER BY r.ReferenceNumber, r.GuestNumber"));
    ASSERT_EQ(stay.RowCount(), 1);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    TDbState* state = TXState::Get(S("ProductRecalculationTest.Prices"), nullptr, true);
    ASSERT_TRUE(TProductPriceFX::UpdatePrices(state, today, IncDay(today, 90), stay.Value(0, 0).AsInteger(),
                                              stay.Value(0, 1).AsInteger(), Currency(777), S("AdultPrice%1").arg(stay.Value(0, 2).AsInteger()), 2));
    TXState::Drop(state, true);
    const QString changedStay = stay.Value(0, 3).AsString() + u'/' + stay.Value(0, 4).AsString();

    TfrmSearchCriteriaProduct* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    const QMap<QString, QString> before = Prices();

    // No: nothing is priced and no log is written.
    const QStringList asked = Recalculate({QMessageBox::No}, search);
    EXPECT_EQ(asked.size(), 1) << asked.join(S(" | ")).toStdString();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(S("Do you wish to recalculate prices for all future arriving reservations?")));
    EXPECT_EQ(Prices(), before);
    EXPECT_FALSE(QFileInfo::exists(TfrmSearchCriteriaProduct::RecalcLogFileName()));

    // Yes: exactly the rows the log names changed, to the prices it gives.
    const QStringList yes = Recalculate({QMessageBox::Yes}, search);
    EXPECT_EQ(yes.size(), 1) << yes.join(S(" | ")).toStdString();
    const QMap<QString, QString> after = Prices();
    QMap<QString, QString> changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    EXPECT_TRUE(changed.contains(changedStay));
    QJsonObject log = Log();
    const QStringList headers = Sections(log, S("LogEntry "));
    ASSERT_EQ(headers.size(), 1);
    const QJsonObject header = log.value(headers.first()).toObject();
    EXPECT_EQ(header.value(S("ProductNumber")).toString(), S("All (-1)"));
    EXPECT_FALSE(header.value(S("Date")).toString().isEmpty());
    EXPECT_EQ(header.value(S("Entries")).toString(), QString::number(changed.size()));
    QMap<QString, QString> logged;
    for (const QString& name : Sections(log, S("Entry "))) {
        const QJsonObject entry = log.value(name).toObject();
        int reference = 0, guest = 0;
        ASSERT_TRUE(TString::UnformatCompleteNumber(entry.value(S("ReferenceNumber")).toString(), reference, guest));
        logged.insert(QString::number(reference) + u'/' + QString::number(guest),
                      entry.value(S("NewArrivalPrice")).toString() + u' ' + entry.value(S("NewTotalPrice")).toString());
        EXPECT_EQ(entry.value(S("OldArrivalPrice")).toString() + u' ' + entry.value(S("OldTotalPrice")).toString(),
                  before.value(QString::number(reference) + u'/' + QString::number(guest)));
        EXPECT_FALSE(entry.value(S("LineNumber")).toString().isEmpty());
    }
    EXPECT_EQ(logged, changed);

    // Run again: nothing changes, the run has its own header with no entries, the first
    // run's sections stay.
    Recalculate({QMessageBox::Yes}, search);
    EXPECT_EQ(Prices(), after);
    log = Log();
    const QStringList runs = Sections(log, S("LogEntry "));
    ASSERT_EQ(runs.size(), 2);
    for (const QString& run : runs)
        if (run != headers.first()) {
            EXPECT_EQ(log.value(run).toObject().keys(), QStringList{S("Entries")});
            EXPECT_EQ(log.value(run).toObject().value(S("Entries")).toString(), S("0"));
        }
    EXPECT_EQ(Sections(log, S("Entry ")).size(), changed.size());
}

TEST_F(ProductRecalculationTest, TheRoutineRepricesTheRowsOfTheProductAsked)
{
    // A product's future stays get a new price; asked for that product the routine returns
    // only its rows, asked for one no future stay books it returns none.
    const TDbResultSet stay = Query(
        S("SELECT TOP 1 r.ProductNumber, rl.BookedTypeNumber, r.Adults FROM Reservations r INNER JOIN ReservationRoomLineXTab x "
          "ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber INNER JOIN ReservationRoomLine rl "
          "ON rl.LINENUMBER = x.LINENUMBER WHERE r.ArrivalDate > (SELECT SystemDate FROM System) AND r.Status < 6 "
          "AND ISNULL(r.PriceOverwritten, 0) = 0 AND r.ProductNumber > 0 AND r.Adults BETWEEN 1 AND 9 ORDER BY r.ReferenceNumber"));
    ASSERT_EQ(stay.RowCount(), 1);
    const int product = stay.Value(0, 0).AsInteger();
    const TDateTime today = THotelSetupTX::SystemDateGet();
    TDbState* state = TXState::Get(S("ProductRecalculationTest.Routine"), nullptr, true);
    ASSERT_TRUE(TProductPriceFX::UpdatePrices(state, today, IncDay(today, 90), product, stay.Value(0, 1).AsInteger(), Currency(777),
                                              S("AdultPrice%1").arg(stay.Value(0, 2).AsInteger()), 2));
    const auto run = [state](int AProduct) {
        auto query = TPublicExtQuery::CreateExt(nullptr, nullptr, state);
        query->SetSQL({S("RecalculateResPrices :TheProductNumber")});
        EXPECT_EQ(query->SQLLines(), QStringList{S("RecalculateResPrices :TheProductNumber")});
        query->PrepareStatement();
        query->Params().ParamByName(S("TheProductNumber")).SetAsInteger(AProduct);
        query->Client()->Open();
        QStringList rows;
        for (query->Client()->First(); !query->Client()->Eof(); query->Client()->Next())
            rows << query->Client()->FieldByName(S("ReferenceNumber"))->AsString() + u'/' +
                        query->Client()->FieldByName(S("GuestNumber"))->AsString();
        return rows;
    };
    const QStringList changed = run(product);
    EXPECT_FALSE(changed.isEmpty());
    for (const QString& row : changed) {
        const QStringList key = row.split(u'/');
        EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber = :R AND GuestNumber = :G AND :P IN "
                             "(ProductNumber, ISNULL(ProductNumber2, 0), ISNULL(ProductNumber3, 0), ISNULL(ProductNumber4, 0))"),
                           {{S("R"), key.at(0).toInt()}, {S("G"), key.at(1).toInt()}, {S("P"), product}}),
                  1)
            << row.toStdString();
    }
    const int unbooked = QueryInt(S("SELECT ProductNumber FROM Products WHERE ProductName = 'Owner stay'"));
    EXPECT_EQ(run(unbooked), QStringList());
    EXPECT_EQ(run(product), QStringList());   // priced already
    TXState::Drop(state, false);
}

TEST_F(ProductRecalculationTest, AFailingRecalculationChangesNothingAndLogsTheError)
{
    // The database's routine writes and then fails.
    DbRegisterProcedure({S("RecalculateResPrices"),
                         {DbIn(S("TheProductNumber"), TDbDataType::dtInteger, TDbValue(-1))},
                         [](TDbCallContext& ACall) {
                             ACall.Session().Execute(S("UPDATE Reservations SET Price = 1, TotalPrice = 1"));
                             throw Exception(S("Deadlock victim"));
                         }});
    TfrmSearchCriteriaProduct* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    const QMap<QString, QString> before = Prices();
    const QStringList shown = Recalculate({QMessageBox::Yes, QMessageBox::Ok}, search);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.last().contains(S("Deadlock victim"))) << shown.last().toStdString();
    EXPECT_EQ(Prices(), before);
    const QJsonObject log = Log();
    const QStringList errors = Sections(log, S("EXCEPTION: "));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(log.value(errors.first()).toObject().value(S("Errortext")).toString().contains(S("Deadlock victim")));
    const QStringList headers = Sections(log, S("LogEntry "));
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(log.value(headers.first()).toObject().value(S("Entries")).toString(), S("0"));
    // The stamps of the header and the error are the run's one stamp.
    EXPECT_EQ(headers.first().mid(QStringLiteral("LogEntry ").size()), errors.first().mid(QStringLiteral("EXCEPTION: ").size()));
}

}   // namespace

#include "ProductSearchTest.moc"
