#include "Platform/rtl/Object.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

QString ClassNameOf(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
    // Drop namespaces and template arguments: the design's names are plain class names.
    const int angle = name.indexOf(QLatin1Char('<'));
    if (angle >= 0)
        name.truncate(angle);
    const int colons = name.lastIndexOf(QLatin1String("::"));
    if (colons >= 0)
        name = name.mid(colons + 2);
    return name;
}
