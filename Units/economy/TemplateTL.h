#pragma once
// The parts of a card template's match: tag 0 is the whole match, tag n the text of the
// template's n-th "(", named by the template or by its number.
#include <QList>
#include <QString>

struct TTemplateTag {
    int Number = 0;
    QString Name;
    QString Value;
};
using TTemplateTagArray = QList<TTemplateTag>;
