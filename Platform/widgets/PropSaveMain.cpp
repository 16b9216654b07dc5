#include "Platform/widgets/PropSaveMain.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/StringList.h"
#include "Platform/widgets/RadioGroup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

const char* const TPropSaveMain::OwnerProperty = "propSaveOwner";

namespace {

const QString StateKey = QStringLiteral("State");
const QString CheckedKey = QStringLiteral("Checked");
const QString ItemIndexKey = QStringLiteral("ItemIndex");
const QString TextKey = QStringLiteral("Text");

// The check box states as the document numbers them.
constexpr int cbUnchecked = 0;
constexpr int cbChecked = 1;
constexpr int cbGrayed = 2;

int CheckBoxState(Qt::CheckState AState)
{
    switch (AState) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    default:
        return cbUnchecked;
    }
}

Qt::CheckState CheckStateOf(int AState)
{
    switch (AState) {
    case cbChecked:
        return Qt::Checked;
    case cbGrayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

// A memo's lines as the platform's string lists count them: no lines when empty, and a
// final line break ends the last line instead of starting another.
QStringList MemoLines(const QString& AText)
{
    TStringList lines;
    lines.SetText(AText);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i)
        result << lines.Strings(i);
    return result;
}

bool IsMemo(const QWidget* AControl)
{
    return qobject_cast<const QPlainTextEdit*>(AControl) || qobject_cast<const QTextEdit*>(AControl);
}

bool IsQtPart(const QWidget* AControl)
{
    return AControl->objectName().startsWith(QLatin1String("qt_"));
}

void Collect(QWidget* AParent, const TPropSaveMain::TIncludeControl& AInclude, QList<QWidget*>& AResult)
{
    for (QObject* child : AParent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        // Qt's own parts are no controls, but a scroll area's viewport holds the page.
        if (IsQtPart(widget)) {
            Collect(widget, AInclude, AResult);
            continue;
        }
        if (TPropSaveMain::IsStdControl(widget)) {
            if (!AInclude || AInclude(widget))
                AResult << widget;
            // The parts of a kept control are its own.
            if (!qobject_cast<TRadioGroup*>(widget))
                continue;
        }
        Collect(widget, AInclude, AResult);
    }
}

}   // namespace

TPropSaveMain::TPropSaveMain(QObject* AOwner, TPropSaveFile* AFile) : QObject(AOwner), FFile(AFile) {}

QString TPropSaveMain::OwnerName() const
{
    const QObject* owner = parent();
    if (!owner)
        return QString();
    return FUseClassName ? QString::fromLatin1(owner->metaObject()->className()) : owner->objectName();
}

QString TPropSaveMain::SectionKey() const
{
    const QString name = OwnerName();
    if (FFile && FFile->SectionExists(name))
        return name;
    const int last = int(name.lastIndexOf(QLatin1Char('_')));
    return last > 0 ? name.left(last) : name;
}

QString TPropSaveMain::ControlSection(const QWidget* AControl) const
{
    QString section = AControl->objectName();
    const QObject* owner = parent();
    for (const QWidget* w = AControl->parentWidget(); w && w != owner; w = w->parentWidget())
        if (w->property(OwnerProperty).toBool())
            section = w->objectName() + QLatin1Char('.') + section;
    return SectionKey() + QLatin1Char('.') + section;
}

void TPropSaveMain::SetStdControls(const QList<QWidget*>& AControls)
{
    FStdControls.clear();
    for (QWidget* control : AControls)
        FStdControls << QPointer<QWidget>(control);
}

QList<QWidget*> TPropSaveMain::StdControls() const
{
    QList<QWidget*> result;
    for (const QPointer<QWidget>& control : FStdControls)
        if (control)
            result << control.data();
    return result;
}

bool TPropSaveMain::IsStdControl(const QWidget* AControl)
{
    if (!AControl || AControl->objectName().isEmpty())
        return false;
    return IsMemo(AControl) || qobject_cast<const QCheckBox*>(AControl) || qobject_cast<const QRadioButton*>(AControl) ||
           qobject_cast<const TRadioGroup*>(AControl) || qobject_cast<const QLineEdit*>(AControl);
}

QList<QWidget*> TPropSaveMain::CollectStdControls(QWidget* ARoot, const TIncludeControl& AInclude)
{
    QList<QWidget*> result;
    if (ARoot)
        Collect(ARoot, AInclude, result);
    return result;
}

void TPropSaveMain::SaveProperties()
{
    if (!FFile || FFile->Disabled())
        return;
    for (QWidget* control : StdControls())
        SaveControl(ControlSection(control), control);
    if (OnSaveProperties)
        OnSaveProperties(*FFile, SectionKey());
}

void TPropSaveMain::ReadProperties()
{
    if (!FFile || FFile->Disabled())
        return;
    for (QWidget* control : StdControls())
        ReadControl(ControlSection(control), control);
    if (OnReadProperties)
        OnReadProperties(*FFile, SectionKey());
}

void TPropSaveMain::SaveControl(const QString& ASection, QWidget* AControl)
{
    FFile->EraseSection(ASection);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(AControl))
        FFile->WriteLines(ASection, MemoLines(memo->toPlainText()));
    else if (auto* rich = qobject_cast<QTextEdit*>(AControl))
        FFile->WriteLines(ASection, MemoLines(rich->toPlainText()));
    else if (auto* check = qobject_cast<QCheckBox*>(AControl))
        FFile->WriteInteger(ASection, StateKey, CheckBoxState(check->checkState()));
    else if (auto* radio = qobject_cast<QRadioButton*>(AControl))
        FFile->WriteBool(ASection, CheckedKey, radio->isChecked());
    else if (auto* group = qobject_cast<TRadioGroup*>(AControl))
        FFile->WriteInteger(ASection, ItemIndexKey, group->ItemIndex());
    else if (auto* edit = qobject_cast<QLineEdit*>(AControl))
        FFile->WriteString(ASection, TextKey, edit->text());
}

void TPropSaveMain::ReadControl(const QString& ASection, QWidget* AControl)
{
    if (IsMemo(AControl)) {
        QStringList lines;
        if (!FFile->ReadLines(ASection, lines))
            return;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(AControl))
            memo->setPlainText(lines.join(QLatin1Char('\n')));
        else
            qobject_cast<QTextEdit*>(AControl)->setPlainText(lines.join(QLatin1Char('\n')));
    } else if (auto* check = qobject_cast<QCheckBox*>(AControl)) {
        const int state = FFile->ReadInteger(ASection, StateKey, CheckBoxState(check->checkState()));
        if (state == cbGrayed)
            check->setTristate(true);
        check->setCheckState(CheckStateOf(state));
    } else if (auto* radio = qobject_cast<QRadioButton*>(AControl)) {
        radio->setChecked(FFile->ReadBool(ASection, CheckedKey, radio->isChecked()));
    } else if (auto* group = qobject_cast<TRadioGroup*>(AControl)) {
        group->SetItemIndex(FFile->ReadInteger(ASection, ItemIndexKey, group->ItemIndex()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(AControl)) {
        edit->setText(FFile->ReadString(ASection, TextKey, edit->text()));
    }
}
