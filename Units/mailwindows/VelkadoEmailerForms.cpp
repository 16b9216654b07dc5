#include "Units/mailwindows/VelkadoEmailerForms.h"

#include "Platform/net/Curl.h"
#include "Units/foundation/qxObserver.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/mail/VelkadoEmailerCL.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// An address as a person writes it.
QString AddressText(const TMailAddress& AAddress)
{
    if (AAddress.Name.isEmpty())
        return AAddress.Address;
    return QStringLiteral("%1 <%2>").arg(AAddress.Name, AAddress.Address);
}

}   // namespace

TVelkadoEmailerEditorForm::TVelkadoEmailerEditorForm(TVelkadoEmailerCL& AEmailer, QWidget* AParent)
    : QDialog(AParent), FEmailer(AEmailer)
{
    setObjectName(QStringLiteral("VelkadoEmailerEditorForm"));
    setWindowTitle(QStringLiteral("Velkado Email Editor"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    FMailFrom = new QLineEdit(AddressText(AEmailer.From()), this);
    QStringList recipients;
    for (const TMailAddress& address : AEmailer.Recipients())
        recipients << AddressText(address);
    FRecipients = new QLineEdit(recipients.join(QStringLiteral(", ")), this);
    FSubject = new QLineEdit(AEmailer.Subject(), this);
    FMessage = new QPlainTextEdit(AEmailer.Body().join(QLatin1Char('\n')), this);
    fields->addRow(QStringLiteral("Mail from"), FMailFrom);
    fields->addRow(QStringLiteral("Recipients"), FRecipients);
    fields->addRow(QStringLiteral("Subject"), FSubject);
    fields->addRow(QStringLiteral("Message"), FMessage);
    layout->addLayout(fields);

    auto* attach = new QPushButton(QStringLiteral("&Attach a file"), this);
    attach->setFlat(true);
    attach->setCursor(Qt::PointingHandCursor);
    attach->setStyleSheet(QStringLiteral("color: palette(link); text-decoration: underline; text-align: left;"));
    connect(attach, &QPushButton::clicked, this, &TVelkadoEmailerEditorForm::AttachFiles);
    layout->addWidget(attach, 0, Qt::AlignLeft);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* boxes = new QWidget(scroll);
    FBoxLayout = new QVBoxLayout(boxes);
    FBoxLayout->addStretch();
    scroll->setWidget(boxes);
    scroll->setMinimumHeight(80);
    layout->addWidget(scroll);
    for (const std::unique_ptr<TMailPart>& part : AEmailer.MessageParts())
        AddBox(*part);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* send = buttons->addButton(QStringLiteral("Send"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    send->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TVelkadoEmailerEditorForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TVelkadoEmailerEditorForm::reject);
    layout->addWidget(buttons);
    resize(520, 460);
}

bool TVelkadoEmailerEditorForm::Execute(TVelkadoEmailerCL& AEmailer)
{
    TVelkadoEmailerEditorForm editor(AEmailer, TTForm::GetFormOrAppHandle(nullptr));
    TTForm::CenterOverParent(TTForm::GetFormOrAppHandle(nullptr), &editor);
    return editor.exec() == QDialog::Accepted;
}

void TVelkadoEmailerEditorForm::AddBox(const TMailPart& APart)
{
    auto* box = new QCheckBox(APart.FileName, FBoxLayout->parentWidget());
    box->setChecked(true);
    FBoxLayout->insertWidget(FBoxLayout->count() - 1, box);
    FBoxes << box;
    FBoxParts << &APart;
}

void TVelkadoEmailerEditorForm::AttachFiles()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Attach a file"), QString(),
                                                            QStringLiteral("*.*"));
    for (const QString& file : files)
        AddBox(FEmailer.AttachFile(file));
}

void TVelkadoEmailerEditorForm::accept()
{
    TMailAddress from;
    QList<TMailAddress> recipients;
    try {
        from = mail::ParseAddress(FMailFrom->text());
        recipients = mail::ParseAddressList(FRecipients->text());
        if (recipients.isEmpty())
            throw ENetError(QStringLiteral("The mail has no recipient."), TNetErrorKind::nekRefused);
        net::CheckNoLineBreak(FSubject->text(), QStringLiteral("The subject"));
    } catch (const ENetError& e) {
        TDialog::MessageDLGCenter(this, e.Message(), TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return;
    }
    FEmailer.SetFrom(from);
    FEmailer.Recipients() = recipients;
    FEmailer.SetSubject(FSubject->text());
    FEmailer.Body() = FMessage->toPlainText().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < FBoxes.size(); ++i)
        if (!FBoxes[i]->isChecked())
            FEmailer.RemovePart(FBoxParts[i]);
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------
TVelkadoEmailerProgressForm::TVelkadoEmailerProgressForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), FObserver(std::make_unique<TqxObserver>())
{
    setObjectName(QStringLiteral("VelkadoEmailerProgressForm"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Sending email..."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("Please wait for the transmission  to finish."), this));
    auto* progress = new QGroupBox(QStringLiteral("Progress"), this);
    auto* progressLayout = new QVBoxLayout(progress);
    FStatus = new QLabel(progress);
    progressLayout->addWidget(FStatus);
    layout->addWidget(progress);
    setFixedSize(340, 150);
    FObserver->SetOnUpdate([this](TqxObserver*, int AMsg, void*) { Update(static_cast<TVelkadoEmailerStatus>(AMsg)); });
}

TVelkadoEmailerProgressForm::~TVelkadoEmailerProgressForm() = default;

QString TVelkadoEmailerProgressForm::StatusText() const
{
    return FStatus->text();
}

void TVelkadoEmailerProgressForm::Update(TVelkadoEmailerStatus AStatus)
{
    if (AStatus == TVelkadoEmailerStatus::pesBegin) {
        TTForm::CenterOverParent(TTForm::GetFormOrAppHandle(nullptr), this);
        show();
    }
    FStatus->setText(VelkadoEmailerStatusTexts[static_cast<size_t>(AStatus)]);
    if (AStatus == TVelkadoEmailerStatus::pesEnd)
        hide();
    QCoreApplication::processEvents();
}
