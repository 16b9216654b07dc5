#pragma once
// Types of the report framework that the data classes below it take as arguments: among them
// the kinds of report template, by which the selects of the exports tell them apart, and the
// kinds of the submission log's rows.

// The order of a report's item list: none, by reference (reservation) number, by customer
// number, or by the date stamp of the items.
enum class TReportSortMode { rsmNone, rsmReferenceNumber, rsmCustomerNumber, rsmDateStamp };

// Whether a list leaves out, keeps only or includes the stays of a room's owner.
enum class TReportOwnerReservation { rorExcluded, rorOnly, rorIncluded };

// A three-way criterion: off, on, or either (the slide toggles' middle state).
enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Which date of a stay a report's period applies to.
enum class TShowForDateType {
    sfdtArrivalDate,
    sfdtInhouseDate,
    sfdtDepartureDate,
    sfdtMISDate,
    sfdtCreateDate,
    sfdtCancelDate
};

// The layout variant of a report window; the arrangement query below the framework takes
// the arrangement kinds.
enum class TSubReportType {
    artNoReport, artWareGrp_Time, artArr_Time, artRes_Firm_Time, artFirm_Day_Single, artFirm_Day, Standard,
    WithPrice, Etiket, ER, nlHall, rRoomStatus, rRoomClean, bsBookingStatus, bsOccupancyPercent, srtTodoGroup,
    srtTodoNamelist, srtTodoShared, srtTodoPrivate, srtTodoReservation, srtTodoCustomer, srtTodoSchedule,
    srtTodoCleaning, srtTodoAll, srtProduct, srtProductSimple, srtOwnerReport, srtOwnerYearStatement,
    rRoomCleanSimple, srtHallArrival, srtHallInhouse, srtHallDeparture, srtEarly, srtProlonged, srtAdvDeposit,
    srtArrivalHallNameList, rRoomCleanX, srtTurnoverPerHour, srtTurnoverPerTimeInterval
};

// The types of report templates (group tgReport).
enum class TTemplateTypeReport {
    ttrUnknown,
    ttrProvisionExportExpedia,
    ttrProvisionExportJacobTravel,
    ttrProvisionExportGullivers,
    ttrProvisionExportState,
    ttrProvisionExportTouricoHolidays,
    ttrProvisionExportStateHall,
    rrtNamelistBill,
    rrtAccountReceivableReminder,
    rrtNameTag,
    rrtRegistrationCard,
    rrtRegistrationCardHall,
    ttrProvisionExportSKI,
    ttrReportLabelsCustom
};

// The kind of a row of the submission log (DKStatSubmitLog.LogType, by ordinal): the Danish
// and hostel deliveries, two relation-manager kinds nothing writes, the Norwegian portal's
// summary and traffic rows, and the channel service's request and response texts.
enum class TDKStatLogType {
    DKsltDKStat, DKsltHostrava, DKsltRelationManager, DKsltRelationManagerZOV, DKsltNOStat, DKsltNOStatExt,
    DKsltDirectServiceBefore, DKsltDirectServiceAfter
};

// Which date of a stay a period filter reads.
enum class TDateSortOrder { dsoNone, dsoArrival, dsoDeparture };

