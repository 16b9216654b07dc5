// The shared control operations: edit filtering and amounts, masking, key state, the hotel
// box of the signed-in user, images from resources, recursive enabling with its
// exceptions, points on a rectangle's edge, radio-group buttons, tool-bar widths and
// capitalised words.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/widgets/ImageList.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/shell/ControlCL.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(ControlCL, EditsKeepValidCharactersAndShowAmountsInTheirFormat)
{
    QLineEdit edit(QStringLiteral("12a3\u20ac4"));
    TControlCL::ValidateEdit(&edit, TSysCharSet::Range(QLatin1Char('0'), QLatin1Char('9')));
    EXPECT_EQ(edit.text(), QStringLiteral("1234"));
    EXPECT_EQ(edit.cursorPosition(), 4);

    const QString separator = FormatSettings().DecimalSeparator;
    edit.clear();
    TControlCL::FormatCurrencyEditBoxOnEnter(&edit, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("0") + separator + QStringLiteral("00"));
    EXPECT_EQ(edit.selectedText(), edit.text());
    edit.setText(QStringLiteral("1234") + separator + QStringLiteral("5"));
    TControlCL::FormatCurrencyEditBoxOnEnter(&edit, 3);
    EXPECT_EQ(edit.text(), QStringLiteral("1234") + separator + QStringLiteral("500")) << "no thousands separator";

    struct TCase {
        const char* Text;
        int Decimals;
        const char* Shown;
    };
    const TCase cases[] = {{"2.345", 2, "2.34"}, {"2.355", 2, "2.36"}, {"-2.345", 2, "-2.34"},
                           {"2.5", -1, "2.00"},  {"3.5", 0, "4.00"},   {"no amount", 2, "0.00"}};
    for (const TCase& c : cases) {
        edit.setText(QString::fromLatin1(c.Text).replace(QLatin1Char('.'), separator));
        TControlCL::FormatCurrencyEditBoxOnExit(&edit, c.Decimals, QStringLiteral("0.00"));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.Shown).replace(QLatin1Char('.'), separator)) << c.Text;
    }
}

TEST(ControlCL, MaskingHidesAnEditsContentAndLeavesOtherControls)
{
    QLineEdit edit(QStringLiteral("secret"));
    TControlCL::MaskChars(&edit, true);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    TControlCL::MaskChars(&edit, false);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.echoMode(), QLineEdit::Normal);
    QPushButton button;
    EXPECT_NO_THROW(TControlCL::MaskChars(&button, true));
    EXPECT_TRUE(button.isEnabled());
}

TEST(ControlCL, AKeyIsDownFromItsPressToItsRelease)
{
    QLineEdit edit;
    EXPECT_FALSE(TControlCL::HasKeyDown('A'));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&edit, &press);
    EXPECT_TRUE(TControlCL::HasKeyDown('A'));
    EXPECT_FALSE(TControlCL::HasKeyDown('B'));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &f5);
    EXPECT_TRUE(TControlCL::HasKeyDown(TControlCL::VK_F1 + 4));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&edit, &release);
    EXPECT_FALSE(TControlCL::HasKeyDown('A'));
    QKeyEvent releaseF5(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &releaseF5);
    EXPECT_FALSE(TControlCL::HasKeyDown(TControlCL::VK_F1 + 4));
}

TEST(ControlCL, ImagesComeFromTheProgramsResources)
{
    TImageList images(nullptr, QStringLiteral("images"), 16, 16);
    TControlCL::LoadImagesFromRessource(&images, {QStringLiteral(":/shell/ScrollUp.png"), QStringLiteral(":/shell/ScrollDown.png")});
    ASSERT_EQ(images.Count(), 2);
    EXPECT_FALSE(images.Pixmap(1).isNull());
    try {
        TControlCL::LoadImagesFromRessource(&images, {QStringLiteral(":/shell/NoSuchPicture.png")});
        ADD_FAILURE() << "a missing picture raises";
    } catch (const EVelkadoException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NoSuchPicture"))) << e.Message().toStdString();
    }
    EXPECT_EQ(images.Count(), 2);
}

TEST(ControlCL, EnablingReachesEveryDepthAndSparesWindowsPanelsAndExclusions)
{
    QWidget form;
    auto* panel = new QWidget(&form);
    auto* edit = new QLineEdit(panel);
    auto* box = new QGroupBox(&form);
    auto* check = new QCheckBox(box);
    auto* excluded = new QGroupBox(&form);
    auto* inside = new QPushButton(excluded);
    auto* memo = new QPlainTextEdit(panel);

    TControlCL::OnOffControls(&form, true, {excluded});
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(excluded->isEnabled());
    EXPECT_FALSE(inside->isEnabled()) << "an excluded control's children are still reached";
    TControlCL::OnOffControls(&form, false);
    for (QWidget* w : std::initializer_list<QWidget*> {edit, box, check, inside})
        EXPECT_TRUE(w->isEnabled());

    TControlCL::SetEnabled(panel, false, false);
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(memo->viewport()->isEnabled()) << "every depth";
    TControlCL::SetEnabled(panel, true, true);
    EXPECT_TRUE(edit->isEnabled());
    TControlCL::SetEnabled(&form, false, true);
    EXPECT_FALSE(form.isEnabled());

    memo->setPlainText(QString(200, QLatin1Char('\n')));
    memo->resize(100, 60);
    memo->moveCursor(QTextCursor::End);
    TControlCL::SetCaretAtTop(memo);
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
}

