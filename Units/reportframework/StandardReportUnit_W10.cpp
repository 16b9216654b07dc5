#include "Units/reportframework/StandardReportUnit_W10.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/settings/HotelSetupTX.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int StatusHeightExtra = 0;
}

TStandardReportModulForm_W10::TStandardReportModulForm_W10(QWidget* AOwner, const QString& AReportName)
    : TqxhReportMDIForm_W10(AOwner, AReportName)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FCriteria = new TReportCriteriaPanels(this);
    layout->addWidget(FCriteria);
    FExcelFormat = new QWidget(this);
    FExcelFormat->setObjectName(QStringLiteral("pnlExcelFormat"));
    auto* excel = new QVBoxLayout(FExcelFormat);
    FExcelOld = new QRadioButton(tr("Excel format 1"), FExcelFormat);
    FExcelOld->setObjectName(QStringLiteral("rbExcelFormatOld"));
    FExcelNew = new QRadioButton(tr("Excel format 2"), FExcelFormat);
    FExcelNew->setObjectName(QStringLiteral("rbExcelFormatNew"));
    excel->addWidget(FExcelOld);
    excel->addWidget(FExcelNew);
    FCriteria->Contents(TUsageType::utDisplay)->addWidget(FExcelFormat);
}

void TStandardReportModulForm_W10::Creating()
{
    TqxhReportMDIForm_W10::Creating();
    SetupReportAutomationStuff(FCriteria->ReportAutomationButton(), nullptr);
    connect(FCriteria->ReportAutomationButton(), &QPushButton::clicked, this,
            [this] { CreateOpenReportAutomation(ReportAutomationReportType()); });
    FFromDate = THotelSetupTX::SystemDateGet();
    FToDate = FFromDate;
}

void TStandardReportModulForm_W10::SetFormComponents()
{
    FExcelOld->setChecked(true);
}

TppReport* TStandardReportModulForm_W10::PrepareNew()
{
    if (!FExcelOld->isHidden() && IsExcelFormat() && FExcelNew->isChecked())
        SetReportOutputType(TReportOutputType::rotExcelData);
    return nullptr;
}

bool TStandardReportModulForm_W10::IsNewExcelDataFormat() const
{
    return !FExcelOld->isHidden() && FExcelNew->isChecked() && ReportOutputType() == TReportOutputType::rotExcelData;
}

void TStandardReportModulForm_W10::SetFromDate(TDateTime AValue)
{
    FFromDate = AValue;
    if (OnChangeDate)
        OnChangeDate(this);
    if (FFromLabel)
        FFromLabel->setText(DateToStr(AValue));
}

void TStandardReportModulForm_W10::SetToDate(TDateTime AValue)
{
    FToDate = AValue;
    if (OnChangeDate)
        OnChangeDate(this);
    if (FToLabel)
        FToLabel->setText(DateToStr(AValue));
}

void TStandardReportModulForm_W10::SetHotelNumberCSV(const QString& AValue)
{
    TqxhReportMDIForm_W10::SetHotelNumberCSV(AValue);
    if (FCriteriaHotels)
        TickHotels(*FCriteriaHotels, AValue);
}

QFormLayout* TStandardReportModulForm_W10::AddPeriodLabels(const QString& AFromCaption, const QString& AToCaption,
                                                          QLabel*& AFrom, QLabel*& ATo)
{
    QWidget* period = FCriteria->PeriodPanel()->widget();
    auto* rows = new QFormLayout;
    FCriteria->Contents(TUsageType::utPeriod)->addLayout(rows);
    AFrom = new QLabel(period);
    AFrom->setObjectName(QStringLiteral("lblFrom"));
    ATo = new QLabel(period);
    ATo->setObjectName(QStringLiteral("lblTo"));
    rows->addRow(AFromCaption, AFrom);
    rows->addRow(AToCaption, ATo);
    FFromLabel = AFrom;
    FToLabel = ATo;
    return rows;
}

void TStandardReportModulForm_W10::showEvent(QShowEvent* AEvent)
{
    TqxhReportMDIForm_W10::showEvent(AEvent);
    QWidget* button = FCriteria->ReportAutomationButton();
    if (FirstAutomationShow && button->isEnabled() && button->isVisible()) {
        FirstAutomationShow = false;
        ShowReportAutomationStuff();
    }
}

void TStandardReportModulForm_W10::ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage)
{
    FCriteria->ShowPanelsForMenuButton(AUsage, AImage);
}

void TStandardReportModulForm_W10::ConnectMenuButtons(std::initializer_list<TUsageType> APages)
{
    for (const TUsageType page : APages)
        connect(FCriteria->MenuButton(page), &QPushButton::clicked, this, [this, page] {
            ShowPanelsForMenuButton(page, page == TUsageType::utAll ? nullptr : FCriteria->InfoImage(page));
        });
}

void TStandardReportModulForm_W10::resizeEvent(QResizeEvent* AEvent)
{
    TqxhReportMDIForm_W10::resizeEvent(AEvent);
    FCriteria->FitHeight(height(), StatusHeightExtra);
}

void TStandardReportModulForm_W10::TodayPlus(int ADays)
{
    const TDateTime day = IncDay(THotelSetupTX::SystemDateGet(), ADays);
    SetPeriodAndNotify(day, day);
}

void TStandardReportModulForm_W10::SetPeriodAndNotify(TDateTime AFrom, TDateTime ATo)
{
    SetFromDate(AFrom);
    SetToDate(ATo);
    if (OnUpdateFromDate)
        OnUpdateFromDate(nullptr, FromDate());
    if (OnUpdateToDate)
        OnUpdateToDate(nullptr, ToDate());
    if (OnUpdateDateText)
        OnUpdateDateText(this);
}
