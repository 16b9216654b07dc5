#pragma once
// THallAvailFrm ("Raderivize Vor - Hall availability"): a line per day of the period with the
// hotels' vacant rooms of that night from the availability engine and, for up to 27 halls, a
// narrow column that shows when the hall is taken that day: the booking's arrival hour or
// " <" when it began before the day, "-", and its departure hour or "> " when it goes on.
// A booking fills the column of every hall that collects its hall (a combined hall's column
// shows its parts' bookings). The layout, its run-time columns and its texts are here too.
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class TCheckedComboBox;
class TClientDataSet;
class TMemQueryTable;
class TppComponent;
class TppContainer;
class TppDBPipeline;
class TppReport;

class THallAvailFrm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The hall columns.
    static constexpr int MaxHallColumns = 27;

    THallAvailFrm(QWidget* AOwner, const QString& AReportName);
    ~THallAvailFrm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;

    // The occupation text of a booking on a day ("yyyymmdd" texts throughout).
    static QString OccupationText(const QString& AArrivalDate, const QString& AArrivalTime, const QString& ADepartureDate,
                                  const QString& ADepartureTime, const QString& ADay);
    QString TitleText() const;

    // What a run leaves, for the layout and its tests.
    TMemQueryTable* List() const { return mqtReservations.get(); }
    TClientDataSet* DayTable() const { return FclDataSet.get(); }
    TppReport* ppReportHallAvail() const { return FReport.get(); }
    const QStringList& HallStringList() const { return FHallStringList; }

    QLabel* lblRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;
    QCheckBox *cbCourseMainReservation, *cbDoNotShowCollectHall;

    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartHallAvail); }

private:
    void SetListCriteria();
    void ChooseHalls();
    void CreateDayTable();
    void AddVacantRooms();
    void AddOccupation();
    void BuildLayout();
    void BuildHallColumns();
    void FreeReportObj();

    std::unique_ptr<TMemQueryTable> mqtReservations;
    std::unique_ptr<TClientDataSet> FclDataSet;
    std::unique_ptr<TppDBPipeline> pplReservations;
    std::unique_ptr<TppReport> FReport;
    QStringList FHallStringList;
    // The run's hall-column components and the bands that own them.
    std::vector<std::pair<TppContainer*, TppComponent*>> FReportObj;
};
