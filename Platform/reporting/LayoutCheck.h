#pragma once
// The layout check: reads a run's pages as every device draws them (Page.h) and finds what a
// reader of the printed page sees as a fault of the layout. A text that is wider than its
// component's box is cut by the devices, unless the component clips on purpose
// (TppTextComponent::ClipsText); a text's ink stands outside the paper's printable area; the
// texts of two components print over each other or run together without a gap; a text of
// the page body (title, headers, detail, group and summary bands) prints in the page footer's
// area or below it. Memos wrap their lines to their width, so they are cut only where a
// single word is wider than the memo.
#include "Platform/reporting/Page.h"

#include <QString>
#include <QStringList>
#include <vector>

enum class TppLayoutFaultKind {
    lfCut,           // the text does not fit its box
    lfOutsidePage,   // the text's ink leaves the printable area
    lfOverlap,       // two components' texts print over each other
    lfRunTogether,   // two components' texts on one line without a gap between them
    lfUnderFooter    // a text of the page body in the page footer's area or below it
};

struct TppLayoutFault {
    TppLayoutFaultKind Kind = TppLayoutFaultKind::lfCut;
    int Page = 0;              // the page's number over the whole run
    QStringList Components;    // the components' names ("" for an unnamed one or a text no component printed)
    QStringList Texts;         // their texts, in the same order
    QString Detail;            // the measures that make it a fault
    // "page 2: cut: ppLabel3 "Statu" (...)".
    QString Text() const;
};

// The faults of one page, in the order of its texts.
std::vector<TppLayoutFault> ppCheckLayout(const TppPage& page);
// The faults of every page of a run. Text runs name their components through the report, so
// check the pages while the report that made them lives.
std::vector<TppLayoutFault> ppCheckLayout(const TppPages& pages);
// The faults one a line; empty when there are none.
QString ppLayoutFaultsText(const std::vector<TppLayoutFault>& faults);
