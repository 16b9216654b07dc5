#include "Units/dataclasses/CategoryFX.h"

#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/CategoryGroupTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/SystemClassComponent.h"

#include <memory>

namespace {

constexpr int DiscountGroupType = static_cast<int>(TCategoryGroupType::cgtDiscount);
// The group types a sales channel's categories may also come from.
const QList<int64_t> SalesChannelGroupTypes = {static_cast<int>(TCategoryGroupType::cgtHotelProperties),
                                               static_cast<int>(TCategoryGroupType::cgtProductTypeProperties),
                                               static_cast<int>(TCategoryGroupType::cgtRoomTypeProperties)};
// The directly chosen groups sort after every collection member.
constexpr int ChosenGroupOffset = 10000;
const QString TypeParam = QStringLiteral("Type");

std::unique_ptr<TCategoryFX> GShared;
std::unique_ptr<TCategoryFX> GSharedDiscount;

}   // namespace

void TCategoryFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
}

void TCategoryFX::SelectCategories()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT * FROM Category ") + GetTableHintSQL());
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Category.SortNumber, Category.Text"));
}

void TCategoryFX::SelectOnlyIncluded(const QString& aIncludedTypes, TChosenType aCustomerType)
{
    QList<int64_t> types = TIntegerList::Parse(aIncludedTypes).Items();
    if (aCustomerType == TChosenType::ctSalesChannel)
        types << SalesChannelGroupTypes;
    WhereSQL().Add(QStringLiteral("AND EXISTS "));
    WhereSQL().Add(QStringLiteral(" (SELECT 1 FROM CategoryXTabCategoryGroup CXG WITH (NOLOCK) JOIN CategoryGroup CG WITH (NOLOCK) "));
    WhereSQL().Add(QStringLiteral("    ON CXG.GROUPNUMBER = CG.GROUPNUMBER "));
    // No type at all matches no group.
    WhereSQL().Add(QStringLiteral("  WHERE CG.TYPE IN (%1)").arg(TIntegerList(types).CSVOr(QStringLiteral("-1"))));
    WhereSQL().Add(QStringLiteral("    AND CXG.CategoryNumber = Category.CategoryNumber) "));
}

void TCategoryFX::SelectForHallSetup(int aGroupType)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT *"));
    SelectSQL().Add(QStringLiteral("FROM Category WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN CategoryXTabCategoryGroup WITH (NOLOCK) ON CategoryXTabCategoryGroup.CategoryNumber = Category.CategoryNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN CategoryGroup WITH (NOLOCK) ON CategoryGroup.GroupNumber = CategoryXTabCategoryGroup.GroupNumber"));
    SelectSQL().Add(QStringLiteral("WHERE CategoryGroup.Type = %1").arg(aGroupType));
    SelectSQL().EndUpdate();
}

