// The quick-change button column, its colour buttons, the on-screen keypad and the
// window-visibility styles.
#include "Units/shell/ModalFormVisible.h"
#include "Units/shell/NoPadFrameSimple.h"
#include "Units/shell/SpeedButtonPanel.h"
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QImage>
#include <QTest>
#include <QToolButton>

namespace {

struct TScrollStates {
    bool Up, PageUp, Down, PageDown;
    bool operator==(const TScrollStates&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TScrollStates& s)
{
    return os << "up " << s.Up << " page-up " << s.PageUp << " down " << s.Down << " page-down " << s.PageDown;
}

TScrollStates States(const TSpeedButtonPanel& APanel)
{
    return {APanel.ScrollUpButton()->isEnabled(), APanel.ScrollPageUpButton()->isEnabled(),
            APanel.ScrollDownButton()->isEnabled(), APanel.ScrollPageDownButton()->isEnabled()};
}

// A column 400 high in a window, with the buttons "User 1" … "User n".
struct TColumn {
    explicit TColumn(int AButtons, int APerPage = 4)
    {
        Window.resize(220, 420);
        Panel = new TSpeedButtonPanel(&Window);
        Panel->Initialize(10, 10, 200, 400);
        Panel->SetButtonCount(APerPage);
        for (int i = 1; i <= AButtons; ++i)
            Panel->AddButton(QStringLiteral("User %1").arg(i), i, QString(), i % 2 ? TColor(0x00C0FF) : clNone);
        Window.show();
    }
    QWidget Window;
    TSpeedButtonPanel* Panel = nullptr;
};

}   // namespace

TEST(ButtonColumnTest, ButtonsShareTheSpaceBetweenTheScrollButtons)
{
    TColumn column(3);
    TSpeedButtonPanel& panel = *column.Panel;
    EXPECT_EQ(panel.ButtonParent()->height(), 320);   // 400 less two scroll rows of 40
    EXPECT_EQ(panel.ButtonHeight(), 80);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel.Buttons().at(i)->geometry(), QRect(0, i * 80, 200, 80)) << i;
    EXPECT_EQ(panel.ScrollUpButton()->geometry(), QRect(0, 0, 100, 40));
    EXPECT_EQ(panel.ScrollPageDownButton()->geometry(), QRect(100, 360, 100, 40));

    // A fixed height gives the count; no count shares the height among all buttons.
    panel.SetButtonHeight(64);
    EXPECT_EQ(panel.ArrangeMode(), TButtonArrangeMode::arBtnSize);
    EXPECT_EQ(panel.ButtonCount(), 5);
    panel.SetButtonCount(0);
    EXPECT_EQ(panel.ButtonCount(), 3);
    EXPECT_EQ(panel.ButtonHeight(), 106);
    EXPECT_EQ(panel.ArrangeMode(), TButtonArrangeMode::arBtnSize);

    // In dynamic mode the buttons lie on the column itself, below the upper scroll row.
    panel.SetButtonCount(4);
    panel.SetScrollMode(TScrollMode::scrDynamic);
    EXPECT_EQ(panel.ButtonParent(), &panel);
    EXPECT_EQ(panel.ButtonHeight(), 80);
    EXPECT_EQ(panel.Buttons().at(0)->geometry().top(), 40);
}

TEST(ButtonColumnTest, ScrollButtonsFollowThePosition)
{
    TColumn column(10);
    TSpeedButtonPanel& panel = *column.Panel;
    EXPECT_EQ(States(panel), (TScrollStates{false, false, true, true}));

    panel.ScrollPageDownButton()->click();
    EXPECT_EQ(panel.ScrollIndex(), 4);
    EXPECT_EQ(States(panel), (TScrollStates{true, true, true, true}));
    EXPECT_EQ(panel.Buttons().at(4)->geometry().top(), 0);

    panel.ScrollPageDownButton()->click();   // only two were left to show
    EXPECT_EQ(panel.ScrollIndex(), 6);
    EXPECT_EQ(States(panel), (TScrollStates{true, true, false, false}));
    EXPECT_EQ(panel.Buttons().at(9)->geometry().bottom(), 319);

    panel.ScrollUpButton()->click();
    EXPECT_EQ(panel.ScrollIndex(), 5);
    panel.ScrollPageUpButton()->click();
    EXPECT_EQ(panel.ScrollIndex(), 1);
    panel.ScrollPageUpButton()->click();     // only one row above
    EXPECT_EQ(panel.ScrollIndex(), 0);
    EXPECT_EQ(States(panel), (TScrollStates{false, false, true, true}));

    // Per page: the page buttons go as soon as less than a page is left.
    panel.SetScrollStateMode(TScrollStateMode::ssmPerPage);
    panel.ScrollDown();
    EXPECT_EQ(States(panel), (TScrollStates{true, false, true, true}));

    // One row never scrolls past the last button.
    panel.SetOneRow(true);
    for (int i = 0; i < 10; ++i)
        panel.ScrollDown();
    EXPECT_EQ(panel.ScrollIndex(), 6);
}

