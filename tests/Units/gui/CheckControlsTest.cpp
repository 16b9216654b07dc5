// The check combo box, the check-list and combo-box class methods: the result text in the
// order entries were checked, the drop-down's lines, checked numbers read and set as
// comma-separated texts, and the one-character keys of status lists.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/StringListItems.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/gui/sComboBoxCL.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

TCheckedComboBox* Box(QWidget* AParent, const QStringList& AItems, const QList<int>& ATags = {})
{
    auto* box = new TCheckedComboBox(AParent);
    for (int i = 0; i < AItems.size(); ++i)
        box->AddItem(AItems.at(i), ATags.value(i, i + 1));
    return box;
}

// A user's click on an entry's check box in the drop-down.
void UserClick(TCheckedComboBox* ABox, int AIndex)
{
    QListWidgetItem* item = ABox->CheckListBox()->item(AIndex);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}   // namespace

TEST(CheckComboTest, TheResultFollowsTheOrderOfChecking)
{
    QWidget parent;
    TCheckedComboBox* box = Box(&parent, {"A", "B", "C"});
    box->SetEmptyValue(QStringLiteral("<ALL>"));
    int changes = 0;
    box->OnChange = [&](TCheckedComboBox&) { ++changes; };
    EXPECT_EQ(box->DisplayText(), "<ALL>");
    box->SetChecked(1, true);
    box->SetChecked(0, true);
    EXPECT_EQ(box->DisplayText(), "B,A");
    EXPECT_EQ(box->Text(), "B,A");
    box->SetChecked(1, false);
    EXPECT_EQ(box->DisplayText(), "A");
    box->SetChecked(0, false);
    EXPECT_EQ(box->DisplayText(), "<ALL>");
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(changes, 4);
    box->SetChecked(7, true);   // outside the entries
    EXPECT_FALSE(box->GetChecked(7));
    EXPECT_EQ(changes, 4);

    // The user's clicks in the drop-down do the same, and the display can follow the list.
    UserClick(box, 2);
    UserClick(box, 0);
    EXPECT_EQ(box->Text(), "C,A");
    box->SetSortDisplay(true);
    EXPECT_EQ(box->DisplayText(), "A,C");
    box->SetDontAllowUncheck(true);
    UserClick(box, 2);
    EXPECT_TRUE(box->IsChecked(2));
    EXPECT_EQ(box->Text(), "C,A");
    box->SetUnCheckedAll();
    EXPECT_EQ(box->CheckedCount(), 0);
    box->SetCheckedAll();
    EXPECT_EQ(box->Text(), "A,B,C");
}

// An entry added later leaves the checks already set and the result's order alone, in a
// plain and a sorted box.
TEST(CheckComboTest, AddingAnEntryKeepsTheChecks)
{
    QWidget parent;
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted);
        TCheckedComboBox* box = Box(&parent, {"Cardiff", "Aarhus", "Dover"}, {3, 1, 4});
        box->SetSorted(sorted);
        const int dover = 2, cardiff = sorted ? 1 : 0;
        box->SetChecked(dover, true);
        box->SetChecked(cardiff, true);
        int changes = 0;
        box->OnChange = [&](TCheckedComboBox&) { ++changes; };
        const int bergen = box->AddItem("Bergen", 2, "BER");
        EXPECT_EQ(bergen, sorted ? 1 : 3);
        EXPECT_EQ(box->Items(), sorted ? QStringList({"Aarhus", "Bergen", "Cardiff", "Dover"})
                                       : QStringList({"Cardiff", "Aarhus", "Dover", "Bergen"}));
        EXPECT_EQ(box->Objects(bergen), 2);
        EXPECT_EQ(box->ShortText(bergen), "BER");
        EXPECT_FALSE(box->IsChecked(bergen));
        EXPECT_EQ(box->CheckedCount(), 2);
        EXPECT_TRUE(box->IsChecked(box->Items().indexOf("Dover")));
        EXPECT_TRUE(box->IsChecked(box->Items().indexOf("Cardiff")));
        EXPECT_EQ(box->Text(), "Dover,Cardiff");
        EXPECT_EQ(box->DisplayText(), "Dover,Cardiff");
        EXPECT_EQ(changes, 0);

        // The class method's entry comes in its own state beside them.
        TcxCheckComboBoxCL::AddItem(box, "Esbjerg", "ESB", 5, TcxCheckBoxState::cbsChecked);
        EXPECT_EQ(box->CheckedCount(), 3);
        EXPECT_TRUE(box->IsChecked(box->Items().indexOf("Esbjerg")));
        EXPECT_TRUE(box->IsChecked(box->Items().indexOf("Dover")));
    }
}

