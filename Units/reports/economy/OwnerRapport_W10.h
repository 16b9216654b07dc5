#pragma once
// TfrmOwnerRapport: the letters to the owners of the hotel's owned rooms, one window class
// for two kinds fixed at creation. "Provision - Future reservations" (srtOwnerReport) writes
// a letter per house with the period's expected reservations (or the owner's own stays),
// optionally the earlier rentals found by their postings and this year's payouts; it prints
// all houses at once or mails each owner their own "Owner.pdf". "Provision - Year Statement"
// (srtOwnerYearStatement) writes a statement per owner with the period's postings and the
// totals per ware. The window only reads; its one outward action is the mail.
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QStringList>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCheckListBox;
class TCustomerFX;
class TReservationFX;
class TTransactionFX;
class TppReport;
class TsHotelCheckListBox;

class TfrmOwnerRapport : public TStandardReportModulForm_W10 {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportTypeValue WRITE SetReportTypeValue)
public:
    // The hotel number the selects take for none or several checked hotels.
    static constexpr int NoSingleHotel = -1;

    // AReportType (srtOwnerReport or srtOwnerYearStatement) is kept before the creation runs,
    // which reads it.
    TfrmOwnerRapport(QWidget* AOwner, const QString& AReportName, TSubReportType AReportType);
    ~TfrmOwnerRapport() override;

    TSubReportType ReportType() const { return FReportType; }
    void SetReportType(TSubReportType AValue) { FReportType = AValue; }
    int ReportTypeValue() const { return int(FReportType); }
    void SetReportTypeValue(int AValue) { FReportType = TSubReportType(AValue); }
    bool IsYearStatement() const { return FReportType == TSubReportType::srtOwnerYearStatement; }

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    TDateTime GetFromDate() const override { return FFromDate; }
    TDateTime GetToDate() const override { return FToDate; }
    void SetHotelNumberCSV(const QString& AValue) override;

    // "-1" and the checked statuses' numbers, comma-separated.
    QString StatusCSV() const;
    int SingleHotelNumber() const;
    // The rooms of the room field, ranges expanded.
    QStringList RoomList() const;

    // Selects the kind's data for the rooms (comma-separated shown numbers): owners, expected
    // and earlier reservations (owners without expected ones removed), or the statement
    // rows and totals. False when there is nothing to print.
    bool SelectData(const QString& ARooms);
    TCustomerFX* Owners() const { return CustomerFX.get(); }
    TReservationFX* FutureReservations() const { return FutureReservationFX.get(); }
    TTransactionFX* OldReservations() const { return OwnerResTransactionFX.get(); }
    TTransactionFX* YearStatement() const { return YearStatementFX.get(); }
    TTransactionFX* YearStatementTotal() const { return YearStatementTotalFX.get(); }
    // The ware groups and wares the statement passes: empty when all are checked.
    QString WareGroupCSV() const;
    QString WareCSV() const;
    // The sentence after mailing: the sent rooms, then the unsent ones with their reason.
    const QString& MailResult() const { return FMailResult; }

    // --- layout texts (OwnerRapportLayout.cpp)
    TppReport* ppReportOwner() const;
    TppReport* ppReportOwnerYearStatement() const;
    QString FutureTitle() const;
    static QString CountText(int ACount, int ARoom, bool AEarlier);
    QString HeadlineText() const;
    // The owner's address lines of the current owner row (kind 26) or statement row (27).
    QStringList OwnerAddress(bool AStatement) const;
    // The name of the house's hotel (kind 26) or the statement row's hotel (27).
    QString HotelNameText(bool AStatement) const;
    // What the house's owner was paid this calendar year, formatted.
    QString TotalPayoutText() const;
    static QString StatusName(int AStatus);

    // --- handlers
    void rcblHotelClickCheck(int AIndex);
    void btnRoomsAllClick();
    void cbOnlyOwnerStayClick();
    void btnSelectAllStatusClick(bool AAll);
    void btnDefaultStatusClick();
    void FillWareGroups();
    void FillWares();

    // --- criteria controls
    QWidget *HotelPanel, *pnlWareGroup, *pnlWare, *pnlStatus;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox *clWareGroup, *clWare;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomsAll, *btnRoomsNone;
    QPushButton *btnWareGroupsAll, *btnWareGroupsNone, *spdbtnWareGroupsABC, *spdbtnWareGroupsNO;
    QPushButton *btnWareAll, *btnWareNone, *spdbtnWareABC, *spdbtnWareNo;
    QLineEdit* edRoomNo;
    QCheckBox *cbOldReservations, *cbShowReservationStatus, *cbOnlyTotals, *cbExcludeOwnerWareInSpecified, *cbOnlyOwnerStay;
    QCheckBox *cbWaitingList = nullptr, *cbTentativ = nullptr, *cbProvisional = nullptr, *cbConfirmed = nullptr, *cbGuaranteed = nullptr,
              *cbInHouse = nullptr, *cbOutOfHouse = nullptr, *cbXCancelled = nullptr, *cbNoShow = nullptr;
    QPushButton *btnSelectAllStatus, *btnDefaultStatus, *btnNoneStatus;
    QLabel *lblFromDate, *lblToDate;

    // The year statement's stored order buttons, groups and wares.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    void SetFormComponents() override;

private:
    struct TLayouts;
    void CreateControls();
    void CreateLayouts();
    void ApplyLayoutOptions();
    void BindPipelines();
    void ApplyStatusPreset(const QDate& AFrom);
    std::array<QCheckBox*, 9> StatusToggles() const;
    void NoData();
    // Mails each room's letter to its owner; the sentence of the outcome is shown.
    void MailOwners(const QStringList& ARooms);

    TSubReportType FReportType;
    TDateTime FFromDate, FToDate;
    bool FOverrideAttr = false;
    bool FApplyingPreset = false;
    QString FMailResult;
    std::unique_ptr<TCustomerFX> CustomerFX;
    std::unique_ptr<TReservationFX> FutureReservationFX;
    std::unique_ptr<TTransactionFX> OwnerResTransactionFX, YearStatementFX, YearStatementTotalFX;
    std::unique_ptr<TLayouts> FLayouts;
};