TEST(ButtonColumnTest, HoldingAScrollButtonRepeatsFasterAfterTheFirst)
{
    TColumn column(10);
    TSpeedButtonPanel& panel = *column.Panel;
    QToolButton* down = panel.ScrollDownButton();
    QTest::mousePress(down, Qt::LeftButton);
    EXPECT_TRUE(panel.RepeatActive());
    EXPECT_EQ(panel.RepeatInterval(), TSpeedButtonPanel::RepeatFirst);
    panel.ScrollDown();   // what the timer does when it fires
    EXPECT_EQ(panel.RepeatInterval(), TSpeedButtonPanel::RepeatNext);
    QTest::mouseRelease(down, Qt::LeftButton);
    EXPECT_FALSE(panel.RepeatActive());
    EXPECT_EQ(panel.ScrollIndex(), 2);   // the one by hand and the click

    // Reaching the end stops a repeat at once.
    QTest::mousePress(panel.ScrollPageDownButton(), Qt::LeftButton);
    panel.ScrollPageDown();
    EXPECT_FALSE(panel.RepeatActive());
    QTest::mouseRelease(panel.ScrollPageDownButton(), Qt::LeftButton);
}

TEST(ButtonColumnTest, ClickedButtonIsTheActiveOneUntilTheButtonsAreCleared)
{
    TColumn column(3);
    TSpeedButtonPanel& panel = *column.Panel;
    QList<int> clicked;
    panel.ClickProc = [&](TColorSpeedButton* AButton) { clicked << AButton->property("Tag").toInt(); };
    panel.Buttons().at(1)->click();
    panel.Buttons().at(2)->click();
    EXPECT_EQ(clicked, (QList<int>{2, 3}));
    EXPECT_EQ(panel.ActiveButton(), panel.Buttons().at(2));
    EXPECT_EQ(panel.PrevActiveButton(), panel.Buttons().at(1));
    EXPECT_TRUE(panel.Buttons().at(2)->isChecked());
    EXPECT_FALSE(panel.Buttons().at(1)->isChecked());

    panel.ResetButtons();
    EXPECT_EQ(panel.ActiveButton(), nullptr);
    EXPECT_FALSE(panel.Buttons().at(2)->isChecked());

    panel.ScrollDown();
    panel.ClearButtons();
    EXPECT_TRUE(panel.Buttons().isEmpty());
    EXPECT_EQ(panel.ScrollIndex(), 0);
    TColorSpeedButton* first = panel.AddButton(QStringLiteral("Front office"), 7, QStringLiteral("hint"), clNone);
    EXPECT_EQ(panel.Buttons().size(), 1);
    EXPECT_EQ(first->geometry().top(), 0);
    EXPECT_EQ(panel.ActiveButton(), nullptr);
    EXPECT_EQ(first->toolTip(), QStringLiteral("hint"));
}

TEST(ButtonColumnTest, HeightOrFontChangeIsTakenOnce)
{
    TColumn column(2);
    TSpeedButtonPanel& panel = *column.Panel;
    QFont font = panel.font();
    panel.UpdateBtnHeightAndFont(panel.ButtonHeight(), font);
    EXPECT_FALSE(panel.ButtonHeightOrFontChanged());
    font.setPointSize(font.pointSize() + 6);
    panel.UpdateBtnHeightAndFont(50, font);
    EXPECT_TRUE(panel.ButtonHeightOrFontChanged());
    EXPECT_EQ(panel.ButtonHeight(), 50);
    EXPECT_EQ(panel.Buttons().at(1)->geometry(), QRect(0, 50, 200, 50));
    EXPECT_EQ(panel.Buttons().at(1)->font().pointSize(), font.pointSize());
}

