#include "Units/gui/CommonGuiModuleUnit.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/ImageList.h"
#include "Units/gui/FormCL.h"
#include "Units/gui/UISetting.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

const QString TCommonGUIModule::ProgramPartName = QStringLiteral("Reports");

namespace {

TCommonGUIModule* SharedModule = nullptr;

const QString WindowStateKey = QStringLiteral("WindowState");
const QString BoundsTopKey = QStringLiteral("BoundsTop");
const QString BoundsLeftKey = QStringLiteral("BoundsLeft");
const QString BoundsWidthKey = QStringLiteral("BoundsWidth");
const QString BoundsHeightKey = QStringLiteral("BoundsHeight");
const QString MonitorNumKey = QStringLiteral("MonitorNum");

// The variant type a value without a type part is read as: text.
constexpr int TextVarType = 256;

const QStringList DialogImageNames = {QStringLiteral("warning"), QStringLiteral("error"), QStringLiteral("information"),
                                      QStringLiteral("confirmation"), QStringLiteral("custom")};
const QStringList AddressTypeImageNames = {QStringLiteral("atNone"),        QStringLiteral("atGuest"),
                                           QStringLiteral("atCompany"),     QStringLiteral("atAgency"),
                                           QStringLiteral("atAgent"),       QStringLiteral("atCompanyCorp"),
                                           QStringLiteral("atCustomer"),    QStringLiteral("atSalesChannel")};

QSize DesktopSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().size() : QSize();
}

int MonitorOf(const QWidget* AWindow)
{
    const int index = int(QGuiApplication::screens().indexOf(AWindow ? AWindow->screen() : nullptr));
    return qMax(0, index);
}

TWindowState StateOf(const QWidget* AWindow)
{
    if (AWindow->isMinimized())
        return TWindowState::wsMinimized;
    if (AWindow->isMaximized())
        return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}

}   // namespace

QString WindowStateName(TWindowState AState)
{
    switch (AState) {
    case TWindowState::wsMinimized:
        return QStringLiteral("wsMinimized");
    case TWindowState::wsMaximized:
        return QStringLiteral("wsMaximized");
    default:
        return QStringLiteral("wsNormal");
    }
}

bool WindowStateFromName(const QString& AName, TWindowState& AState)
{
    for (TWindowState state : {TWindowState::wsNormal, TWindowState::wsMinimized, TWindowState::wsMaximized})
        if (SameText(AName, WindowStateName(state))) {
            AState = state;
            return true;
        }
    return false;
}

TCommonGUIModule::TCommonGUIModule(QObject* AOwner)
    : QObject(AOwner),
      FDialogImages(new TImageList(this, QStringLiteral("cxilDialog"), 32, 32, DialogImageNames,
                                   QStringLiteral(":/images/dialog"))),
      FAddressTypeImages(new TImageList(this, QStringLiteral("ilAddressType"), 16, 16, AddressTypeImageNames,
                                        QStringLiteral(":/images/address")))
{
    setObjectName(QStringLiteral("CommonGUIModule"));
    ClearBounds();
    SharedModule = this;
}

TCommonGUIModule::~TCommonGUIModule()
{
    if (SharedModule == this)
        SharedModule = nullptr;
}

QString TCommonGUIModule::FormName() const
{
    return FFormName.isEmpty() ? QStringLiteral("TCommonGUIModule") : FFormName;
}

void TCommonGUIModule::ClearBounds()
{
    FBounds = QRect();
    FWindowState = TWindowState::wsMaximized;
}

QString TCommonGUIModule::PlacementSection() const
{
    const QSize desktop = DesktopSize();
    return QStringLiteral("%1_%2_%3x%4").arg(FormName(), ProgramPartName).arg(desktop.width()).arg(desktop.height());
}

QString TCommonGUIModule::VariablesSection() const
{
    return QStringLiteral("%1_%2_Variables").arg(FormName(), ProgramPartName);
}

void TCommonGUIModule::ReadUpdateUi()
{
    if (!FVariables)
        FVariables = std::make_unique<TStringList>();
    if (FUISetting)
        return;
    FUISetting = new TUIsetting(this, FormName(), true, true);
    FUISetting->OnPropSaveMain1SaveProperties = [this](TPropSaveFile& AFile, const QString& AKey) {
        SavePlacement(AFile, AKey);
    };
    FUISetting->OnPropSaveMain1ReadProperties = [this](TPropSaveFile& AFile, const QString& AKey) {
        ReadPlacement(AFile, AKey);
    };
    FUISetting->LoadUserSetting();
}

