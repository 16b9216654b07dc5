#include "Platform/widgets/DisplayTextDelegate.h"

TDisplayTextDelegate::TDisplayTextDelegate(QObject* AParent, std::function<QString(const QString&)> AText)
    : QStyledItemDelegate(AParent), FText(std::move(AText))
{
}

QString TDisplayTextDelegate::displayText(const QVariant& AValue, const QLocale&) const
{
    return FText(AValue.toString());
}

void TDisplayTextDelegate::initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const
{
    QStyledItemDelegate::initStyleOption(AOption, AIndex);
    AOption->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}
