#include "Units/reports/economy/HallPax_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString KeyHallType = QStringLiteral("HallType");
const QString DayIdx = QStringLiteral("DayIdx");
const QString Total = QStringLiteral("Total");
constexpr int ProgressMaximum = 100;
QString MonthField(int AMonth) { return QStringLiteral("Month%1").arg(AMonth); }

}   // namespace

void THallPaxReport::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    for (const TUsageType page : {TUsageType::utStatus, TUsageType::utSortBy})
        c->MenuButton(page)->hide();
    c->StatusPanel()->hide();
    c->SortByPanel()->hide();

    // Filter: the hotels and the hall types.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    const ReportFormParts::TCodeCheckList types = ReportFormParts::AddCodeCheckListParts(filters, f, "pnlHallTypes", "clbHallTypes");
    types.Label->setObjectName(QStringLiteral("lblHallTypes"));
    types.Label->setText(tr("Hall types"));
    btnHallTypesAll = types.All;
    btnHallTypesNone = types.None;
    btnHallTypesAll->setObjectName(QStringLiteral("btnHallTypesAll"));
    btnHallTypesNone->setObjectName(QStringLiteral("btnHallTypesNone"));
    clbHallTypes = types.List;
    f->addStretch();

    // Display: whose persons count, and the weekends.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    d->addWidget(new QLabel(tr("Pax from: "), display));
    cbAdult = AddCriteriaCheckBox(display, d, "cbAdult", tr("Adult"));
    cbChildren1 = AddCriteriaCheckBox(display, d, "cbChildren1", tr("Children 1"));
    cbChildren2 = AddCriteriaCheckBox(display, d, "cbChildren2", tr("Children 2"));
    for (QCheckBox* toggle : {cbAdult, cbChildren1, cbChildren2})
        toggle->setChecked(true);
    cbMarkWeekend = AddCriteriaCheckBox(display, d, "cbMarkWeekend", tr("Mark weekend"));
    d->addStretch();

    // Period: the year the period selects.
    QLabel* unusedTo = nullptr;
    AddPeriodLabels(tr("Selected year:"), QString(), lblYear, unusedTo);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    if (unusedTo)
        unusedTo->hide();
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void THallPaxReport::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(today);
    FillHallTypes();
}

void THallPaxReport::showEvent(QShowEvent* AEvent)
{
    TStandardReportModulForm_W10::showEvent(AEvent);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void THallPaxReport::FillHallTypes()
{
    ReportFormParts::FillCodeCheckList(*clbHallTypes, *THallTypeFX::Shared()->ActiveDataset(), QStringLiteral("ConferenceRoomTypeNumber"),
                                       QStringLiteral("Type"), false);
}

void THallPaxReport::SetFormComponents() { ReportFormParts::CheckAll(*clbHallTypes, true); }

void THallPaxReport::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeyHallType, ReportFormParts::ObjectsCSV(*clbHallTypes, false));
}

void THallPaxReport::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (AFile.SectionExists(AKey))
        ReportFormParts::CheckAllBut(*clbHallTypes, AFile.ReadString(AKey, KeyHallType, QString()));
}

void THallPaxReport::SetFromDate(TDateTime AValue)
{
    FYear = static_cast<unsigned short>(QDateFromDateTime(AValue).year());
    TStandardReportModulForm_W10::SetFromDate(DateTimeFromQDate(QDate(FYear, 1, 1)));
    // After the base, which writes its from-date into the label.
    lblYear->setText(QString::number(FYear));
    if (OnUpdateFromDate)
        OnUpdateFromDate(this, GetFromDate());
}

void THallPaxReport::SetToDate(TDateTime)
{
    TStandardReportModulForm_W10::SetToDate(DateTimeFromQDate(QDate(FYear, 12, 31)));
    if (OnUpdateToDate)
        OnUpdateToDate(this, GetToDate());
}

void THallPaxReport::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
}

// --- the build

