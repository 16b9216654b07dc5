#include "Units/foundation/SearchKL.h"

namespace {

bool Initialized = false;

const TResString SearchActionTextsRes[14] = {
    {"SearchActionTexts.0", "Change"},
    {"SearchActionTexts.1", "Cancel"},
    {"SearchActionTexts.2", "Name list"},
    {"SearchActionTexts.3", "Copy"},
    {"SearchActionTexts.4", "Checkin"},
    {"SearchActionTexts.5", "Checkout"},
    {"SearchActionTexts.6", "Add table"},
    {"SearchActionTexts.7", "Transfer"},
    {"SearchActionTexts.8", "Transfer to invoice"},
    {"SearchActionTexts.9", "Open reservation list"},
    {"SearchActionTexts.10", "Close"},
    {"SearchActionTexts.11", "Add hall"},
    {"SearchActionTexts.12", "Invoice"},
    {"SearchActionTexts.13", "Group"},
};

} // namespace

std::array<QString, 14> SearchActionTexts;
const std::array<QString, 2> SearchConjunctions = {
    QStringLiteral("AND ("), QStringLiteral("OR ")};
const std::array<QString, 5> SlideGroupTexts = {
    QStringLiteral("[None]"), QStringLiteral("ABC"), QStringLiteral("123"), QStringLiteral("M1"),
    QStringLiteral("M2")};
const std::array<QString, 4> SearchConversionTexts = {
    QStringLiteral("[None]"), QStringLiteral("ABC <- 123"), QStringLiteral("ABC -> 123"),
    QStringLiteral("ABC <-> 123")};

void TSearchRAH::Reload()
{
    LoadResStrings(SearchActionTexts, SearchActionTextsRes);
}

namespace SearchKL {

const TResString ChildCaption = {"Search.ChildCaption", "Child form"};
const TResString ButtonClose = {"Search.ButtonClose", "&Close"};
const TResString ButtonSaveClose = {"Search.ButtonSaveClose", "S&ave/Close"};
const TResString ButtonSave = {"Search.ButtonSave", "&Save"};
const TResString ButtonDelete = {"Search.ButtonDelete", "&Delete"};
const TResString ButtonEdit = {"Search.ButtonEdit", "&Edit"};
const TResString ButtonNew = {"Search.ButtonNew", "&New"};
const TResString HintInsert = {"Search.HintInsert", "Insert record"};
const TResString SaveClose = {"Search.SaveClose", "Save/Close"};
const TResString Ok = {"Search.Ok", "OK"};
const TResString LimitedAccess = {"Search.LimitedAccess", "You have limited access to this data."};
const TResString SaveBeforeClosing = {"Search.SaveBeforeClosing", "Do you wish to save data before closing?"};
const TResString SaveChangesBeforeClosing = {"Search.SaveChangesBeforeClosing", "Save changes before closing?"};
const TResString TitleName = {"Search.TitleName", "Title Name"};
const TResString PlanCaption = {"Search.PlanCaption", "Search Result"};

const TResString FindCaption = {"Search.FindCaption", "Find %s"};
const TResString SearchTitle = {"Search.SearchTitle", "Search %s"};
const TResString RecentTitle = {"Search.RecentTitle", "Recent %s"};
const TResString MySearch = {"Search.MySearch", "My Search"};
const TResString ActMySearch = {"Search.ActMySearch", "&SEARCH"};
const TResString ActSearch = {"Search.ActSearch", "&Search"};
const TResString ActCopy = {"Search.ActCopy", "C&opy"};
const TResString ActNew = {"Search.ActNew", "&New"};
const TResString ActClose = {"Search.ActClose", "&Close"};
const TResString ActClearAll = {"Search.ActClearAll", "C&lear All"};
const TResString ActSelectAll = {"Search.ActSelectAll", "Select &All"};
const TResString ActClassicSearch = {"Search.ActClassicSearch", "Classic search"};
const TResString ActMoreOptions = {"Search.ActMoreOptions", "More options"};
const TResString ActLessOptions = {"Search.ActLessOptions", "Less options"};
const TResString ActBasicSearch = {"Search.ActBasicSearch", "My search"};
const TResString Clear = {"Search.Clear", "Clear"};
const TResString CharacterFields = {"Search.CharacterFields", "Character fields"};
const TResString NumericFields = {"Search.NumericFields", "Numeric fields"};
const TResString UserDefinedFields = {"Search.UserDefinedFields", "User defined fields"};
const TResString GetStarted = {"Search.GetStarted", "Get started with My Search"};
const TResString WhatDoesMySearchDo = {"Search.WhatDoesMySearchDo", "What does My Search do?"};
const TResString WatchVideo = {"Search.WatchVideo", "Watch instructional video"};
const TResString ClickToReadMore = {"Search.ClickToReadMore", "Click to read more"};
const TResString ClickToWatchVideo = {"Search.ClickToWatchVideo", "Click to watch video"};
const TResString Filters = {"Search.Filters", "Filters"};
const TResString Criteria = {"Search.Criteria", "Criteria"};
const TResString Close = {"Search.Close", "Close"};
const TResString RecentDate = {"Search.RecentDate", "Date"};
const TResString RecentTime = {"Search.RecentTime", "Time"};
const TResString RecentNumber = {"Search.RecentNumber", "Number"};
const TResString RecentName = {"Search.RecentName", "Name"};
const TResString NothingFound = {"Search.NothingFound", "Nothing was found matching specified criteria!"};
const TResString HelpWhat = {"Search.HelpWhat",
                             "<p><b>My Search</b> looks for the text you type in every field whose switch is on, "
                             "all at once. You do not have to know in which field a value is kept.</p>"};
const TResString HelpWhatGroups = {"Search.HelpWhatGroups",
                                   "<p>The buttons ABC, 123, M1 and M2 keep their own choice of fields: ABC for "
                                   "names and texts, 123 for numbers and dates, M1 and M2 for your own sets.</p>"};
const TResString HelpWhatTips = {"Search.HelpWhatTips",
                                 "<p>Use * for any characters and ? for one character. A name can be split "
                                 "into first and last name with the name separator.</p>"};
const TResString HelpStart = {"Search.HelpStart",
                              "<p>Type what you are looking for in the box under My Search, switch on the fields "
                              "to look in and press SEARCH or Enter.</p>"};
const TResString HelpStartGroups = {"Search.HelpStartGroups",
                                    "<p>Choose a field group first: the fields switched on are remembered for each "
                                    "group, and with automatic group selection a number or a date chooses 123 by "
                                    "itself.</p>"};
const TResString HelpStartPlain = {"Search.HelpStartPlain",
                                   "<p>Switch on the fields you use most; save them with the S button of the window "
                                   "so that they are on the next time.</p>"};
const TResString VideoText = {"Search.VideoText",
                              "<p>The address of the instructional video has been copied. Paste it into your web "
                              "browser to watch it.</p>"};

const TResString ResultCaption = {"Search.ResultCaption", "Search Result - %s"};
const TResString ResultTitle = {"Search.ResultTitle", " Search Result - %s"};
const TResString TimeSpent = {"Search.TimeSpent", "Time spent: %s"};

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(SearchActionTexts, SearchActionTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TSearchRAH);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    SearchActionTexts = {};
}

} // namespace SearchKL