TEST(ControlCL, PointsOnTheRightAndBottomEdgeAreInside)
{
    const QRect r(10, 20, 30, 40);
    struct TCase {
        QPoint Point;
        bool Inside;
    };
    const TCase cases[] = {{{10, 20}, true}, {{40, 60}, true}, {{40, 20}, true}, {{41, 30}, false},
                           {{9, 30}, false}, {{20, 61}, false}, {{20, 19}, false}};
    for (const TCase& c : cases)
        EXPECT_EQ(TControlCL::PtInRect(r, c.Point), c.Inside) << c.Point.x() << "," << c.Point.y();
}

TEST(ControlCL, RadioGroupButtonsByIndexAndByExactText)
{
    TRadioGroup group;
    group.SetItems({QStringLiteral("Rooms"), QStringLiteral("Halls"), QStringLiteral("rooms")});
    EXPECT_EQ(TControlCL::RadioGroupButton(1, &group), group.Buttons(1));
    EXPECT_EQ(TControlCL::RadioGroupButton(3, &group), nullptr);
    EXPECT_EQ(TControlCL::RadioGroupButton(-1, &group), nullptr);
    EXPECT_EQ(TControlCL::RadioGroupButton(QStringLiteral("rooms"), &group), group.Buttons(2));
    EXPECT_EQ(TControlCL::RadioGroupButton(QStringLiteral("Hall"), &group), nullptr);
}

TEST(ControlCL, ToolBarButtonsShareTheBarsWidth)
{
    // Without captions: the width is shared out.
    QToolBar icons;
    icons.setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int i = 0; i < 3; ++i)
        icons.addAction(QStringLiteral("Button %1").arg(i));
    icons.resize(330, 40);
    TControlCL::AutoWidthToolbarControls(&icons, nullptr);
    for (QAction* action : icons.actions())
        EXPECT_EQ(icons.widgetForAction(action)->minimumWidth(), 110);

    // With captions, too narrow: the longest caption loses letters from both ends in turn.
    QToolBar bar;
    bar.setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* long1 = qobject_cast<QToolButton*>(bar.widgetForAction(bar.addAction(QStringLiteral("Reservations"))));
    auto* short1 = qobject_cast<QToolButton*>(bar.widgetForAction(bar.addAction(QStringLiteral("Mail"))));
    const int wide = TControlCL::ToolbarButtonWidth(&bar);
    const int narrow = short1->sizeHint().width() + 10;
    bar.resize(2 * narrow, 40);
    TControlCL::AutoWidthToolbarControls(&bar, nullptr);
    EXPECT_LE(TControlCL::ToolbarButtonWidth(&bar), narrow);
    EXPECT_LT(long1->text().size(), QStringLiteral("Reservations").size());
    EXPECT_TRUE(QStringLiteral("Reservations").contains(long1->text())) << long1->text().toStdString();
    EXPECT_FALSE(long1->text().startsWith(u'R')) << "the first letter goes first";
    EXPECT_EQ(short1->text(), QStringLiteral("Mail"));

    // Too wide: the given button's caption is padded; without a visible one it raises.
    bar.resize(4 * wide, 40);
    EXPECT_THROW(TControlCL::AutoWidthToolbarControls(&bar, nullptr), EVelkadoException);
    TControlCL::AutoWidthToolbarControls(&bar, short1);
    EXPECT_EQ(short1->text().trimmed(), QStringLiteral("Mail"));
    EXPECT_GT(short1->text().size(), 4);
    EXPECT_LT(TControlCL::ToolbarButtonWidth(&bar), 2 * wide);
    EXPECT_GE(TControlCL::ToolbarButtonWidth(&bar), 2 * wide - short1->fontMetrics().horizontalAdvance(u' ') - 1);
}

TEST(ControlCL, WordsStartWithACapitalInTheSelectionOrTheWholeText)
{
    QLineEdit edit(QStringLiteral("\u00f8ster \u00e5by \u00e9lan hans-ole"));
    TControlCL::CapitalizeLetters(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("\u00d8ster \u00c5by \u00e9lan Hans-ole"));
    edit.setText(QStringLiteral("nord syd \u00e6rø vest"));
    edit.setSelection(5, 7);   // "syd ærø"
    TControlCL::CapitalizeLetters(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("nord Syd \u00c6rø vest"));
}

class ControlCLHotelBoxTest : public TGuiDbTest {};

TEST_F(ControlCLHotelBoxTest, TheBoxHoldsTheUsersHotelsAndShowsOnlyForAChoice)
{
    QWidget window;
    auto* box = new QComboBox(&window);
    window.show();
    EXPECT_EQ(TControlCL::InitializeHotelBox(box, true, Hotel), -1) << "nobody signed in";
    EXPECT_FALSE(box->isVisible());

    SignIn(Manager);
    const int hotels = TCustomerFX::SharedHotelsLogin()->Client()->RecordCount();
    ASSERT_GT(hotels, 0);
    const int index = TControlCL::InitializeHotelBox(box, true, Hotel);
    EXPECT_EQ(box->count(), hotels + 1);
    EXPECT_EQ(box->itemText(0), ExtQueryAsStringsText(TExtQueryAsStringsType::eqastAll));
    EXPECT_EQ(box->itemData(index).toInt(), Hotel);
    EXPECT_EQ(box->isVisible(), hotels + 1 > 1);
    EXPECT_EQ(TControlCL::InitializeHotelBox(box, false, -99), 0) << "an unknown hotel chooses the first";
    EXPECT_EQ(box->count(), hotels);

    SignIn(Reception);
    TControlCL::InitializeHotelBox(box, true, Hotel);
    EXPECT_GT(box->count(), 1);
    EXPECT_FALSE(box->isVisible()) << "filled but hidden for the plain user group";
}
