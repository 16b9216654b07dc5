#include "Units/shell/MasterPasswdDlg.h"

#include "Units/login/CredentialCL.h"
#include "Units/shell/LoginDialogKL.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMasterPasswdDlg::TMasterPasswdDlg(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MasterPasswdDlg"));
    const QString caption = TResourceStrings::Load(LoginDialogKL::EnterMasterPassword);
    setWindowTitle(caption);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::StyledPanel);
    auto* label = new QLabel(caption + QLatin1Char(':'), bevel);
    label->setObjectName(QStringLiteral("lbEnterPassword"));
    FPassword = new QLineEdit(bevel);
    FPassword->setObjectName(QStringLiteral("edPassword"));
    FPassword->setEchoMode(QLineEdit::Password);
    label->setBuddy(FPassword);
    auto* inner = new QVBoxLayout(bevel);
    inner->addWidget(label);
    inner->addWidget(FPassword);
    FOk = new QPushButton(TResourceStrings::Load(LoginDialogKL::PlainOk), this);
    FOk->setObjectName(QStringLiteral("OKBtn"));
    FOk->setDefault(true);
    FCancel = new QPushButton(TResourceStrings::Load(LoginDialogKL::PlainCancel), this);
    FCancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bevel);
    layout->addLayout(buttons);
    connect(FOk, &QPushButton::clicked, this, &TMasterPasswdDlg::OkClick);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The configured support password is a hash: the typed text is checked against it (any
// letter case), never compared with a password kept in the program.
void TMasterPasswdDlg::OkClick()
{
    if (TCredentialCL::IsSupportPassword(FPassword->text()))
        accept();
    else
        reject();
}
