#include "Units/shell/LoginForm.h"

#include "Units/gui/DialogCL.h"
#include "Units/gui/KbdReader.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/LoginBox.h"
#include "Units/shell/LoginDialogKL.h"
#include "Units/shell/NoPadFrameSimple.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

std::unique_ptr<TFormLogin>& Instance()
{
    static std::unique_ptr<TFormLogin> instance;
    return instance;
}

const QString ReaderSource = QStringLiteral("TFormLogin.NewInstance");

}   // namespace

TFormLogin& GetFormLogin()
{
    std::unique_ptr<TFormLogin>& instance = Instance();
    if (!instance) {
        instance.reset(new TFormLogin());
        GetKeyboardReader().SetEnabled(true, ReaderSource);
        GetNotificationSMX().Add(instance.get(),
                                 TNotificationSet{TNotificationType::ntLogin, TNotificationType::ntUserChange,
                                                  TNotificationType::ntCardReadStart, TNotificationType::ntCardReadCancel,
                                                  TNotificationType::ntCardReadDone, TNotificationType::ntCardReadError});
    }
    return *instance;
}

TFormLogin::TFormLogin() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormLogin"));
    setWindowTitle(TResourceStrings::Load(LoginDialogKL::Caption));
    FPanel = new QWidget(this);
    FPanel->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(FPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    FFrame = new TLoginFrame(FPanel);
    panelLayout->addWidget(FFrame);

    FBottom = new QWidget(this);
    FBottom->setObjectName(QStringLiteral("GridPanelBottom"));
    auto* grid = new QGridLayout(FBottom);
    FCancel = new QPushButton(TResourceStrings::Load(LoginDialogKL::CancelButton), FBottom);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FCancel->setAutoDefault(false);
    FOk = new QPushButton(TResourceStrings::Load(LoginDialogKL::OkButton), FBottom);
    FOk->setObjectName(QStringLiteral("btnOK"));
    FOk->setDefault(true);
    grid->addWidget(FCancel, 0, 0);
    grid->addWidget(FOk, 0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel, 1);
    layout->addWidget(FBottom);
    resize(FormWidth, height());

    FFrame->BeforeRefreshDepartment = [this] {
        const QWidget* main = QApplication::activeWindow();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QMainWindow"))
                main = top;
        FClientHeight = main && main != this ? main->height() : DefaultLargeHeight;
    };
    FFrame->AfterRefreshDepartment = [this] { LayoutForm(); };
    // The switch changes the layout as a department does.
    connect(FFrame->sbUserList(), &QToolButton::toggled, this, &TFormLogin::LayoutForm);
    connect(FOk, &QPushButton::clicked, this, &TFormLogin::OkClick);
    connect(FCancel, &QPushButton::clicked, this, &TFormLogin::CancelClick);
}

TFormLogin::~TFormLogin()
{
    GetNotificationSMX().Remove(this);
}

int TFormLogin::ShowModal(bool ShowCancelButton)
{
    if (FShowing)
        return mrCancel;
    FCancel->setVisible(ShowCancelButton);
    FFrame->PanelUserList()->setEnabled(ShowCancelButton);
    hide();
    FFrame->ClearLastLogin();
    FShowing = true;
    setResult(mrNone);
    const int result = exec();
    FShowing = false;
    return result == mrOk ? mrOk : mrCancel;
}

void TFormLogin::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    FFrame->Init();
    FFrame->RefreshDepartment();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FFrame->edPassword()->setFocus();
}

void TFormLogin::LayoutForm()
{
    const bool quickSwitch = FFrame->sbUserList()->isChecked();
    const bool keypad = !FFrame->FrameNoPadSimple()->isHidden();
    const bool cancel = !FCancel->isHidden();
    int height = 0;
    if (quickSwitch) {
        height = FClientHeight;
        FBottom->setVisible(false);
    } else if (keypad) {
        height = FClientHeight;
        FBottom->setVisible(cancel);
        FOk->setVisible(false);
    } else {
        FOk->setVisible(true);
        FBottom->setVisible(true);
        height = FFrame->minimumHeight() + FBottom->sizeHint().height() + BottomSpace;
    }
    if (THotelSetupTX::SettingBool(TSetting::hsProjectSystemAdvancedEnabled, 0))
        height += ProjectSpace;
    setFixedHeight(height);
    FFrame->Reload();
}

void TFormLogin::OkClick()
{
    FFrame->DoLogin();
}

void TFormLogin::CancelClick()
{
    if (FFrame->DepartmentLoginByPin() && !FFrame->LastUserName().isEmpty()) {
        FFrame->RestorePrevLogin();
        if (FFrame->Password().isEmpty())
            GetLoginSMX().LoginPrevious(TLoginSMX::ProgramPartToSelectorArea(TProgramPart::ppReports),
                                        FFrame->SelectedProjectNumberPK());
        else
            FFrame->DoLogin();
    }
    done(mrCancel);
}

// Escape closes the dialog only where Cancel is offered.
void TFormLogin::reject()
{
    if (!FCancel->isHidden())
        done(mrCancel);
}

void TFormLogin::NotifyHandler(TObject*, TNotificationType NotifyEvent, void* CustomData, bool& Handled)
{
    switch (NotifyEvent) {
    case TNotificationType::ntLogin:
    case TNotificationType::ntUserChange:
        if (isVisible())
            done(mrOk);
        else
            setResult(mrOk);
        break;
    case TNotificationType::ntCardReadStart:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case TNotificationType::ntCardReadCancel:
        QApplication::restoreOverrideCursor();
        break;
    case TNotificationType::ntCardReadError:
        QApplication::restoreOverrideCursor();
        TDialog::MessageDLGCenter(this, TResourceStrings::Load(LoginDialogKL::CardReadFailed), TMsgDlgType::mtError,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        break;
    case TNotificationType::ntCardReadDone:
        QApplication::restoreOverrideCursor();
        if (const auto* card = static_cast<const QString*>(CustomData))
            FFrame->CardRead(*card);
        Handled = true;
        break;
    default:
        break;
    }
}

void LoginForm::TUnitController::Initialization() {}

void LoginForm::TUnitController::Finalization()
{
    std::unique_ptr<TFormLogin>& instance = Instance();
    if (!instance)
        return;
    instance.reset();
    GetKeyboardReader().SetEnabled(false, ReaderSource);
}