TEST(CheckComboTest, QuotesDuplicatesAndDropDownLines)
{
    QWidget parent;
    TCheckedComboBox* numbers = Box(&parent, {"1", "2"});
    numbers->SetQuoteStyle(TCHBQuoteStyle::qsSingle);
    EXPECT_EQ(numbers->Text(), "");
    numbers->SetChecked(0, true);
    numbers->SetChecked(1, true);
    EXPECT_EQ(numbers->Text(), "'1','2'");
    numbers->SetQuoteStyle(TCHBQuoteStyle::qsDouble);
    EXPECT_EQ(numbers->Text(), "\"1\",\"2\"");

    // Two entries with one text: the second adds nothing and stays unchecked.
    TCheckedComboBox* twins = Box(&parent, {"Twin", "Twin"});
    twins->SetChecked(0, true);
    twins->SetChecked(1, true);
    EXPECT_EQ(twins->Text(), "Twin");
    EXPECT_FALSE(twins->IsChecked(1));

    TCheckedComboBox* many = Box(&parent, {});
    for (int value : {5, 11, 4})
        many->SetDropDownLines(value);
    EXPECT_EQ(many->DropDownLines(), 6);
    many->SetDropDownLines(10);
    EXPECT_EQ(many->DropDownLines(), 10);
    for (int i = 1; i <= 25; ++i)
        many->AddItem(QStringLiteral("Hotel %1").arg(i), i);
    many->SetColumns(3);
    many->DropDown();
    EXPECT_EQ(many->DropDownLines(), 9);
    EXPECT_TRUE(many->DroppedDown());
    many->CloseUp();
}

TEST(CheckComboTest, ScreenshotOfTheOpenDropDown)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("Hotels"));
    form.resize(260, 60);
    TCheckedComboBox* box = Box(&form, {"Hotel Kongens Nytorv", "Hotel Vesterbro", "Hostel Nord", "Sommerhuse"});
    box->SetEmptyValue(QStringLiteral("<ALL>"));
    box->setGeometry(10, 10, 220, 22);
    form.move(100, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    box->SetChecked(1, true);
    box->SetChecked(3, true);
    box->DropDown();
    QWidget* dropDown = box->DropDownWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dropDown));
    EXPECT_EQ(dropDown->geometry().topLeft(), box->mapToGlobal(QPoint(0, box->height())));
    EXPECT_EQ(dropDown->height(), box->CheckListBox()->ItemHeight() * TCheckedComboBox::MinDropDownLines + 2);
    // The form and its drop-down, as they lie on the screen.
    const QRect area = form.frameGeometry().united(dropDown->geometry());
    QImage shot(area.size(), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    painter.drawImage(form.geometry().topLeft() - area.topLeft(), form.grab().toImage());
    painter.drawImage(dropDown->geometry().topLeft() - area.topLeft(), dropDown->grab().toImage());
    painter.end();
    SaveScreenshot(shot, QStringLiteral("check-combo-drop-down"));
    box->CloseUp();
}

