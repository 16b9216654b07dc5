#pragma once
// What several report windows of this folder share: painting held for the time of a
// preparation (the owner toggle they share is the report framework's ReportOwnerToggle.h).
class QWidget;

namespace ReportFormParts {

// Holds a widget's painting until the object ends, whichever way the preparation is left.
class TUpdatesHeld {
public:
    explicit TUpdatesHeld(QWidget* AWidget);
    ~TUpdatesHeld();
    TUpdatesHeld(const TUpdatesHeld&) = delete;
    TUpdatesHeld& operator=(const TUpdatesHeld&) = delete;

private:
    QWidget* FWidget;
    bool FWas;
};


}   // namespace ReportFormParts
