#pragma once
// TGDPR ("Control - GDPR"): how the suite anonymised personal data. "Items" lists the
// reservation guests (of the checked hotels) or the customers (of every hotel) anonymised in
// the period with the day of anonymisation; "Count" counts per kind of record the anonymised
// and the other records of the checked hotels and, for the support login, adds the statistic
// of the follow-up events made by online and automatic users against the others, with a list
// of the events of the checked sub-types. The window only reads.
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TClientDataSet;
class TCustomerFX;
class TDataSet;
class TFollowUPFX;
class TppDBPipeline;
class TppReport;
class TppSubReport;
class TReservationAddressFX;
class TsHotelCheckListBox;

class TGDPR : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The kinds of count of the database's count routine.
    static constexpr int CountCustomers = 1, CountReservations = 2, CountInvoices = 3;
    // The specified toggles, by the follow-up sub-type each stands for.
    static constexpr int SpecifiedCount = 10;
    // The user type of a specified event: online or automatic, or another.
    static constexpr int LusaUserType = 0, OtherUserType = 1;

    TGDPR(QWidget* AOwner, const QString& AReportName);
    ~TGDPR() override;

    TppReport* PrepareNew() override;

    // "Items" and "Count" enable the criteria their mode reads.
    void rbItemsClick();
    void btnHotelsAllClick(bool AAll);

    // The text of a follow-up sub-type by ordinal ("Unknown" outside them).
    static QString SubType2Text(int ASubType2);
    // Whether events of this user type count as made by online and automatic users.
    static bool IsLusaUser(int AUserTypeNumber);
    // The tags of the specified toggles that are on, comma-separated, in their order.
    QString SpecifiedCSV() const;
    // A sub-report's title: one date when the period is one day, else both.
    QString SubReportTitle(const QString& AName) const;
    bool MasterLogin() const;

    // The data of the last preparation (null before it).
    TReservationAddressFX* ReservationAddressFX() const { return FReservationAddressFX.get(); }
    TCustomerFX* CustomerFX() const { return FCustomerFX.get(); }
    TClientDataSet* cds() const { return Fcds.get(); }
    TClientDataSet* cdsLusa() const { return FcdsLusa.get(); }
    TClientDataSet* cdsLusaSpec() const { return FcdsLusaSpec.get(); }
    TppReport* ppGDPRReport() const { return FItemsReport.get(); }
    TppReport* ppGDPRReportCount() const { return FCountReport.get(); }
    TppSubReport* ppSubReportLusa() const { return FSubReportLusa; }
    TppSubReport* ppSubReportLusaSpec() const { return FSubReportLusaSpec; }

    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    QGroupBox* rgSearchType;
    QRadioButton *rbReservations, *rbCustomers;
    QRadioButton *rbItems, *rbCount;
    QLabel* lblMaxNumberOfRecords;
    QSpinBox* spedMaxNumberOfRecords;
    QRadioButton *rbSortByDate, *rbSortByReason;
    QGroupBox* gbSpecified;
    QCheckBox* Specified[SpecifiedCount];
    QLabel *lblFrom, *lblTo;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

private:
    void ShowProgress();
    // The data of each mode; the dataset the first pipeline reads.
    TDataSet* BuildItems();
    TDataSet* BuildCounts();
    void CountAnonymized(const QString& AHotels);
    void CountLusa(const QString& AHotels);
    void ListSpecified(const QString& AHotels, const QString& ASubTypes);
    // The layouts (GDPRReportLayout.cpp), built on first use, and what each run sets.
    void BuildItemsLayout();
    void BuildCountLayout();
    void SetupItemsLayout();
    void SetupCountLayout();
    // The header's height from page 2 on in a spreadsheet without the hotel's header rule.
    void ApplyHeaderRule(TppReport& AReport, double AHeight);
    bool FooterVisible() const;

    std::unique_ptr<TReservationAddressFX> FReservationAddressFX;
    std::unique_ptr<TCustomerFX> FCustomerFX;
    std::unique_ptr<TClientDataSet> Fcds, FcdsLusa, FcdsLusaSpec;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1, ppDBPipeline2, ppDBPipeline3;
    std::unique_ptr<TppReport> FItemsReport, FCountReport;
    TppSubReport* FSubReportLusa = nullptr;
    TppSubReport* FSubReportLusaSpec = nullptr;
    class TppDBText* FItemsNumber = nullptr;
    class TppLabel* FItemsNumberCaption = nullptr;
    bool FSpecifiedShown = false;
};
