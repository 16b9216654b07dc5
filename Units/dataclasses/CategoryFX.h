#pragma once
// TCategoryFX: the data class of table Category, the labels hung on customers, halls,
// products, follow-ups and points of sale. Categories are gathered in category groups (whose
// Type says what they qualify, TCategoryGroupType) and groups in a customer's collections;
// the member selects read those tables. Discount categories (groups of cgtDiscount) give
// wares a discount per customer category.
//
// Lists of group, collection and group-type numbers are comma-separated texts
// (TIntegerList): anything but whole numbers raises before it reaches a statement.
#include "Units/foundation/CustomerTL.h"
#include "Units/tables/BaseCategoryFX.h"

#include <QString>

class TDbState;

class TCategoryFX : public TBaseCategoryFX {
public:
    using TBaseCategoryFX::TBaseCategoryFX;

    // Leaves out deleted categories.
    void SelectOnlyActive();
    // Every category, by sort number and name.
    void SelectCategories();
    // Only categories of a group of the listed types; a sales channel also takes the
    // property types of hotels, product types and room types.
    void SelectOnlyIncluded(const QString& aIncludedTypes, TChosenType aCustomerType);
    // Replaces the select: the categories of the groups of that type.
    void SelectForHallSetup(int aGroupType);

    // The live categories of every group of the type aGroupNumber, in the groups' order;
    // prepared with the type as parameter Type.
    void SelectCategoryGroupMembers(int aGroupNumber);
    // The categories of one group for one customer, by name.
    void SelectCategoryGroupMembers(int aGroupNumber, int aCustomerNumber);
    // The categories of the listed groups (any group for an empty list) for one customer,
    // by name; aExtendedSelext adds the group's number and texts.
    void SelectCategoryGroupMembers(const QString& aGroupNumberStr, int aCustomerNumber, bool aExtendedSelext);
    // The live categories of the customer's listed collections, then of the listed groups,
    // in the customer's order; a category reached both ways comes twice. At least one list
    // is not empty.
    void SelectCategoryGroupMembers(const QString& aCollectionNumberStr, const QString& aGroupNumberStr, int aCustomerNumber);

    // Sets the category's name and description to the trimmed texts and applies on
    // thisState; a category that does not exist changes nothing.
    static void EditCategory(TDbState* thisState, int AId, const QString& AText, const QString& ADescription);
    // The highest category number; 0 for an empty table.
    int MaxIdentity();

    // Every category, opened on first use and kept for the run.
    static TCategoryFX* Shared();
    // The members of the discount groups, opened again whenever found closed.
    static TCategoryFX* SharedDiscount();
};

namespace CategoryFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instances.
    static void Finalization();
};
}   // namespace CategoryFX
