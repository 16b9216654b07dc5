#pragma once
// The restaurant's table lists: the table bookings arriving in a period
// (TArrivalTableForm, "Arrivals - Table Spec.") and those in house in it
// (TInhouseTableForm, "Inhouse - Table Spec."). Both are hall reports of the list base
// over the hall list limited to tables: table numbers and types, customers, products,
// seatings, prices, deposits, room numbers and names, empty and linked tables, with the
// notes and arrangement-line texts under a row and a group per day (and, under the date
// sorts, per block of arrival minutes). TTableListForm holds what the twins share; each
// says where it differs.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QStringList>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCheckedComboBox;
class TMemQueryTable;
class TppDBCalc;
class TppDBMemo;
class TppDBText;
class TppGroup;
class TppLabel;
class TppLine;

class TTableListForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // Stored settings besides the base's: the checked seating numbers and the earliest time.
    static const QString SeatingKey, ArrivalsAfterKey;
    static constexpr int MaxGroupInterval = 999;

    ~TTableListForm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetProductNames(const QString& AValue) override;

    bool Inhouse() const { return FInhouse; }
    TMemQueryTable* List() const { return FList.get(); }
    TppReport* Report() const { return FReport.get(); }
    // The index of the chosen sort (the date field first with "Page per day").
    QString SortIndex() const;
    QString TitleText() const;
    QString SubjectText() const;
    // "Seating: " and the checked seatings' names while the seating panel shows; else empty.
    QString SeatingText() const;
    QString CheckedSeatingCSV() const;

    // Couplings of the toggles.
    void cbPricesClick();
    void cbShowRoomNameClick();
    void SortClick();
    void ApplyStatusPreset();

    QLineEdit *CustomerNumbers, *ProductNames, *meArrivalsAfter;
    QPushButton* sbbtnProdSearch;
    QWidget* pnlSeating;
    TCheckedComboBox* cxccbSeating;
    QPushButton *btnSeatingAll, *btnSeatingNone;
    QSpinBox* spedGroupIntervalMinutes;
    QCheckBox *cbPrices, *cbShowDepDiff, *cbShowRoomNumber, *cbEmptyHalls, *cbIncludeUnAllocatedReservation,
        *cbShowLinkedTables, *cbShowArrLinesText;
    QRadioButton *gbShowrPoductTable, *gbShowrPoductRoom, *gbShowrPoductHall;
    // The arrival table's sort by the guest room's number.
    QRadioButton* rbtn_Sort_GuestRoom;

protected:
    TTableListForm(QWidget* AOwner, const QString& AReportName, bool AInhouse);
    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override;

private:
    struct TLayout {
        TppLabel *PriceHeading = nullptr, *ProductHeading = nullptr, *DepositHeading1 = nullptr, *DepositHeading2 = nullptr;
        TppDBText *Price = nullptr, *Product = nullptr, *Deposit = nullptr, *RoomNumber = nullptr;
        TppLabel *RoomHeading1 = nullptr, *RoomHeading2 = nullptr;
        TppDBCalc* PriceTotal = nullptr;
        TppGroup *DayGroup = nullptr, *IntervalGroup = nullptr;
        TppLine* RowLine = nullptr;
        TppDBMemo* Notes[4] = {};
        QList<TppLabel*> ExtraLines;
    };

    void FillSeatings();
    void CopyCriteria();
    void BuildLayout();   // TableListFormsLayout.cpp
    void ApplyRunChoices();
    QString Field(const char* AName) const;
    bool IntervalFooterShown() const;

    const bool FInhouse;
    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    std::unique_ptr<TLayout> FLayout;
    QLabel *FHallNumberLabel = nullptr, *FHallTypeLabel = nullptr;
};

class TArrivalTableForm : public TTableListForm {
    Q_OBJECT
public:
    TArrivalTableForm(QWidget* AOwner, const QString& AReportName);

protected:
    // Escape closes the window.
    void keyPressEvent(QKeyEvent* AEvent) override;
};

class TInhouseTableForm : public TTableListForm {
    Q_OBJECT
public:
    TInhouseTableForm(QWidget* AOwner, const QString& AReportName);
    // This window's "Default" statuses: in house only.
    void bbtnDefaultStatusClick() override;
};
