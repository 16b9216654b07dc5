#include "Units/lists/ReportFieldDefs.h"

#include "Platform/dataset/Field.h"
#include "Platform/dataset/FieldType.h"
#include "Platform/rtl/StringList.h"

#include <cstring>
#include <span>

namespace ReportFieldDefs {
namespace {

// Which switch of the caller a column depends on.
enum class TOptional { No, Flag, WareLinkGroups };

struct TColumn {
    const char* Name;
    TFieldType Type;
    int Size;
    TOptional Optional;
};

// The room list: 167 columns, 152 without the optional ones.
const TColumn RoomListColumns[] = {
    {"LineNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GroupNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GroupNumber2", TFieldType::ftInteger, 0, TOptional::No},
    {"ReferenceNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"CountryNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestNumberMax", TFieldType::ftInteger, 0, TOptional::No},
    {"NumberOfRooms", TFieldType::ftInteger, 0, TOptional::No},
    {"BookingStatus", TFieldType::ftString, 1, TOptional::No},
    {"BookingStatusInt", TFieldType::ftInteger, 0, TOptional::No},
    {"CreatedStatus", TFieldType::ftInteger, 0, TOptional::No},
    {"ReservationType", TFieldType::ftString, 1, TOptional::No},
    {"ReservationTypeInteger", TFieldType::ftInteger, 0, TOptional::No},
    {"Pax", TFieldType::ftInteger, 0, TOptional::No},
    {"Adults", TFieldType::ftInteger, 0, TOptional::No},
    {"Children1", TFieldType::ftInteger, 0, TOptional::No},
    {"Children2", TFieldType::ftInteger, 0, TOptional::No},
    {"Company", TFieldType::ftString, 60, TOptional::No},
    {"Agency", TFieldType::ftString, 60, TOptional::No},
    {"ReceptionNote", TFieldType::ftMemo, 0, TOptional::No},
    {"ArrangementNote", TFieldType::ftMemo, 0, TOptional::No},
    {"SalesNote", TFieldType::ftMemo, 0, TOptional::No},
    {"DaySalesNote", TFieldType::ftMemo, 0, TOptional::No},
    {"DayActivityNote", TFieldType::ftMemo, 0, TOptional::No},
    {ListField::FullName, TFieldType::ftString, 200, TOptional::No},
    {"ArrName", TFieldType::ftString, 200, TOptional::No},
    {"UnikArrName", TFieldType::ftString, 200, TOptional::No},
    {"SortTime", TFieldType::ftFloat, 0, TOptional::No},
    {"TagNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"DateStamp", TFieldType::ftString, 12, TOptional::No},
    {"ShownArrivalDate", TFieldType::ftString, 8, TOptional::No},
    {"ShownDepartureDate", TFieldType::ftString, 8, TOptional::No},
    {"NameToPrint", TFieldType::ftString, 125, TOptional::No},
    {"SortNameToPrint", TFieldType::ftString, 125, TOptional::No},
    {"MethodOfPaymentText", TFieldType::ftString, 50, TOptional::No},
    {"Date", TFieldType::ftString, 8, TOptional::No},
    {"ArrivalDate", TFieldType::ftString, 8, TOptional::No},
    {"DepartureDate", TFieldType::ftString, 8, TOptional::No},
    {"ArrivalTime", TFieldType::ftString, 8, TOptional::No},
    {"CountryCode", TFieldType::ftString, 10, TOptional::No},
    {"GroupCode", TFieldType::ftString, 5, TOptional::No},
    {"GroupName", TFieldType::ftString, 20, TOptional::No},
    {"GroupSortNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"PurposeCodeNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"PurposeText", TFieldType::ftString, 20, TOptional::No},
    {"GuestType", TFieldType::ftString, 20, TOptional::No},
    {"GuestTypeNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"PointOfSale", TFieldType::ftString, 20, TOptional::No},
    {"PointOfSaleNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"MarketSegment", TFieldType::ftString, 20, TOptional::No},
    {"SegmentsNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"DepartureTime", TFieldType::ftString, 8, TOptional::No},
    {"Product", TFieldType::ftString, 30, TOptional::No},
    {"RoomType", TFieldType::ftString, 8, TOptional::No},
    {"RoomNumber", TFieldType::ftString, 50, TOptional::No},
    {"RoomNumberId", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomName", TFieldType::ftString, 100, TOptional::No},
    {"RoomNumberSort", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomTypeMaxPax", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomTypeDefaultPax", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomTypeAvailablePax", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomTypeBooked", TFieldType::ftString, 8, TOptional::No},
    {"RoomTypeId", TFieldType::ftInteger, 0, TOptional::No},
    {"GroupByRoomNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"AllotmentName", TFieldType::ftString, 30, TOptional::No},
    {"Saldo", TFieldType::ftCurrency, 0, TOptional::No},
    {"TotalPrice", TFieldType::ftCurrency, 0, TOptional::No},
    {"Price", TFieldType::ftCurrency, 0, TOptional::No},
    {"CreditMax", TFieldType::ftCurrency, 0, TOptional::No},
    {"AltResNo", TFieldType::ftString, 15, TOptional::No},
    {"Sort", TFieldType::ftInteger, 0, TOptional::No},
    {"yy", TFieldType::ftInteger, 0, TOptional::No},
    {"mm", TFieldType::ftInteger, 0, TOptional::No},
    {"dd", TFieldType::ftInteger, 0, TOptional::No},
    {"MethodOfPayment", TFieldType::ftInteger, 0, TOptional::No},
    {"Dayroom", TFieldType::ftBoolean, 0, TOptional::No},
    {"NameList", TFieldType::ftBoolean, 0, TOptional::No},
    {"DepositAmount", TFieldType::ftCurrency, 0, TOptional::No},
    {"MainDepositAmount", TFieldType::ftCurrency, 0, TOptional::No},
    {"LogNote", TFieldType::ftString, 255, TOptional::No},
    {"LoggedBy", TFieldType::ftString, 255, TOptional::No},
    {"Created", TFieldType::ftString, 8, TOptional::No},
    {"LogDate", TFieldType::ftString, 8, TOptional::No},
    {"LogTime", TFieldType::ftString, 8, TOptional::No},
    {"LogType", TFieldType::ftInteger, 0, TOptional::No},
    {"Days", TFieldType::ftInteger, 0, TOptional::No},
    {"SplitBill", TFieldType::ftInteger, 0, TOptional::No},
    {"CountryCode1", TFieldType::ftString, 10, TOptional::No},
    {"ISO2", TFieldType::ftString, 2, TOptional::No},
    {"ExternalAccommodationType", TFieldType::ftString, 10, TOptional::No},
    {"PassportNumber", TFieldType::ftString, 25, TOptional::No},
    {"CountryName", TFieldType::ftString, 30, TOptional::No},
    {"GuestCustomerNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestFlagText", TFieldType::ftMemo, 0, TOptional::No},
    {"GuestFlagA", TFieldType::ftString, 300, TOptional::No},
    {"GuestFlagB", TFieldType::ftString, 300, TOptional::No},
    {"GuestFlagC", TFieldType::ftString, 300, TOptional::No},
    {"GuestFlagD", TFieldType::ftString, 300, TOptional::No},
    {"GuestFirstName", TFieldType::ftString, 50, TOptional::No},
    {"GuestLastName", TFieldType::ftString, 60, TOptional::No},
    {"GuestAddress", TFieldType::ftString, 100, TOptional::No},
    {"GuestAddress1", TFieldType::ftString, 100, TOptional::No},
    {"GuestAddress2", TFieldType::ftString, 100, TOptional::No},
    {"GuestAddress3", TFieldType::ftString, 100, TOptional::No},
    {"GuestAddressComplete", TFieldType::ftString, 500, TOptional::No},
    {"GuestZip", TFieldType::ftString, 10, TOptional::No},
    {"GuestCity", TFieldType::ftString, 50, TOptional::No},
    {"GuestPhone", TFieldType::ftString, 25, TOptional::No},
    {"GuestCell", TFieldType::ftString, 30, TOptional::No},
    {"GuestEmail", TFieldType::ftString, 100, TOptional::No},
    {"MethodOfPaymentTypeNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"CompanyAddress", TFieldType::ftString, 100, TOptional::No},
    {"CompanyAddress1", TFieldType::ftString, 100, TOptional::No},
    {"CompanyAddress2", TFieldType::ftString, 100, TOptional::No},
    {"CompanyAddress3", TFieldType::ftString, 100, TOptional::No},
    {"CompanyZip", TFieldType::ftString, 10, TOptional::No},
    {"CompanyCity", TFieldType::ftString, 50, TOptional::No},
    {"CompanyPhone", TFieldType::ftString, 25, TOptional::No},
    {"CompanyEmail", TFieldType::ftString, 100, TOptional::No},
    {"CompanyFax", TFieldType::ftString, 100, TOptional::No},
    {"CompanyAttentionName", TFieldType::ftString, 50, TOptional::No},
    {"ArrivalDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"DepartureDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"RoomTypeText", TFieldType::ftString, 50, TOptional::No},
    {"CurrencyCode", TFieldType::ftString, 3, TOptional::No},
    {"GuestTitle", TFieldType::ftString, 30, TOptional::No},
    {"SalesPersonUserIdCode", TFieldType::ftString, 20, TOptional::No},
    {"HotelNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"HotelName", TFieldType::ftString, 50, TOptional::No},
    {"MemberCardNumber", TFieldType::ftString, 128, TOptional::Flag},
    {"TotalPriceInclExtras", TFieldType::ftCurrency, 0, TOptional::Flag},
    {"ProductTypeText", TFieldType::ftString, 50, TOptional::Flag},
    {"ProductSubTypeText", TFieldType::ftString, 50, TOptional::Flag},
    {"AgentDebtorNumber", TFieldType::ftString, 20, TOptional::Flag},
    {"AgentMemberCardNumber", TFieldType::ftString, 128, TOptional::Flag},
    {"ReservationCreateDate", TFieldType::ftDateTime, 0, TOptional::Flag},
    {"CancellationPercent", TFieldType::ftCurrency, 0, TOptional::Flag},
    {"CompanyCustomerNumber", TFieldType::ftInteger, 0, TOptional::Flag},
    {"AgencyCustomerNumber", TFieldType::ftInteger, 0, TOptional::Flag},
    {"AgentCustomerNumber", TFieldType::ftInteger, 0, TOptional::Flag},
    {"Agent", TFieldType::ftString, 60, TOptional::Flag},
    {"AgentPhone", TFieldType::ftString, 25, TOptional::Flag},
    {"AgentAttentionName", TFieldType::ftString, 50, TOptional::Flag},
    {"RealCompany", TFieldType::ftString, 25, TOptional::Flag},
    {"NumberOfDay", TFieldType::ftInteger, 0, TOptional::No},
    {"InvoiceBillNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomFloorNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"MasterRoomNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"SubRoomNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"ParentRoomTypeNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"KVX_CustomerID", TFieldType::ftString, 20, TOptional::No},
    {"KVX_Program", TFieldType::ftString, 50, TOptional::No},
    {"KVX_Tier", TFieldType::ftString, 50, TOptional::No},
    {"KVX_Status", TFieldType::ftString, 50, TOptional::No},
    {"KVX_Points", TFieldType::ftInteger, 0, TOptional::No},
    {"CRSConfirmationNumber", TFieldType::ftString, 255, TOptional::No},
    {"CRSLegNumber", TFieldType::ftString, 255, TOptional::No},
    {"CRSCancellationNumber", TFieldType::ftString, 255, TOptional::No},
    {"PriceOverwritten", TFieldType::ftBoolean, 0, TOptional::No},
    {"UserIdCode", TFieldType::ftString, 20, TOptional::No},
    {"MaxFollowPage", TFieldType::ftString, 32, TOptional::No},
    {"ProjectCodeNumber", TFieldType::ftString, 50, TOptional::No},
    {"OnlinePaymentId", TFieldType::ftString, 100, TOptional::No},
    {"OnlineTransactionId", TFieldType::ftString, 100, TOptional::No},
    {"ChangeOfBedSheets", TFieldType::ftInteger, 0, TOptional::No},
    {"CampaignCodeId", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestRoomDiscountValue", TFieldType::ftCurrency, 0, TOptional::No},
};
// The room list's columns that a line of the room counts' list fills, a subset of the above.
const char* const RoomCountColumnNames[] = {"LineNumber", "ReferenceNumber", "GuestNumber", "NumberOfRooms",
                                            "DateStamp", "RoomType", "RoomNumber", "RoomNumberId",
                                            "RoomNumberSort", "ArrivalDateTime", "DepartureDateTime"};
// The name list.
const TColumn NameListColumns[] = {
    {"ReferenceNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"LineNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"NumberOfRooms", TFieldType::ftInteger, 0, TOptional::No},
    {"BookingStatus", TFieldType::ftString, 1, TOptional::No},
    {"CreatedStatus", TFieldType::ftInteger, 0, TOptional::No},
    {"ReservationType", TFieldType::ftString, 1, TOptional::No},
    {"Pax", TFieldType::ftInteger, 0, TOptional::No},
    {"Days", TFieldType::ftInteger, 0, TOptional::No},
    {"Company", TFieldType::ftString, 60, TOptional::No},
    {"Agency", TFieldType::ftString, 60, TOptional::No},
    {"ReceptionNote", TFieldType::ftMemo, 0, TOptional::No},
    {"ArrangementNote", TFieldType::ftMemo, 0, TOptional::No},
    {"SalesNote", TFieldType::ftMemo, 0, TOptional::No},
    {ListField::FullName, TFieldType::ftString, 200, TOptional::No},
    {"FirstName", TFieldType::ftString, 200, TOptional::No},
    {"LastName", TFieldType::ftString, 200, TOptional::No},
    {"ArrName", TFieldType::ftString, 50, TOptional::No},
    {"UnikArrName", TFieldType::ftString, 200, TOptional::No},
    {"SortTime", TFieldType::ftFloat, 0, TOptional::No},
    {"SplitBill", TFieldType::ftInteger, 0, TOptional::No},
    {"TagNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"DateStamp", TFieldType::ftString, 12, TOptional::No},
    {"ShownArrivalDate", TFieldType::ftString, 8, TOptional::No},
    {"ShownDepartureDate", TFieldType::ftString, 8, TOptional::No},
    {"NameToPrint", TFieldType::ftString, 125, TOptional::No},
    {"Date", TFieldType::ftString, 8, TOptional::No},
    {"CountryCode", TFieldType::ftString, 4, TOptional::No},
    {"ArrivalDate", TFieldType::ftString, 8, TOptional::No},
    {"DepartureDate", TFieldType::ftString, 8, TOptional::No},
    {"ArrivalTime", TFieldType::ftString, 8, TOptional::No},
    {"DepartureTime", TFieldType::ftString, 8, TOptional::No},
    {"Product", TFieldType::ftString, 30, TOptional::No},
    {"RoomType", TFieldType::ftString, 8, TOptional::No},
    {"RoomNumber", TFieldType::ftString, 10, TOptional::No},
    {"RoomName", TFieldType::ftString, 50, TOptional::No},
    {"RoomNumberSort", TFieldType::ftInteger, 0, TOptional::No},
    {"AllotmentName", TFieldType::ftString, 30, TOptional::No},
    {"TotalPrice", TFieldType::ftCurrency, 0, TOptional::No},
    {"CreditMax", TFieldType::ftCurrency, 0, TOptional::No},
    {"Price", TFieldType::ftCurrency, 0, TOptional::No},
    {"MethodOfPayment", TFieldType::ftString, 50, TOptional::No},
    {"NameList", TFieldType::ftBoolean, 0, TOptional::No},
    {"DepositAmount", TFieldType::ftCurrency, 0, TOptional::No},
    {"ArrivalDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"DepartureDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"AddressNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"Sector", TFieldType::ftInteger, 0, TOptional::No},
    {"HotelNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"HotelName", TFieldType::ftString, 60, TOptional::No},
    {"ProjectCodeNumber", TFieldType::ftString, 50, TOptional::No},
    {"CampaignCodeId", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestRoomDiscountValue", TFieldType::ftCurrency, 0, TOptional::No},
};
// The hall list; the ware-link placeholder stands for one column per group name.
const TColumn HallListColumns[] = {
    {"LineNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"ReceptionNote", TFieldType::ftMemo, 0, TOptional::No},
    {"ArrangementNote", TFieldType::ftMemo, 0, TOptional::No},
    {"SalesNote", TFieldType::ftMemo, 0, TOptional::No},
    {"ArrangementLineText", TFieldType::ftMemo, 0, TOptional::No},
    {"ReservationConfLineNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"ReferenceNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"NumberOfRooms", TFieldType::ftInteger, 0, TOptional::No},
    {"BookingStatus", TFieldType::ftString, 1, TOptional::No},
    {"TableStatus", TFieldType::ftInteger, 0, TOptional::No},
    {"Pax", TFieldType::ftInteger, 0, TOptional::No},
    {"Adults", TFieldType::ftInteger, 0, TOptional::No},
    {"Children1", TFieldType::ftInteger, 0, TOptional::No},
    {"Children2", TFieldType::ftInteger, 0, TOptional::No},
    {"MaxPax", TFieldType::ftInteger, 0, TOptional::No},
    {"Company", TFieldType::ftString, 60, TOptional::No},
    {"Agency", TFieldType::ftString, 60, TOptional::No},
    {"Fullname", TFieldType::ftString, 110, TOptional::No},
    {"FirstName", TFieldType::ftString, 50, TOptional::No},
    {"LastName", TFieldType::ftString, 60, TOptional::No},
    {"NameToPrint", TFieldType::ftString, 50, TOptional::No},
    {"SegmentsNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"CPRNo", TFieldType::ftString, 15, TOptional::No},
    {"WINDAId", TFieldType::ftString, 50, TOptional::No},
    {"IsProductPassed", TFieldType::ftBoolean, 0, TOptional::No},
    {"IATANumber", TFieldType::ftString, 30, TOptional::No},
    {"ArrivalDate", TFieldType::ftString, 8, TOptional::No},
    {"DepartureDate", TFieldType::ftString, 8, TOptional::No},
    {"SortTime", TFieldType::ftFloat, 0, TOptional::No},
    {"DateStamp", TFieldType::ftString, 8, TOptional::No},
    {"ShownArrivalDate", TFieldType::ftString, 8, TOptional::No},
    {"ShownDepartureDate", TFieldType::ftString, 8, TOptional::No},
    {"Date", TFieldType::ftString, 8, TOptional::No},
    {"ArrivalTime", TFieldType::ftString, 8, TOptional::No},
    {"DepartureTime", TFieldType::ftString, 8, TOptional::No},
    {"Product", TFieldType::ftString, 30, TOptional::No},
    {"ProductGroup", TFieldType::ftString, 80, TOptional::No},
    {"ProductDescription", TFieldType::ftString, 128, TOptional::No},
    {"ProductDescriptionTIME", TFieldType::ftString, 200, TOptional::No},
    {"TableSetup", TFieldType::ftString, 10, TOptional::No},
    {"ReservationType", TFieldType::ftString, 1, TOptional::No},
    {"MethodOfPayment", TFieldType::ftInteger, 0, TOptional::No},
    {"NameList", TFieldType::ftBoolean, 0, TOptional::No},
    {"ConferenceRoomNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"RealConferenceRoomNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"ConferenceRoomName", TFieldType::ftString, 30, TOptional::No},
    {"ConferenceRoomNameScreen", TFieldType::ftString, 30, TOptional::No},
    {"ConferenceRoomType", TFieldType::ftString, 10, TOptional::No},
    {"IsMedicalsDelivered", TFieldType::ftBoolean, 0, TOptional::No},
    {"TotalPrice", TFieldType::ftCurrency, 0, TOptional::No},
    {"CreditMax", TFieldType::ftCurrency, 0, TOptional::No},
    {"ProductPrice", TFieldType::ftCurrency, 0, TOptional::No},
    {"Saldo", TFieldType::ftCurrency, 0, TOptional::No},
    {"DepositAmount", TFieldType::ftCurrency, 0, TOptional::No},
    {"DepositDiff", TFieldType::ftCurrency, 0, TOptional::No},
    {"TableSetupNote", TFieldType::ftMemo, 0, TOptional::No},
    {"SquareMeter", TFieldType::ftInteger, 0, TOptional::Flag},
    {"WorkStation", TFieldType::ftInteger, 0, TOptional::Flag},
    {"Retainer", TFieldType::ftCurrency, 0, TOptional::Flag},
    {"WeekNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestCustomerNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestTitle", TFieldType::ftString, 30, TOptional::No},
    {"GuestEmail", TFieldType::ftString, 100, TOptional::No},
    {"GuestCell", TFieldType::ftString, 30, TOptional::No},
    {"GuestAddress1", TFieldType::ftString, 100, TOptional::No},
    {"GuestAddress2", TFieldType::ftString, 100, TOptional::No},
    {"GuestAddress3", TFieldType::ftString, 100, TOptional::No},
    {"GuestZip", TFieldType::ftString, 10, TOptional::No},
    {"GuestCity", TFieldType::ftString, 50, TOptional::No},
    {"GuestPhone", TFieldType::ftString, 25, TOptional::No},
    {"CompanyCustomerNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"CourseCode", TFieldType::ftString, 50, TOptional::No},
    {"CertificateNumber", TFieldType::ftString, 100, TOptional::No},
    {"IsOPITOCourse", TFieldType::ftBoolean, 0, TOptional::No},
    {"IsGWOCourse", TFieldType::ftBoolean, 0, TOptional::No},
    {"ExpireDate", TFieldType::ftDateTime, 0, TOptional::No},
    {"GWOExpiryDate", TFieldType::ftDateTime, 0, TOptional::No},
    {"RoomNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomName", TFieldType::ftString, 50, TOptional::No},
    {"PaxTotal", TFieldType::ftInteger, 0, TOptional::No},
    {"AdultsTotal", TFieldType::ftInteger, 0, TOptional::No},
    {"Children1Total", TFieldType::ftInteger, 0, TOptional::No},
    {"Children2Total", TFieldType::ftInteger, 0, TOptional::No},
    {"MainReferenceNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"ArrivalDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"DepartureDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"SalesPersonUserIdCode", TFieldType::ftString, 20, TOptional::No},
    {"CompanyBuyersOrderID", TFieldType::ftString, 20, TOptional::No},
    {"AddressNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"AltResNo", TFieldType::ftString, 15, TOptional::No},
    {"PurposeCodeNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"PurposeText", TFieldType::ftString, 20, TOptional::No},
    {"MethodOfPaymentText", TFieldType::ftString, 50, TOptional::No},
    {"Plenum", TFieldType::ftBoolean, 0, TOptional::No},
    {"PassportNumber", TFieldType::ftString, 25, TOptional::No},
    {"GroupRooms", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestCompanyForm", TFieldType::ftString, 20, TOptional::No},
    {"GuestCompanyFormPax", TFieldType::ftInteger, 0, TOptional::No},
    {"PassPortNumberPax", TFieldType::ftInteger, 0, TOptional::No},
    {"PointOfSaleNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"PointOfSaleName", TFieldType::ftString, 30, TOptional::No},
    {"GuestTypeNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestTypeName", TFieldType::ftString, 30, TOptional::No},
    {"HotelNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"HotelName", TFieldType::ftString, 50, TOptional::No},
    {"GroupInterval", TFieldType::ftInteger, 0, TOptional::No},
    {"WareLinkGroupTime", TFieldType::ftString, 5, TOptional::No},
    {"WareLinkGroupTime", TFieldType::ftString, 5, TOptional::WareLinkGroups},
    {"SeletedFromDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"SeletedToDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"ProjectCodeNumber", TFieldType::ftString, 50, TOptional::No},
    {"CompanyAttentionName", TFieldType::ftString, 50, TOptional::No},
};
// The arrangement lines.
const TColumn ArrangementColumns[] = {
    {"ReferenceNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"OrderCol", TFieldType::ftString, 16, TOptional::No},
    {"Day", TFieldType::ftString, 20, TOptional::No},
    {"Date", TFieldType::ftString, 20, TOptional::No},
    {"ArrivalDate", TFieldType::ftString, 20, TOptional::No},
    {"DepartureDate", TFieldType::ftString, 20, TOptional::No},
    {"TimeRef", TFieldType::ftString, 20, TOptional::No},
    {"Time", TFieldType::ftString, 20, TOptional::No},
    {"DepartureTime", TFieldType::ftString, 20, TOptional::No},
    {"Pieces", TFieldType::ftInteger, 0, TOptional::No},
    {"Pax", TFieldType::ftInteger, 0, TOptional::No},
    {"Status", TFieldType::ftString, 1, TOptional::No},
    {"ExDepartment", TFieldType::ftString, 50, TOptional::No},
    {"Arrangementlinenumber", TFieldType::ftInteger, 0, TOptional::No},
    {"WareSortNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"WareGroupSortNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"WareNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"HallName", TFieldType::ftString, 50, TOptional::No},
    {"HallType", TFieldType::ftString, 50, TOptional::No},
    {"TableSetup", TFieldType::ftString, 50, TOptional::No},
    {"WareText", TFieldType::ftString, 50, TOptional::No},
    {"WareGroupNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"WareGroupText", TFieldType::ftString, 50, TOptional::No},
    {"PacketItemNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"FirstName", TFieldType::ftString, 50, TOptional::No},
    {"LastName", TFieldType::ftString, 50, TOptional::No},
    {"Phone", TFieldType::ftString, 30, TOptional::No},
    {"CompanyName", TFieldType::ftString, 50, TOptional::No},
    {"AgencyName", TFieldType::ftString, 50, TOptional::No},
    {"AgentName", TFieldType::ftString, 50, TOptional::No},
    {"ShownName", TFieldType::ftString, 50, TOptional::No},
    {"ShownName_Reference", TFieldType::ftString, 500, TOptional::No},
    {"TotalInpackage", TFieldType::ftFloat, 0, TOptional::No},
    {"TotalManual", TFieldType::ftFloat, 0, TOptional::No},
    {"NoteLineCount", TFieldType::ftInteger, 0, TOptional::No},
    {"Note", TFieldType::ftMemo, 0, TOptional::No},
    {"Note1", TFieldType::ftMemo, 0, TOptional::No},
    {"Note2", TFieldType::ftMemo, 0, TOptional::No},
    {"Note3", TFieldType::ftMemo, 0, TOptional::No},
    {"PlaceText", TFieldType::ftString, 50, TOptional::No},
    {"HallNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"ManualPrice", TFieldType::ftFloat, 0, TOptional::No},
    {"ManualTotalPrice", TFieldType::ftFloat, 0, TOptional::No},
    {"Price", TFieldType::ftFloat, 0, TOptional::No},
    {"TotalPrice", TFieldType::ftFloat, 0, TOptional::No},
    {"PluNumber", TFieldType::ftString, 15, TOptional::No},
    {"AdultsConf", TFieldType::ftInteger, 0, TOptional::No},
    {"Children1Conf", TFieldType::ftInteger, 0, TOptional::No},
    {"Children2Conf", TFieldType::ftInteger, 0, TOptional::No},
    {"Priority", TFieldType::ftInteger, 0, TOptional::No},
    {"StaffHall", TFieldType::ftInteger, 0, TOptional::No},
    {"StaffHallName", TFieldType::ftString, 50, TOptional::No},
    {"UserIdCode", TFieldType::ftString, 20, TOptional::No},
    {"AltResNo", TFieldType::ftString, 20, TOptional::No},
    {"ProductDescription", TFieldType::ftString, 128, TOptional::No},
    {"GuestAddress1", TFieldType::ftString, 100, TOptional::No},
    {"FirstArrlineTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"ArrName", TFieldType::ftString, 50, TOptional::No},
    {"TableSetupNote", TFieldType::ftMemo, 0, TOptional::No},
    {"ShownAttentionName", TFieldType::ftString, 50, TOptional::No},
    {"ReservationConfLineNumber", TFieldType::ftInteger, 0, TOptional::No},
};
// The arrangement halls list.
const TColumn ArrangementHallsColumns[] = {
    {"ReferenceNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"ArrivalDay", TFieldType::ftString, 10, TOptional::No},
    {"ArrivalDate", TFieldType::ftString, 10, TOptional::No},
    {"ArrivalTime", TFieldType::ftString, 10, TOptional::No},
    {"DepartureDate", TFieldType::ftString, 10, TOptional::No},
    {"DepartureTime", TFieldType::ftString, 10, TOptional::No},
    {"NumberOfRooms", TFieldType::ftInteger, 0, TOptional::No},
    {"ReservationConfLineNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"Pax", TFieldType::ftInteger, 0, TOptional::No},
    {"Adults", TFieldType::ftInteger, 0, TOptional::No},
    {"Children1", TFieldType::ftInteger, 0, TOptional::No},
    {"Children2", TFieldType::ftInteger, 0, TOptional::No},
    {"Pieces", TFieldType::ftInteger, 0, TOptional::No},
    {"HallType", TFieldType::ftString, 50, TOptional::No},
    {"HallName", TFieldType::ftString, 50, TOptional::No},
    {"HallNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"TableSetup", TFieldType::ftString, 50, TOptional::No},
    {"Product", TFieldType::ftString, 50, TOptional::No},
    {"Price", TFieldType::ftFloat, 0, TOptional::No},
    {"TotalPrice", TFieldType::ftFloat, 0, TOptional::No},
    {"TableSetupNote", TFieldType::ftMemo, 0, TOptional::No},
    {"ScreenLine", TFieldType::ftInteger, 0, TOptional::No},
};
// The arrangement rooms list.
const TColumn ArrangementRoomsColumns[] = {
    {"ArrivalDay", TFieldType::ftString, 10, TOptional::No},
    {"NumberOfRooms", TFieldType::ftInteger, 0, TOptional::No},
    {"ArrivalDate", TFieldType::ftString, 10, TOptional::No},
    {"DepartureDate", TFieldType::ftString, 10, TOptional::No},
    {"TotalArrivalDate", TFieldType::ftString, 10, TOptional::No},
    {"TotalDepartureDate", TFieldType::ftString, 10, TOptional::No},
    {"LineNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"ReferenceNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"RoomType", TFieldType::ftString, 50, TOptional::No},
    {"Adults", TFieldType::ftInteger, 0, TOptional::No},
    {"SpecAdults", TFieldType::ftInteger, 0, TOptional::No},
    {"Children1", TFieldType::ftInteger, 0, TOptional::No},
    {"SpecChildren1", TFieldType::ftInteger, 0, TOptional::No},
    {"Children2", TFieldType::ftInteger, 0, TOptional::No},
    {"SpecChildren2", TFieldType::ftInteger, 0, TOptional::No},
    {"Status", TFieldType::ftString, 1, TOptional::No},
};
// The arrangement firms list.
const TColumn ArrangementFirmsColumns[] = {
    {"Date", TFieldType::ftString, 10, TOptional::No},
    {"ArrivalDateTime", TFieldType::ftDateTime, 0, TOptional::No},
    {"DepartureDate", TFieldType::ftDateTime, 0, TOptional::No},
    {"ReferenceNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"GuestNumber", TFieldType::ftInteger, 0, TOptional::No},
    {"FirstName", TFieldType::ftString, 50, TOptional::No},
    {"LastName", TFieldType::ftString, 50, TOptional::No},
    {"CompanyName", TFieldType::ftString, 50, TOptional::No},
    {"ShownName", TFieldType::ftString, 50, TOptional::No},
    {"ShownName_Reference", TFieldType::ftString, 500, TOptional::No},
    {"AgencyName", TFieldType::ftString, 50, TOptional::No},
    {"Status", TFieldType::ftString, 1, TOptional::No},
    {"IsMainCourse", TFieldType::ftBoolean, 0, TOptional::No},
};

// Adds the columns in order; optional ones only when AFlag is set, and for the ware-link
// placeholder one column per group name.
void AddColumns(TFieldDefs& AFieldDefs, std::span<const TColumn> AColumns, bool AFlag = false,
                const TStrings* AWareLinkGroups = nullptr)
{
    for (const TColumn& column : AColumns) {
        switch (column.Optional) {
        case TOptional::No:
            AFieldDefs.Add(QString::fromLatin1(column.Name), column.Type, column.Size);
            break;
        case TOptional::Flag:
            if (AFlag)
                AFieldDefs.Add(QString::fromLatin1(column.Name), column.Type, column.Size);
            break;
        case TOptional::WareLinkGroups:
            if (AWareLinkGroups)
                for (int i = 0; i < AWareLinkGroups->Count(); ++i)
                    AFieldDefs.Add(WareLinkGroupTimePrefix + AWareLinkGroups->Strings(i), column.Type, column.Size);
            break;
        }
    }
}

} // namespace

void SetupRoomListFieldDefs(TFieldDefs& AFieldDefs, bool AIncludeTessoraInfo)
{
    AFieldDefs.Clear();
    AddColumns(AFieldDefs, RoomListColumns, AIncludeTessoraInfo);
}

void SetupRoomCountFieldDefs(TFieldDefs& AFieldDefs)
{
    AFieldDefs.Clear();
    for (const TColumn& column : RoomListColumns)
        for (const char* name : RoomCountColumnNames)
            if (std::strcmp(column.Name, name) == 0) {
                AFieldDefs.Add(QString::fromLatin1(column.Name), column.Type, column.Size);
                break;
            }
}

void SetupNameListFieldDefs(TFieldDefs& AFieldDefs)
{
    AFieldDefs.Clear();
    AddColumns(AFieldDefs, NameListColumns);
}

void SetupHallListFieldDefs(TFieldDefs& AFieldDefs, bool AIncludeOfficeHotelInfo, const TStrings* AWareLinkGroups)
{
    AFieldDefs.Clear();
    AddColumns(AFieldDefs, HallListColumns, AIncludeOfficeHotelInfo, AWareLinkGroups);
}

void AddArrangementFieldDefs(TFieldDefs& AFieldDefs)
{
    AddColumns(AFieldDefs, ArrangementColumns);
}

void AddArrangementHallsListFieldDefs(TFieldDefs& AFieldDefs)
{
    AddColumns(AFieldDefs, ArrangementHallsColumns);
}

void AddArrangementRoomsListFieldDefs(TFieldDefs& AFieldDefs)
{
    AddColumns(AFieldDefs, ArrangementRoomsColumns);
}

void AddArrangementFirmsFieldDefs(TFieldDefs& AFieldDefs)
{
    AddColumns(AFieldDefs, ArrangementFirmsColumns);
}

} // namespace ReportFieldDefs
