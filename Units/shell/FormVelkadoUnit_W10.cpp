#include "Units/shell/FormVelkadoUnit_W10.h"

#include "Units/shell/SlideToggleComponent.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

namespace {

constexpr int ColumnTop = 30;
constexpr int StatusStackedTop = 224;

}   // namespace

const std::array<TDynamicFittetColumn, 5> ReportCriteriaColumns = {{
    {QStringLiteral("PeriodPanel"), TUsageType::utPeriod, ColumnTop, QString(), 0, 0},
    {QStringLiteral("StatusPanel"), TUsageType::utStatus, ColumnTop, QStringLiteral("PeriodPanel"), StatusStackedTop, 0},
    {QStringLiteral("DisplayPanel"), TUsageType::utDisplay, ColumnTop, QString(), 0, 0},
    {QStringLiteral("SortByPanel"), TUsageType::utSortBy, ColumnTop, QString(), 0, 0},
    {QStringLiteral("FilterPanel"), TUsageType::utFilters, ColumnTop, QString(), 0, 0},
}};

TFormVelkado_W10::TFormVelkado_W10(QWidget* AParent) : TFormVelkado(AParent) {}

void TFormVelkado_W10::ArrangeSlideToggles(QWidget* AForm, QWidget* AScrollBox)
{
    if (!AForm || !AScrollBox)
        return;
    const QWidget* box = AScrollBox;
    if (const auto* area = qobject_cast<const QScrollArea*>(AScrollBox); area && area->widget())
        box = area->widget();
    QList<TSlideToggle*> toggles;
    for (TSlideToggle* toggle : AForm->findChildren<TSlideToggle*>()) {
        const QWidget* parent = toggle->parentWidget();
        if (!toggle->Visible() || !parent || qobject_cast<const QGroupBox*>(parent))
            continue;
        if (parent == box || parent->parentWidget() == box)
            toggles << toggle;
    }
    if (toggles.size() < 2)
        return;
    std::stable_sort(toggles.begin(), toggles.end(),
                     [](const TSlideToggle* a, const TSlideToggle* b) { return a->y() < b->y(); });
    const int left = toggles.first()->x();
    for (int i = 1; i < toggles.size(); ++i) {
        const TSlideToggle* previous = toggles.at(i - 1);
        TSlideToggle* toggle = toggles.at(i);
        const int gap = toggle->DoubleSpaceBefore() ? ToggleDoubleGap : ToggleGap;
        toggle->move(left, previous->y() + previous->height() + gap);
    }
}

void TFormVelkado_W10::SetSkinEnabled(bool Value)
{
    FSkinEnabled = Value;
    if (!Value)
        RemoveSkin(false);
}

void TFormVelkado_W10::Loaded()
{
    if (!FSkinEnabled)
        RemoveSkin(true);
}

void TFormVelkado_W10::RemoveSkin(bool AKeepButtons)
{
    setStyleSheet(QString());
    for (QWidget* w : findChildren<QWidget*>()) {
        if (AKeepButtons && QString::fromLatin1(w->metaObject()->className()) == u"QPushButton")
            continue;
        w->setStyleSheet(QString());
    }
}
