#pragma once
// TProjectComboCL: the login dialog's project combo box over the project codes
// (TProjectCodesFX): filling it with "No project" and one item per project code, the
// project behind an item, and drawing an item in its project's colour.
#include "Units/foundation/BaseCL.h"

class QComboBox;
class QPainter;
class QRect;
class TProjectObject;

class TProjectComboCL : public TBaseCL {
public:
    // Fills a project combo box afresh: "No project" (in the interface language, without
    // object), then one item per project code whose text is its colour in decimal and
    // whose object is its TProjectObject. The objects of an earlier filling are freed.
    static void SetupProjectCombo(QComboBox* aCombobox);
    // The project behind an item; nullptr for "No project" or an item of another kind.
    static TProjectObject* ProjectObject(const QComboBox& aCombobox, int AIndex);
    // Draws item Index of a project combo box into Rect on ACanvas: a white frame, then the
    // item's colour (white for an item whose text is no number) with the project's name,
    // or "No project", in the contrasting colour at font size FontSize. Rect comes back
    // shrunk by the frame.
    static void ProjectComboBoxDrawItem(QPainter& ACanvas, const QComboBox& Control, int Index, QRect& Rect,
                                        int FontSize);
};
