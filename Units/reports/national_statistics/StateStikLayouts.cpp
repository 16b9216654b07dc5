// The twelve layouts of the statistics window, built once per window with their pipelines
// and named bands. Their contents come with the layouts of each target; here they hold the
// pipelines the datasets are bound to, so that every target has the layout it returns.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/lists/MemQueryTable.h"

#include <map>

namespace {
// The heights of the Irish bands the group columns print in: a line of 3.26 mm each, the
// week sum 0.529 mm and the month sum 3.44 mm down.
constexpr double IrishDayHeight = 3.704, IrishWeekHeight = 4.233, IrishMonthHeight = 7.144;
}   // namespace

struct TStatestik::TLayouts {
    std::map<QString, std::unique_ptr<TppReport>> Reports;
    std::map<QString, std::unique_ptr<TppDBPipeline>> Pipelines;
    // The bands other code names (the common header of three layouts, the Irish bands).
    std::map<QString, TppBand*> Bands;
    // The Irish layout's week group.
    TppGroup* IrishWeek = nullptr;

    TppReport* Report(const char* AName) const
    {
        const auto found = Reports.find(QString::fromLatin1(AName));
        return found == Reports.end() ? nullptr : found->second.get();
    }
};

TStatestik::TStatestik(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName), RoomCount(RoomCountSlots, 0)
{
    setWindowTitle(tr("Statistic - National statistic"));
    CountryDatasource = new TDataSource(nullptr);
    DataSource3 = new TDataSource(nullptr);
    DataSource4 = new TDataSource(nullptr);
    DataSource5 = new TDataSource(nullptr);
    CreateControls();
    CreateLayouts();
}

TStatestik::~TStatestik()
{
    // FormDestroy: what the window made without an owner.
    QueryReservations.reset();
    for (TDataSource* source : {CountryDatasource, DataSource3, DataSource4, DataSource5})
        delete source;
}

