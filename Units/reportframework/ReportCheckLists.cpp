#include "Units/reportframework/ReportCheckLists.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/reportframework/ReportCriteriaPanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ReportCheckLists {
namespace {

// Tall enough for a few entries above the fold.
constexpr int ListMinimumHeight = 90;

}   // namespace

QPushButton* SpeedButton(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption)
{
    QPushButton* b = AddCriteriaButton(AOwner, ALayout, AName, ACaption);
    b->setCheckable(true);
    return b;
}

TCheckListBox* AddCheckList(QWidget* AOwner, QVBoxLayout* ALayout, TCheckListBox* AList, const char* AName, const QString& ACaption,
                            QPushButton*& AAll, QPushButton*& ANone, QPushButton** AAbc, QPushButton** ANo, const char* APrefix)
{
    ALayout->addWidget(new QLabel(ACaption, AOwner));
    auto* buttons = new QHBoxLayout;
    ALayout->addLayout(buttons);
    AAll = AddCriteriaButton(AOwner, buttons, (QByteArray("btn") + APrefix + "All").constData(), QObject::tr("All"));
    ANone = AddCriteriaButton(AOwner, buttons, (QByteArray("btn") + APrefix + "None").constData(), QObject::tr("None"));
    if (AAbc) {
        *AAbc = SpeedButton(AOwner, buttons, (QByteArray("sb") + APrefix + "ABC").constData(), QObject::tr("Abc"));
        *ANo = SpeedButton(AOwner, buttons, (QByteArray("sb") + APrefix + "NO").constData(), QObject::tr("No."));
    }
    AList->setParent(AOwner);
    AList->setObjectName(QString::fromLatin1(AName));
    AList->setMinimumHeight(ListMinimumHeight);
    ALayout->addWidget(AList);
    QObject::connect(AAll, &QPushButton::clicked, AOwner, [AList] { TCheckListBoxCL::SetAllChecked(AList, true); });
    QObject::connect(ANone, &QPushButton::clicked, AOwner, [AList] { TCheckListBoxCL::SetAllChecked(AList, false); });
    return AList;
}

void UncheckListed(TCheckListBox* AList, const QString& AUnchecked)
{
    TCheckListBoxCL::SetAllChecked(AList, true);
    for (const QString& part : AUnchecked.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int object = part.trimmed().toInt(&ok);
        const int index = ok ? AList->IndexOfObject(object) : -1;
        if (index >= 0)
            AList->SetChecked(index, false);
    }
}

void FillList(TCheckListBox* AList, TDataSet& ARows, const char* AKey, const char* AText)
{
    AList->Clear();
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        const int index = AList->AddItem(ARows.FieldByName(QString::fromLatin1(AText))->AsString(),
                                         ARows.FieldByName(QString::fromLatin1(AKey))->AsInteger());
        AList->SetChecked(index, true);
    }
}

}   // namespace ReportCheckLists
