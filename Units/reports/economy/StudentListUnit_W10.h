#pragma once
// TStudentList ("Statistic - Student List"): the official student list of a boarding school,
// with the hotel as the school, a product as a course and a guest in house as a student. One
// page per course in the period, headed by the school's code (the hotel's ident number) and
// name, the course and its dates, with one line per student sorted by name. The students come
// from the in-house room list under the window's criteria; the window works on one hotel.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TCheckedComboBox;
class TMemQueryTable;
class TppDBPipeline;

class TStudentList : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    TStudentList(QWidget* AOwner, const QString& AReportName);
    ~TStudentList() override;

    TppReport* PrepareNew() override;
    void SetProductNames(const QString& AValue) override;
    // WaitingList, Tentativ, Provisional, Confirmed, Guaranteed, In-House and Out of House.
    void bbtnDefaultStatusClick() override;
    // "NONE," and every room's number: the field shows them all but filters on none.
    void btnRoomsAllClick();

    // The room keys a room field asks for: its numbers and ranges expanded; empty (no room
    // filter) for a text with anything but digits, blanks, "," and "-".
    static QString RoomNumberList(const QString& AText);

    // The list of the last run (null before the first) and the layout.
    TMemQueryTable* QueryReservations() const { return FQueryReservations.get(); }
    TppReport* ppReportStudentList() const { return FReport.get(); }
    // The school of the last run: the hotel, -1 unless exactly one was checked, and its
    // customer number (-1 without one).
    int HotelNumber() const { return FHotelNumber; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    QString SchoolCode() const;
    QString SchoolName() const;

    QLineEdit *CustomerNumbers, *ProductNames, *edRoomNumber;
    QPushButton *sbbtnProdSearch, *btnRoomsAll, *btnRoomsNone;
    TCheckedComboBox *cbSegment, *cbGuestType;
    QCheckBox *cbIncludeChildren1, *cbIncludeChildren2, *cbIncludeDayReservations, *cbIncludeDepartures;

    // The reset and the stored criteria: the base's, then the segments and guest types.
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void SetupStudentQuery();
    void BuildLayout();   // StudentListLayout.cpp

    std::unique_ptr<TMemQueryTable> FQueryReservations;
    std::unique_ptr<TppDBPipeline> pplReservations;
    std::unique_ptr<TppReport> FReport;
    int FHotelNumber = -1;
    int FHotelCustomerNumber = -1;
};
