#include "Units/reports/national_statistics/NOStatisticSubmit.h"

#include "Platform/widgets/Application.h"
#include "Units/gui/FormCL.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int DialogWidth = 360;
constexpr int MemoHeight = 90;

}   // namespace

TNOStatSubmit::TNOStatSubmit(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("NOStatSubmit"));
    setWindowTitle(QString());
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlNoStat = new QFrame(this);
    pnlNoStat->setObjectName(QStringLiteral("pnlNoStat"));
    outer->addWidget(pnlNoStat);
    auto* v = new QVBoxLayout(pnlNoStat);

    MemoNoStatResult = new QPlainTextEdit(pnlNoStat);
    MemoNoStatResult->setObjectName(QStringLiteral("MemoNoStatResult"));
    MemoNoStatResult->setReadOnly(true);
    MemoNoStatResult->setFocusPolicy(Qt::NoFocus);
    MemoNoStatResult->setFixedHeight(MemoHeight);
    MemoNoStatResult->setPlainText(QStringLiteral("MemoNoStatResult"));
    v->addWidget(MemoNoStatResult);

    auto* pinRow = new QHBoxLayout;
    v->addLayout(pinRow);
    Label7 = new QLabel(tr("Pincode"), pnlNoStat);
    Label7->setObjectName(QStringLiteral("Label7"));
    pinRow->addWidget(Label7);
    edPinCode = new QLineEdit(pnlNoStat);
    edPinCode->setObjectName(QStringLiteral("edPinCode"));
    edPinCode->setEchoMode(QLineEdit::Password);
    Label7->setBuddy(edPinCode);
    pinRow->addWidget(edPinCode, 1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    buttons->addStretch();
    bbtnNoStatOk = new QPushButton(tr("OK"), pnlNoStat);
    bbtnNoStatOk->setObjectName(QStringLiteral("bbtnNoStatOk"));
    bbtnNoStatOk->setDefault(true);
    bbtnNoStatCancel = new QPushButton(tr("Cancel"), pnlNoStat);
    bbtnNoStatCancel->setObjectName(QStringLiteral("bbtnNoStatCancel"));
    buttons->addWidget(bbtnNoStatOk);
    buttons->addWidget(bbtnNoStatCancel);
    connect(bbtnNoStatOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnNoStatCancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedWidth(DialogWidth);
    FormCreate();
}

TNOStatSubmit::~TNOStatSubmit()
{
    edPinCode->clear();
}

void TNOStatSubmit::FormCreate()
{
    MemoNoStatResult->clear();
    edPinCode->setFocus();
}

void TNOStatSubmit::SetMsg(const QString& AValue)
{
    Fmsg = AValue;
    MemoNoStatResult->appendPlainText(AValue);
}

QString TNOStatSubmit::PinCode() const
{
    return edPinCode->text();
}

void TNOStatSubmit::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    adjustSize();
    if (QWidget* main = TApplication::MainForm())
        TTForm::CenterOverParent(main, this);
    edPinCode->setFocus();
}
