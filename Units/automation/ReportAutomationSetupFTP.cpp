#include "Units/automation/ReportAutomationSetupFTP.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/FTPPassword.h"
#include "Units/automation/ReportAutomationFTPSettingFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/fehTitleHeader.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const TResString RequiredRes = {"ReportAutomationSetupFTP.Required", "%s is required"};
const TResString InvalidPortRes = {"ReportAutomationSetupFTP.InvalidPort",
                                   "Invalid port given. The port has to be a value from 1 to 65535."};
const TResString DefaultCaptionRes = {"ReportAutomationSetupFTP.Caption", "Digital Report FTP Setup"};
const TResString CaptionSuffixRes = {"ReportAutomationSetupFTP.CaptionSuffix", "FTP Setup"};

const QString NameCaption = QStringLiteral("Name");
const QString RemoteDirCaption = QStringLiteral("Remote Directory");
const QString HostCaption = QStringLiteral("Host");
const QString PortCaption = QStringLiteral("Port");
const QString UserNameCaption = QStringLiteral("User name");
const QString PasswordCaption = QStringLiteral("Password");

constexpr int ButtonPanelHeight = 41;
constexpr int ButtonMargin = 8;

QLineEdit* Edit(QWidget* AParent, const char* AName)
{
    auto* edit = new QLineEdit(AParent);
    edit->setObjectName(QLatin1String(AName));
    return edit;
}

QCheckBox* CheckBox(QWidget* AParent, const char* AName, const QString& ACaption)
{
    auto* box = new QCheckBox(ACaption, AParent);
    box->setObjectName(QLatin1String(AName));
    return box;
}

QString Required(const QString& ACaption)
{
    return Format(TResourceStrings::Load(RequiredRes), {ACaption});
}

}   // namespace

TReportAutomationSetupFTPFrm::TReportAutomationSetupFTPFrm(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ReportAutomationSetupFTPFrm"));
    const QString caption = TResourceStrings::Load(DefaultCaptionRes);
    setWindowTitle(caption);
    lblTitle = new TTitleLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->SetTitleCaption(caption);
    TColor background = lblTitle->BackGroundColor();
    TColor text = lblTitle->TextColor();
    TSystemCL::GetFixedColors(background, text, TProgramPart::ppReports);
    lblTitle->SetBackGroundColor(background);
    lblTitle->SetTextColor(text);

    auto* fields = new QWidget(this);
    edFTPName = Edit(fields, "edFTPName");
    edFTPRemoteDir = Edit(fields, "edFTPRemoteDir");
    edFTPHost = Edit(fields, "edFTPHost");
    edFTPPort = Edit(fields, "edFTPPort");
    edFTPUserName = Edit(fields, "edFTPUserName");
    edFTPPassword = Edit(fields, "edFTPPassword");
    edFTPPassword->setEchoMode(QLineEdit::Password);
    cbSSLMode = CheckBox(fields, "cbSSLMode", QStringLiteral("SSL/SSH Mode"));
    cbTLSMode = CheckBox(fields, "cbTLSMode", QStringLiteral("TLS Mode"));
    cbPassiveMode = CheckBox(fields, "cbPassiveMode", QStringLiteral("Passive Mode"));
    auto* form = new QFormLayout(fields);
    form->addRow(NameCaption, edFTPName);
    form->addRow(RemoteDirCaption, edFTPRemoteDir);
    form->addRow(HostCaption, edFTPHost);
    form->addRow(PortCaption, edFTPPort);
    form->addRow(UserNameCaption, edFTPUserName);
    form->addRow(PasswordCaption, edFTPPassword);
    form->addRow(QString(), cbSSLMode);
    form->addRow(QString(), cbTLSMode);
    form->addRow(QString(), cbPassiveMode);

    // The buttons are placed by hand on every resize.
    FButtonPanel = new QWidget(this);
    FButtonPanel->setObjectName(QStringLiteral("pnlButtons"));
    FButtonPanel->setFixedHeight(ButtonPanelHeight);
    btnSaveClose = new QPushButton(QStringLiteral("Save/Cl&ose"), FButtonPanel);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    btnSaveClose->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("&Close"), FButtonPanel);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    const int width = std::max(btnSaveClose->sizeHint().width(), btnClose->sizeHint().width());
    for (QPushButton* button : {btnSaveClose, btnClose})
        button->resize(width, button->sizeHint().height());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblTitle);
    layout->addWidget(fields, 1);
    layout->addWidget(FButtonPanel);
    setMinimumWidth(360);

    connect(btnSaveClose, &QPushButton::clicked, this, [this] { btnSaveCloseClick(); });
    // Close has no handler of its own: it is the Cancel kind.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TReportAutomationSetupFTPFrm::~TReportAutomationSetupFTPFrm() = default;

