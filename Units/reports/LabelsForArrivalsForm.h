#pragma once
// TLabelsForArrivalsForm: self-adhesive labels for the guests arriving in a period, one per
// guest with name, room, stay, reference, pax and, when asked, the guest's postal address.
// Three label sizes are built in; the fourth ("Custom") is a label template stored in the
// database (template group report, type labels), whose layout binds the text handlers this
// window registers by name at start-up. A reference number typed in finds its reservation
// whatever its dates and status.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TMemQueryTable;
class TTemplateFX;
class TppDBPipeline;
class TppReport;

class TLabelsForArrivalsForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The Templates rows of the custom labels: report templates of the labels type.
    static constexpr int LabelTemplateGroup = 1;
    static constexpr int LabelTemplateType = 13;
    // A typed reference number lifts the period to every day.
    static constexpr int AllDaysFrom = 0;
    static constexpr int AllDaysTo = 999999;

    // One built-in or designed label size: columns and their left edges, the label, the
    // page margins (all in millimetres).
    struct TLabelGeometry {
        const char* Layout;
        int Columns;
        double ColumnLeft[3];
        double Width, Height;
        double MarginTop, MarginLeft, MarginBottom, MarginRight;
    };
    static const TLabelGeometry Geometries[4];

    TLabelsForArrivalsForm(QWidget* AOwner, const QString& AReportName);
    ~TLabelsForArrivalsForm() override;

    // The text handlers that stored label templates bind by name; registered and removed
    // with the report windows.
    static void RegisterHandlers();
    static void UnregisterHandlers();
    static QStringList HandlerNames();

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetProductNames(const QString& AValue) override;
    void bbtnDefaultStatusClick() override;

    // The criteria into the list and the list built; false (and the message shown) when no
    // guest arrives.
    void SetCriteria();
    bool BuildList();
    TMemQueryTable* Reservations() const { return QueryReservations.get(); }
    TTemplateFX* Templates() const { return FTemplateFX.get(); }
    bool MultipleTemplates() const { return FMultipleTemplates; }
    TppReport* Layout(const QString& AName) const;
    // The template row the last custom run took (its HotelNumber), -1 before.
    int TemplateHotelUsed() const { return FTemplateHotelUsed; }

    // The label texts of the current row (the address lines load the guest's address).
    QString ArrivalText() const;
    QString DepartureText() const;
    QString RoomText() const;
    QString ReferenceText();
    QString Address1Text();
    QString ZipCodeText() const;
    QString PaxText() const;
    void LoadGuestAddress(int AReferenceNumber, int AGuestNumber);

    QLineEdit* ReferenceNumber_Mask;
    QLineEdit* edProductName;
    QPushButton* btnSearchProduct;
    QLabel* lblRooms;
    QLineEdit *meRoomsFrom, *meRoomsTo;
    QCheckBox *cbOneGuestReservations, *cbShowAddress;
    QRadioButton *rb635, *rb42, *rb3780, *rbCustom;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;
    bool event(QEvent* AEvent) override;

private:
    void BuildLayouts();   // LabelsForArrivalsLayout.cpp
    TppReport* LoadCustomLayout();
    // The handlers of a stored template find this window by its layout.
    void RegisterOwner(TppReport* AReport);
    int RowInt(const char* AField) const;
    QString RowText(const char* AField) const;

    std::unique_ptr<TMemQueryTable> QueryReservations;
    std::unique_ptr<TppDBPipeline> pplReservations, pplTemplates;
    std::unique_ptr<TTemplateFX> FTemplateFX;
    bool FMultipleTemplates = false;
    std::unique_ptr<TppReport> ppReportLabels, ppReport1, ppReport3780, ppReportLabelsCustom;
    int FTemplateHotelUsed = -1;
    int fGotReferenceNumber = -1, fGotGuestNumber = -1;
    QString fGotAddress1, fGotZipCode;
};
