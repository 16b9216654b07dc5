#pragma once
// The Danish statistics office delivery on the XML message framework: the binding of the
// reporting-service document (root "IndberetningsServiceDataDefinition" in no namespace, the
// typed nodes of DKStatisticXSD), the criteria with the month's figures, the producer that
// fills the document from them, and the shipper that sends it through the reporting service's
// dispatcher and logs the exchange in the channel interface's exchange log.
//
// The producer writes the elements in the document's order: the period, the hotel's company
// number, unit id and contact (when the hotel has a customer row), the nights, up to five
// purposes, the rooms let, beds and rooms, the opening period, the 55 country elements by the
// position of the country-group rows in SortNumber order, the signed-in user's name, the
// hotel's phone and mail (when the user has a personnel row), and the arrivals. Numbers are
// decimal integers, dates "yyyy-mm-dd"; the remark element and the descriptions are never
// written. The document's text, as sent and stored, is its root element without declaration.
#include "Units/ota/OTA.Velkado.Shippers.h"
#include "Units/ota/XMLClassesXE.h"
#include "Units/statistics/DKStatisticXSD.h"

#include "Platform/rtl/DateTime.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TClientDataSet;

class TDKStatBinding : public TCustomXMLBinding {
public:
    QString TagName() const override { return QStringLiteral("IndberetningsServiceDataDefinition"); }
    TXMLNodeClass DocNodeClass() const override { return XMLNodeClass<DKStatisticXSD::TXMLIndberetningsServiceDataDefinition>; }
    QString TargetNamespace() const override { return QString(); }
};

// The purpose codes as text with their counts, in the gathering's order.
using TDKStatPurposeCounts = std::vector<std::pair<QString, int>>;

class TDKStateProducerCriteria : public TCustomProducerCriteria {
public:
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime AValue) { FStartDate = AValue; }
    TDateTime EndDate() const { return FEndDate; }
    void SetEndDate(TDateTime AValue) { FEndDate = AValue; }
    int HotelNumber() const { return FHotelNumber; }
    // Also keeps the hotel's customer number (-1 when the hotel has none).
    void SetHotelNumber(int AValue);
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    int TotalNumberOfNights() const { return FTotalNumberOfNights; }
    void SetTotalNumberOfNights(int AValue) { FTotalNumberOfNights = AValue; }
    int TotalRooms() const { return FTotalRooms; }
    void SetTotalRooms(int AValue) { FTotalRooms = AValue; }
    const TDKStatPurposeCounts& PurposeSL() const { return FPurposeSL; }
    void SetPurposeSL(TDKStatPurposeCounts AValue) { FPurposeSL = std::move(AValue); }
    int ArrivalTotal() const { return FArrivalTotal; }
    void SetArrivalTotal(int AValue) { FArrivalTotal = AValue; }
    int ArrivalDK() const { return FArrivalDK; }
    void SetArrivalDK(int AValue) { FArrivalDK = AValue; }
    TDateTime OpeningDate() const { return FOpeningDate; }
    void SetOpeningDate(TDateTime AValue) { FOpeningDate = AValue; }
    TDateTime ClosingDate() const { return FClosingDate; }
    void SetClosingDate(TDateTime AValue) { FClosingDate = AValue; }
    // Guests per country group, one row per group; not owned. None reads as empty.
    TClientDataSet* CountryGroupSet() const { return FCountryGroupSet; }
    void SetCountryGroupSet(TClientDataSet* AValue) { FCountryGroupSet = AValue; }

private:
    TDateTime FStartDate;
    TDateTime FEndDate;
    int FHotelNumber = -1;
    int FHotelCustomerNumber = -1;
    int FTotalNumberOfNights = 0;
    int FTotalRooms = 0;
    TDKStatPurposeCounts FPurposeSL;
    int FArrivalTotal = 0;
    int FArrivalDK = 0;
    TDateTime FOpeningDate;
    TDateTime FClosingDate;
    TClientDataSet* FCountryGroupSet = nullptr;
};

class TDKStatProducerXML : public TCustomProducerXML {
public:
    static const TCustomProducerXMLClass& Class();
    const TCustomProducerXMLClass& ProducerClass() const override { return Class(); }

    // The outgoing document's root, typed; nullptr before it is made.
    std::shared_ptr<DKStatisticXSD::IXMLIndberetningsServiceDataDefinition> Outgoing();

    // The 55 country elements in the document's order, each with the position (1 to 55) of
    // the country-group row whose guests it receives.
    static const std::vector<std::pair<QString, int>>& CountryElements();
    // The statistics series the office files the report under.
    static inline const QString SeriesID = QStringLiteral("1153000");

protected:
    bool DoResume() override { return false; }
    void CheckCriteria() override {}
    void LogCriteria() override {}
    void IncomingSuccess() override {}
    void IncomingWarning() override {}
    void IncomingError() override {}
    void DoOutgoing(const std::shared_ptr<IXMLNode>& ANode) override;
};

class TDKStatShipper : public TDKStatistikServiceXMLShipper {
public:
    // The shipper made whole, its dispatcher sending to AURL (empty: the test endpoint).
    static std::unique_ptr<TDKStatShipper> Create(const QString& AURL);
    explicit TDKStatShipper(QString AURL) : FURL(std::move(AURL)) {}

    TDKStateProducerCriteria* Criteria() const { return static_cast<TDKStateProducerCriteria*>(TCustomXMLShipper::Criteria()); }
    TDKStatProducerXML* Producer() const { return static_cast<TDKStatProducerXML*>(TCustomXMLShipper::Producer()); }
    const QString& URL() const { return FURL; }

protected:
    std::unique_ptr<TCustomXMLDispatcher> CreateDispatcher() override;
    const TCustomProducerCriteriaClass& CriteriaClass() const override
    {
        return ClassReference<TCustomProducerCriteria, TDKStateProducerCriteria>();
    }
    const TCustomProducerXMLClass& ProducerClass() const override { return TDKStatProducerXML::Class(); }

private:
    QString FURL;
};