TEST(CheckComboCLTest, CheckedNumbersAsTextAndBack)
{
    QWidget parent;
    TCheckedComboBox* box = Box(&parent, {"Single", "Group", "Walk-in", "Meeting"}, {1, 3, 5, 7});
    EXPECT_EQ(TcxCheckComboBoxCL::GetCheckedItemObjectString(nullptr, TcxCheckBoxState::cbsChecked, ","), "");
    EXPECT_TRUE(TcxCheckComboBoxCL::GetAllChecked(box));
    TcxCheckComboBoxCL::SetCheckedObjects(box, "3,7", TcxCheckBoxState::cbsChecked);
    EXPECT_EQ(TcxCheckComboBoxCL::GetCheckedItemObjectString(box, TcxCheckBoxState::cbsChecked, ","), "3,7");
    EXPECT_EQ(TcxCheckComboBoxCL::GetCheckedItems(box, TcxCheckBoxState::cbsChecked, ";"), "Group;Meeting");
    EXPECT_EQ(TcxCheckComboBoxCL::GetCheckedIdx(box, TcxCheckBoxState::cbsChecked), "1,3");
    EXPECT_EQ(Items(*TcxCheckComboBoxCL::GetCheckedItemObjectList(box, TcxCheckBoxState::cbsChecked)),
              (QStringList{"3", "7"}));
    EXPECT_FALSE(TcxCheckComboBoxCL::GetAllChecked(box));
    EXPECT_EQ(box->DisplayText(), "Group,Meeting");
    TcxCheckComboBoxCL::SetCheckedObjects(box, "1,5", TcxCheckBoxState::cbsUnchecked);
    EXPECT_EQ(TcxCheckComboBoxCL::GetCheckedItemObjectString(box, TcxCheckBoxState::cbsChecked, ","), "3,7");
    EXPECT_EQ(TcxCheckComboBoxCL::IndexOfObject(box, 5), 2);
    EXPECT_EQ(TcxCheckComboBoxCL::IndexOfObject(box, 4), -1);
    // A number that is no number stops the reading; what was set stays set.
    EXPECT_THROW(TcxCheckComboBoxCL::SetCheckedObjects(box, "1,x,5", TcxCheckBoxState::cbsChecked), EConvertError);
    EXPECT_EQ(TcxCheckComboBoxCL::GetCheckedItemObjectString(box, TcxCheckBoxState::cbsChecked, ","), "1");
    TcxCheckComboBoxCL::SetAllCheckedStatus(box, TcxCheckBoxState::cbsGrayed, 3);
    EXPECT_EQ(TcxCheckComboBoxCL::GetCheckedCount(box, TcxCheckBoxState::cbsGrayed), 3);
    EXPECT_EQ(TcxCheckComboBoxCL::GetCheckedItemObjectString(box, TcxCheckBoxState::cbsChecked, ","), "7");

    TcxCheckComboBoxCL::SetCheckedObjects(box, "3,5", TcxCheckBoxState::cbsChecked);
    QComboBox combo;
    TcxCheckComboBoxCL::FillComboBoxBasedOnCheckedItems(box, &combo);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "Walk-in");
    EXPECT_EQ(combo.itemData(1).toInt(), 5);
}

TEST(CheckComboCLTest, FillsFromADatasetAndSizesAListBoxInColumns)
{
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("Number"), TFieldType::ftInteger);
    rows.FieldDefs().Add(QStringLiteral("Code"), TFieldType::ftString, 10);
    rows.FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString, 30);
    rows.CreateDataSet();
    for (int i = 1; i <= 25; ++i)
        rows.AppendRecord({i, QString::number(i), QStringLiteral("Type %1").arg(i)});
    QWidget parent;
    auto* box = new TCheckedComboBox(&parent);
    TcxCheckComboBoxCL::AddItems(box, &rows, "Number", "Text", true, true, false, "Code", "", TcxCheckBoxState::cbsChecked,
                                 {TExtQueryAsStringsType::eqastAll});
    ASSERT_EQ(box->Count(), 26);
    EXPECT_EQ(box->Items().at(0), "<All>");
    EXPECT_EQ(box->Objects(0), 0);
    EXPECT_EQ(box->Items().at(1), "  1. Type 1");
    EXPECT_EQ(box->Objects(25), 25);
    box->SetState(0, Qt::Unchecked);

    QListWidget list;
    TcxCheckComboBoxCL::FillListBoxBasedOnCheckedItems(box, &list, 10);
    EXPECT_EQ(list.count(), 25);
    const int widest = QFontMetrics(list.font()).horizontalAdvance(QStringLiteral(" 10. Type 10"));
    EXPECT_EQ(list.width(), 2 * (widest + 30));
}

