#pragma once
// TStatusChange: the reservations whose status was changed in a period from one of the
// chosen "From" statuses to one of the chosen "To" statuses, one row per change with its
// date, the arrival, guest and company, rooms and amount, and the totals of rooms and
// amounts. The changes come from the audit log (ReservationStatusChangeLog).
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include "Units/foundation/ReservationTL.h"

#include <QList>
#include <memory>
#include <utility>

class TAuditLogFX;
class TppDBCalc;
class TppDBPipeline;
class TppDBText;
class TppReport;

class TStatusChange : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The gap between the base's "All" status button and the "To Status" panel.
    static constexpr int ToStatusGap = 10;

    TStatusChange(QWidget* AOwner, const QString& AReportName);
    ~TStatusChange() override;

    TppReport* PrepareNew() override;

    // The data class of the last preparation (null before the first) and the layout.
    TAuditLogFX* AuditLog() const { return FAuditLogFX.get(); }
    TppReport* ppReportStatusChange() const { return FReport.get(); }
    // The statuses of the "From" and "To" toggles, the types of the type toggles.
    TReservationStatusSet FromStatusSet() const;
    TReservationStatusSet ToStatusSet() const;
    TReservationTypeSet TypeSet() const;
    // The order of the rows: by the first ticked sort toggle; empty: the procedure's order.
    QString SortIndex() const;
    QString Title() const;

    void bbtnToDefaultStatusClick();
    void bbtnToStatusAllClick(bool AAll);
    // The window's settings: the base's and the nine "To" toggles.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    QWidget* pnlToStatus;
    QCheckBox *cbToTentativ, *cbToProvisional, *cbToConfirmed, *cbToGuaranteed, *cbToInHouse, *cbToOutOfHouse,
        *cbToXCancelled, *cbToNoShow, *cbToWaitinglist;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartStatusChange); }

private:
    // A "To" toggle with its status.
    QList<std::pair<QCheckBox*, TReservationStatus>> ToToggles() const;
    // Places the "To Status" panel below the base's "All" status button.
    void PlaceToStatus();
    void BuildLayout();

    QWidget* FToStatusFrame;
    std::unique_ptr<TAuditLogFX> FAuditLogFX;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppDBText* FAmount = nullptr;
    TppDBCalc* FAmountTotal = nullptr;
};
