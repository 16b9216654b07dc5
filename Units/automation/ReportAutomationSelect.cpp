#include "Units/automation/ReportAutomationSelect.h"

#include "Platform/widgets/RadioGroup.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/fehTitleHeader.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

const TResString CaptionRes = {"ReportAutomationSelect.Caption", "Select Digital Report"};
const TResString TitleRes = {"ReportAutomationSelect.Title", " Select Digital Report"};
const TResString GroupRes = {"ReportAutomationSelect.Group", "Digital Report"};
const TResString OKRes = {"ReportAutomationSelect.OK", "&OK"};
const TResString CancelRes = {"ReportAutomationSelect.Cancel", "&Cancel"};

constexpr int PickerWidth = 320;

}   // namespace

TReportAutomationSelectFrm::TReportAutomationSelectFrm(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ReportAutomationSelectFrm"));
    setWindowTitle(TResourceStrings::Load(CaptionRes));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TitleLabel = new TTitleLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->SetTitleCaption(TResourceStrings::Load(TitleRes));
    layout->addWidget(TitleLabel);
    rgReportAutomation = new TRadioGroup(this);
    rgReportAutomation->setObjectName(QStringLiteral("rgReportAutomation"));
    rgReportAutomation->setTitle(TResourceStrings::Load(GroupRes));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->addWidget(rgReportAutomation, 1);
    layout->addLayout(body, 1);
    pnlButton = new QWidget(this);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    auto* buttons = new QHBoxLayout(pnlButton);
    buttons->addStretch(1);
    bbOK = new QPushButton(TResourceStrings::Load(OKRes), pnlButton);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setDefault(true);
    bbCancel = new QPushButton(TResourceStrings::Load(CancelRes), pnlButton);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);
    layout->addWidget(pnlButton);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(PickerWidth);

    // The title in the reports' fixed colours.
    TColor background = TitleLabel->BackGroundColor();
    TColor text = TitleLabel->TextColor();
    TSystemCL::GetFixedColors(background, text, TProgramPart::ppReports);
    TitleLabel->SetBackGroundColor(background);
    TitleLabel->SetTextColor(text);
}

void TReportAutomationSelectFrm::AddItem(const QString& AName, int AValue)
{
    QStringList items = rgReportAutomation->Items();
    const int chosen = rgReportAutomation->ItemIndex();
    items << AName;
    rgReportAutomation->SetItems(items);
    rgReportAutomation->SetItemIndex(chosen);
    FValues << AValue;
}

int TReportAutomationSelectFrm::SelectedId() const
{
    const int index = rgReportAutomation->ItemIndex();
    return index >= 0 && index < FValues.size() ? FValues.at(index) : NoChoice;
}

bool TReportAutomationSelectFrm::PickJob(QWidget* AOwner, const QList<std::pair<QString, int>>& AJobs, int& AChosen)
{
    // Owned here and freed once, after the choice has been read.
    const auto picker = std::make_unique<TReportAutomationSelectFrm>(AOwner);
    for (const auto& [name, id] : AJobs)
        picker->AddItem(name, id);
    picker->adjustSize();
    if (const QScreen* screen = AOwner && AOwner->screen() ? AOwner->screen() : QApplication::primaryScreen())
        picker->move(screen->availableGeometry().center() - picker->rect().center());
    if (picker->exec() != QDialog::Accepted)
        return false;
    AChosen = picker->SelectedId();
    return true;
}
