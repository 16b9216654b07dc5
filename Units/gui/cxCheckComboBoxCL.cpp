#include "Units/gui/cxCheckComboBoxCL.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/FormCL.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// Room between list-box columns.
constexpr int ColumnMargin = 30;
// A sort text is padded to this width before the entry's text.
constexpr int SortTextWidth = 3;

Qt::CheckState QtState(TcxCheckBoxState AState)
{
    switch (AState) {
    case TcxCheckBoxState::cbsChecked:
        return Qt::Checked;
    case TcxCheckBoxState::cbsGrayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

// The indexes of the entries in the state, in entry order.
QList<int> Matching(const TCheckedComboBox* ABox, TcxCheckBoxState AState)
{
    QList<int> indexes;
    if (ABox)
        for (int i = 0; i < ABox->Count(); ++i)
            if (ABox->State(i) == QtState(AState))
                indexes << i;
    return indexes;
}

QStringList Texts(const TCheckedComboBox* ABox, TcxCheckBoxState AState, bool ATags)
{
    QStringList texts;
    for (int i : Matching(ABox, AState))
        texts << (ATags ? QString::number(ABox->Objects(i)) : ABox->Items().at(i));
    return texts;
}

}   // namespace

QString TcxCheckComboBoxCL::GetCheckedItemObjectString(const TCheckedComboBox* ACheckComboBox,
                                                       TcxCheckBoxState ACheckedState, const QString& ADelimiter)
{
    return Texts(ACheckComboBox, ACheckedState, true).join(ADelimiter);
}

QString TcxCheckComboBoxCL::GetCheckedItems(const TCheckedComboBox* ACheckComboBox, TcxCheckBoxState ACheckedState,
                                            const QString& ADelimiter)
{
    return Texts(ACheckComboBox, ACheckedState, false).join(ADelimiter);
}

QString TcxCheckComboBoxCL::GetCheckedIdx(const TCheckedComboBox* ASource, TcxCheckBoxState ACheckedState)
{
    QStringList indexes;
    for (int i : Matching(ASource, ACheckedState))
        indexes << QString::number(i);
    return indexes.join(QLatin1Char(','));
}

std::unique_ptr<TStringList> TcxCheckComboBoxCL::GetCheckedItemObjectList(const TCheckedComboBox* ACheckComboBox,
                                                                          TcxCheckBoxState ACheckedState)
{
    auto list = std::make_unique<TStringList>();
    for (const QString& tag : Texts(ACheckComboBox, ACheckedState, true))
        list->Add(tag);
    return list;
}

int TcxCheckComboBoxCL::GetCheckedCount(const TCheckedComboBox* ACheckComboBox, TcxCheckBoxState ACheckedState)
{
    return int(Matching(ACheckComboBox, ACheckedState).size());
}

bool TcxCheckComboBoxCL::GetAllChecked(const TCheckedComboBox* ACheckComboBox)
{
    const int checked = GetCheckedCount(ACheckComboBox, TcxCheckBoxState::cbsChecked);
    return checked == 0 || (ACheckComboBox && checked == ACheckComboBox->Count());
}

int TcxCheckComboBoxCL::IndexOfObject(const TCheckedComboBox* ACheckComboBox, int AObject)
{
    if (ACheckComboBox)
        for (int i = 0; i < ACheckComboBox->Count(); ++i)
            if (ACheckComboBox->Objects(i) == AObject)
                return i;
    return -1;
}

void TcxCheckComboBoxCL::AddItem(TCheckedComboBox* ACheckComboBox, const QString& AText, const QString& AAbbr, int ATag,
                                 TcxCheckBoxState ACheckedState)
{
    ACheckComboBox->SetState(ACheckComboBox->AddItem(AText, ATag, AAbbr), QtState(ACheckedState));
    ACheckComboBox->UpdateHeaderText();
}

void TcxCheckComboBoxCL::AddItems(TCheckedComboBox* ACheckComboBox, TDataSet* ADataSet, const QString& AKeyField,
                                  const QString& AResultField, bool FromFirst, bool ClearStrings, bool ACharKey,
                                  const QString& ASortFieldName, const QString& AResultField2,
                                  TcxCheckBoxState ACheckedState, TExtQueryAsStringsTypes ATypes)
{
    if (!ADataSet || !ADataSet->Active())
        return;
    struct TEntry {
        QString Text;
        int Tag;
        Qt::CheckState State;
    };
    QList<TEntry> entries;
    if (!ClearStrings)
        for (int i = 0; i < ACheckComboBox->Count(); ++i)
            entries.append({ACheckComboBox->Items().at(i), ACheckComboBox->Objects(i), ACheckComboBox->State(i)});
    if (FromFirst)
        ADataSet->First();
    for (int i = 0; i <= Ord(TExtQueryAsStringsType::eqastAll); ++i) {
        const auto type = static_cast<TExtQueryAsStringsType>(i);
        if (ATypes.Contains(type))
            entries.append({ExtQueryAsStringsText(type), 0, QtState(ACheckedState)});
    }
    for (; !ADataSet->Eof(); ADataSet->Next()) {
        QString text = ADataSet->FieldByName(AResultField)->AsString();
        if (!ASortFieldName.isEmpty())
            text = ADataSet->FieldByName(ASortFieldName)->AsString().rightJustified(SortTextWidth, QLatin1Char(' ')) +
                   QStringLiteral(". ") + text;
        if (!AResultField2.isEmpty())
            text += QLatin1Char(' ') + ADataSet->FieldByName(AResultField2)->AsString();
        const int tag = !ACharKey && !AKeyField.isEmpty() ? ADataSet->FieldByName(AKeyField)->AsInteger() : 0;
        entries.append({text, tag, QtState(ACheckedState)});
    }
    ACheckComboBox->Clear();
    for (const TEntry& entry : std::as_const(entries))
        ACheckComboBox->AddItem(entry.Text, entry.Tag);
    for (int i = 0; i < entries.size(); ++i)
        ACheckComboBox->SetState(i, entries.at(i).State);
    ACheckComboBox->UpdateHeaderText();
}

void TcxCheckComboBoxCL::SetAllCheckedStatus(TCheckedComboBox* ACheckComboBox, TcxCheckBoxState ACheckedState,
                                             int AIndexToCheck)
{
    if (!ACheckComboBox)
        return;
    for (int i = 0; i < ACheckComboBox->Count(); ++i)
        ACheckComboBox->SetState(i, QtState(ACheckedState));
    if (AIndexToCheck >= 0 && AIndexToCheck < ACheckComboBox->Count())
        ACheckComboBox->SetState(AIndexToCheck, Qt::Checked);
    ACheckComboBox->UpdateHeaderText();
}

void TcxCheckComboBoxCL::SetCheckedObjects(TCheckedComboBox* ACheckComboBox, const QString& ACheckedObjectStr,
                                           TcxCheckBoxState ACheckedState)
{
    const Qt::CheckState first = ACheckedState == TcxCheckBoxState::cbsUnchecked ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < ACheckComboBox->Count(); ++i)
        ACheckComboBox->SetState(i, first);
    // An element that is no number stops here; the entries changed so far stay changed.
    struct TUpdate {
        TCheckedComboBox* Box;
        ~TUpdate() { Box->UpdateHeaderText(); }
    } update{ACheckComboBox};
    if (ACheckedObjectStr.isEmpty())
        return;
    for (const QString& element : ACheckedObjectStr.split(QLatin1Char(','))) {
        const int index = IndexOfObject(ACheckComboBox, StrToInt(Trim(element)));
        if (index >= 0)
            ACheckComboBox->SetState(index, QtState(ACheckedState));
    }
}