void TCategoryFX::SelectCategoryGroupMembers(int aGroupNumber)
{
    if (TableDef()->Exist(TypeParam) < 0)
        TableDef()->Add(*VelkadoDef->CategoryGroup()->GetItem(VelkadoDef->CategoryGroup()->Type_()), TypeParam);
    TableDef()->PrefixAllAttr(QStringLiteral("CG"));
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT CTG.CategoryNumber, CTG.Text FROM Category CTG (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN CategoryXTabCategoryGroup CCGX (NOLOCK)ON CTG.CategoryNumber = CCGX.CategoryNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN CategoryGroup CG (NOLOCK) ON CCGX.GroupNumber = CG.GroupNumber"));
    SelectSQL().Add(QStringLiteral("WHERE CG.Type = :Type AND ISNULL(CTG.MarkAsDeleted, 0) = 0"));
    SelectSQL().Add(QStringLiteral("ORDER BY CCGX.SortNumber, CTG.SortNumber"));
    SelectSQL().EndUpdate();
    CreateSQL();
    PrepareStatement();
    SetAsInteger(TypeParam, aGroupNumber);
}

void TCategoryFX::SelectCategoryGroupMembers(int aGroupNumber, int aCustomerNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TCategoryFX.SelectCategoryGroupMembers*/ "));
    SelectSQL().Add(QStringLiteral("SELECT Category.CategoryNumber, Category.Text, Category.Description FROM Category") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN CategoryXTabCategoryGroup") + GetTableHintSQL() + QStringLiteral(" ON"));
    SelectSQL().Add(QStringLiteral("  CategoryXTabCategoryGroup.GroupNumber = %1 AND ").arg(aGroupNumber));
    SelectSQL().Add(QStringLiteral("  CategoryXTabCategoryGroup.CustomerNumber = %1 AND ").arg(aCustomerNumber));
    SelectSQL().Add(QStringLiteral("  CategoryXTabCategoryGroup.CategoryNumber = Category.CategoryNumber"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY 2 "));
}

void TCategoryFX::SelectCategoryGroupMembers(const QString& aGroupNumberStr, int aCustomerNumber, bool aExtendedSelext)
{
    const TIntegerList groups = TIntegerList::Parse(aGroupNumberStr);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TCategoryFX.SelectCategoryGroupMembers*/SELECT Category.CategoryNumber, Category.Text, Category.Description"));
    if (aExtendedSelext) {
        SelectSQL().Add(QStringLiteral(", CategoryGroup.GroupNumber"));
        SelectSQL().Add(QStringLiteral(", CategoryGroup.GDescription"));
        SelectSQL().Add(QStringLiteral(", CategoryGroup.GText"));
    }
    SelectSQL().Add(QStringLiteral("FROM Category") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN CategoryXTabCategoryGroup") + GetTableHintSQL() +
                    QStringLiteral(" ON CategoryXTabCategoryGroup.CategoryNumber = Category.CategoryNumber"));
    if (!groups.IsEmpty())
        SelectSQL().Add(QStringLiteral("  AND CategoryXTabCategoryGroup.GroupNumber IN (%1)").arg(groups.CSV()));
    SelectSQL().Add(QStringLiteral("  AND CustomerNumber = %1").arg(aCustomerNumber));
    if (aExtendedSelext)
        SelectSQL().Add(QStringLiteral("INNER JOIN CategoryGroup") + GetTableHintSQL() +
                        QStringLiteral(" ON CategoryGroup.GroupNumber = CategoryXTabCategoryGroup.GroupNumber"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Category.Text"));
}

void TCategoryFX::SelectCategoryGroupMembers(const QString& aCollectionNumberStr, const QString& aGroupNumberStr, int aCustomerNumber)
{
    const TIntegerList collections = TIntegerList::Parse(aCollectionNumberStr);
    const TIntegerList groups = TIntegerList::Parse(aGroupNumberStr);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    if (!collections.IsEmpty()) {
        SelectSQL().Add(QStringLiteral("/*TCategoryFX.SelectCategoryGroupMembers2*/"));
        SelectSQL().Add(QStringLiteral("SELECT c.CategoryNumber, c.Text, c.Description, cg.GroupNumber, cg.GDescription, cg.GText,"));
        SelectSQL().Add(QStringLiteral("  ccx.SortNumber AS SortNumberGroup, cxg.SortNumber AS SortNumber"));
        SelectSQL().Add(QStringLiteral("FROM CategoryCollection cc WITH (NOLOCK)"));
        SelectSQL().Add(QStringLiteral("INNER JOIN CategoryCollectionCustomerXTab ccx WITH (NOLOCK) ON ccx.CollectionNumber = cc.CollectionNumber"));
        SelectSQL().Add(QStringLiteral("  AND ccx.CustomerNumber = %1").arg(aCustomerNumber));
        SelectSQL().Add(QStringLiteral("INNER JOIN CategoryGroup cg WITH (NOLOCK) ON cg.GroupNumber = ccx.GroupNumber AND ISNULL(cg.MarkAsDeleted, 0) = 0"));
        SelectSQL().Add(QStringLiteral("INNER JOIN CategoryXTabCategoryGroup cxg WITH (NOLOCK) ON cxg.GroupNumber = cg.GroupNumber"));
        SelectSQL().Add(QStringLiteral("  AND cxg.CustomerNumber = %1").arg(aCustomerNumber));
        SelectSQL().Add(QStringLiteral("INNER JOIN Category c WITH (NOLOCK) ON c.CategoryNumber = cxg.CategoryNumber AND ISNULL(c.MarkAsDeleted, 0) = 0"));
        SelectSQL().Add(QStringLiteral("WHERE cc.CollectionNumber IN (%1)").arg(collections.CSV()));
        SelectSQL().Add(QStringLiteral("AND ISNULL(cc.MarkAsDeleted, 0) = 0"));
    }
    if (!groups.IsEmpty()) {
        if (!collections.IsEmpty())
            SelectSQL().Add(QStringLiteral("UNION"));
        SelectSQL().Add(QStringLiteral("SELECT Category.CategoryNumber, Category.Text, Category.Description, CategoryGroup.GroupNumber,"));
        SelectSQL().Add(QStringLiteral("  CategoryGroup.GDescription, CategoryGroup.GText,"));
        SelectSQL().Add(QStringLiteral("  CategoryGroupXTabCustomer.SortNumber+%1 AS SortNumberGroup, "
                                       "CategoryXTabCategoryGroup.SortNumber+%1 AS SortNumber")
                            .arg(ChosenGroupOffset));
        SelectSQL().Add(QStringLiteral("FROM CategoryGroupXTabCustomer WITH (NOLOCK)"));
        SelectSQL().Add(QStringLiteral("INNER JOIN CategoryGroup WITH (NOLOCK) ON CategoryGroup.GroupNumber = CategoryGroupXTabCustomer.GroupNumber"));
        SelectSQL().Add(QStringLiteral("  AND ISNULL(CategoryGroup.MarkAsDeleted, 0) = 0"));
        SelectSQL().Add(QStringLiteral("INNER JOIN CategoryXTabCategoryGroup WITH (NOLOCK) ON CategoryXTabCategoryGroup.GroupNumber = CategoryGroup.GroupNumber"));
        SelectSQL().Add(QStringLiteral("  AND CategoryXTabCategoryGroup.CustomerNumber = CategoryGroupXTabCustomer.CustomerNumber"));
        SelectSQL().Add(QStringLiteral("INNER JOIN Category WITH (NOLOCK) ON Category.CategoryNumber = CategoryXTabCategoryGroup.CategoryNumber"));
        SelectSQL().Add(QStringLiteral("  AND ISNULL(Category.MarkAsDeleted, 0) = 0"));
        SelectSQL().Add(QStringLiteral("WHERE CategoryGroupXTabCustomer.GroupNumber IN (%1)").arg(groups.CSV()));
        SelectSQL().Add(QStringLiteral("AND CategoryGroupXTabCustomer.CustomerNumber = %1").arg(aCustomerNumber));
    }
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("ORDER BY SortNumberGroup, SortNumber"));
}

void TCategoryFX::EditCategory(TDbState* thisState, int AId, const QString& AText, const QString& ADescription)
{
    TCategoryFX category(nullptr, thisState);
    category.Properties->SetCategoryNumber(AId);
    category.Client()->Open();
    if (category.Client()->IsEmpty())
        return;
    category.Client()->Edit();
    category.Properties->SetText(AText.trimmed());
    category.Properties->SetDescription(ADescription.trimmed());
    category.Client()->Post();
    if (!category.Client()->ExtApplyUpdates())
        throw EVelkadoException(QStringLiteral("TCategoryFX"), QStringLiteral("EditCategory"),
                                QStringLiteral("Category %1 was not saved").arg(AId));
}

int TCategoryFX::MaxIdentity()
{
    TBaseQuery query(nullptr, State());
    query.SQL().SetText(QStringLiteral("/*TCategoryFX.MaxIdentity*/ SELECT ISNULL(Max(CategoryNumber), 0) AS RESULT "
                                       "FROM Category  WITH (NOLOCK) "));
    query.Open();
    return query.FieldByName(QStringLiteral("RESULT"))->AsInteger();
}

TCategoryFX* TCategoryFX::Shared()
{
    if (!GShared) {
        auto made = std::make_unique<TCategoryFX>();
        made->Client()->Open();
        GShared = std::move(made);
    }
    return GShared.get();
}

TCategoryFX* TCategoryFX::SharedDiscount()
{
    if (!GSharedDiscount) {
        GSharedDiscount = std::make_unique<TCategoryFX>();
        GSharedDiscount->SelectCategoryGroupMembers(DiscountGroupType);
    }
    if (!GSharedDiscount->Client()->Active())
        GSharedDiscount->Client()->Open();
    return GSharedDiscount.get();
}

namespace CategoryFX {

void TUnitController::Initialization()
{
    GShared.reset();
    GSharedDiscount.reset();
}

void TUnitController::Finalization()
{
    GSharedDiscount.reset();
    GShared.reset();
}

}   // namespace CategoryFX
