#include "tools/report-golden/GoldenLayout.h"

namespace goldenlayout {

QString GoldenImagePath()
{
    // Set by the build: the test and the tool both read and write the file in the source tree.
    return QStringLiteral(VELKADO_GOLDEN_IMAGE);
}

} // namespace goldenlayout
