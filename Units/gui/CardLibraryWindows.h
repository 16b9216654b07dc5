#pragma once
// The card-payment library's host on the windows (economy's CardLibraryHost.h): the
// card-reader hook that the library's calls switch off and on, and the main form, whose
// handle the library is given. Installed at start-up, after the card reader's unit.
namespace CardLibraryWindows {

class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};

}   // namespace CardLibraryWindows
