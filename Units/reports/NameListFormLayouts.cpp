// The layouts of the name-list window, one per list format the choice table names, all on
// the window's one pipeline. Their bands and columns are drawn by the layouts' own unit; the
// two layouts whose title is their mail subject carry that title line here.
#include "Units/reports/NameListForm.h"

#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"

const QStringList TNamelistReport::LayoutNames = {
    QStringLiteral("ppReportStandard"),       QStringLiteral("ppReportStandardPerHotel"), QStringLiteral("ppReport1"),
    QStringLiteral("ppReport2"),              QStringLiteral("ppReportBordholder"),       QStringLiteral("ppReportNameTag"),
    QStringLiteral("ppReportGWOCourses"),     QStringLiteral("ppReportCourseSiteList2"),  QStringLiteral("ppReportGWODelegate"),
    QStringLiteral("ppReportOPITO"),          QStringLiteral("ppReportHallCourseProgramme"), QStringLiteral("ppReportWINDA"),
    QStringLiteral("ppRepNamelistHall"),      QStringLiteral("ppReportSigninBrazil"),     QStringLiteral("ppReportSignIn"),
    QStringLiteral("ppReportSignInVehicle"),  QStringLiteral("ppReportSigninNorway"),     QStringLiteral("ppReportNameList2"),
    QStringLiteral("ppRepNamelistHallPhysical"),
};

void TNamelistReport::BuildLayouts()
{
    for (const QString& name : LayoutNames) {
        auto report = std::make_unique<TppReport>();
        report->SetName(name);
        report->SetDataPipeline(pplReservations.get());
        FLayouts[name] = std::move(report);
    }
    const std::pair<const char*, QString> titles[] = {
        {"ppReportCourseSiteList2", tr("Course list 2 (main site)")},
        {"ppReportWINDA", tr("WINDA course list")},
    };
    for (const auto& [name, caption] : titles) {
        TppLabel& title = FLayouts.at(QString::fromLatin1(name))->Header().AddLabel(caption, 0, 0);
        title.SetName(QStringLiteral("lblTitle"));
        FTitles[QString::fromLatin1(name)] = &title;
    }
}

TppReport* TNamelistReport::Layout(const QString& AName) const
{
    const auto found = FLayouts.find(AName);
    return found == FLayouts.end() ? nullptr : found->second.get();
}

QString TNamelistReport::LayoutTitle(const QString& AName) const
{
    const auto found = FTitles.find(AName);
    return found == FTitles.end() ? QString() : found->second->Caption();
}
