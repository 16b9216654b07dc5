#pragma once
// The MDI data windows' common frame, three stacked bases:
// - TFormChildBase: a window bound to an editing unit (TBaseXX) with Save, Save/Close (or
//   OK), Close, New, Edit and Delete buttons; it asks before unsaved changes are lost when
//   it closes, and frees its unit when it goes unless the unit is kept (search units and
//   units shared with other windows).
// - TFormChild: a coloured title with a hotel box, shown for multi-hotel databases to the
//   users who may choose a hotel.
// - TTformBasePlan: per-user window settings kept under the class name, for windows that
//   set up their grid from those settings (the search result windows).
// A window is modal when it is shown with a window modality; a modal window only records
// its modal result and leaves its unit to its caller.
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/schema/DataClasses.h"
#include "Units/search/SearchTL.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TBaseXX;
class TPropSaveFile;
class TUIsetting;

class TFormChildBase : public TFormVelkado {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TFormChildBase(QWidget* AOwner = nullptr);
    // Frees the unit unless it is kept.
    ~TFormChildBase() override;

    TChildType ChildType() const { return FChildType; }
    void SetChildType(TChildType Value);
    bool LockHandled() const;
    bool Zoomed() const { return FZoomed; }
    virtual void SetZoomed(bool Value);
    TBaseXX* XX() const { return GetXX(); }
    virtual void SetXX(TBaseXX* Value);
    bool RunScreenBinder() const { return FRunScreenBinder; }
    void SetRunScreenBinder(bool Value) { FRunScreenBinder = Value; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    int ModalResult() const { return FModalResult; }
    // Records the result of a modal window and closes it.
    void SetModalResult(int Value);

    TNotifyEvent OnAfterSave;
    TNotifyEvent OnBeforeSave;

    // Fits the window (or CForm) into the client area of PForm; Refresh is not used.
    void Maximize(QWidget* AForm, bool Refresh);
    using TFormVelkado::Maximize;

    // The first MDI child of the main window that is a T and matches ACriteria; restored
    // when minimized, brought to the front when asked and it can take the focus.
    template <typename T>
    static T* LocateMdiInstance(const QObject* ACriteria, bool ABringToFront)
    {
        return dynamic_cast<T*>(LocateChild(
            [ACriteria](TFormChildBase* AForm) {
                return dynamic_cast<T*>(AForm) != nullptr && AForm->MatchesCriteria(ACriteria);
            },
            ABringToFront));
    }

    // Takes the hotel of the chosen item of a hotel combo box.
    virtual void HotelBoxChange(QComboBox* Sender);

    QPushButton* bbClose() const { return FbbClose; }
    QPushButton* bbSaveClose() const { return FbbSaveClose; }
    QPushButton* bbSave() const { return FbbSave; }
    QPushButton* bbDelete() const { return FbbDelete; }
    QPushButton* bbEdit() const { return FbbEdit; }
    QPushButton* bbInsert() const { return FbbInsert; }
    QPushButton* bbZoom() const { return FbbZoom; }
    QWidget* PanelMain() const { return FPanelMain; }
    QWidget* PanelBottom() const { return FPanelBottom; }

    void ApplyModuleColors() override;

protected:
    virtual TBaseXX* GetXX() const { return FXX; }
    // Binds the window to its data; the base colours it again.
    virtual void RefreshChild();
    virtual void AfterSave() {}
    virtual void AfterClose() {}
    // Only no criterion matches in the base.
    virtual bool MatchesCriteria(const QObject* ACriteria) const { return ACriteria == nullptr; }

    void bbSaveClick();
    void bbSaveCloseClick();
    void bbCloseClick();
    bool IsModalWindow() const;

    void closeEvent(QCloseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

    bool FZoomed = false;
    // Runs after a successful Save or Save/Close.
    std::function<void()> FSave;
    int FHotelCustomerNumber = 0;

private:
    static TFormChildBase* LocateChild(const std::function<bool(TFormChildBase*)>& AMatches, bool ABringToFront);
    // Runs ASave between OnBeforeSave and OnAfterSave with the hourglass cursor; the cursor
    // and OnAfterSave also when it raises.
    bool SaveWithEvents(const std::function<bool()>& ASave);

    TBaseXX* FXX = nullptr;
    bool FXXSaved = false;
    TChildType FChildType = TChildType::ctSaveClose;
    bool FRunScreenBinder = true;
    int FHotelNumber = 0;
    int FModalResult = 0;
    QWidget* FPanelMain;
    QWidget* FPanelBottom;
    QPushButton* FbbClose;
    QPushButton* FbbSaveClose;
    QPushButton* FbbSave;
    QPushButton* FbbDelete;
    QPushButton* FbbEdit;
    QPushButton* FbbInsert;
    QPushButton* FbbZoom;
};

class TFormChild : public TFormChildBase {
    Q_OBJECT
public:
    explicit TFormChild(QWidget* AOwner = nullptr);

    int HotelNumber() const { return FHotelNumber; }
    // Selects the item of that hotel when it is not the first item.
    void SetHotelNumber(int Value);
    // Fills the hotel box with every hotel (AIgnoreUserLogin) or the user's hotels, selects
    // the login hotel, and shows it only for a multi-hotel database to the user groups that
    // may choose a hotel.
    virtual void UpdateHotelBox(TExtQueryAsStringsTypes ATypes, bool AIgnoreUserLogin);
    void HotelBoxChange(QComboBox* Sender) override;
    // Whether the signed-in user's group chooses hotels (the groups above ordinary users).
    static bool UserMayChooseHotel();

    QLabel* lblTitle() const { return FlblTitle; }
    QComboBox* HotelBox() const { return FHotelBox; }

    void ApplyModuleColors() override;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    int FHotelNumber = 0;
    QLabel* FlblTitle;
    QComboBox* FHotelBox;
};

class TTformBasePlan : public TFormChild {
    Q_OBJECT
public:
    explicit TTformBasePlan(QWidget* AOwner = nullptr);
    ~TTformBasePlan() override;

    TUIsetting* UISetting() const { return FUISetting; }

protected:
    void AfterConstruction() override;
    // No stored settings: the window sets up its components itself.
    virtual void SetFormComponents() = 0;
    virtual void ReadProperties(TPropSaveFile& AFile, const QString& ASection) = 0;
    virtual void SaveProperties(TPropSaveFile& AFile, const QString& ASection) = 0;

private:
    TUIsetting* FUISetting = nullptr;   // owned by the window
};
