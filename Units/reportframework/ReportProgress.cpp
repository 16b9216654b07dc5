#include "Units/reportframework/ReportProgress.h"

#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QVariant>

#include <cmath>

namespace {

// The window's mark of a cancelled output.
const char* const CancelledProperty = "ReportOutputCancelled";

// While the progress window lets its Cancel button be clicked, the input meant for any other
// window waits: the criteria and the outputs stay as the running output found them.
class TOnlyProgressInput : public QObject {
public:
    explicit TOnlyProgressInput(QWidget* AProgress) : FProgress(AProgress) {}

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: {
            auto* widget = qobject_cast<QWidget*>(AWatched);
            return !widget || (widget != FProgress && !FProgress->isAncestorOf(widget));
        }
        default:
            return false;
        }
    }

private:
    QWidget* FProgress;
};

// Removes the filter on every way out.
struct TInstalledFilter {
    QObject& Filter;
    explicit TInstalledFilter(QObject& AFilter) : Filter(AFilter) { qApp->installEventFilter(&Filter); }
    ~TInstalledFilter() { qApp->removeEventFilter(&Filter); }
};

}   // namespace

namespace ReportProgress {

void StartOutput(TqxhReportMDIForm_W10& AForm)
{
    AForm.setProperty(CancelledProperty, false);
    if (TVelkadoSplash* splash = AForm.Splash())
        splash->SetOnCancel([&AForm](QObject*) { MarkCancelled(AForm); });
}

void MarkCancelled(TqxhReportMDIForm_W10& AForm) { AForm.setProperty(CancelledProperty, true); }

bool Cancelled(const TqxhReportMDIForm_W10& AForm) { return AForm.property(CancelledProperty).toBool(); }

void CheckCancel(TqxhReportMDIForm_W10& AForm)
{
    TVelkadoSplash* splash = AForm.Splash();
    if (splash && splash->isVisible()) {
        TOnlyProgressInput filter(splash);
        const TInstalledFilter installed(filter);
        QCoreApplication::processEvents();
    }
    if (!Cancelled(AForm))
        return;
    if ((splash = AForm.Splash()))
        splash->close();
    throw EReportCancelled(QStringLiteral("The report was cancelled."));
}

std::function<void(int APercent)> GaugeAndCancel(TqxhReportMDIForm_W10& AForm)
{
    // Each check runs the queued events: once a percent is enough for the Cancel button.
    return [&AForm, last = -1](int APercent) mutable {
        if (TVelkadoSplash* splash = AForm.Splash())
            splash->SetCurrentPosition(APercent);
        if (APercent == last)
            return;
        last = APercent;
        CheckCancel(AForm);
    };
}

bool ConfirmLongPeriod(TqxhReportMDIForm_W10& AForm, int AMaxDays)
{
    const int days = int(std::floor(AForm.GetToDate().Value()) - std::floor(AForm.GetFromDate().Value())) + 1;
    if (days <= AMaxDays)
        return true;
    const QString text = QObject::tr("The period has %1 days, more than this report is meant for (%2). Preparing it may take "
                                     "a long time; you can cancel it in the progress window. Prepare it?")
                             .arg(days)
                             .arg(AMaxDays);
    return TDialog::MessageDLGCenter(&AForm, text, TMsgDlgType::mtConfirmation, TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                                     mrNo, 0) == mrYes;
}

QString NoHotelCheckedText() { return QObject::tr("No hotel is checked. Check the hotels the report is for."); }

bool HotelsChecked(TqxhReportMDIForm_W10& AForm, const TCheckListBox* AHotelList)
{
    if (!AHotelList || AHotelList->isHidden())
        return true;
    for (int i = 0; i < AHotelList->Count(); ++i)
        if (AHotelList->Checked(i))
            return true;
    if (TVelkadoSplash* splash = AForm.Splash())
        splash->close();
    TDialog::MessageDLGCenter(&AForm, NoHotelCheckedText(), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    return false;
}

}   // namespace ReportProgress
