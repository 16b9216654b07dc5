// The calendar note window: the holiday heading of an empty holiday, notes stored as RTF
// that read back unchanged (also in unrtf), and no written note lost on closing.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/RichTextRtf.h"
#include "Platform/widgets/RichEditControl.h"
#include "Units/dataclasses/CalendarNoteFX.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/reportframework/CalenderNoteFormNew.h"
#include "Units/shell/HolidayCalendar.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTimer>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// Easter Sunday 2026 is 5 April.
const TDateTime EasterMonday = EncodeDate(2026, 4, 6);

class CalenderNoteFormTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(Manager);
        Calendar.SetCountry(int(TCountryLocale::Denmark));
        Calendar.SetMarkSunday(true);
        Calendar.UpdateCalender();
        TFormChildBase::SetAskSave([this](QWidget*, const QString&) { return Answers.isEmpty() ? mrNo : Answers.takeFirst(); });
    }

    void TearDown() override
    {
        TFormChildBase::SetAskSave({});
        TGuiDbTest::TearDown();
    }

    std::unique_ptr<TFormCalenderNoteNew> Open(TDateTime ADay, bool AWithCalendar = true)
    {
        std::unique_ptr<TFormCalenderNoteNew> form(TFormVelkado::Create<TFormCalenderNoteNew>());
        if (AWithCalendar)
            form->SetCalendar(&Calendar);
        form->SetDate(ADay);
        form->FormShow();
        return form;
    }

    // Runs AStep inside the window's modal loop; the modal result.
    static int RunModal(TFormCalenderNoteNew& AForm, std::function<void()> AStep)
    {
        QTimer::singleShot(0, &AForm, std::move(AStep));
        return AForm.ShowModal();
    }

    THolidayCalendar Calendar;
    QList<int> Answers;
};