void TReportAutomationSetupFTPFrm::SetCaptionPrefix(const QString& Value)
{
    FCaptionPrefix = Value;
    const QString caption = Value + QLatin1Char(' ') + TResourceStrings::Load(CaptionSuffixRes);
    setWindowTitle(caption);
    lblTitle->SetTitleCaption(caption);
}

void TReportAutomationSetupFTPFrm::SetPK_ReportAutomationFTPSettingId(int Value)
{
    FPK_ReportAutomationFTPSettingId = Value;
    if (!FReportAutomationFTPSettingFX)
        FReportAutomationFTPSettingFX = std::make_unique<TReportAutomationFTPSettingFX>(nullptr, FXState);
    else {
        FReportAutomationFTPSettingFX->Client()->Close();
        FReportAutomationFTPSettingFX->Close();
    }
    TReportAutomationFTPSettingFX& fx = *FReportAutomationFTPSettingFX;
    fx.Properties->SetPK_ReportAutomationFTPSettingId(Value);
    fx.Client()->Open();
    if (Value <= 0 || fx.Client()->IsEmpty())
        return;
    TReportAutomationFTPSettingAccess& p = *fx.Properties;
    edFTPName->setText(p.Name());
    edFTPRemoteDir->setText(p.RemoteDir());
    edFTPHost->setText(p.Host());
    edFTPPort->setText(p.Port());
    edFTPUserName->setText(p.UserName());
    edFTPPassword->setText(UnprotectPassword(p.Password()));
    cbSSLMode->setChecked(p.SSLMode());
    cbTLSMode->setChecked(p.TLSMode());
    cbPassiveMode->setChecked(p.PassiveMode());
}

QString TReportAutomationSetupFTPFrm::ValidateSetting(QWidget*& AFocus) const
{
    QString message;
    AFocus = nullptr;
    // 1. The port.
    const QString port = edFTPPort->text();
    if (port.isEmpty()) {
        message = Required(PortCaption);
        AFocus = edFTPPort;
    } else {
        const int number = StrToIntDef(port, 0);
        if (number < MinPort || number > MaxPort) {
            message = TResourceStrings::Load(InvalidPortRes);
            AFocus = edFTPPort;
        }
    }
    // 2. A missing name, host or user name takes precedence.
    const std::pair<QLineEdit*, const QString*> required[] = {
        {edFTPName, &NameCaption}, {edFTPHost, &HostCaption}, {edFTPUserName, &UserNameCaption}};
    for (const auto& [edit, caption] : required)
        if (edit->text().isEmpty()) {
            message = Required(*caption);
            AFocus = edit;
            break;
        }
    return message;
}

void TReportAutomationSetupFTPFrm::btnSaveCloseClick()
{
    QWidget* focus = nullptr;
    const QString message = ValidateSetting(focus);
    if (!message.isEmpty()) {
        TDialog::MessageDLGCenter(this, message, TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        if (focus)
            focus->setFocus();
        return;
    }
    if (!FReportAutomationFTPSettingFX)
        SetPK_ReportAutomationFTPSettingId(FPK_ReportAutomationFTPSettingId);
    TReportAutomationFTPSettingFX& fx = *FReportAutomationFTPSettingFX;
    TBasicClient* client = fx.Client();
    if (client->IsEmpty())
        client->Append();
    else
        client->Edit();
    TReportAutomationFTPSettingAccess& p = *fx.Properties;
    p.SetName(edFTPName->text());
    p.SetHost(edFTPHost->text());
    p.SetPort(edFTPPort->text());
    p.SetUserName(edFTPUserName->text());
    p.SetPassword(ProtectPassword(edFTPPassword->text()));
    p.SetRemoteDir(edFTPRemoteDir->text());
    p.SetPassiveMode(cbPassiveMode->isChecked());
    p.SetSSLMode(cbSSLMode->isChecked());
    p.SetTLSMode(cbTLSMode->isChecked());
    client->Post();
    if (!client->ApplyUpdates())
        throw Exception(QStringLiteral("TReportAutomationSetupFTPFrm.btnSaveCloseClick: the FTP setting was not saved"));
    done(mrOk);
}

void TReportAutomationSetupFTPFrm::done(int AResult)
{
    FModalResult = AResult == QDialog::Rejected ? mrCancel : AResult;
    QDialog::done(FModalResult);
    // Closing frees the setting's data class.
    FReportAutomationFTPSettingFX.reset();
}

void TReportAutomationSetupFTPFrm::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    PlaceButtons();
}

void TReportAutomationSetupFTPFrm::PlaceButtons()
{
    const int top = (FButtonPanel->height() - btnClose->height()) / 2;
    btnClose->move(FButtonPanel->width() - ButtonMargin - btnClose->width(), top);
    btnSaveClose->move(btnClose->x() - btnClose->width() - ButtonGap, top);
}
