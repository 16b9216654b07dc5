#pragma once
// Start-up of the arrangement generation: puts TArrangementUtilsMX's generation after a
// changed room line in place of the stand-in of GenerateArrangement, so that the
// reservation manager's changes bring the arrangement along.
namespace ArrangementGeneration {

class TUnitController {
public:
    static void Initialization();
    // Takes the generation away again, back to "not available yet".
    static void Finalization();
};

}   // namespace ArrangementGeneration
