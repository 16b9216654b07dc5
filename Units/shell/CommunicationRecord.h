#pragma once
// TCommunicationRecord: one request of a suite module to another, as the modules send it:
// 541 bytes, packed and little-endian, the two texts as short strings (a length byte and up
// to 255 characters in the Windows-1252 code page). A message of any other size is no
// request.
#include "Platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>

// What a request asks; the reports module serves the report codes.
enum class TCommunicationAction : std::uint8_t {
    caPostStay, caPostProvision, caOpenReservation, caNewReservation, caRefreshTablePlan, caOpenFolio,
    caReportRoomsPrice, caReportRooms, caReportLabels, caReportNameTags, caReportRegistrationCard,
    caReportFirmDay, caOpenFolioInvoice, caReportArrival, caReportInhouse, caReportDeparture, caReportGroup,
    caReportBookingStatus, caReportOccupancy, caReportWareplan, caReportHall, caReportCleaningList,
    caManagementProducts, caReportCourseReport, caReportWareplanMainCourseRefSearch, caVelkadoEmail,
    caManagementChannels, caManagementChannel
};

struct TCommunicationRecord {
    static constexpr int Size = 541;
    static constexpr int ShortStringSize = 256;
    // The kind that a request between the suite's modules travels with.
    static constexpr quint32 CopyDataKind = 2;

    TCommunicationAction Action = TCommunicationAction::caPostStay;
    std::int32_t ReferenceNumber = 0;
    std::int32_t GuestNumber = 0;
    std::int32_t CustomerNumber = 0;
    TDateTime StartDate;
    TDateTime EndDate;
    QString ReferenceNumberStr;
    QString GuestNumberCSV;

    // The record of exactly Size bytes; nothing for any other size or an unknown action.
    static std::optional<TCommunicationRecord> Parse(const QByteArray& AData);
    QByteArray Serialize() const;
};

namespace CommunicationRecord {
// A short string at AData: a length byte and up to 255 characters in the Windows-1252 code
// page, the rest of the ShortStringSize bytes left as they are.
void WriteShortString(char* AData, const QString& AText);
// The digits and commas of a reference list, without one trailing comma.
QString FilterReferenceNumbers(const QString& AText);
// A comma list of whole numbers, blanks around them allowed, as "1,2,3"; nothing when any
// entry is not a number.
std::optional<QString> ParseNumberList(const QString& AText);
}   // namespace CommunicationRecord