TEST_F(CalenderNoteFormTest, AnEmptyEasterMondayStartsWithTheCentredBoldHolidayName)
{
    const QString name = Calendar.GetHelligDagName(EasterMonday);
    ASSERT_EQ(name, S("2. Påskedag"));
    auto form = Open(EasterMonday);
    const QTextDocument* document = form->dxRichEditControl1->document();
    ASSERT_EQ(document->blockCount(), 3);
    const QTextBlock heading = document->begin();
    EXPECT_EQ(heading.text(), name);
    EXPECT_EQ(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat look = heading.begin().fragment().charFormat();
    EXPECT_GE(look.fontWeight(), QFont::Bold);
    EXPECT_EQ(look.fontPointSize(), 16);
    EXPECT_EQ(look.fontFamilies().toStringList(), QStringList{S("Arial")});
    EXPECT_TRUE(heading.next().text().isEmpty());
    EXPECT_TRUE(heading.next().next().text().isEmpty());
    EXPECT_EQ(form->dxRichEditControl1->textCursor().block(), heading.next());
    EXPECT_TRUE(form->lblTitle->TitleCaption().contains(S("2026")));

    // Saved untouched, the template is the day's note.
    form->bbSave()->click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    const QString stored = TCalendarNoteFX::GetNote(0, EasterMonday);
    EXPECT_EQ(stored, QString::fromLatin1(DocumentToRtf(*document)));

    QTemporaryDir dir;
    QFile file(dir.filePath(S("note.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stored.toLatin1());
    file.close();
    const QString text = externalreaders::UnrtfText(file.fileName(), S("--text"));
    if (text.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    EXPECT_TRUE(text.contains(name)) << text.toStdString();
}

TEST_F(CalenderNoteFormTest, ASavedNoteReadsBackUnchanged)
{
    auto form = Open(EasterMonday);
    TRichEditControl* editor = form->dxRichEditControl1;
    editor->insertPlainText(S("Brunch for the Jensen group, 12 guests"));
    QTextCursor word = editor->document()->find(S("Jensen"));
    editor->setTextCursor(word);
    editor->ToggleItalic();
    editor->SetFontColor(Qt::blue);
    editor->moveCursor(QTextCursor::End);
    editor->ToggleBullets();
    editor->insertPlainText(S("Champagne"));
    form->bbSave()->click();
    const QString saved = TCalendarNoteFX::GetNote(0, EasterMonday);

    // Shown again (no template over a note), saved again: the same note.
    auto again = Open(EasterMonday);
    EXPECT_EQ(again->DayNote(), saved);
    const QTextDocument* document = again->dxRichEditControl1->document();
    EXPECT_EQ(document->toPlainText(), editor->document()->toPlainText());
    const QTextCursor italic = document->find(S("Jensen"));
    QTextCursor at(const_cast<QTextDocument*>(document));
    at.setPosition(italic.selectionStart() + 1);
    EXPECT_TRUE(at.charFormat().fontItalic());
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::blue));
    ASSERT_NE(document->lastBlock().textList(), nullptr);
    EXPECT_EQ(document->lastBlock().textList()->format().style(), QTextListFormat::ListDisc);
    again->bbSave()->click();
    EXPECT_EQ(TCalendarNoteFX::GetNote(0, EasterMonday), saved);
}

TEST_F(CalenderNoteFormTest, OnlyAHolidaysEmptyNoteGetsTheHeading)
{
    TCalendarNoteFX::SetNote(0, EncodeDate(2026, 12, 25), S("plain words"));
    const struct {
        const char* Case;
        TDateTime Day;
        bool WithCalendar;
        const char* Text;
    } cases[] = {
        {"a weekday", EncodeDate(2026, 4, 8), true, ""},
        {"a Sunday", EncodeDate(2026, 4, 12), true, ""},
        {"no calendar", EasterMonday, false, ""},
        {"a holiday with a note", EncodeDate(2026, 12, 25), true, "plain words"},
    };
    for (const auto& c : cases) {
        auto form = Open(c.Day, c.WithCalendar);
        EXPECT_EQ(form->dxRichEditControl1->toPlainText(), S(c.Text)) << c.Case;
    }
}

TEST_F(CalenderNoteFormTest, ClosingAsksBeforeAWrittenNoteIsLost)
{
    auto form = Open(EasterMonday);
    Answers = {mrCancel, mrNo};
    const int result = RunModal(*form, [&] {
        form->dxRichEditControl1->insertPlainText(S("draft"));
        form->bbClose()->click();
        EXPECT_TRUE(form->isVisible());
        form->bbClose()->click();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(Answers.isEmpty());
    EXPECT_EQ(TCalendarNoteFX::GetNote(0, EasterMonday), QString());

    auto kept = Open(EasterMonday);
    Answers = {mrYes};
    EXPECT_EQ(RunModal(*kept, [&] {
                  kept->dxRichEditControl1->insertPlainText(S("kept"));
                  kept->bbClose()->click();
              }),
              mrOk);
    EXPECT_TRUE(TCalendarNoteFX::GetNote(0, EasterMonday).contains(S("kept")));

    // Save/Close closes with OK and asks nothing; an untouched note closes without asking.
    auto closed = Open(EasterMonday);
    Answers = {mrCancel};
    EXPECT_EQ(RunModal(*closed, [&] { closed->bbSaveClose()->click(); }), mrOk);
    EXPECT_EQ(Answers.size(), 1);
    EXPECT_EQ(RunModal(*closed, [&] { closed->bbClose()->click(); }), mrCancel);
    EXPECT_EQ(Answers.size(), 1);
}

TEST_F(CalenderNoteFormTest, ASavedNoteEndsWithOkWhicheverWayItCloses)
{
    // The note keeps its own result: saved, then closed with Close, the day is marked.
    auto saved = Open(EasterMonday);
    EXPECT_EQ(RunModal(*saved, [&] {
                  saved->dxRichEditControl1->insertPlainText(S("saved first"));
                  saved->bbSave()->click();
                  EXPECT_TRUE(saved->isVisible());
                  saved->bbClose()->click();
              }),
              mrOk);

    // The question is the report module's.
    QStringList questions;
    TFormChildBase::SetAskSave([&](QWidget*, const QString& AQuestion) {
        questions << AQuestion;
        return mrNo;
    });
    auto dropped = Open(EasterMonday);
    EXPECT_EQ(RunModal(*dropped, [&] {
                  dropped->dxRichEditControl1->insertPlainText(S("dropped"));
                  dropped->bbClose()->click();
              }),
              mrCancel);
    EXPECT_EQ(questions, QStringList{S("Save changes before closing?")});
    EXPECT_TRUE(TCalendarNoteFX::GetNote(0, EasterMonday).contains(S("saved first")));
}

TEST_F(CalenderNoteFormTest, Screenshot)
{
    auto form = Open(EasterMonday);
    form->dxRichEditControl1->insertPlainText(S("Brunch for the Jensen group, 12 guests"));
    form->resize(1000, 560);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    SaveScreenshot(form->grab().toImage(), S("calendar_note_window"));
    form->dxRichEditControl1->document()->setModified(false);
    form->hide();
}

}   // namespace