void TStatestik::CreateLayouts()
{
    FLayouts = std::make_unique<TLayouts>();
    TLayouts& l = *FLayouts;
    const auto pipeline = [&l](const char* AName) {
        auto p = std::make_unique<TppDBPipeline>(nullptr, QString::fromLatin1(AName));
        TppDBPipeline* raw = p.get();
        l.Pipelines[QString::fromLatin1(AName)] = std::move(p);
        return raw;
    };
    const auto report = [&l](const char* AName, TppDBPipeline* APipeline) -> TppReport& {
        auto r = std::make_unique<TppReport>();
        r->SetName(QString::fromLatin1(AName));
        r->SetDataPipeline(APipeline);
        TppReport& raw = *r;
        l.Reports[QString::fromLatin1(AName)] = std::move(r);
        return raw;
    };
    // The layout of each target and the pipeline its detail reads.
    TppReport& no = report("ppReportNO", pipeline("ppDBPipeline1"));
    TppReport& se = report("ppReportSE", pipeline("ppDBPipeline5"));
    pipeline("ppDBPipeline6");
    pipeline("ppDBPipeline7");
    TppReport& gl = report("ppReportGL", pipeline("ppDBPipelineGL"));
    report("ppReportIS", nullptr);
    report("ppReportSENew", nullptr);
    TppReport& dk = report("ppReportDenmarkNew", pipeline("ppDBPipelineDK"));
    TppReport& fr = report("ppReportFR", pipeline("ppDBPipelineFR"));
    pipeline("ppDBPipelineFRCountryGroup");
    TppReport& ie = report("ppReportIE", pipeline("ppDBPipelineIE"));
    l.IrishWeek = &ie.AddGroup(QStringLiteral("WeekGroup"));
    l.Bands[QStringLiteral("ppDetailBand30")] = &ie.Detail();
    l.Bands[QStringLiteral("ppGroupFooterBand4")] = &l.IrishWeek->Footer();
    l.Bands[QStringLiteral("ppSummaryBand6")] = &ie.Summary();
    // Room for the day's, the week's and the month's values of the group columns (mm).
    ie.Detail().SetHeight(IrishDayHeight);
    l.IrishWeek->Footer().SetHeight(IrishWeekHeight);
    ie.Summary().SetHeight(IrishMonthHeight);
    TppReport& is = report("ppReportISNew", pipeline("ppDBPipelineISNights"));
    pipeline("ppDBPipelineISPurpose");
    TppReport& horesta = report("ppReportHorestaCPH", Pipeline(QStringLiteral("ppDBPipelineDK")));
    pipeline("ppDBPipelineHorestaSoldRooms");
    TppReport& fo = report("ppReportFO", pipeline("ppDBPipelineFO"));
    TppReport& de = report("ppReportDE", Pipeline(QStringLiteral("ppDBPipelineDK")));
    l.Bands[QStringLiteral("ppHeaderBand4")] = &no.Header();
    l.Bands[QStringLiteral("ppHeaderBand7")] = &se.Header();
    l.Bands[QStringLiteral("ppHeaderBand2")] = &ie.Header();
    l.Bands[QStringLiteral("ppHeaderBand8")] = &gl.Header();
    // The hotel header shared by the Norwegian, Swedish and Irish layouts.
    for (TppReport* r : {&no, &se, &ie})
        r->Header().BeforePrint = [this] { ppHeaderBand1BeforePrint(); };
    CreateHotelHeaderLabels(se, ie);
    // The Danish, Faroese and Greenlandic forms.
    CreateDenmarkLayout(dk);
    CreateFaroeLayout(fo);
    CreateGreenlandLayout(gl);
    // The Norwegian and Swedish forms, which take over the shared header's event and labels.
    CreateNorwayForm(no);
    CreateSwedenForm(se);
    // The French layout reads the shared country-group list.
    if (TCountryGroupFX* groups = TCountryGroupFX::Shared())
        Pipeline(QStringLiteral("ppDBPipelineFRCountryGroup"))->SetDataSet(groups->ActiveDataset());
    // The contents of the forms.
    CreateIcelandLayout(is);
    CreateFranceLayout(fr);
    CreateGermanyLayout(de);
    CreateIrelandLayout(ie);
    // The HORESTA report.
    CreateHorestaLayout(horesta);
}

TppDBPipeline* TStatestik::Pipeline(const QString& AName) const
{
    const auto found = FLayouts->Pipelines.find(AName);
    return found == FLayouts->Pipelines.end() ? nullptr : found->second.get();
}

TppReport* TStatestik::ppReportNO() const { return FLayouts->Report("ppReportNO"); }
TppReport* TStatestik::ppReportSE() const { return FLayouts->Report("ppReportSE"); }
TppReport* TStatestik::ppReportGL() const { return FLayouts->Report("ppReportGL"); }
TppReport* TStatestik::ppReportIS() const { return FLayouts->Report("ppReportIS"); }
TppReport* TStatestik::ppReportSENew() const { return FLayouts->Report("ppReportSENew"); }
TppReport* TStatestik::ppReportDenmarkNew() const { return FLayouts->Report("ppReportDenmarkNew"); }
TppReport* TStatestik::ppReportFR() const { return FLayouts->Report("ppReportFR"); }
TppReport* TStatestik::ppReportIE() const { return FLayouts->Report("ppReportIE"); }
TppReport* TStatestik::ppReportISNew() const { return FLayouts->Report("ppReportISNew"); }
TppReport* TStatestik::ppReportHorestaCPH() const { return FLayouts->Report("ppReportHorestaCPH"); }
TppReport* TStatestik::ppReportFO() const { return FLayouts->Report("ppReportFO"); }
TppReport* TStatestik::ppReportDE() const { return FLayouts->Report("ppReportDE"); }

TppBand* TStatestik::IrishBand(const char* AName) const
{
    const auto found = FLayouts->Bands.find(QString::fromLatin1(AName));
    return found == FLayouts->Bands.end() ? nullptr : found->second;
}

TppGroup* TStatestik::IrishGroup() const { return FLayouts->IrishWeek; }
