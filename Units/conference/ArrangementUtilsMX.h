#pragma once
// TArrangementUtilsMX: the arrangement engine's entry for the reservation manager. When a
// room line's product, dates or persons change, the manager hands each product period to
// GenerateArrangement, which keeps the line's arrangement lines (meals and other extras of
// its products) in step.
//
// The arrangement rules belong to the arrangement engine. Until it is built, generation
// raises "TArrangementUtilsMX.GenerateArrangement is not available yet."; the engine's
// start-up (and a test) puts its generation in place with SetGenerateArrangement.
#include "Units/conference/ArrangementTL.h"

#include <functional>

class TArrangementUtilsMX {
public:
    using TGenerateArrangement = std::function<void(TGenerateArrangementParams&)>;

    // Updates the arrangement lines of one product period of a room line; sets
    // AParams.ArrangementResult. Runs on AParams.State.
    static void GenerateArrangement(TGenerateArrangementParams& AParams);

    // Puts a generation in place, at start-up before any window opens; an empty one takes
    // it away again.
    static void SetGenerateArrangement(TGenerateArrangement AGenerate);
};
