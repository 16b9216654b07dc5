#pragma once
// The OTA exchange log: one master row per exchange in OTALogBase (what was exchanged, for which
// hotel and reservation, with which echo token, how it ended) and one detail row per
// notification in OTALog (time, code, state, text, the document's XML). TOTALogBaseFX and
// TOTALogFX are the data classes with the class functions and the named selects that support
// and report windows read; TOTALogMX is the master/detail manager through which the exchange
// logger (OTAVelkadoLoggers.h) writes, and which assigns the keys of new rows.
//
// The class functions read on the default connection unless a state is given: the exchange
// logger gives the state of the database log's writer, so that its reads stand outside the
// caller's transaction.
#include "Units/data/BaseMX.h"
#include "Units/foundation/OTATL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BaseOTALogBaseFX.h"
#include "Units/tables/BaseOTALogFX.h"

#include "Platform/rtl/DateTime.h"

#include <QString>
#include <functional>

// The first root type that the error-log select leaves out of the exchanges with XML
// (ortOTA_HotelSummaryNotifRS and every later one).
inline constexpr int OTALogFirstRootTypeWithoutXML = int(TOTARootType::ortOTA_HotelSummaryNotifRS);
// Where a bounded XML or Text column cuts a logged text.
inline constexpr int OTALogBoundedTextLength = 7999;

class TOTALogBaseFX : public TBaseOTALogBaseFX {
public:
    explicit TOTALogBaseFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // The OTALogId of the first master row with that echo token; -1 when there is none.
    static int GetPKFromEchoToken(const QString& AEchoToken);
};

class TOTALogFX : public TBaseOTALogFX {
public:
    explicit TOTALogFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // The highest SK of the exchange, 0 when it has no detail row; raises Exception
    // "TOTALogFX.GetMaxSK cannot locate PK = %d." when the statement returns no row.
    static int GetMaxSK(int APK, TDbState* AState = nullptr);
    // The XML of the exchange's rows that carry a root name, in the order read, joined by
    // LF CR LF CR; empty when there is none.
    static QString GetXML(int APK);
    // Whether the catalogue reports the OTALog.XML column as unbounded (length -1).
    static bool IsVarCharMAX(TDbState* AState = nullptr);
    // ynYes when the newest master row of the OTA hotel code ended in success or warning,
    // ynNo for any other status or no row.
    static TYesNo GetOTAInterfaceRunning(const QString& AOTAHotelCode);
    // The program revision (the text of the kind-80 row) of the hotel code's newest master
    // row; empty when there is none.
    static QString GetSubVersionRevision(const QString& AHotelCode);

    // Runs "SET ANSI_WARNINGS ON" or "OFF" on the data class's connection; the statement is
    // cleared first.
    void IssueAnsiWarning(bool AEnable);

    // The selects below prepare the statement; the caller opens.
    // Every detail row of the exchange, newest first.
    void SelectForSupport(int APK);
    // The support window's rows through the procedure OTASupportLog (OTALogRoutines.h).
    void SelectForSupportLog(TDateTime AFromDate, TDateTime AToDate, const QString& AOTAHotelCode,
                             const TOTACommunicationStatusSet& AStatusCSV, const QString& AOTArtCSV, int AReferenceNumber,
                             int AGuestNumber, const QString& AEchoToken);
    // The reservations touched by outbound exchanges of the hotels in the period, one row per
    // reservation, keys, name, activity and advance deposit (the balance of the listed wares).
    // Each hotel code of the comma list is bound as a parameter; an empty list finds nothing.
    void SelectForActivityReport(TDateTime AFromDate, TDateTime AToDate, const TOTAActivityTypeSet& AActivityTypeSet,
                                 const QString& AOTAHotelCodeCSV, const QString& AAdvanceWareNumberCSV);
    // One row per exchange of the statuses with a detail row in the period, of the listed
    // hotels (every hotel for an empty list): its keys, first time, first error text and
    // first XML; with AOnlyWithXML only exchanges with XML below OTALogFirstRootTypeWithoutXML.
    void SelectForErrorLogReport(TDateTime AFromDate, TDateTime AToDate, const QString& AOTAHotelCodeCSV,
                                 const TOTACommunicationStatusSet& AStatusSet, bool AOnlyWithXML);

    // The comma list of hotel codes as the selects bind them: trimmed, empty items left out.
    static QStringList HotelCodes(const QString& AOTAHotelCodeCSV);

private:
    // Prepares the statement of the lines and binds the hotel codes and the texts.
    void Prepare(const QStringList& ALines, const QStringList& AHotelCodes, const QList<std::pair<QString, QString>>& ATexts,
                 const QString& AOrderBy = {});
};

// The exchange log's master/detail manager: the master rows of OTALogBase and their detail rows
// of OTALog, linked on OTALogId and PK, and the view of the error-log select.
class TOTALogMX : public TImplementedBaseMX {
public:
    // Draws the OTALogId of a new master row.
    using TKeyDraw = std::function<int()>;

    explicit TOTALogMX(TComponent* AOwner = nullptr);
    ~TOTALogMX() override;

    TOTALogBaseFX* MasterFX() const;
    TOTALogFX* DetailFX() const;
    // The current master row's OTALogId.
    int PK();
    // The SK the next detail row takes.
    int SK() const { return FSK; }
    void SetSK(int AValue) { FSK = AValue; }
    // The view's client dataset; nullptr before the first RefreshData of the view.
    TBasicClient* dsOTALogView();

    // How a new master row draws its OTALogId: by default from idtOTALog without hotel, on
    // the manager's state.
    void SetKeyDraw(TKeyDraw ADraw) { FKeyDraw = std::move(ADraw); }

    using TImplementedBaseMX::RefreshData;
    // The view: the error-log select of the period, hotel code and statuses, exchanges with
    // XML only, opened on AState (the view is made there on first use). True.
    bool RefreshData(TDbState* AState, TDateTime AStartDate, TDateTime AEndDate, const QString& AHotelCode,
                     const TOTACommunicationStatusSet& AStatusSet);
    // No rule: the validation dataset emptied, true.
    bool ValidateData() override;
    void ValidateRowData(TDataSet& DataSet) override { (void)DataSet; }
    void DiscardData() override {}

protected:
    // After the base's handling: a new master row draws its OTALogId and restarts the detail
    // numbering; a new detail row takes the master's OTALogId and the next SK.
    void ObserverUpdate(TqxObserver* Sender, int Msg, void* Data) override;

private:
    int FSK = 0;
    TOTALogFX* FOTALogFX = nullptr;   // the view, owned as a component
    TKeyDraw FKeyDraw;
};
