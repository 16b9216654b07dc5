#pragma once
// TLogVelkadoFX: the data class of table LogVelkado, the suite's table of log texts (time
// stamp, user, text). Setting changes, card links, report-automation runs and log views
// point at its rows by number. It is not the program's file or database log.
#include "Units/tables/BaseLogVelkadoFX.h"

#include <QString>

class TDbState;

class TLogVelkadoFX : public TBaseLogVelkadoFX {
public:
    using TBaseLogVelkadoFX::TBaseLogVelkadoFX;

    // Inserts a log text on AState; its new LogNumber.
    static int Log(TDbState* AState, TDateTime ADateTime, int AUserIDNumber, const QString& AText);
    // Moves the open client dataset to the row whose FkViewLineId is AValue; false when the
    // client dataset has not been made or holds no such row.
    bool Find(int AValue);
    // The log texts that view lines point at, with their ViewLog1 columns and a column
    // ViewId.
    void Select4ViewLog1();
};
