#pragma once
// The MDI data windows' common frame, three stacked bases:
// - TFormChildBase: a window bound to an editing unit (TBaseXX) with Save, Save/Close (or
//   OK), Close, New, Edit and Delete buttons; it asks before unsaved changes are lost when
//   it closes, and frees its unit when it goes unless the unit is kept (search units and
//   units shared with other windows).
// - TFormChild: a coloured title band with a hotel box, shown for multi-hotel databases to
//   the users who may choose a hotel.
// - TTformBasePlan: per-user window settings kept under the class name, for windows that
//   set up their grid from those settings (the search result windows).
// A window is modal when it is shown with a window modality; a modal window leaves its unit
// to its caller, and its buttons and keys end it with OK or Cancel unless it keeps a result
// of its own (SetModalButtons).
// The shell's windows and the report module's data windows (log viewers, calendar notes,
// automation patterns) share these bases; the report module's ask their own question
// before changes are lost (SetSaveQuestion) and keep the program part's caption colour
// (SetChildCaptionColor).
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/schema/DataClasses.h"
#include "Units/search/SearchTL.h"

#include <functional>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class TBaseXX;
class TPropSaveFile;
class TTitleLabel;
class TUIsetting;

class TFormChildBase : public TFormVelkado {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    // The question before changes are lost: mrYes, mrNo or mrCancel.
    using TAskSave = std::function<int(QWidget* AForm, const QString& AQuestion)>;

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
    // Whether Save/Close, Close, Enter and Escape end a modal window with OK or Cancel (the
    // default). A window that keeps a modal result of its own turns it off; its buttons
    // then close it as any other window's do.
    bool ModalButtons() const { return FModalButtons; }
    void SetModalButtons(bool Value) { FModalButtons = Value; }
    // The question asked before unsaved changes are lost; "Do you wish to save data before
    // closing?" unless the window sets its own.
    QString SaveQuestion() const;
    void SetSaveQuestion(const TResString& AQuestion) { FSaveQuestion = &AQuestion; }
    // Whether the caption takes the data windows' own colour while the hotel colour is off
    // (the default); the report module's data windows keep the program part's caption.
    bool ChildCaptionColor() const { return FChildCaptionColor; }
    void SetChildCaptionColor(bool Value) { FChildCaptionColor = Value; }
    // Replaces the question's dialog for every window, so that tests answer it; none: the
    // dialog.
    static void SetAskSave(TAskSave AAsk);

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
        // The criteria go into the class test, so the search itself takes none.
        return dynamic_cast<T*>(TFormVelkado::LocateMdiInstance(
            [ACriteria](QWidget* AForm) {
                auto* child = dynamic_cast<T*>(AForm);
                return child != nullptr && child->MatchesCriteria(ACriteria);
            },
            nullptr, ABringToFront));
    }

    // Takes the hotel of the chosen item of a hotel combo box.
    virtual void HotelBoxChange(QComboBox* Sender);

    void bbSaveClick();
    void bbSaveCloseClick();
    void bbCloseClick();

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
    // Whether this window is the open one for ACriteria; in the base only no criterion
    // matches.
    virtual bool MatchesCriteria(const QObject* ACriteria) const { return ACriteria == nullptr; }
    // The row of buttons, where a window adds its own.
    QHBoxLayout* BottomLayout() const { return FBottomLayout; }
    // The window's question before changes are lost: mrYes, mrNo or mrCancel.
    int AskSaveChanges();
    bool IsModalWindow() const;

    void closeEvent(QCloseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

    bool FZoomed = false;
    // Runs after a successful Save or Save/Close.
    std::function<void()> FSave;
    int FHotelCustomerNumber = 0;
    // A window that keeps its own modal result writes it here.
    int FModalResult = 0;

private:
    // Runs ASave between OnBeforeSave and OnAfterSave with the hourglass cursor; the cursor
    // and OnAfterSave also when it raises.
    bool SaveWithEvents(const std::function<bool()>& ASave);
    // Closes the window, through its sub-window when it has one.
    void CloseWindow();

    TBaseXX* FXX = nullptr;
    bool FXXSaved = false;
    TChildType FChildType = TChildType::ctSaveClose;
    bool FRunScreenBinder = true;
    bool FModalButtons = true;
    bool FChildCaptionColor = true;
    const TResString* FSaveQuestion;
    int FHotelNumber = 0;
    QWidget* FPanelMain;
    QWidget* FPanelBottom;
    QHBoxLayout* FBottomLayout;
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
    // Fills the hotel box with every hotel (AIgnoreUserLogin) or the user's hotels after the
    // extra entries of ATypes, selects the login hotel, and shows it only for a multi-hotel
    // database to the user groups that may choose a hotel.
    virtual void UpdateHotelBox(const TExtQueryAsStringsTypes& ATypes, bool AIgnoreUserLogin);
    void HotelBoxChange(QComboBox* Sender) override;
    // Whether the signed-in user's group chooses hotels (the groups above ordinary users).
    static bool UserMayChooseHotel();

    // The title band; it takes the program part's colours with the window (ApplyModuleColors).
    TTitleLabel* lblTitle() const { return FlblTitle; }
    QComboBox* HotelBox() const { return FHotelBox; }

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    int FHotelNumber = 0;
    TTitleLabel* FlblTitle;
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
