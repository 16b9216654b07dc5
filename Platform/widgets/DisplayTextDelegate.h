#pragma once
// TDisplayTextDelegate: a grid column whose cells show a text made from the stored one (a
// log type's name for its number, a month's name), left-aligned as text whatever the stored
// value's type; the log viewers' columns use it.
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

class TDisplayTextDelegate : public QStyledItemDelegate {
public:
    TDisplayTextDelegate(QObject* AParent, std::function<QString(const QString&)> AText);
    QString displayText(const QVariant& AValue, const QLocale& ALocale) const override;

protected:
    // The stored value may be a number; what is shown is text.
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override;

private:
    std::function<QString(const QString&)> FText;
};
