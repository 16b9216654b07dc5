// Categories and what they qualify: a discount group (cgtDiscount) whose categories give
// some wares a discount per customer category, a guest-profile group, a hotel-property
// group, a deleted category among the discount members; the first company's groups,
// chosen directly and through a collection, and a deleted collection.
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// CategoryGroup.Type of the groups written here.
enum { GroupSales = 1, GroupHotelProperties = 15, GroupDiscount = 18 };
enum { DiscountGroup = 1, ProfileGroup, HotelPropertyGroup };
enum { Corporate = 1, Agency, Member, Staff, Vip, Retired, Spa };
enum { CorporateCollection = 1, DeletedCollection };
// CategoryXTabCategoryGroup.CustomerNumber of a group's own members (no customer).
constexpr int NoCustomer = 0;

int Ware(const TDemoContext& c, const char* AName)
{
    return c.CatalogueWares.at(QString::fromLatin1(AName));
}

}   // namespace

void WriteCategories(TDemoContext& c)
{
    TDemoInserter& categories = c.Writer.Table(QStringLiteral("Category"), {"CategoryNumber", "Text", "Description", "SortNumber", "MarkAsDeleted"});
    const struct {
        int Number;
        const char* Text;
        int Sort;
        bool Deleted;
    } categoryRows[] = {{Corporate, "Corporate", 1, false}, {Agency, "Travel agency", 2, false}, {Member, "Club member", 3, false},
                        {Staff, "Staff", 4, false},         {Vip, "VIP guest", 1, false},        {Retired, "Retired rate", 5, true},
                        {Spa, "Spa hotel", 1, false}};
    for (const auto& row : categoryRows)
        categories.Row({row.Number, row.Text, QStringLiteral("%1 (demo)").arg(QLatin1String(row.Text)), row.Sort, row.Deleted});

    TDemoInserter& groups = c.Writer.Table(QStringLiteral("CategoryGroup"), {"GroupNumber", "GText", "GDescription", "Type", "SortNumber", "MarkAsDeleted"});
    groups.Row({DiscountGroup, "Discounts", "Discount per customer category", GroupDiscount, 1, false});
    groups.Row({ProfileGroup, "Guest profile", "What the guest is", GroupSales, 2, false});
    groups.Row({HotelPropertyGroup, "Hotel properties", "What the hotel offers", GroupHotelProperties, 3, false});

    TDemoInserter& members = c.Writer.Table(QStringLiteral("CategoryXTabCategoryGroup"), {"CategoryNumber", "CustomerNumber", "GroupNumber", "SortNumber"});
    int sort = 0;
    for (const int category : {Corporate, Agency, Member, Staff, Retired})
        members.Row({category, NoCustomer, DiscountGroup, ++sort});
    members.Row({Vip, NoCustomer, ProfileGroup, 1});
    members.Row({Spa, NoCustomer, HotelPropertyGroup, 1});

    // The first company is a corporate customer with a VIP profile, and the first hotel has
    // a spa.
    if (!c.Companies.isEmpty()) {
        const int company = c.Companies.first().Customer;
        members.Row({Corporate, company, DiscountGroup, 1});
        members.Row({Member, company, DiscountGroup, 2});
        members.Row({Vip, company, ProfileGroup, 1});
        TDemoInserter& chosen = c.Writer.Table(QStringLiteral("CategoryGroupXTabCustomer"), {"GroupNumber", "CustomerNumber", "SortNumber"});
        chosen.Row({DiscountGroup, company, 1});
        chosen.Row({ProfileGroup, company, 2});
        TDemoInserter& collections =
            c.Writer.Table(QStringLiteral("CategoryCollection"), {"CollectionNumber", "Text", "Description", "SortNumber", "Type", "MarkAsDeleted"});
        collections.Row({CorporateCollection, "Corporate profile", "Discounts and profile", 1, 0, false});
        collections.Row({DeletedCollection, "Old profile", "No longer used", 2, 0, true});
        TDemoInserter& collected =
            c.Writer.Table(QStringLiteral("CategoryCollectionCustomerXTab"), {"CollectionNumber", "CustomerNumber", "GroupNumber", "SortNumber"});
        collected.Row({CorporateCollection, company, DiscountGroup, 1});
        collected.Row({CorporateCollection, company, ProfileGroup, 2});
        collected.Row({DeletedCollection, company, DiscountGroup, 1});
    }
    members.Row({Spa, c.Hotels.first().CustomerNumber, HotelPropertyGroup, 1});

    // Discounts per category; the VIP row's category is no discount category.
    TDemoInserter& discounts = c.Writer.Table(QStringLiteral("WareCategoryDiscountXTab"), {"WareNumber", "CategoryNumber", "Discount", "RuleSet"});
    discounts.Row({Ware(c, "Draught beer"), Corporate, 10.0, 1});
    discounts.Row({Ware(c, "Draught beer"), Agency, 5.5, 0});
    discounts.Row({Ware(c, "Coffee"), Member, 2.123456, 2});
    discounts.Row({Ware(c, "Wine, glass"), Staff, 15.0, 1});
    discounts.Row({Ware(c, "Wine, glass"), Vip, 3.0, 0});
}

}   // namespace demo
