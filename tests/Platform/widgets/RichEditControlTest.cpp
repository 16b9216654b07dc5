// The rich edit control and its ribbon: each command on the selection, lists by level,
// indents, find and replace, the paragraph dialog, and the groups the commands sit in.
#include "Platform/gui/RichTextRtf.h"
#include "Platform/widgets/RichEditControl.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class RichEditControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Editor.document()->setDefaultFont(QFont(S("Arial"), 11));
        Editor.setPlainText(S("Dear guest,\nWelcome to the hotel.\nBreakfast is served"));
    }

    void Run(const char* ACommand)
    {
        QAction* action = Ribbon.Command(S(ACommand));
        ASSERT_NE(action, nullptr) << ACommand;
        action->trigger();
    }

    // Selects the first occurrence of AText.
    void Select(const char* AText)
    {
        QTextCursor found = Editor.document()->find(S(AText));
        ASSERT_FALSE(found.isNull()) << AText;
        Editor.setTextCursor(found);
    }

    QTextCharFormat FormatAt(const char* AText) const
    {
        const QTextCursor found = Editor.document()->find(S(AText));
        QTextCursor at(Editor.document());
        at.setPosition(found.selectionStart() + 1);
        return at.charFormat();
    }

    QTextBlock Block(int AIndex) const { return Editor.document()->findBlockByNumber(AIndex); }

    TRichEditControl Editor;
    TRichEditRibbon Ribbon{&Editor};
};

