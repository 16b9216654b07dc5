#include "Platform/database/DbTranslate.h"

QString StatementTag(const QString& sql)
{
    int i = 0;
    const int n = sql.size();
    while (i < n && sql[i].isSpace())
        ++i;
    if (i + 1 >= n || sql[i] != u'/' || sql[i + 1] != u'*')
        return {};
    const int end = sql.indexOf(u"*/", i + 2);
    if (end < 0)
        return {};
    return sql.mid(i + 2, end - i - 2).trimmed();
}
