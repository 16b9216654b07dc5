#include "Platform/widgets/GridLayout.h"

#include "Platform/gui/PropSaveFile.h"

#include <QHeaderView>

namespace {

const QString SectionLine = QStringLiteral("[Columns]");
const QString CountKey = QStringLiteral("Count");
const QString SortColumnKey = QStringLiteral("SortColumn");
const QString SortOrderKey = QStringLiteral("SortOrder");
const QString ColumnKey = QStringLiteral("Column");

}   // namespace

QStringList GridLayoutLines(const QHeaderView& AHeader)
{
    QStringList lines{SectionLine,
                      CountKey + QLatin1Char('=') + QString::number(AHeader.count()),
                      SortColumnKey + QLatin1Char('=') + QString::number(AHeader.sortIndicatorSection()),
                      SortOrderKey + QLatin1Char('=') + QString::number(int(AHeader.sortIndicatorOrder()))};
    for (int logical = 0; logical < AHeader.count(); ++logical)
        lines << QStringLiteral("%1%2=%3,%4,%5")
                     .arg(ColumnKey)
                     .arg(logical)
                     .arg(AHeader.visualIndex(logical))
                     .arg(AHeader.sectionSize(logical))
                     .arg(AHeader.isSectionHidden(logical) ? 1 : 0);
    return lines;
}

void RestoreGridLayout(QHeaderView& AHeader, const QStringList& ALines)
{
    int sortColumn = -1;
    int sortOrder = -1;
    for (const QString& line : ALines) {
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool ok = false;
        if (key == SortColumnKey) {
            sortColumn = value.toInt(&ok);
            if (!ok)
                sortColumn = -1;
        } else if (key == SortOrderKey) {
            sortOrder = value.toInt(&ok);
            if (!ok)
                sortOrder = -1;
        } else if (key.startsWith(ColumnKey)) {
            const int logical = key.mid(ColumnKey.size()).toInt(&ok);
            const QStringList parts = value.split(QLatin1Char(','));
            if (!ok || logical < 0 || logical >= AHeader.count() || parts.size() != 3)
                continue;
            bool visualOk = false, widthOk = false, hiddenOk = false;
            const int visual = parts.at(0).toInt(&visualOk);
            const int width = parts.at(1).toInt(&widthOk);
            const int hidden = parts.at(2).toInt(&hiddenOk);
            if (widthOk && width > 0)
                AHeader.resizeSection(logical, width);
            if (hiddenOk)
                AHeader.setSectionHidden(logical, hidden != 0);
            if (visualOk && visual >= 0 && visual < AHeader.count())
                AHeader.moveSection(AHeader.visualIndex(logical), visual);
        }
    }
    if (sortColumn >= 0 && sortColumn < AHeader.count() && (sortOrder == 0 || sortOrder == 1))
        AHeader.setSortIndicator(sortColumn, static_cast<Qt::SortOrder>(sortOrder));
}

void WriteGridLayout(TPropSaveFile& AFile, const QString& ASection, const QHeaderView& AHeader)
{
    AFile.EraseSection(ASection);
    AFile.WriteLines(ASection, GridLayoutLines(AHeader));
}

bool ReadGridLayout(const TPropSaveFile& AFile, const QString& ASection, QHeaderView& AHeader)
{
    QStringList lines;
    if (!AFile.ReadLines(ASection, lines))
        return false;
    RestoreGridLayout(AHeader, lines);
    return true;
}
