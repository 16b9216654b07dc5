#pragma once
// TRadioGroup: a framed group of radio buttons, one per item, of which one (ItemIndex) is
// chosen; -1 when none is. Windows keep a radio group's choice as one number.
#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    // Windows that hand a choice over by name set it through the property.
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TRadioGroup(QWidget* AParent = nullptr);

    QStringList Items() const { return FItems; }
    // Makes one button per item; the choice is cleared.
    void SetItems(const QStringList& AItems);
    int ItemIndex() const;
    // An index outside the items clears the choice.
    void SetItemIndex(int AIndex);
    // Buttons are laid out column by column.
    int Columns() const { return FColumns; }
    void SetColumns(int AColumns);
    QRadioButton* Buttons(int AIndex) const { return FButtons.at(AIndex); }

    // Called when the user or SetItemIndex changes the choice.
    std::function<void(TRadioGroup& Sender)> OnClick;

signals:
    void ItemIndexChanged(int AIndex);

private:
    void Arrange();

    QStringList FItems;
    QList<QRadioButton*> FButtons;
    QButtonGroup* FGroup;
    QGridLayout* FLayout;
    int FColumns = 1;
};
