// The statistics window's "View log": the submission-log viewer of the checked hotel for the
// checked target's kind of delivery, one viewer at a time in the main window.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/widgets/Application.h"
#include "Units/customers/CustomerFX.h"
#include "Units/gui/FormCL.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/national_statistics/StateStik_SleepOversLogViewer.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/HourGlass.h"
#include "Units/statistics/DKStatSubmitLogXX.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <memory>

namespace {

// Painting of a widget held back while it lives.
class TPaintingSuspended {
public:
    explicit TPaintingSuspended(QWidget* AWidget) : FWidget(AWidget), FWasEnabled(AWidget && AWidget->updatesEnabled())
    {
        if (FWidget)
            FWidget->setUpdatesEnabled(false);
    }
    ~TPaintingSuspended()
    {
        if (FWidget)
            FWidget->setUpdatesEnabled(FWasEnabled);
    }
    TPaintingSuspended(const TPaintingSuspended&) = delete;
    TPaintingSuspended& operator=(const TPaintingSuspended&) = delete;

private:
    QWidget* FWidget;
    bool FWasEnabled;
};

}   // namespace

void TStatestik::btnLogViewClick()
{
    const THourGlass hourGlass;
    // 1. The open viewer comes forward.
    if (TFormChildBase::LocateMdiInstance<TLogViewerFrm>(nullptr, true))
        return;
    // 2.
    FHotelNumber = SingleCheckedHotel(*rcblHotel, -1);
    int customer = -1;
    FHotelCustomerNumber = TCustomerFX::GetCustomerNumberFromHotelNumber(FHotelNumber, customer) ? customer : -1;
    // 3.
    TDKStatLogType logType = TDKStatLogType::DKsltDKStat;
    if (rbNorway->isChecked())
        logType = TDKStatLogType::DKsltNOStat;
    else if (THotelSetupTX::SettingBool(TSetting::hsIsHostrava, FHotelCustomerNumber))
        logType = TDKStatLogType::DKsltHostrava;
    // 4.
    auto xx = std::make_unique<TDKStatSubmitLogXX>();
    xx->LoadData(FHotelCustomerNumber, logType);
    QWidget* main = TApplication::MainForm();
    QMdiArea* area = TTForm::MdiClient(main);
    TLogViewerFrm* form = nullptr;
    {
        const TPaintingSuspended suspended(area);
        std::unique_ptr<TLogViewerFrm> viewer(TFormVelkado::Create<TLogViewerFrm>(main));
        viewer->SetChildType(TChildType::ctSearchResult);
        // The window owns the unit from here on, also when binding fails.
        viewer->SetXX(xx.release());
        viewer->SetHotelNumber(FHotelNumber);
        form = viewer.release();
        if (area) {
            // No border icons: the window is closed by its own button.
            QMdiSubWindow* sub = area->addSubWindow(form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            form->show();
            TTForm::Maximize(main, form);
        } else {
            form->setAttribute(Qt::WA_DeleteOnClose);
            form->show();
        }
    }
    if (area)
        area->setActiveSubWindow(form->SubWindow());
}
