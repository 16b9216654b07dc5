#pragma once
// TRoomListWindow: what the arrival and the in-house windows by room share on top of the
// list report base: the room list of each preparation and its pipeline, the display toggles
// and filters both offer (names, prices, main note, rooms and beds of room-in-room hotels,
// vacant pax, loyalty info, customer, product and group filters, campaign and project
// codes), the room-in-room captions, the vacant-pax and loyalty layouts, and the steps of a
// preparation that do not differ.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class TCheckedComboBox;

class TRoomListWindow : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    TRoomListWindow(QWidget* AOwner, const QString& AReportName);
    ~TRoomListWindow() override;

    // The list of the last preparation (null before the first).
    TMemQueryTable* List() const { return FList.get(); }
    TppDBPipeline& Pipeline() { return pplReservations; }

    void SetProductNames(const QString& AValue) override;
    // Room-in-room: the toggles of rooms and beds shown and captioned with the hotel's names.
    virtual void UpdateRoomInRoomCaptions();
    // The current line's persons (AField: Pax, Adults, Children1 or Children2) as the
    // window's sums take them: once per stay (CountPersonsOnce).
    int PersonsOnce(const QString& AField) const;
    QString MasterRoomName() const { return FMasterRoomName; }
    QString SubRoomName() const { return FSubRoomName; }

    QCheckBox *cbShowNames, *cbShowMainNote, *cbShowRooms, *cbShowBeds, *cbIvskaDesign, *cbKVXStyle, *cbPrices;
    QCheckBox* cbCourseMainReservation;
    QRadioButton* rbSortByFirstName;
    QWidget* pnlKVX;
    QLineEdit *edKVXTier, *edKVXFreguestGuest, *edSerialNumber, *CustomerNumbers, *ProductNames;
    QPushButton* sbbtnProdSearch;
    TCheckedComboBox *clbCampaignType, *clbProjectCode;

    // The vacant-pax and loyalty layouts.
    TppReport ppReportIvska, ppReportKVX;

protected:
    // Adds a toggle to the display panel (before its closing stretch).
    QCheckBox* AddDisplayToggle(const char* AName, const QString& ACaption, bool AChecked = false);
    QRadioButton* AddSortToggle(const char* AName, const QString& ACaption);

    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // The step every preparation begins with: the base's step, then the hotels a caller
    // handed in checked again. False (the user told) when the shown hotel list has no hotel
    // checked: the preparation then ends without a report.
    bool StartPreparation();
    // A fresh list for this preparation, with its kind and the progress window, on the pipeline.
    TMemQueryTable& NewList(TQueryType AQueryType);
    // The criteria both windows copy alike.
    void CopySharedCriteria(TMemQueryTable& AList) const;
    // The progress window's text while the list is built.
    void ShowBuilding(const QString& AWhat);
    // Whether a file output asks for the guest-data file instead of a report; asks the user,
    // but for a job's text output (a text-file name given), which always takes the file.
    bool AskForGuestDataFile() const;
    // The "no." header lines: the room's name or number.
    QString RoomNoHeader() const;
    // The common header texts.
    QString HotelNameText() const;
    QString ThirdCriteriaLine() const;
    QString VATLine() const;
    // Builds the vacant-pax and loyalty layouts with ATitle as their title; with the format,
    // ATitleFormat and the arrival date for a page per day, else the period.
    void BuildIvskaAndKVXLayouts(std::function<QString()> ATitle);
    void BuildIvskaAndKVXLayouts(const QString& ATitleFormat);
    // "In-House" checked, every other status not.
    void CheckInHouseOnly();
    // The page header texts of a layout: title and the hotel, system and criteria lines.
    void AddHeaderTexts(TppReport& AReport, std::function<QString()> ATitle, std::function<QString()> ACriteria1,
                        std::function<QString()> ACriteria2);
    void AddPageLine(TppReport& AReport, TppBand& ABand, double ATop);
    // The value of a field of the list's current line. AField is a literal: the bands ask per
    // line, and each name is found once per list by its address.
    QString S(const char* AField) const;
    int I(const char* AField) const;
    bool B(const char* AField) const;
    TDateTime D(const char* AField) const;
    // Prints in the layouts with the day separator of the system's format.
    static QString DayMonth(TDateTime ADate, bool AWithYear);
    // Extra blank lines after each line, in the named memo of the detail band.
    void SetExtraLines(TppReport& AReport);
    // Under the detail line: the three note memos, the extra blank lines and a rule.
    void AddNoteMemos(TppReport& AReport, double ALeft, double AWidth);
    // The booking group (per UnikArrName): the main name in bold (the line's name when the
    // booking has none) and three main-note memos.
    TppGroup& AddBookingGroup(TppReport& AReport, double ANoteLeft, double ANoteWidth);
    // The booking group's three main-note memos: the head's reception, arrangement and sales
    // notes, each when AShow, not empty and its notes toggle on.
    void SetMainNoteMemos(TppBand& AHeader, bool AShow);
    // The parent-room group of room-in-room hotels: label, parent room number and rule.
    TppGroup& AddParentRoomGroup(TppReport& AReport);
    // Its head shown only over a sub-room's lines, captioned with the hotel's name for a
    // parent room.
    void ShowParentRoomHeadForSubRooms(TppGroup& AParent);
    // The page footer: the VAT line and the page line.
    void AddVATAndPageFooter(TppReport& AReport);
    // Prints the price italic when the line's price was overwritten.
    void ItalicWhenOverwritten(TppDBText& AText);
    // The mail subject: APerDay with a page per day, else APeriod with the two dates.
    void SetEmailSubject(const QString& APerDay, const QString& APeriod) const;
    // Persons once per stay: the sums that SumPersonsOnce marks add their field (persons,
    // adults or children) but leave out a named guest whose head row counts the same persons,
    // by the rule over the list as it stands now, its rows keyed by their day in ADayField.
    void CountPersonsOnce(const QString& ADayField);
    void SumPersonsOnce(TppDBCalc& ASum);
    // The header band's height from page 2 on in a spreadsheet format.
    void ApplyExcelHeaderRule(TppReport& AReport, double AHeight);
    bool FooterVisibleForOutput() const;

    std::unique_ptr<TMemQueryTable> FList;
    TppDBPipeline pplReservations;
    QString FMasterRoomName, FSubRoomName;

private:
    // The list's field of a literal name, through a lookup made again for every new list
    // (a new list has fields of a new version, wherever it lives).
    TField* LineField(const char* AField) const;

    TppGroup* FIvskaRoomGroup = nullptr;
    std::unique_ptr<THeadLines> FHeads;
    mutable std::unique_ptr<TFieldLookup> FLineFields;
    mutable const TMemQueryTable* FLineFieldsOf = nullptr;
    mutable uint64_t FLineFieldsVersion = 0;
};