TEST(CheckListBoxCLTest, CountsTextsObjectsAndKeys)
{
    TCheckListBox list;
    for (const auto& [text, object] : QList<QPair<QString, int>>{{"Confirmed", 0}, {"Provisional", 3}, {"Waiting", 5}})
        list.AddItem(text, object);
    EXPECT_TRUE(TCheckListBoxCL::GetAllChecked(&list));
    EXPECT_FALSE(TCheckListBoxCL::IsAllItemsChecked(&list));
    EXPECT_TRUE(TCheckListBoxCL::IsAllItemsChecked(nullptr));
    EXPECT_EQ(TCheckListBoxCL::GetStatusCriteria(nullptr), "");

    TCheckListBoxCL::SetCheckedObjects(&list, "3,5", true, false);
    EXPECT_EQ(TCheckListBoxCL::GetCheckedObjects(&list, true), "3,5");
    EXPECT_EQ(TCheckListBoxCL::GetCheckedString(&list, true, false), "Provisional, Waiting");
    EXPECT_EQ(TCheckListBoxCL::GetStatusCriteria(&list), "Several");
    EXPECT_EQ(TCheckListBoxCL::MakeShortText(&list, 4), "Prov, Wait");
    list.SetItemEnabled(2, false);
    EXPECT_EQ(TCheckListBoxCL::GetCheckedString(&list, true, true), "Provisional");
    QString keys;
    EXPECT_TRUE(TCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(&list, "CPW", keys, true, true));
    EXPECT_EQ(keys, "'P','W'");
    EXPECT_TRUE(TCheckListBoxCL::GetCheckedItemsCharKey(&list, "CPW", keys, true));
    EXPECT_EQ(keys, "PW");
    TStringList lines;
    EXPECT_TRUE(TCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(&list, "CPW", lines, true, true));
    EXPECT_EQ(Items(lines), (QStringList{"'P',", "'W'"}));
    EXPECT_FALSE(TCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(&list, "CPW", keys, true, false) && keys.size() > 3);

    TCheckListBoxCL::SetCheckedObjects(&list, "3", true, false);
    EXPECT_EQ(TCheckListBoxCL::GetStatusCriteria(&list), "Provisional");
    EXPECT_EQ(TCheckListBoxCL::GetStatusCriteriaCharKey(&list, "CPW"), "Provisional");
    TCheckListBoxCL::SetAllChecked(&list, true);
    EXPECT_EQ(TCheckListBoxCL::GetStatusCriteria(&list), "All");
    TCheckListBoxCL::SetAllChecked(&list, false);
    EXPECT_FALSE(TCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(&list, "CPW", keys, true, true));
    EXPECT_EQ(keys, "");

    // Character keys: the code of the value's first character.
    TCheckListBox flags;
    flags.AddItem("Arrival", 'A');
    flags.AddItem("Departure", 'D');
    TCheckListBoxCL::SetCheckedObjects(&flags, "D,,x", true, true);
    EXPECT_EQ(TCheckListBoxCL::GetCheckedString(&flags, true, false), "Departure");
}

TEST(ComboBoxCLTest, ChoosesByIndexOrNumber)
{
    QComboBox box;
    box.addItem("Food", 11);
    box.addItem("Drinks", 12);
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    changed.clear();
    TsComboBoxCL::SetItemIndex(&box, box.count(), true);
    EXPECT_EQ(changed.count(), 0);
    TsComboBoxCL::SetItemIndex(&box, 1, false);
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(changed.count(), 0);
    TsComboBoxCL::SetItemIndexOfObject(&box, 11, true);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(TsComboBoxCL::CheckForMinusOne(&box), 11);
    TsComboBoxCL::ChangeIndexOfObject(&box, 99);
    EXPECT_EQ(box.currentIndex(), 0);
    box.setCurrentIndex(-1);
    EXPECT_EQ(TsComboBoxCL::CheckForMinusOne(&box), -1);
    TsComboBoxCL::ClearComboBox(&box);
    EXPECT_EQ(box.count(), 0);
}
