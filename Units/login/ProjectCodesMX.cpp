#include "Units/login/ProjectCodesMX.h"

#include "Platform/gui/Graphics.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ColorCL.h"

#include <QComboBox>
#include <QPainter>

namespace {

// The font size at which the login dialog's large combo box draws, with a wider margin.
constexpr int LargeItemFontSize = 15;

}   // namespace

TProjectCodesMX::TProjectCodesMX(TComponent* AOwner, TDbState* AState)
    : TImplementedFilterBaseMX(AOwner, AState ? AState : TXState::GetDefaultState(), FXClass<TProjectCodesFX>())
{
}

TProjectCodesFX* TProjectCodesMX::MasterFX() const
{
    return static_cast<TProjectCodesFX*>(TImplementedFilterBaseMX::MasterFX());
}

bool TProjectCodesMX::Check(int APK_ProjectCode, TDateTime AFromDate, TDateTime AToDate)
{
    if (APK_ProjectCode < 1 || APK_ProjectCode == FPK_ProjectCode)
        return true;
    if (AFromDate <= 0)
        AFromDate = FilterFromDate;
    if (AToDate <= 0)
        AToDate = FilterToDate;
    TProjectCodesFX fx(nullptr, State());
    fx.Properties->SetPK_ProjectCode(APK_ProjectCode);
    fx.Open();
    if (fx.IsEmpty())
        return false;
    switch (fx.Properties->Period()) {
    case ProjectPeriodAlways:
        return true;
    case ProjectPeriodBetweenDates:
        return (AFromDate == -1 || AFromDate >= fx.Properties->FromDate()) &&
               (AToDate == -1 || AToDate <= fx.Properties->ToDate());
    default:
        return false;
    }
}

bool TProjectCodesMX::CheckFiltration()
{
    return Check(MasterFX()->Properties->PK_ProjectCode(), FilterFromDate, FilterToDate);
}

bool TProjectCodesMX::RefreshDataEx(int APK_ProjectCode)
{
    FPK_ProjectCode = APK_ProjectCode;
    struct TRestore {
        int& Key;
        ~TRestore() { Key = -1; }
    } restore{FPK_ProjectCode};
    return RefreshData();
}

void TProjectCodesMX::ProjectComboBoxDrawItem(QPainter& ACanvas, const QComboBox& Control, int Index, QRect& Rect,
                                              int FontSize)
{
    ACanvas.save();
    ACanvas.fillRect(Rect, Qt::white);
    Rect.adjust(1, 1, -1, -1);
    bool isNumber = false;
    const int colorValue = Control.itemText(Index).toInt(&isNumber);
    const TColor brush = isNumber ? TColor(colorValue) : clWhite;
    ACanvas.fillRect(Rect, ColorToQColor(brush));
    ACanvas.setPen(ColorToQColor(TColorCL::GetContrastingColor(brush)));
    QFont font = ACanvas.font();
    font.setPointSize(FontSize);
    ACanvas.setFont(font);
    const QPoint margin = FontSize == LargeItemFontSize ? QPoint(5, 5) : QPoint(2, 1);
    const QRect textRect(Rect.topLeft() + margin, Rect.bottomRight());
    const TProjectObject* project = TProjectCodesFX::ProjectObject(Control, Index);
    const QString text = project ? project->ProjectName : TProjectCodesFX::NoProjectText();
    ACanvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    ACanvas.restore();
}
