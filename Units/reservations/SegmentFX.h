#pragma once
// TSegmentFX: the data class of table Segments, the market segments by which customers
// (Customer.SegmentNumber), reservations (Reservations.MARKETSEGMENT) and statistics are
// classified. Other modules maintain the table; this one reads it, and inactivates a
// segment through the database. A segment is inactive when MarkAsDeleted is set; NULL
// counts as active. Without a select of its own the class orders by SortNumber.
#include "Units/tables/BaseSegmentsFX.h"

#include <QString>

class TDbState;

class TSegmentFX : public TBaseSegmentsFX {
public:
    explicit TSegmentFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Every segment, active or not.
    void SelectAll();
    // Adds the condition that the segment is active; combines with any other select.
    void SelectOnlyActive();
    // Active segments by name, for the management statistics.
    void SelectSegmentsForMIS();
    // Active segments by sort number and name; with AOneSegment and products given, only
    // those linked to every listed product. Anything but whole numbers in the list raises.
    void SelectForDropDown(const QString& AProductNumberCSV, bool AOneSegment);
    // Whether the open instance holds the segment; the current row stays.
    bool Exists(int ASegmentNumber);

    // The rows of the open instance.
    using TBaseSegmentsFX::RecordCount;
    // The segments in the database, inactive ones only when asked.
    static int RecordCount(bool AIncludeMarkAsDeleted);
    // Whether an active segment has the number.
    static bool IsSegment(int aSegment);
    // Every segment, inactive ones included, by sort number; read once on first use and
    // kept until the unit ends. Callers walk it, never free, filter or reopen it.
    static TSegmentFX* Shared();
    // The segment's Text; empty when there is none.
    static QString SegmentText(int aSegmentNumber);
    // Hands the inactivation to the database's procedure InactivateSegment (OldSegment,
    // NewSegment), when it has one, on aState or, without it, on a state of its own whose
    // transaction it commits, or rolls back when nothing was done or an error passes.
    static void Inactivate(TDbState* aState, int aBaseSegment, int aTargetSegment);

    // After the provider applied an inserted segment: OnNewKey hears the row's temporary
    // key and the identity the database gave it.
    void AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind) override;
};

namespace SegmentFX {
class TUnitController {
public:
    // Starts without the shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace SegmentFX
