// TLoginFrame: the project list and the login card.
#include "Units/shell/LoginBox.h"

#include "Units/data/BasicClient.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/ProjectComboCL.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/LoginCardMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/login/ProjectCodesFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/LoginDialogKL.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QWidget>

namespace {

// Draws the project list's items as the project codes draw them: the project's colour with
// its name.
class TProjectItemDelegate : public QStyledItemDelegate {
public:
    explicit TProjectItemDelegate(QComboBox* ACombo) : QStyledItemDelegate(ACombo), FCombo(ACombo) {}

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QRect rect = AOption.rect;
        APainter->save();
        TProjectComboCL::ProjectComboBoxDrawItem(*APainter, *FCombo, AIndex.row(), rect, FontSize);
        APainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        return {QStyledItemDelegate::sizeHint(AOption, AIndex).width(), ItemHeight};
    }

    static constexpr int FontSize = 8;
    static constexpr int ItemHeight = 18;

private:
    QComboBox* FCombo;
};

// The closed list shows the chosen project as the open list draws it.
class TProjectComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0)
            return;
        QRect rect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        TProjectComboCL::ProjectComboBoxDrawItem(painter, *this, currentIndex(), rect, TProjectItemDelegate::FontSize);
    }
};

const TProjectObject* ChosenProject(const QComboBox* ABox)
{
    return ABox->currentIndex() <= 0 ? nullptr : TProjectComboCL::ProjectObject(*ABox, ABox->currentIndex());
}

}   // namespace

QComboBox* TLoginFrame::MakeProjectList(QWidget* AParent)
{
    auto* box = new TProjectComboBox(AParent);
    box->setItemDelegate(new TProjectItemDelegate(box));
    return box;
}

void TLoginFrame::SetupProjects()
{
    TProjectComboCL::SetupProjectCombo(FProjects);
    FSelectedProjectNumber = -1;
    FSelectedProjectColor = -1;
    FPanelProject->setVisible(THotelSetupTX::SettingBool(TSetting::hsProjectSystemAdvancedEnabled, 0));
    UpdateHeight();
}

int TLoginFrame::SelectedProjectNumberPK() const
{
    const TProjectObject* project = ChosenProject(FProjects);
    return project ? project->ProjectNumberPK : 0;
}

TColor TLoginFrame::SelectedProjectColor() const
{
    const TProjectObject* project = ChosenProject(FProjects);
    return project ? TColor(project->ProjectColor) : 0;
}

// A login card signs its holder in where he works in the chosen hotel and department; the
// manager checks the card again and signs him in without a password.
void TLoginFrame::CardRead(const QString& ACardString)
{
    int card = 0;
    int user = 0;
    if (!THotelSetupTX::SettingBool(TSetting::hsLoginCardEnabled, 0) || !TCardTypeFX::Enabled(TCardType::ctLogin) ||
        !TLoginCardMX::CardAssigned(ACardString, card, user, TCardType::ctLogin))
        return;
    TPersonnelFX rows;
    rows.SelectUserForLogin(user, FHotelNumber);
    rows.Client()->Open();
    const auto refuse = [this](const TResString& AText) {
        TDialog::MessageDLGCenter(this, TResourceStrings::Load(AText), TMsgDlgType::mtError,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    };
    if (rows.Client()->IsEmpty()) {
        refuse(LoginDialogKL::NoAccessToHotel);
        return;
    }
    if (!rows.Client()->Locate(QStringLiteral("Pk_Department"), Variant(FPK_Department), {})) {
        refuse(LoginDialogKL::NoAccessToDepartment);
        return;
    }
    ChooseUser(rows.Properties->UserIDCode().toUpper());
    SetPassword(QString());
    TLoginSMX& login = GetLoginSMX();
    login.SetLoggedInProjectColor(SelectedProjectColor());
    login.SetLoggedInProjectNumberPK(SelectedProjectNumberPK());
    const TLoginError result = login.LoginViaCard(TLoginSMX::ProgramPartToSelectorArea(TProgramPart::ppReports),
                                                  ACardString, FPK_Department, FHotelNumber, SelectedProjectNumberPK());
    if (result != TLoginError::erNone)
        ShowRefusal(ErrorText(result));
}
