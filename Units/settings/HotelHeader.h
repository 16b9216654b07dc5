#pragma once
// THeader: the column headers that each database may rename through hotel settings
// (segments, points of sale, purpose codes, guest types, VAT, EAN and IATA numbers,
// passports, cost centre, order id and the customer kinds). A header the setting leaves
// empty, or at its English default, is the translated text in the interface language.
#include "Platform/rtl/Object.h"

#include <QString>

class THeader : public TObject {
public:
    static QString GetSegmentHeader(bool aSingularis);
    // The short form wins over the number.
    static QString GetPOSHeader(bool aShortForm, bool aSingularis);
    static QString GetPurposeHeader(bool aShortForm, bool aSingularis);
    static QString GetGuestTypeHeader(bool aSingularis);
    // "IADC passport no." for the signed-in hotel of one customer, which produces courses.
    static QString GetCVRSEHeader(bool aSingularis);
    static QString GetEANHeader(bool aSingularis);
    static QString GetIATAHeader(bool aSingularis);
    static QString GetPassportHeader(bool aSingularis);
    static QString GetCostCenterHeader();
    static QString GetOrderIdHeader();
    static QString GetHeaderGuest();
    static QString GetHeaderContactPerson();
    static QString GetHeaderCompany();
    static QString GetHeaderAgency();
    static QString GetHeaderAgent();
    static QString GetHeaderCompanyConcern();
    static QString GetHeaderAgencyConcern();
    static QString GetHeaderSalesChannel();
};
