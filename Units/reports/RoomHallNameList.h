#pragma once
// TRoomHallNameList: for hotels that run courses, one list of the people booked on the
// courses (halls) of a period with their rooms in the same row. Each run reads a hall list
// (the attendees, the first hall row of an address kept) and, only when it found any, the
// room list of those reservations, and merges the two by address into an in-memory dataset
// that the layout prints grouped by course product.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class TCheckedComboBox;
class TClientDataSet;
class TMemQueryTable;
class TppDBMemo;
class TppDBPipeline;
class TppGroup;
class TppRegion;
class TppReport;

class TRoomHallNameList : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The stored criteria the settings framework does not keep by itself.
    static const QString ResourceTypeKey, CourseMainStateKey;

    TRoomHallNameList(QWidget* AOwner, const QString& AReportName);
    ~TRoomHallNameList() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void bbtnDefaultStatusClick() override;

    // The lists and merged rows of the last run (null before the first); how many lists the
    // runs have read so far (a run without hall rows reads one).
    TMemQueryTable* HallList() const { return MemQueryTableHall.get(); }
    TMemQueryTable* RoomList() const { return MemQueryTableRoom.get(); }
    TClientDataSet* Rows() const { return Fcl.get(); }
    int ListsRead() const { return FListsRead; }
    QString ReferenceNumberCSV() const { return FReferenceNumberCSV; }
    TppReport* ppReportRoomHallNameList() const { return FReport.get(); }
    // The group head's lines of the current row: the product with its dates and ISO week,
    // and "Instructor and classroom: ..." (read from the database).
    QStringList ProductMemo() const;
    QString InstructorMemo() const;

    // The base's stored criteria and the two of this window.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    QLabel* lblHallRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;
    QCheckBox* cbCourseMainReservation;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void SetCriteria(TMemQueryTable& AList, bool AHalls);
    void NewRows();
    void AddHallRows();
    void AddRoomRows();
    void BuildLayout();   // RoomHallNameListLayout.cpp

    std::unique_ptr<TMemQueryTable> MemQueryTableHall, MemQueryTableRoom;
    std::unique_ptr<TClientDataSet> Fcl;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1;
    std::unique_ptr<TppReport> FReport;
    TppGroup* FProductGroup = nullptr;
    TppRegion *FReceptionRegion = nullptr, *FArrangementRegion = nullptr, *FSalesRegion = nullptr;
    QString FReferenceNumberCSV;
    int FListsRead = 0;
};