TEST(ButtonColumnTest, ColourSquareFollowsTheButtonHeight)
{
    TColumn column(2);
    TColorSpeedButton* coloured = column.Panel->Buttons().at(0);
    const QImage shot = column.Window.grab().toImage();
    SaveScreenshot(shot, QStringLiteral("ButtonColumn"));
    EXPECT_EQ(coloured->iconSize(), QSize(20, 76));   // a quarter of 80 wide, 4 less high
    EXPECT_TRUE(column.Panel->Buttons().at(1)->icon().isNull());   // no colour, no square
    // The square shows the colour (TColor is blue-green-red).
    const QPixmap glyph = coloured->icon().pixmap(coloured->iconSize());
    EXPECT_EQ(glyph.toImage().pixelColor(5, 5), QColor(0xFF, 0xC0, 0x00));
}

TEST(KeypadTest, KeysCollectTheDigitsAndReportTheirCodes)
{
    struct TCase {
        QStringList Keys;
        QString Buffer;
        QList<int> Codes;
    };
    const QList<TCase> cases = {
        {{"1", "2", "Back", "3"}, "13", {97, 98, 8, 99}},
        {{"Back"}, "", {8}},
        {{"7", "Back"}, "", {103, 8}},
        {{"9", "0", "Clear"}, "", {105, 96, 46}},
        {{"Clear", "4", "5", "6"}, "456", {46, 100, 101, 102}},
    };
    for (const TCase& c : cases) {
        TFrameNoPadDyn pad;
        QList<int> codes;
        pad.OnKeyDown = [&](QObject* Sender, int AKey, Qt::KeyboardModifiers AShift) {
            EXPECT_EQ(Sender, &pad);
            EXPECT_EQ(AShift, Qt::NoModifier);
            codes << AKey;
        };
        for (const QString& key : c.Keys)
            pad.Key(key)->click();
        EXPECT_EQ(pad.Buffer(), c.Buffer) << c.Keys.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(codes, c.Codes) << c.Keys.join(QLatin1Char(',')).toStdString();
    }
}

TEST(KeypadTest, KeysStandInTheirGridAndTheGapsReportNoKey)
{
    TFrameNoPadDyn pad;
    pad.resize(TFrameNoPadDyn::DefaultWidth, TFrameNoPadDyn::DefaultHeight);
    pad.show();
    const QStringList rows[] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"Clear", "0", "Back"}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(pad.Pad()->itemAtPosition(row, column)->widget(), pad.Key(rows[row].at(column)));
    QList<int> codes;
    pad.OnKeyDown = [&](QObject*, int AKey, Qt::KeyboardModifiers) { codes << AKey; };
    pad.SetBuffer(QStringLiteral("12"));
    QTest::mouseClick(&pad, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(codes, QList<int>{KeypadKey::None});
    EXPECT_EQ(pad.Buffer(), QStringLiteral("12"));
    SaveScreenshot(pad.grab().toImage(), QStringLiteral("Keypad"));
}

TEST(ModalFormVisibleTest, InactiveStylesDoNothingAndAnActiveStackChecksItsEnds)
{
    TModalFormVisible& shared = ModalFormVisible();
    EXPECT_FALSE(shared.Active());
    EXPECT_NO_THROW(shared.EndStyle());
    shared.BeginStyle(TModalFormVisibleStyle::mfvsTOP);
    EXPECT_EQ(shared.Style(), TModalFormVisibleStyle::mfvsTOPMOST);

    TModalFormVisible active;
    active.SetActive(true);
    active.BeginStyle(TModalFormVisibleStyle::mfvsTOP);
    active.BeginStyle(TModalFormVisibleStyle::mfvsInactive);
    EXPECT_EQ(active.Style(), TModalFormVisibleStyle::mfvsInactive);
    active.EndStyle();
    EXPECT_EQ(active.Style(), TModalFormVisibleStyle::mfvsTOP);
    active.EndStyle();
    EXPECT_EQ(active.Style(), TModalFormVisibleStyle::mfvsTOPMOST);
    try {
        active.EndStyle();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TModalFormVisible.EndStyle: Trying to end a style that wasn't started."));
    }
}