void TCommonGUIModule::ReadPlacement(TPropSaveFile& AFile, const QString&)
{
    const QWidget* main = TApplication::MainForm();
    const QString placement = PlacementSection();
    if (AFile.SectionExists(placement)) {
        TWindowState state = TWindowState::wsMaximized;
        if (!WindowStateFromName(AFile.ReadString(placement, WindowStateKey, WindowStateName(state)), state))
            state = TWindowState::wsMaximized;
        FWindowState = state;
        const QRect current = main ? TTForm::Bounds(main) : QRect();
        FBounds = QRect(AFile.ReadInteger(placement, BoundsLeftKey, current.left()),
                        AFile.ReadInteger(placement, BoundsTopKey, current.top()),
                        AFile.ReadInteger(placement, BoundsWidthKey, current.width()),
                        AFile.ReadInteger(placement, BoundsHeightKey, current.height()));
        FMonitorNum = AFile.ReadInteger(placement, MonitorNumKey, MonitorOf(main));
    }
    const QString variables = VariablesSection();
    if (AFile.SectionExists(variables)) {
        if (!FVariables)
            FVariables = std::make_unique<TStringList>();
        AFile.ReadSectionValues(variables, *FVariables);
    }
}

void TCommonGUIModule::SavePlacement(TPropSaveFile& AFile, const QString&)
{
    const QWidget* main = TApplication::MainForm();
    if ((FModified == 0 || FModified == -1) && main) {
        TWindowState state = StateOf(main);
        if (state == TWindowState::wsMinimized)
            state = TWindowState::wsMaximized;
        const QString placement = PlacementSection();
        AFile.WriteString(placement, WindowStateKey, WindowStateName(state));
        const QRect rect = StateOf(main) != TWindowState::wsNormal ? main->normalGeometry() : TTForm::Bounds(main);
        AFile.WriteInteger(placement, BoundsTopKey, rect.top());
        AFile.WriteInteger(placement, BoundsLeftKey, rect.left());
        AFile.WriteInteger(placement, BoundsWidthKey, rect.width());
        AFile.WriteInteger(placement, BoundsHeightKey, rect.height());
        AFile.WriteInteger(placement, MonitorNumKey, MonitorOf(main));
    }
    if (FModified != 0 && FVariables)
        AFile.WriteSectionValues(VariablesSection(), *FVariables);
}

void TCommonGUIModule::SaveUi(bool ASaveWindowState)
{
    if (ASaveWindowState && FModified == 1)
        FModified = -1;
    if (FUISetting)
        FUISetting->SaveUserSetting();
}

Variant TCommonGUIModule::GetVariable(const QString& Name)
{
    if (!FVariables)
        ReadUpdateUi();
    const QString stored = FVariables->Values(Name);
    int type = TextVarType;
    QString value = stored;
    const int colon = int(stored.indexOf(QLatin1Char(':')));
    if (colon >= 1) {
        type = StrToIntDef(stored.left(colon), TextVarType);
        value = stored.mid(colon + 1);
    }
    if (value.isEmpty())
        return Variant::Null();
    switch (type) {
    case varBoolean:
        return Variant(SameText(value, QStringLiteral("True")));
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
        return Variant(StrToInt64Def(value, 0));
    case varSingle:
    case varDouble:
    case varCurrency:
        return Variant(StrToFloat(value));
    default:
        return Variant(value);
    }
}

void TCommonGUIModule::SetVariable(const QString& Name, const Variant& Value)
{
    bool same = false;
    try {
        same = GetVariable(Name) == Value;
    } catch (const EVariantError&) {
        // A stored text that does not compare with the new value: it changes.
    }
    if (same)
        return;
    FVariables->SetValues(Name, QStringLiteral("%1:%2").arg(VarType(Value) & varTypeMask).arg(VarToStr(Value)));
    FModified = 1;
}

bool TCommonGUIModule::HasMainFormPlacementChanged() const
{
    const QWidget* main = TApplication::MainForm();
    return main && (TTForm::Bounds(main) != FBounds || StateOf(main) != FWindowState);
}

TProbe& CommonGuiProbe()
{
    static TProbe probe;
    return probe;
}

TCommonGUIModule* CommonGUIModule()
{
    return SharedModule;
}
