#include "Units/shell/UnitPasswordWarning.h"

#include "Units/data/BaseX.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/LoginDialogKL.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

const QString TFromPasswordWarning::StateName = QStringLiteral("TFromPasswordWarning.cxBtnOkClick");

TFromPasswordWarning::TFromPasswordWarning(QWidget* AParent)
    : QDialog(AParent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FromPasswordWarning"));
    setWindowTitle(TResourceStrings::Load(LoginDialogKL::ChangeCaption));
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QPixmap(QStringLiteral(":/images/dialog/warning.png")));
    auto* title = new QLabel(TResourceStrings::Load(LoginDialogKL::ChangeTitle), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QLabel(TResourceStrings::Load(LoginDialogKL::ChangeText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                            this);
    text->setObjectName(QStringLiteral("Label2"));
    FEdit1 = new QLineEdit(this);
    FEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    FEdit1->setEchoMode(QLineEdit::Password);
    FEdit2 = new QLineEdit(this);
    FEdit2->setObjectName(QStringLiteral("LabeledEdit2"));
    FEdit2->setEchoMode(QLineEdit::Password);
    FOk = new QPushButton(TResourceStrings::Load(LoginDialogKL::OkButton), this);
    FOk->setObjectName(QStringLiteral("cxBtnOk"));
    FOk->setEnabled(false);
    FOk->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(TResourceStrings::Load(LoginDialogKL::NewPassword), FEdit1);
    fields->addRow(TResourceStrings::Load(LoginDialogKL::RepeatPassword), FEdit2);
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(text);
    texts->addLayout(fields);
    auto* top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(FEdit1, &QLineEdit::textChanged, this, &TFromPasswordWarning::EditChange);
    connect(FEdit2, &QLineEdit::textChanged, this, &TFromPasswordWarning::EditChange);
    connect(FOk, &QPushButton::clicked, this, &TFromPasswordWarning::OkClick);
}

void TFromPasswordWarning::SetCurrentPassword(const QString& Value)
{
    FCurrentPassword = Value;
    EditChange();
}

QString TFromPasswordWarning::NewPassword() const
{
    return FEdit1->text();
}

void TFromPasswordWarning::EditChange()
{
    const QString first = FEdit1->text();
    const QString second = FEdit2->text();
    const int minimum = THotelSetupTX::SettingInt(TSetting::hsMinimumPasswordLength, 0);
    FOk->setEnabled(first.compare(second, Qt::CaseInsensitive) == 0 && !(first + second).trimmed().isEmpty() &&
                    second.size() >= minimum && first.compare(FCurrentPassword, Qt::CaseInsensitive) != 0);
}

void TFromPasswordWarning::OkClick()
{
    TDbState* state = TXState::Get(StateName, nullptr, true);
    bool stored = false;
    try {
        stored = TLoginSMX::ChangePassword(state, FUserIdNumber, NewPassword());
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, stored);
    if (!stored) {
        TDialog::MessageDLGCenter(this, TResourceStrings::Load(LoginDialogKL::PasswordNotStored),
                                  TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return;
    }
    accept();
}
