#include "Units/settings/HotelHeader.h"

#include "Units/foundation/TranslationTL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

namespace {

// The texts of a header with a built-in English default: the default as the setting
// holds it, and the translated forms.
struct THeaderTexts {
    TSetting Setting;
    const char* EnglishDefault;
    TResString Singular;
    TResString Plural;
};

const THeaderTexts SegmentTexts{TSetting::hsHeaderSegments, "Segment", {"HeaderTexts.Segment", "Segment"},
                                {"HeaderTexts.Segments", "Segments"}};
const THeaderTexts POSTexts{TSetting::hsHeaderPOS, "P.O.S.", {"HeaderTexts.PointOfSale", "Point of Sale"},
                            {"HeaderTexts.PointsOfSale", "Points of Sale"}};
const THeaderTexts PurposeTexts{TSetting::hsHeaderPurposeCodes, "Purpose Code", {"HeaderTexts.PurposeCode", "Purpose Code"},
                                {"HeaderTexts.PurposeCodes", "Purpose Codes"}};
const THeaderTexts GuestTypeTexts{TSetting::hsHeaderGuestType, "Guest Type", {"HeaderTexts.GuestType", "Guest Type"},
                                  {"HeaderTexts.GuestTypes", "Guest Types"}};
const THeaderTexts CVRSETexts{TSetting::hsHeaderCVRSE, "SE no.", {"HeaderTexts.SENo", "SE no."},
                              {"HeaderTexts.SENos", "SE no.s"}};
const THeaderTexts EANTexts{TSetting::hsHeaderEAN, "EAN no.", {"HeaderTexts.EANNo", "EAN no."},
                            {"HeaderTexts.EANNos", "EAN no.s"}};
const THeaderTexts IATATexts{TSetting::hsHeaderIATA, "IATA no.", {"HeaderTexts.IATANo", "IATA no."},
                             {"HeaderTexts.IATANos", "IATA no.s"}};
const THeaderTexts PassportTexts{TSetting::hsHeaderPassport, "Passport", {"HeaderTexts.Passport", "Passport"},
                                 {"HeaderTexts.Passports", "Passports"}};

const TResString POSShortText{"HeaderTexts.POS", "P.O.S."};
const TResString PurposeShortText{"HeaderTexts.Purpose", "Purpose"};
const TResString PurposesShortText{"HeaderTexts.Purposes", "Purposes"};
const TResString IADCPassportText{"HeaderTexts.IADCPassportNo", "IADC passport no."};

// The hotel of the one customer whose headers name the IADC passport.
const QString IADCHotelNameMark = QStringLiteral("Dervaly");

// The renamed header, first letter raised; empty when the setting keeps its
// default.
QString RenamedHeader(const THeaderTexts& ATexts)
{
    QString value = THotelSetupTX::Setting(ATexts.Setting, 0);
    if (value.isEmpty() || value == QLatin1String(ATexts.EnglishDefault))
        return {};
    if (value.at(0) >= u'a' && value.at(0) <= u'z')
        value[0] = value.at(0).toUpper();
    return value;
}

QString Header(const THeaderTexts& ATexts, bool aSingularis)
{
    const QString renamed = RenamedHeader(ATexts);
    if (!renamed.isEmpty())
        return renamed;
    return TResourceStrings::Load(aSingularis ? ATexts.Singular : ATexts.Plural);
}

// A header the setting gives as it is, or the translated text when it is empty.
QString PlainHeader(TSetting ASetting, const TResString& AText)
{
    const QString value = THotelSetupTX::Setting(ASetting, 0);
    return value.isEmpty() ? TResourceStrings::Load(AText) : value;
}

bool IsIADCHotel()
{
    const std::shared_ptr<ISignedInUser> user = SettingsNeighbours::SignedInUser();
    if (!user || !user->LoggedIn())
        return false;
    return THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, user->HotelCustomerNumber()) &&
           user->HotelName().contains(IADCHotelNameMark, Qt::CaseSensitive);
}

}   // namespace

QString THeader::GetSegmentHeader(bool aSingularis)
{
    return Header(SegmentTexts, aSingularis);
}

QString THeader::GetPOSHeader(bool aShortForm, bool aSingularis)
{
    const QString renamed = RenamedHeader(POSTexts);
    if (!renamed.isEmpty())
        return renamed;
    return aShortForm ? TResourceStrings::Load(POSShortText) : Header(POSTexts, aSingularis);
}

QString THeader::GetPurposeHeader(bool aShortForm, bool aSingularis)
{
    const QString renamed = RenamedHeader(PurposeTexts);
    if (!renamed.isEmpty())
        return renamed;
    if (aShortForm)
        return TResourceStrings::Load(aSingularis ? PurposeShortText : PurposesShortText);
    return Header(PurposeTexts, aSingularis);
}

QString THeader::GetGuestTypeHeader(bool aSingularis)
{
    return Header(GuestTypeTexts, aSingularis);
}

QString THeader::GetCVRSEHeader(bool aSingularis)
{
    if (IsIADCHotel())
        return TResourceStrings::Load(IADCPassportText);
    return Header(CVRSETexts, aSingularis);
}

QString THeader::GetEANHeader(bool aSingularis)
{
    return Header(EANTexts, aSingularis);
}

QString THeader::GetIATAHeader(bool aSingularis)
{
    return Header(IATATexts, aSingularis);
}

QString THeader::GetPassportHeader(bool aSingularis)
{
    return Header(PassportTexts, aSingularis);
}

QString THeader::GetCostCenterHeader()
{
    return PlainHeader(TSetting::hsHeaderCostCenter, {"HeaderTexts.CostCenter", "Cost center"});
}

QString THeader::GetOrderIdHeader()
{
    return PlainHeader(TSetting::hsHeaderOrderId, {"HeaderTexts.OrderId", "Order Id."});
}

QString THeader::GetHeaderGuest()
{
    return PlainHeader(TSetting::hsHeaderGuest, {"HeaderTexts.Guest", "Guest"});
}

QString THeader::GetHeaderContactPerson()
{
    return PlainHeader(TSetting::hsHeaderContactPerson, {"HeaderTexts.ContactPerson", "Contact Person"});
}

QString THeader::GetHeaderCompany()
{
    return PlainHeader(TSetting::hsHeaderCompany, {"HeaderTexts.Company", "Company"});
}

QString THeader::GetHeaderAgency()
{
    return PlainHeader(TSetting::hsHeaderAgency, {"HeaderTexts.Agency", "Agency"});
}

QString THeader::GetHeaderAgent()
{
    return PlainHeader(TSetting::hsHeaderAgent, {"HeaderTexts.Agent", "Agent"});
}

QString THeader::GetHeaderCompanyConcern()
{
    return PlainHeader(TSetting::hsHeaderCompanyConcern, {"HeaderTexts.CompanyCorp", "Company Corp."});
}

QString THeader::GetHeaderAgencyConcern()
{
    return PlainHeader(TSetting::hsHeaderAgencyConcern, {"HeaderTexts.AgencyCorp", "Agency Corp."});
}

QString THeader::GetHeaderSalesChannel()
{
    return PlainHeader(TSetting::hsHeaderSalesChannel, {"HeaderTexts.SalesChannel", "Sales Channel"});
}
