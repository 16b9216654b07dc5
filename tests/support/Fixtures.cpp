#include "tests/support/Fixtures.h"

#include <QDir>

QString FixturePath(const QString& ARelative)
{
    // The build names the folder; the test programs run from the build tree.
    return QDir::cleanPath(QStringLiteral(VELKADO_TEST_FIXTURES) + u'/' + ARelative);
}