TEST_F(RichEditControlTest, CharacterCommandsSetAndClearTheirFormatAndSurviveRtf)
{
    const struct {
        const char* Command;
        std::function<bool(const QTextCharFormat&)> IsOn;
    } cases[] = {
        {"Bold", [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {"Italic", [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"Underline",
         [](const QTextCharFormat& f) {
             return f.underlineStyle() == QTextCharFormat::SingleUnderline && !f.boolProperty(RtfDoubleUnderlineProperty);
         }},
        {"DoubleUnderline", [](const QTextCharFormat& f) { return f.boolProperty(RtfDoubleUnderlineProperty); }},
        {"Strikeout",
         [](const QTextCharFormat& f) { return f.fontStrikeOut() && !f.boolProperty(RtfDoubleStrikeOutProperty); }},
        {"DoubleStrikeout",
         [](const QTextCharFormat& f) { return f.fontStrikeOut() && f.boolProperty(RtfDoubleStrikeOutProperty); }},
        {"Subscript", [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
        {"Superscript",
         [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"HighlightColor", [](const QTextCharFormat& f) { return f.background().color() == QColor(Qt::yellow); }},
        {"FontColor", [](const QTextCharFormat& f) { return f.foreground().color() == QColor(Qt::red); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        SetUp();
        Select("Welcome");
        Run(c.Command);
        EXPECT_TRUE(c.IsOn(FormatAt("Welcome")));
        EXPECT_FALSE(c.IsOn(FormatAt("hotel")));
        if (Ribbon.Command(S(c.Command))->isCheckable())
            EXPECT_TRUE(Ribbon.Command(S(c.Command))->isChecked());
        // Written and read again, the format stays.
        TRichEditControl copy;
        copy.SetRtf(QString::fromLatin1(Editor.Rtf()));
        const QTextCursor found = copy.document()->find(S("Welcome"));
        QTextCursor at(copy.document());
        at.setPosition(found.selectionStart() + 1);
        EXPECT_TRUE(c.IsOn(at.charFormat()));
        if (Ribbon.Command(S(c.Command))->isCheckable()) {
            Run(c.Command);
            EXPECT_FALSE(c.IsOn(FormatAt("Welcome")));
        }
    }
    // The underline kinds replace each other.
    SetUp();
    Select("guest");
    Run("DoubleUnderline");
    Run("Underline");
    EXPECT_EQ(FormatAt("guest").underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_FALSE(FormatAt("guest").boolProperty(RtfDoubleUnderlineProperty));
}

TEST_F(RichEditControlTest, FontSizesStepAndCaseChangesKeepFormats)
{
    Select("Welcome");
    Ribbon.FontSize()->setEditText(S("11"));
    Editor.SetFontSize(11);
    Run("GrowFont");
    EXPECT_EQ(FormatAt("Welcome").fontPointSize(), 12);
    Run("GrowFont");
    EXPECT_EQ(FormatAt("Welcome").fontPointSize(), 14);
    Run("ShrinkFont");
    Run("ShrinkFont");
    Run("ShrinkFont");
    EXPECT_EQ(FormatAt("Welcome").fontPointSize(), 10);
    Editor.SetFontName(S("Courier New"));
    EXPECT_EQ(FormatAt("Welcome").fontFamilies().toStringList(), QStringList{S("Courier New")});

    // "to the" bold inside the selection stays bold in upper case.
    Select("to the");
    Run("Bold");
    Select("Welcome to the hotel");
    Run("UpperCase");
    EXPECT_EQ(Block(1).text(), S("WELCOME TO THE HOTEL."));
    EXPECT_GE(FormatAt("TO THE").fontWeight(), QFont::Bold);
    EXPECT_LT(FormatAt("HOTEL").fontWeight(), QFont::Bold);
    EXPECT_EQ(Editor.textCursor().selectedText(), S("WELCOME TO THE HOTEL"));
    Run("ToggleCase");
    EXPECT_EQ(Block(1).text(), S("welcome to the hotel."));
    Select("Dear");
    Run("ToggleCase");
    EXPECT_EQ(Block(0).text(), S("dEAR guest,"));
    // One undo step each.
    Run("Undo");
    EXPECT_EQ(Block(0).text(), S("Dear guest,"));
}

TEST_F(RichEditControlTest, ListsChangeStyleByLevelAndIndentsStep)
{
    Editor.moveCursor(QTextCursor::Start);
    QTextCursor all = Editor.textCursor();
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    Editor.setTextCursor(all);
    Run("Bullets");
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Block(i).textList(), nullptr);
    EXPECT_EQ(Block(0).textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_TRUE(Ribbon.Command(S("Bullets"))->isChecked());

    // The second item one level down: a circle; back up it rejoins the first list.
    Editor.setTextCursor(QTextCursor(Block(1)));
    Run("IncreaseIndent");
    EXPECT_EQ(Block(1).textList()->format().style(), QTextListFormat::ListCircle);
    EXPECT_EQ(Block(1).textList()->format().indent(), 2);
    Run("DecreaseIndent");
    EXPECT_EQ(Block(1).textList(), Block(0).textList());
    EXPECT_EQ(Block(2).textList(), Block(0).textList());
    Run("DecreaseIndent");
    EXPECT_EQ(Block(1).textList(), nullptr);

    // Multi-level numbers count 1, a, i; plain numbering stays decimal.
    Editor.setTextCursor(all);
    Run("MultiLevelList");
    EXPECT_EQ(Block(0).textList()->format().style(), QTextListFormat::ListDecimal);
    Editor.setTextCursor(QTextCursor(Block(1)));
    Run("IncreaseIndent");
    EXPECT_EQ(Block(1).textList()->format().style(), QTextListFormat::ListLowerAlpha);
    Run("IncreaseIndent");
    EXPECT_EQ(Block(1).textList()->format().style(), QTextListFormat::ListLowerRoman);
    EXPECT_EQ(Block(2).textList()->itemText(Block(2)), S("2."));
    Editor.setTextCursor(QTextCursor(Block(2)));
    Run("MultiLevelList");
    EXPECT_EQ(Block(2).textList(), nullptr);
    Run("Numbering");
    Run("IncreaseIndent");
    EXPECT_EQ(Block(2).textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_TRUE(Ribbon.Command(S("Numbering"))->isChecked());

    // Outside lists the indent moves the paragraph by steps, never below none.
    Editor.setPlainText(S("Plain"));
    Run("IncreaseIndent");
    Run("IncreaseIndent");
    EXPECT_EQ(Block(0).blockFormat().leftMargin(), 2 * TRichEditControl::IndentStep);
    Run("DecreaseIndent");
    Run("DecreaseIndent");
    Run("DecreaseIndent");
    EXPECT_EQ(Block(0).blockFormat().leftMargin(), 0);
}

TEST_F(RichEditControlTest, ParagraphCommandsAndDialog)
{
    Editor.setTextCursor(QTextCursor(Block(1)));
    Run("AlignCenter");
    EXPECT_EQ(Block(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignHCenter);
    EXPECT_TRUE(Ribbon.Command(S("AlignCenter"))->isChecked());
    EXPECT_FALSE(Ribbon.Command(S("AlignLeft"))->isChecked());
    Run("LineSpacing15");
    EXPECT_EQ(Block(1).blockFormat().lineHeight(), 150);
    EXPECT_EQ(Block(1).blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_EQ(Block(0).blockFormat().lineHeight(), 0);

    Run("ParagraphDialog");
    TParagraphDialog* dialog = Ribbon.ParagraphDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Alignment->currentData().toInt(), int(Qt::AlignHCenter));
    EXPECT_EQ(dialog->LineRule->currentIndex(), 1);
    dialog->Alignment->setCurrentIndex(dialog->Alignment->findData(int(Qt::AlignJustify)));
    dialog->LeftIndent->setValue(36);
    dialog->FirstLine->setValue(-18);
    dialog->After->setValue(6);
    dialog->LineRule->setCurrentIndex(4);   // exactly
    dialog->LineValue->setValue(15);
    dialog->accept();
    const QTextBlockFormat f = Block(1).blockFormat();
    EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignJustify);
    EXPECT_EQ(f.leftMargin(), 48);
    EXPECT_EQ(f.textIndent(), -24);
    EXPECT_EQ(f.bottomMargin(), 8);
    EXPECT_EQ(f.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(f.lineHeight(), 20);

    Run("ShowFormattingMarks");
    EXPECT_TRUE(Editor.FormattingMarks());
    Run("ShowFormattingMarks");
    EXPECT_FALSE(Editor.FormattingMarks());
}

TEST_F(RichEditControlTest, FindWrapsAroundAndReplaceAllIsOneStep)
{
    Editor.setPlainText(S("the room, The Room, theroom"));
    Run("Find");
    TFindReplaceDialog* dialog = Ribbon.FindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->ReplaceWith->isVisible());
    dialog->FindWhat->setText(S("room"));
    dialog->WholeWords->setChecked(true);
    Editor.moveCursor(QTextCursor::End);
    dialog->FindNextClick();
    EXPECT_EQ(Editor.textCursor().selectionStart(), 4);
    dialog->FindNextClick();
    EXPECT_EQ(Editor.textCursor().selectionStart(), 14);
    dialog->MatchCase->setChecked(true);
    dialog->FindWhat->setText(S("ROOM"));
    dialog->FindNextClick();
    EXPECT_FALSE(dialog->Result->text().isEmpty());

    Run("Replace");
    EXPECT_FALSE(dialog->ReplaceWith->isHidden());
    dialog->MatchCase->setChecked(false);
    dialog->WholeWords->setChecked(false);
    dialog->FindWhat->setText(S("room"));
    dialog->ReplaceWith->setText(S("suite"));
    dialog->ReplaceAllClick();
    EXPECT_EQ(Editor.toPlainText(), S("the suite, The suite, thesuite"));
    EXPECT_TRUE(dialog->Result->text().contains(QLatin1Char('3')));
    Run("Undo");
    EXPECT_EQ(Editor.toPlainText(), S("the room, The Room, theroom"));
    EXPECT_EQ(Editor.ReplaceAll(QString(), S("x"), {}), 0);
}

TEST_F(RichEditControlTest, TheHomeTabHoldsEveryCommandInItsGroup)
{
    const std::pair<const char*, QStringList> groups[] = {
        {"Clipboard", {S("Paste"), S("Cut"), S("Copy"), S("SelectAll")}},
        {"Font",
         {S("GrowFont"), S("ShrinkFont"), S("ChangeCase"), S("Bold"), S("Italic"), S("Underline"), S("DoubleUnderline"),
          S("Strikeout"), S("DoubleStrikeout"), S("Subscript"), S("Superscript"), S("HighlightColor"), S("FontColor")}},
        {"Paragraph",
         {S("Bullets"), S("Numbering"), S("MultiLevelList"), S("DecreaseIndent"), S("IncreaseIndent"),
          S("ShowFormattingMarks"), S("AlignLeft"), S("AlignCenter"), S("AlignRight"), S("AlignJustify"), S("LineSpacing"),
          S("ParagraphDialog")}},
        {"Editing", {S("Find"), S("Replace"), S("Undo"), S("Redo")}},
    };
    EXPECT_EQ(Ribbon.tabText(0), S("Home"));
    for (const auto& [caption, commands] : groups) {
        QWidget* group = Ribbon.Group(S(caption));
        ASSERT_NE(group, nullptr) << caption;
        for (const QString& name : commands) {
            QAction* action = Ribbon.Command(name);
            ASSERT_NE(action, nullptr) << name.toStdString();
            bool inGroup = false;
            for (QToolButton* button : group->findChildren<QToolButton*>())
                inGroup = inGroup || button->defaultAction() == action;
            EXPECT_TRUE(inGroup) << caption << " " << name.toStdString();
        }
    }
    EXPECT_TRUE(Ribbon.Group(S("Font"))->isAncestorOf(Ribbon.FontName()));
    EXPECT_TRUE(Ribbon.Group(S("Font"))->isAncestorOf(Ribbon.FontSize()));
    for (const char* sub : {"UpperCase", "LowerCase", "ToggleCase", "LineSpacing1", "LineSpacing15", "LineSpacing2"})
        EXPECT_NE(Ribbon.Command(S(sub)), nullptr) << sub;
    // Nothing selected: nothing to cut or copy; nothing done: nothing to undo.
    EXPECT_FALSE(Ribbon.Command(S("Copy"))->isEnabled());
    EXPECT_FALSE(Ribbon.Command(S("Undo"))->isEnabled());
    Select("guest");
    EXPECT_TRUE(Ribbon.Command(S("Copy"))->isEnabled());
}

}   // namespace
