#pragma once
// TProductLinkFX: what the links of products to market segments and to points of sale share:
// every product with the names of what it is linked to (the condition report's select), one
// product's links, whether a pair exists, and the first linked number of a product.
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

#include <QString>
#include <memory>

template <typename TBase>
class TProductLinkFX : public TBase {
public:
    using TBase::TBase;

protected:
    // Replaces the select: every product with the Text of each row of ACodeTable it is
    // linked to through ALinkColumn.
    void SelectCodeTexts(const QString& AClassName, const QString& ALinkTable, const QString& ALinkColumn,
                         const QString& ACodeTable)
    {
        this->SelectSQL().BeginUpdate();
        this->SelectSQL().Clear();
        this->SelectSQL().Add(QStringLiteral("/*") + AClassName +
                              QStringLiteral(".SelectForConditionReport*/SELECT Products.ProductNumber AS PNO,"));
        this->SelectSQL().Add(ACodeTable + QStringLiteral(".Text"));
        this->SelectSQL().Add(QStringLiteral("FROM Products WITH (NOLOCK)"));
        this->SelectSQL().Add(QStringLiteral("INNER JOIN %1 WITH (NOLOCK) ON %1.ProductNumber = Products.ProductNumber").arg(ALinkTable));
        this->SelectSQL().Add(QStringLiteral("INNER JOIN %1 WITH (NOLOCK) ON %1.Number = %2.%3").arg(ACodeTable, ALinkTable, ALinkColumn));
        this->SelectSQL().EndUpdate();
        this->WhereSQL().Clear();
    }

    // A new data class of the product's links with its client open; the caller owns it.
    template <typename T>
    static std::unique_ptr<T> ProductLinks(int AProductNumber)
    {
        auto fx = std::make_unique<T>();
        fx->Properties->SetProductNumber(AProductNumber);
        fx->Client()->Open();
        return fx;
    }

    // Whether the product is linked to ANumber through ALinkColumn, read on AState.
    static bool PairExists(TDbState* AState, int AProductNumber, const QString& ALinkColumn, int ANumber)
    {
        TBase fx(nullptr, AState ? AState : TXState::GetDefaultState());
        fx.Properties->SetProductNumber(AProductNumber);
        fx.SetAsInteger(ALinkColumn, ANumber);
        fx.Open();
        return !fx.IsEmpty();
    }

    // The lowest number the product is linked to through ALinkColumn; 0 without a link.
    static int FirstLink(int AProductNumber, const QString& ALinkColumn)
    {
        TBase fx;
        fx.Properties->SetProductNumber(AProductNumber);
        fx.SetOrderBySQL(QStringLiteral("ORDER BY ") + ALinkColumn);
        fx.Open();
        return fx.IsEmpty() ? 0 : fx.GetAsInteger(ALinkColumn);
    }
};
