#pragma once
// TFormChildBase_W10: the base of the data windows the reports module opens as MDI
// children (log viewers, automation patterns, calendar notes). Save, Save/Close, Close,
// New, Edit and Delete work on a bound editing unit (TBaseXX) that holds the window's data
// and its transaction; closing asks before changes are lost. TFormChild_W10 adds a title
// band with a hotel box.
#include "Units/schema/DataClasses.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/search/SearchTL.h"

#include <QPointer>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TBaseXX;
class TTitleLabel;

class TFormChildBase_W10 : public TFormVelkado {
    Q_OBJECT
public:
    explicit TFormChildBase_W10(QWidget* AOwner = nullptr);
    ~TFormChildBase_W10() override;

    virtual TBaseXX* GetXX() const { return FXX; }
    // Binds the editing unit (the window owns it unless it is marked Keep).
    virtual void SetXX(TBaseXX* AValue);
    TChildType ChildType() const { return FChildType; }
    void SetChildType(TChildType AValue);
    bool RunScreenBinder() const { return FRunScreenBinder; }
    void SetRunScreenBinder(bool AValue) { FRunScreenBinder = AValue; }
    bool Zoomed() const { return FZoomed; }
    virtual void SetZoomed(bool AValue) { FZoomed = AValue; }
    bool LockHandled() const;
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    std::function<void(QObject* Sender)> OnAfterSave, OnBeforeSave;
    // Run after every successful save.
    std::function<void()> FSave;

    // Whether this window is the open one for the criteria; the base: only without criteria.
    virtual bool CanCloseChild(const void* ACriteria) const { return ACriteria == nullptr; }
    // The first open window of class T that answers CanCloseChild for the criteria.
    template <typename T>
    static T* LocateMdiInstance(const void* ACriteria, bool ABringToFront)
    {
        // The criteria go into the class test, so the search itself takes none.
        return dynamic_cast<T*>(TFormVelkado::LocateMdiInstance(
            [ACriteria](QWidget* AForm) {
                auto* child = dynamic_cast<T*>(AForm);
                return child && child->CanCloseChild(ACriteria);
            },
            nullptr, ABringToFront));
    }

    // The question before changes are lost: mrYes, mrNo or mrCancel. Replaceable so that tests
    // answer it.
    using TAskSave = std::function<int(QWidget* AForm, const QString& AQuestion)>;
    static void SetAskSave(TAskSave AAsk);
    static QString SaveChangesQuestion();
    static QString LimitedAccessMessage();

    void bbSaveClick();
    void bbSaveCloseClick();
    void bbCloseClick();

    QWidget* PanelMain;
    QPushButton *bbClose, *bbSaveClose, *bbSave, *bbZoom, *bbDelete, *bbEdit, *bbInsert;

protected:
    virtual void ChildHook1() {}
    virtual void ChildHook2() {}
    // The bottom row of buttons, where a window adds its own.
    QHBoxLayout* BottomLayout() const { return FBottomLayout; }
    virtual void ChildHook3() {}
    void closeEvent(QCloseEvent* AEvent) override;
    void HotelBoxChange(QComboBox* ASender);
    // "Save changes before closing?": mrYes, mrNo or mrCancel.
    int AskSaveChanges();

    int FHotelNumber = 0;

private:
    // Saves through the unit with the hourglass and the two save events around it.
    bool SaveWithEvents();

    TBaseXX* FXX = nullptr;
    QHBoxLayout* FBottomLayout = nullptr;
    bool FXXSaved = false;
    TChildType FChildType = TChildType::ctSaveClose;
    bool FRunScreenBinder = true;
    bool FZoomed = false;
    int FHotelCustomerNumber = 0;
};

class TFormChild_W10 : public TFormChildBase_W10 {
    Q_OBJECT
public:
    explicit TFormChild_W10(QWidget* AOwner = nullptr);

    int HotelNumber() const { return FHotelNumber; }
    void SetHotelNumber(int AValue);
    // Fills the hotel box from the database's hotels (AIgnoreUserLogin) or the user's.
    virtual void UpdateHotelBox(const TExtQueryAsStringsTypes& ATypes, bool AIgnoreUserLogin);

    TTitleLabel* lblTitle;
    QComboBox* HotelBox;
};
