#pragma once
// TDKStatSubmitLogMX: the manager of the submission-log viewer: the log rows of one hotel and
// one kind of delivery (the log data class, the master), and, for hostel association rows,
// three detail lists read back from the report a row keeps as XML: the report's figures, its
// arrivals and its accommodations. The details collect every row shown so far and are
// filtered to the current one, so that a row already shown is not read again. Read only:
// nothing is ever applied.
#include "Units/data/BaseMX.h"
#include "Units/foundation/ReportTL.h"

class TBasicClient;
class TDKStatSubmitLogFX;

class TDKStatSubmitLogMX : public TBaseMX {
public:
    // The fields of the detail lists; FKId is the Id of the log row a detail was read from.
    static constexpr const char* FKIdField = "FKId";
    // The filter of the details while the list is not open: no log row has this Id.
    static constexpr int NoRowId = -666;

    explicit TDKStatSubmitLogMX(TComponent* AOwner = nullptr) : TBaseMX(AOwner) {}

    // The log data class; nullptr before the first refresh. Owned by the manager.
    TDKStatSubmitLogFX* DKStatSubmitLogFX() const { return FDKStatSubmitLogFX; }
    // The three detail lists; nullptr before the first refresh.
    TBasicClient* DetailArrival() const { return FDetailArrival; }
    TBasicClient* DetailAccommondation() const { return FDetailAccommondation; }

    using TBaseMX::RefreshData;
    // The details emptied (made with their fields the first time), the data class made on
    // AState the first time, else closed and reset; then the rows of the kind for the hotel
    // (every hotel for 0 or below) are opened, with MasterAfterScroll after every move.
    bool RefreshData(TDbState* AState, int AHotelCustomerNumber, TDKStatLogType ALogType);
    // The details filtered to the current log row; the detail list of a row that has none
    // yet is read from its XML.
    void MasterAfterScroll();
    // The current log row's report read back into one detail row, one arrival row per
    // arrival and one accommodation row per accommodation; nothing for a row without XML or
    // with XML that is no readable report.
    void LoadDetailFromXML();

    // The segment text of an accommodation type (Segments.ExternalAccommodationType); empty
    // when no segment has it.
    static QString SegmentTextOfAccommodationType(const QString& AAccommodationType);
    // "Danske" for the arrival type "d" in any case, else "Udlandet".
    static QString ArrivalTypeText(const QString& AArrivalType);
    // The name of the country of an ISO alpha-2 code; empty when none has it.
    static QString CountryNameOfISO2(const QString& AISO2);

    bool ApplyData() override { return true; }
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override { return FDetail; }
    void ValidateRowData(TDataSet& DataSet) override { (void)DataSet; }
    bool ValidateData() override;

private:
    TDKStatSubmitLogFX* FDKStatSubmitLogFX = nullptr;
    TBasicClient* FDetail = nullptr;
    TBasicClient* FDetailArrival = nullptr;
    TBasicClient* FDetailAccommondation = nullptr;
};
