#include "Units/reportframework/CalenderNoteFormNew.h"

#include "Platform/gui/RichTextRtf.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/RichEditControl.h"
#include "Units/dataclasses/CalendarNoteFX.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HolidayCalendar.h"
#include "Units/foundation/SearchKL.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

// A centred heading in bold Arial of 16 points, then two empty paragraphs in Calibri.
const char* const TFormCalenderNoteNew::HolidayTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Calibri;}{\\f1\\fswiss\\fcharset0 Arial;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;}\n"
    "\\pard\\qc\\plain\\f1\\fs32\\b\\cf1 <PUBLICHOLIDAYHERE>\\par\n"
    "\\pard\\plain\\f0\\fs22 \\par\n"
    "\\pard\\plain\\f0\\fs22 }\n";

namespace {

constexpr int WindowWidth = 900;
constexpr int WindowHeight = 560;
constexpr int Module = int(TProgramPart::ppReports);

}   // namespace

TFormCalenderNoteNew::TFormCalenderNoteNew(QWidget* AOwner) : TFormChildBase(AOwner)
{
    setWindowTitle(tr("Calendar note"));
    SetSaveQuestion(SearchKL::SaveChangesBeforeClosing);
    SetChildCaptionColor(false);
    // The result says whether a note was saved, whichever button closed the window.
    SetModalButtons(false);
    FModalResult = mrCancel;
    auto* layout = new QVBoxLayout(PanelMain());
    layout->setContentsMargins(0, 0, 0, 0);
    lblTitle = new TTitleLabel(PanelMain());
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(lblTitle);
    dxRichEditControl1 = new TRichEditControl(PanelMain());
    dxRichEditControl1->setObjectName(QStringLiteral("dxRichEditControl1"));
    dxRibbon1 = new TRichEditRibbon(dxRichEditControl1, PanelMain());
    dxRibbon1->setObjectName(QStringLiteral("dxRibbon1"));
    layout->addWidget(dxRibbon1);
    layout->addWidget(dxRichEditControl1, 1);
    // Only saving belongs to a note; the record buttons have nothing to work on.
    bbInsert()->hide();
    bbEdit()->hide();
    bbDelete()->hide();
    FSave = [this] { SaveNote(); };
    resize(WindowWidth, WindowHeight);
}

void TFormCalenderNoteNew::SetDate(TDateTime Value)
{
    FDate = Value.Value() == 0 ? THotelSetupTX::SystemDateGet() : Value;
    FDayNote = TCalendarNoteFX::GetNote(Module, FDate);
    lblTitle->SetTitleCaption(FormatDateTime(QStringLiteral("dddddd"), FDate));
}

void TFormCalenderNoteNew::showEvent(QShowEvent* AEvent)
{
    TFormChildBase::showEvent(AEvent);
    if (!FShown)
        FormShow();
}

void TFormCalenderNoteNew::FormShow()
{
    FShown = true;
    if (!FDayNote.isEmpty())
        dxRichEditControl1->SetRtf(FDayNote);
    InsertHolidayTemplate();
    dxRichEditControl1->setFocus();
}

void TFormCalenderNoteNew::InsertHolidayTemplate()
{
    if (!FCalendar || !FDayNote.isEmpty())
        return;
    const QString name = FCalendar->GetHelligDagName(FDate);
    if (name.isEmpty() || name == FCalendar->SundayStr())
        return;
    QByteArray rtf = HolidayTemplate;
    rtf.replace(HolidayPlaceholder, RtfEscape(name));
    dxRichEditControl1->SetRtf(QString::fromLatin1(rtf));
    // The user writes below the heading.
    QTextCursor cursor(dxRichEditControl1->document()->begin().next());
    dxRichEditControl1->setTextCursor(cursor);
}

void TFormCalenderNoteNew::SaveNote()
{
    TCalendarNoteFX::SetNote(Module, FDate, QString::fromLatin1(dxRichEditControl1->Rtf()));
    dxRichEditControl1->document()->setModified(false);
    FModalResult = mrOk;
}

int TFormCalenderNoteNew::ShowModal()
{
    FModalResult = mrCancel;
    setWindowFlag(Qt::Window, true);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    FLoop = &loop;
    show();
    loop.exec(QEventLoop::DialogExec);
    FLoop = nullptr;
    return FModalResult;
}

void TFormCalenderNoteNew::closeEvent(QCloseEvent* AEvent)
{
    // A note written and not saved is not lost without asking.
    if (dxRichEditControl1->document()->isModified()) {
        const int answer = AskSaveChanges();
        if (answer == mrCancel) {
            AEvent->ignore();
            return;
        }
        if (answer == mrYes)
            SaveNote();
    }
    TFormChildBase::closeEvent(AEvent);
    if (!AEvent->isAccepted())
        return;
    // The base leaves a modal window to its caller, which frees it.
    if (FLoop)
        FLoop->quit();
}
