#pragma once
// Types of a hotel's channel configuration (table CustomerOTA) that the channel units share;
// each is stored by ordinal, so the order of every enumeration below is stored data and never
// changes.

// How a channel's availability is composed (CustomerOTA.AvailabilityType).
enum class TOTAAvailabilityType { oatRoomType, oatAllotment, oatFilter, oatAllowOverbooking, oatPrioritized };

// Whose commission a channel's bookings carry (CustomerOTA.CommissionKind).
enum class TOTACommissionKind { ockVelkado, ockXML, ockBoth };

// Which channel function a hotel configuration serves (CustomerOTA.OTAFunctionKind).
enum class TOTAFunctionKind { ofkNone, ofkDervaly, ofkNorvanto, ofkCommon };
