#pragma once
// Texts of the search windows: actions on a result, condition joins and search panels, and
// the translated texts of the search windows and of the MDI data windows they stand on.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// Actions offered on a search result; translated, follows a change of language.
extern std::array<QString, 14> SearchActionTexts;
// Texts that join search conditions.
extern const std::array<QString, 2> SearchConjunctions;
// Texts of the search panel kinds, by TSlideGroup ordinal.
extern const std::array<QString, 5> SlideGroupTexts;
// Conversions between name and number.
extern const std::array<QString, 4> SearchConversionTexts;

// Loads SearchActionTexts again in the current language.
class TSearchRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace SearchKL {

// MDI data windows.
extern const TResString ChildCaption;          // "Child form"
extern const TResString ButtonClose;           // "&Close"
extern const TResString ButtonSaveClose;       // "S&ave/Close"
extern const TResString ButtonSave;            // "&Save"
extern const TResString ButtonDelete;          // "&Delete"
extern const TResString ButtonEdit;            // "&Edit"
extern const TResString ButtonNew;             // "&New"
extern const TResString HintInsert;            // "Insert record"
extern const TResString SaveClose;             // "Save/Close"
extern const TResString Ok;                    // "OK"
extern const TResString LimitedAccess;         // "You have limited access to this data."
extern const TResString SaveBeforeClosing;     // "Do you wish to save data before closing?"
// The question of the report module's data windows.
extern const TResString SaveChangesBeforeClosing;   // "Save changes before closing?"
extern const TResString TitleName;             // "Title Name"
extern const TResString PlanCaption;           // "Search Result"

// Search windows.
extern const TResString FindCaption;           // "Find %s"
extern const TResString SearchTitle;           // "Search %s"
extern const TResString RecentTitle;           // "Recent %s"
extern const TResString MySearch;              // "My Search"
extern const TResString ActMySearch;           // "&SEARCH"
extern const TResString ActSearch;             // "&Search"
extern const TResString ActCopy;               // "C&opy"
extern const TResString ActNew;                // "&New"
extern const TResString ActClose;              // "&Close"
extern const TResString ActClearAll;           // "C&lear All"
extern const TResString ActSelectAll;          // "Select &All"
extern const TResString ActClassicSearch;      // "Classic search"
extern const TResString ActMoreOptions;        // "More options"
extern const TResString ActLessOptions;        // "Less options"
extern const TResString ActBasicSearch;        // "My search"
extern const TResString Clear;                 // "Clear"
extern const TResString CharacterFields;       // "Character fields"
extern const TResString NumericFields;         // "Numeric fields"
extern const TResString UserDefinedFields;     // "User defined fields"
extern const TResString GetStarted;            // "Get started with My Search"
extern const TResString WhatDoesMySearchDo;    // "What does My Search do?"
extern const TResString WatchVideo;            // "Watch instructional video"
extern const TResString ClickToReadMore;       // "Click to read more"
extern const TResString ClickToWatchVideo;     // "Click to watch video"
extern const TResString Filters;               // "Filters"
extern const TResString Criteria;              // "Criteria"
extern const TResString Close;                 // "Close"
extern const TResString RecentDate;            // "Date"
extern const TResString RecentTime;            // "Time"
extern const TResString RecentNumber;          // "Number"
extern const TResString RecentName;            // "Name"
extern const TResString NothingFound;          // "Nothing was found matching specified criteria!"
extern const TResString HelpWhat;              // what the free-text search does
extern const TResString HelpWhatGroups;        // the field groups
extern const TResString HelpWhatTips;          // how the text is matched
extern const TResString HelpStart;             // how to start
extern const TResString HelpStartGroups;       // starting with field groups
extern const TResString HelpStartPlain;        // starting without field groups
extern const TResString VideoText;             // the video panel's text
extern const TResString ResultCaption;         // "Search Result - %s"
extern const TResString ResultTitle;           // " Search Result - %s"
extern const TResString TimeSpent;             // "Time spent: %s"

class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace SearchKL
