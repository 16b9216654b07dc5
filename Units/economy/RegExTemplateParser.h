#pragma once
// TTemplateParser: reads a card template and matches a card string against it. Card readers
// deliver a card's whole track; a template tells where the card number sits in it. A
// template is a regular expression with two additions:
// - an optional header "<<template>>" or "<<template flags=...>>" at a line start, whose
//   modifier letters (i m s x g r, each switched on by "+" and off by "-" before it) set
//   how the expression matches;
// - tags: each "(" opens tag n (counted 1, 2, ... over every "(", also escaped ones and
//   non-capturing groups, while only capture groups take text); "<<Name>>(" names it.
// Tag 0 ("Full Match") is the whole match. Without a header the template is matched as it
// stands and gives tag 0 only.
//
//     TTemplateParser parser;
//     if (parser.Parse(cardString, "<<template flags=i-g>>;(<<CardNumber>>\\d{10})="))
//         number = parser.GetValueByName("CardNumber");
//
// An expression that cannot be compiled raises EConvertError with the engine's message.
#include "Units/economy/TemplateTL.h"

#include <QString>

class TTemplateTagIterator {
public:
    explicit TTemplateTagIterator(const TTemplateTagArray& ATags) : Values(ATags) {}
    // Advances to the next tag; false after the last.
    bool MoveNext() { return ++IterIndex < Values.size(); }
    TTemplateTag GetCurrent() const { return Values.at(IterIndex); }

private:
    TTemplateTagArray Values;
    int IterIndex = -1;
};

class TTemplateParser {
public:
    // Stores ATemplate, then matches ASubject against it: the number of tags, 0 without a
    // match.
    int Parse(const QString& ASubject, const QString& ATemplate);
    // Matches ASubject against the stored template.
    int Parse(const QString& ASubject);

    // An empty tag (number 0, no name, no value) outside the tags.
    TTemplateTag GetTag(int Index) const;
    // The first tag of that name, without regard to case; an empty tag when none.
    TTemplateTag GetTagByName(const QString& Name) const;
    QString GetValue(int Index) const { return GetTag(Index).Value; }
    QString GetValueByName(const QString& Name) const { return GetTagByName(Name).Value; }
    // Iterates over a copy of the tags, in order.
    TTemplateTagIterator GetEnumerator() const { return TTemplateTagIterator(Tags); }
    int GetCount() const { return int(Tags.size()); }

private:
    TTemplateTagArray Tags;
    QString FTemplate;
    QString FParsedRegEx;
};
