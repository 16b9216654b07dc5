#pragma once
// TFormCalenderNoteNew: the note of one calendar day, written as rich text. Notes are kept
// per day as RTF and shared with the suite's other modules. An empty note of a public
// holiday starts with the holiday's name as a centred heading. The window is shown
// modally by its caller, which frees it; it closes with OK once a note was saved, so the
// caller knows to mark the day.
#include "Platform/rtl/DateTime.h"
#include "Platform/widgets/MessageDialog.h"
#include "Units/shell/FormChildBase.h"

class QEventLoop;
class THolidayCalendar;
class TRichEditControl;
class TRichEditRibbon;
class TTitleLabel;

class TFormCalenderNoteNew : public TFormChildBase {
    Q_OBJECT
public:
    // The document a holiday's empty note starts from; the placeholder is the name.
    static const char* const HolidayTemplate;
    static constexpr const char* HolidayPlaceholder = "<PUBLICHOLIDAYHERE>";

    explicit TFormCalenderNoteNew(QWidget* AOwner = nullptr);

    THolidayCalendar* Calendar() const { return FCalendar; }
    void SetCalendar(THolidayCalendar* Value) { FCalendar = Value; }
    TDateTime Date() const { return FDate; }
    // The note's day (0: the system date); reads its stored note.
    void SetDate(TDateTime Value);
    // The note as stored when the window was opened.
    QString DayNote() const { return FDayNote; }

    // The stored note, or the holiday heading of an empty holiday, into the editor; the
    // first showing does it unless it was done before.
    void FormShow();
    // The editor's document as RTF becomes the day's note.
    void SaveNote();

    // Shows the window modally until it closes; its modal result (ModalResult): mrOk when a
    // note was saved, else mrCancel.
    int ShowModal();

    TTitleLabel* lblTitle;
    TRichEditControl* dxRichEditControl1;
    TRichEditRibbon* dxRibbon1;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void InsertHolidayTemplate();

    THolidayCalendar* FCalendar = nullptr;
    TDateTime FDate;
    QString FDayNote;
    bool FShown = false;
    QEventLoop* FLoop = nullptr;
};