void TcxCheckComboBoxCL::FillComboBoxBasedOnCheckedItems(const TCheckedComboBox* ASource, QComboBox* ADest)
{
    ADest->clear();
    for (int i : Matching(ASource, TcxCheckBoxState::cbsChecked))
        ADest->addItem(ASource->Items().at(i), ASource->Objects(i));
}

void TcxCheckComboBoxCL::FillListBoxBasedOnCheckedItems(const TCheckedComboBox* ASource, QListWidget* ADest,
                                                        int AItemsPerColums)
{
    ADest->clear();
    const QList<int> checked = Matching(ASource, TcxCheckBoxState::cbsChecked);
    QString longest;
    for (int i : checked) {
        const QString text = ASource->Items().at(i);
        auto* item = new QListWidgetItem(text, ADest);
        item->setData(Qt::UserRole, ASource->Objects(i));
        if (text.size() > longest.size())
            longest = text;
    }
    if (checked.isEmpty())
        return;
    const int count = int(checked.size());
    int columns = 1;
    if (AItemsPerColums > 0 && count > AItemsPerColums) {
        columns = count / AItemsPerColums;
        ADest->setFlow(QListView::TopToBottom);
        ADest->setWrapping(true);
    } else {
        ADest->setWrapping(false);
    }
    ADest->resize(columns * (TTForm::GetTextWidth(longest, ADest->font()) + ColumnMargin), ADest->height());
}
