#pragma once
// TPointOfSalesFX: the data class of table PointOfSales, the numbered sales outlets that
// customers, product types and segments name. Deleted points of sale are left out unless a
// select asks for them; the default select orders by SortNumber.
#include "Units/dataclasses/ProductBaseFX.h"
#include "Units/tables/BasePointOfSalesFX.h"

#include <QString>
#include <memory>

class TPointOfSalesFX : public TProductBaseFX {
public:
    explicit TPointOfSalesFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TPointOfSalesFX() override;

    // Every point of sale, deleted ones too, by sort number.
    void SelectAll();
    // The set-up columns of every point of sale, an unset MarkAsDeleted read as false.
    void SelectForSetup();
    void SelectOnlyActive();
    // The points of sale of the listed segments (once per segment), deleted ones too; the
    // list is taken only with AFilterOnSegment. Anything but numbers in it raises.
    void SelectForRatesPlanDropDown(const QString& ASegmentNumberCSV, bool AFilterOnSegment);
    // The points of sale of one segment (above 0, with AFilterOnSegment) and, with AOnePos,
    // those linked to every listed product; deleted ones too.
    void SelectForReceptionDropDown(const QString& AProductNumberCSV, int ASegmentNumber, bool AOnePos,
                                    bool AFilterOnSegment);
    // A row with that Number is among the open rows; the current row stays.
    bool Exists(int APOSNumber);

    // A live point of sale has that number.
    static bool IsPOS(int aPOS);
    // The Text of a live point of sale; empty when there is none.
    static QString PointOfSalesText(int aPointOfSalesNumber);
    // Hands the merge of aBasePOS into aTargetPOS to the database's procedure InactivatePOS
    // (OldPOS, NewPOS); nothing without it. Without aState on a state of its own, committed
    // when the procedure ran and rolled back otherwise.
    static void Inactivate(TDbState* aState, int aBasePOS, int aTargetPOS);

    // The Number of the first live point of sale whose Text equals AText; -1 when none.
    static int GetNumberFromText(const QString& AText);
    // The points of sale in the database, deleted ones only when asked.
    static int RecordCount(bool AIncludeMarkAsDeleted);
    // Every point of sale, deleted ones too, by sort number; read on first use and kept
    // until the unit ends. Callers walk it, never free or reopen it.
    static TPointOfSalesFX* Shared();

private:
    std::unique_ptr<TPointOfSalesAccess> FProperties;

public:
    TPointOfSalesAccess* const Properties;
};

namespace PointOfSalesFX {
class TUnitController {
public:
    // Start and end without the shared instance; the start registers InactivatePOS.
    static void Initialization();
    static void Finalization();
};
}   // namespace PointOfSalesFX
