// Cursors: a cursor is its select's rows, read in full when it opens and walked by FETCH.
// Every cursor therefore behaves as the server's STATIC cursor: changes made after OPEN
// are not seen through it.
#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"

namespace {

TDbCursor& Find(TDbSessionData& s, const QString& name)
{
    const auto it = s.Cursors.find(name.toLower());
    if (it == s.Cursors.end())
        throw EDatabaseError(dbeCursorMissing, QStringLiteral("A cursor with the name '%1' does not exist.").arg(name));
    return *it;
}

TDbCursor& FindOpen(TDbSessionData& s, const QString& name)
{
    TDbCursor& c = Find(s, name);
    if (!c.Open)
        throw EDatabaseError(dbeCursorNotOpen, QStringLiteral("Cursor is not open."));
    return c;
}

const char* FetchName(TTsqlFetch direction)
{
    switch (direction) {
    case TTsqlFetch::fNext: return "NEXT";
    case TTsqlFetch::fPrior: return "PRIOR";
    case TTsqlFetch::fFirst: return "FIRST";
    case TTsqlFetch::fLast: return "LAST";
    case TTsqlFetch::fAbsolute: return "ABSOLUTE";
    case TTsqlFetch::fRelative: return "RELATIVE";
    }
    return "";
}

}   // namespace

void DbDeclareCursor(TDbSessionData& s, const QString& name, const QString& sql, bool scroll)
{
    const QString key = name.toLower();
    if (s.Cursors.contains(key))
        throw EDatabaseError(dbeCursorExists, QStringLiteral("A cursor with the name '%1' already exists.").arg(name));
    TDbCursor c;
    c.Sql = sql;
    c.Scroll = scroll;
    s.Cursors.insert(key, c);
}

const TDbCursor& DbCursorToOpen(TDbSessionData& s, const QString& name)
{
    const TDbCursor& c = Find(s, name);
    if (c.Open)
        throw EDatabaseError(dbeCursorAlreadyOpen, QStringLiteral("The cursor is already open."));
    return c;
}

void DbOpenCursor(TDbSessionData& s, const QString& name, TDbResultSet rows)
{
    TDbCursor& c = Find(s, name);
    c.Rows = std::move(rows);
    c.Position = -1;
    c.Open = true;
    s.RowCount = c.Rows.RowCount();
}

std::optional<TDbRows::TRow> DbFetchCursor(TDbSessionData& s, const QString& name, TTsqlFetch direction, int n)
{
    TDbCursor& c = FindOpen(s, name);
    if (!c.Scroll && direction != TTsqlFetch::fNext)
        throw EDatabaseError(dbeCursorFetchType,
                             QStringLiteral("The fetch type %1 cannot be used with forward only cursors.").arg(QLatin1String(FetchName(direction))));
    const int count = c.Rows.RowCount();
    int target = c.Position;
    switch (direction) {
    case TTsqlFetch::fNext: target = c.Position + 1; break;
    case TTsqlFetch::fPrior: target = c.Position - 1; break;
    case TTsqlFetch::fFirst: target = 0; break;
    case TTsqlFetch::fLast: target = count - 1; break;
    case TTsqlFetch::fAbsolute: target = n > 0 ? n - 1 : n < 0 ? count + n : -1; break;
    case TTsqlFetch::fRelative: target = c.Position + n; break;
    }
    // Beyond either end the cursor rests before the first or after the last row.
    c.Position = std::clamp(target, -1, count);
    const bool found = target >= 0 && target < count;
    s.FetchStatus = found ? 0 : -1;
    s.RowCount = found ? 1 : 0;
    if (!found)
        return std::nullopt;
    return std::as_const(c.Rows.Rows)[target];
}

void DbCloseCursor(TDbSessionData& s, const QString& name)
{
    TDbCursor& c = FindOpen(s, name);
    c.Open = false;
    c.Rows = TDbResultSet();
    c.Position = -1;
}

void DbDeallocateCursor(TDbSessionData& s, const QString& name)
{
    Find(s, name);
    s.Cursors.remove(name.toLower());
}
