#include "Units/dataclasses/RulesFX.h"

const std::array<QString, 5> KeyCardSystemNames = {QStringLiteral("None"), QStringLiteral("Key card"),
                                                   QStringLiteral("Roger"), QStringLiteral("Tesa"),
                                                   QStringLiteral("TimeLox")};

void TRulesFX::SelectForSelect(TRecurringRule ARuleType)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT CAST(0 AS BIT) AS Checked, Rules.* FROM Rules") + GetTableHintSQL());
    WhereSQL().Add(QStringLiteral("AND RuleType = %1").arg(Ord(ARuleType)));
}
