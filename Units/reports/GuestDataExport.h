#pragma once
// TGuestDataExport: the guest-data text file that the arrival, in-house and departure windows
// write in place of their report when the hotel sends its guests to an outside system. Three hotel
// settings name three recipients: the chain's automatic stay registration of loyalty members
// (semicolon lines, no header), the guest-data file of 74 quoted columns (personal columns
// left out when the hotel excludes them) and the pipe-separated travel-data file. The lines
// are read from the window's room list, in its order and under its filter; the list must be
// built with IncludeTessoraInfo and IncludeAdditionalResInfo. The user picks the file in a
// save dialog; it is written whole in Windows-1252 with CR LF line ends (the recipients run
// Windows) and then opened with the desktop's program for it. A line break inside a value,
// and the record's own separator inside a semicolon or pipe value, is written as a blank:
// the recipients read one record a line and split it at the separator.
#include "Platform/rtl/Currency.h"
#include "Units/reports/ReportFormParts.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TMemQueryTable;

class TGuestDataExport {
    Q_DECLARE_TR_FUNCTIONS(TGuestDataExport)
public:
    // The hotel's export settings.
    struct TSettings {
        bool AutoStayRegistration = false;   // hsEnableTessoraAutoStayReg
        bool GuestData = false;              // hsEnableHalbrennExport
        bool TravelData = false;             // hsEnableMirozanExport
        bool ExcludePersonalData = false;    // hsExportExcludeGDPRFields
        QString Folder;                      // hsExportFileLocation
        // The settings of the signed-in hotel.
        static TSettings Read();
        bool AnyEnabled() const { return AutoStayRegistration || GuestData || TravelData; }
    };

    // What the save dialog proposes.
    using TSaveRequest = ReportFormParts::TSaveRequest;
    // Gives the chosen file, or an empty text when the user cancels.
    using TSaveDialog = std::function<QString(QWidget* AParent, const TSaveRequest& ARequest)>;
    using TFileOpener = std::function<void(const QString& AFileName)>;
    // Replace the QFileDialog and the desktop's opener (tests, programs without a desktop);
    // an empty function restores the default.
    static void SetSaveDialog(TSaveDialog ADialog);
    static void SetFileOpener(TFileOpener AOpener);

    // The columns of the travel-data file, and of its traveller groups.
    static constexpr int TravelDataColumnCount = 66;
    static constexpr int TravellerGroups = 4;
    static constexpr int TravellerColumns = 5;
    // The connection state the cancellation fee is computed on.
    static inline const QString FeeStateName = QStringLiteral("TRoomInhouse.Prepare");

    // Which file the settings give when more than one is on. Arrivals and in-house: the
    // guest-data header over travel-data lines when both are on, and every line once either
    // is on. Departures: the travel-data setting gives its header and lines alone; the
    // guest-data setting its header over the semicolon lines with the stay registration on,
    // else the 74-column lines; the stay registration alone lists its members without header.
    enum class TPrecedence { Arrival, Departure };

    // AShowPrices: the window's prices toggle; AHotelName names the hotels in the proposed
    // travel-data file name.
    TGuestDataExport(TMemQueryTable& AList, bool AShowPrices, const TSettings& ASettings, const QString& AHotelName,
                     TPrecedence APrecedence = TPrecedence::Arrival);

    // The quoted titles of the 74-column file, without the personal ones when excluded.
    QString GetGuestDataHeader() const;
    QString GetTravelDataHeader() const;
    // The current line of the list: the semicolon line with the stay registration on, else
    // the 74-column line.
    QString GetGuestDataLine() const;
    // The current line's travel-data line; empty when prices are shown and the reservation
    // has no payment.
    QString GetTravelDataLine() const;

    // The header the settings give (or none) and the line of each line of the list that is
    // exported, from the list's first line.
    QStringList Lines() const;
    // Collects the lines, asks for the file and writes and opens it. The file written
    // (a temporary one when an existing file cannot be replaced); empty when cancelled.
    // Errors of the database or of writing a new file raise.
    QString Execute(QWidget* AParent) const;
    // Writes ALines whole: each ended by CR LF, in Windows-1252. Raises on failure.
    static void SaveLines(const QStringList& ALines, const QString& AFileName);

private:
    // The header line the settings give; empty for none.
    QString Header() const;
    QStringList GuestDataValues() const;
    QString SemicolonLine() const;
    Currency CancellationFee() const;
    Currency PaymentTotal() const;
    QStringList Travellers() const;
    TSaveRequest SaveRequest() const;

    TMemQueryTable& FList;
    bool FShowPrices;
    TSettings FSettings;
    QString FHotelName;
    TPrecedence FPrecedence;
};
