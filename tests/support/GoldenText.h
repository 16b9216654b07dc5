#pragma once
// Compares a text, line by line, with a golden file below tests/fixtures; a missing file is
// written there for review and the test fails.
#include "tests/support/Fixtures.h"
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

// ARelative: the file below tests/fixtures ("followups/todo-included.sql").
inline void ExpectGoldenText(const QString& ARelative, const QString& AText)
{
    const QString path = FixturePath(ARelative);
    QFile file(path);
    if (!file.exists()) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(AText.toUtf8());
        FAIL() << "wrote " << path.toStdString() << " for review";
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = AText.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(expected.size(), actual.size()); ++i)
        ASSERT_EQ(i < actual.size() ? actual[i] : QStringLiteral("<none>"), i < expected.size() ? expected[i] : QStringLiteral("<none>"))
            << ARelative.toStdString() << " line " << i + 1;
}