void THallPaxReport::ShowProgress() { ReportFormParts::ShowBuildProgress(Splash(), this, tr("Hall pax"), ProgressMaximum, false); }

void THallPaxReport::PrepareDataSet()
{
    if (!FCL) {
        FCL = std::make_unique<TClientDataSet>();
        TFieldDefs& f = FCL->FieldDefs();
        for (int m = 1; m <= Months; ++m)
            f.Add(MonthField(m), TFieldType::ftInteger);
        f.Add(Total, TFieldType::ftInteger);
        f.Add(DayIdx, TFieldType::ftInteger);
        FCL->CreateDataSet();
        FCL->SetLogChanges(false);
    } else {
        FCL->SetIndexFieldNames(QString());
        FCL->EmptyDataSet();
    }
    for (int day = 1; day <= Days; ++day) {
        FCL->Append();
        for (int m = 1; m <= Months; ++m)
            FCL->FieldByName(MonthField(m))->SetAsInteger(0);
        FCL->FieldByName(Total)->SetAsInteger(0);
        FCL->FieldByName(DayIdx)->SetAsInteger(day);
        FCL->Post();
    }
}

void THallPaxReport::Fill()
{
    const QString hallTypes = ReportFormParts::ObjectsCSV(*clbHallTypes);
    FSelectRan = !hallTypes.isEmpty();
    // The select wants one hall type at least: without one the grid stays at zero.
    if (!FSelectRan)
        return;
    TMISTableFX mis;
    mis.SelectForHallPaxReport(GetFromDate(), GetToDate(), {TMISValueType::mvtHalls, TMISValueType::mvtDaymeetings},
                               TCustomerFX::GetCustomerNumbersFromHotelNumbers(rcblHotel->Controller()->HotelNumbersSelected()),
                               hallTypes);
    mis.Open();
    TDataSet& rows = mis;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        int persons = 0;
        const std::pair<QCheckBox*, const char*> parts[] = {{cbAdult, "Adult"}, {cbChildren1, "Children1"}, {cbChildren2, "Children2"}};
        for (const auto& [toggle, field] : parts)
            if (toggle->isChecked())
                persons += rows.FieldByName(QString::fromLatin1(field))->AsInteger();
        const int month = rows.FieldByName(QStringLiteral("MonthIdx"))->AsInteger();
        if (month < 1 || month > Months || !FCL->Locate(DayIdx, Variant(rows.FieldByName(DayIdx)->AsInteger())))
            continue;
        FCL->Edit();
        FCL->FieldByName(MonthField(month))->SetAsInteger(FCL->FieldByName(MonthField(month))->AsInteger() + persons);
        FCL->FieldByName(Total)->SetAsInteger(FCL->FieldByName(Total)->AsInteger() + persons);
        FCL->Post();
    }
    mis.Close();
}

void THallPaxReport::BuildData()
{
    PrepareDataSet();
    Fill();
    FCL->SetIndexFieldNames(DayIdx);
    FCL->First();
    FDaysInWeekend = THotelSetupTX::Setting(TSetting::hsDaysInWeekend, 0);
}

TppReport* THallPaxReport::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    ShowProgress();
    BuildData();
    BindLayout();
    GetEmailInfo()->Subject = Format(tr("Hall pax for %s"), {QString::number(FYear)});
    ppReportHallPax()->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return ppReportHallPax();
}

// --- texts

QString THallPaxReport::Criteria1Text() const
{
    QStringList included;
    for (const QCheckBox* toggle : {cbAdult, cbChildren1, cbChildren2})
        if (toggle->isChecked())
            included << toggle->text();
    return Format(tr("Included in Pax: %s"), {included.join(QLatin1Char(','))});
}

bool THallPaxReport::BoldCell(int AMonth, int ADay) const
{
    if (!cbMarkWeekend->isChecked())
        return false;
    const QDate day(FYear, AMonth, ADay);
    return day.isValid() && TTDateTime::IsWeekend(DateTimeFromQDate(day), FDaysInWeekend);
}
