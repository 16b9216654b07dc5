// Naming the frames of a call stack through the modules' debugging information (libdw):
// the running process's own modules for a live stack, the module files for a stack that
// a crashed process left behind.
#include "Platform/os/CrashCapture.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace os {
namespace {

constexpr int MaxFrames = 128;

// The frames backtrace() puts before its caller's: none, but AddressSanitizer's
// interceptor of backtrace() adds its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr int BacktraceOwnFrames = 1;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int BacktraceOwnFrames = 1;
#else
constexpr int BacktraceOwnFrames = 0;
#endif
#else
constexpr int BacktraceOwnFrames = 0;
#endif

char* DebugInfoPath = nullptr;

const Dwfl_Callbacks ProcessCallbacks = {
    dwfl_linux_proc_find_elf,
    dwfl_standard_find_debuginfo,
    nullptr,
    &DebugInfoPath,
};

const Dwfl_Callbacks FileCallbacks = {
    dwfl_build_id_find_elf,
    dwfl_standard_find_debuginfo,
    dwfl_offline_section_address,
    &DebugInfoPath,
};

struct TDwflFree {
    void operator()(Dwfl* ADwfl) const { dwfl_end(ADwfl); }
};
using TDwfl = std::unique_ptr<Dwfl, TDwflFree>;

QString Demangled(const char* AName)
{
    if (!AName)
        return QString();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(AName, nullptr, nullptr, &status),
                                                       &std::free);
    return QString::fromLocal8Bit(status == 0 && plain ? plain.get() : AName);
}

// One frame as both stacks write it. ALookup is the address whose function is asked for:
// a return address less one, so that a call at the end of a function names that function.
QString FrameLine(int AIndex, uint64_t AAddress, Dwfl_Module* AModule, Dwarf_Addr ALookup,
                  const QString& AFallbackModule)
{
    QString function;
    QString source;
    QString module = AFallbackModule;
    if (AModule) {
        function = Demangled(dwfl_module_addrname(AModule, ALookup));
        if (Dwfl_Line* line = dwfl_module_getsrc(AModule, ALookup)) {
            int lineNumber = 0;
            if (const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr))
                source = QStringLiteral(" (%1:%2)").arg(QFileInfo(QString::fromLocal8Bit(file)).fileName()).arg(lineNumber);
        }
        if (const char* name = dwfl_module_info(AModule, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
            module = QFileInfo(QString::fromLocal8Bit(name)).fileName();
    }
    return QStringLiteral("#%1 0x%2 %3%4 [%5]")
        .arg(AIndex)
        .arg(AAddress, 16, 16, QLatin1Char('0'))
        .arg(function.isEmpty() ? QStringLiteral("??") : function, source, module);
}

// The running process's modules, reported once and again when an address lies in a module
// loaded since; libdw is not safe for concurrent use, so one caller at a time.
class TProcessModules {
public:
    std::mutex Lock;

    Dwfl_Module* ModuleOf(Dwarf_Addr AAddress)
    {
        if (!FDwfl)
            Report();
        Dwfl_Module* module = FDwfl ? dwfl_addrmodule(FDwfl.get(), AAddress) : nullptr;
        if (!module && Report())
            module = dwfl_addrmodule(FDwfl.get(), AAddress);
        return module;
    }

private:
    bool Report()
    {
        TDwfl dwfl(dwfl_begin(&ProcessCallbacks));
        if (!dwfl)
            return false;
        dwfl_report_begin(dwfl.get());
        const bool reported = dwfl_linux_proc_report(dwfl.get(), ::getpid()) == 0;
        dwfl_report_end(dwfl.get(), nullptr, nullptr);
        if (!reported)
            return false;
        FDwfl = std::move(dwfl);
        return true;
    }

    TDwfl FDwfl;
};

TProcessModules& ProcessModules()
{
    static TProcessModules modules;
    return modules;
}

// The module files that a crash file's stack names, each reported on its own.
class TModuleFiles {
public:
    Dwfl_Module* Module(const QString& APath)
    {
        auto it = FModules.find(APath);
        if (it != FModules.end())
            return it->second.second;
        TDwfl dwfl(dwfl_begin(&FileCallbacks));
        Dwfl_Module* module = nullptr;
        if (dwfl && QFileInfo(APath).isFile()) {
            dwfl_report_begin(dwfl.get());
            const QByteArray path = APath.toLocal8Bit();
            module = dwfl_report_offline(dwfl.get(), path.constData(), path.constData(), -1);
            dwfl_report_end(dwfl.get(), nullptr, nullptr);
        }
        FModules.emplace(APath, std::make_pair(std::move(dwfl), module));
        return module;
    }

private:
    std::map<QString, std::pair<TDwfl, Dwfl_Module*>> FModules;
};

// The module address of a symbol of the module; 0 when it has none of that name.
Dwarf_Addr SymbolAddress(Dwfl_Module* AModule, const QByteArray& AName)
{
    const int count = dwfl_module_getsymtab(AModule);
    for (int i = 1; i < count; ++i) {
        GElf_Sym symbol;
        GElf_Addr address = 0;
        const char* name = dwfl_module_getsym_info(AModule, i, &symbol, &address, nullptr, nullptr, nullptr);
        if (name && AName == name && address != 0)
            return address;
    }
    return 0;
}

}   // namespace

QStringList CurrentCallStack(int ASkip)
{
    void* frames[MaxFrames];
    const int count = ::backtrace(frames, MaxFrames);
    QStringList lines;
    TProcessModules& modules = ProcessModules();
    std::lock_guard guard(modules.Lock);
    // Frame 0 is this function (after the interceptor's, in a checked build).
    for (int i = BacktraceOwnFrames + 1 + ASkip; i < count; ++i) {
        const auto address = Dwarf_Addr(reinterpret_cast<uintptr_t>(frames[i]));
        const Dwarf_Addr lookup = address - 1;
        lines << FrameLine(int(lines.size()), address, modules.ModuleOf(lookup), lookup, QString());
    }
    return lines;
}

QStringList SymbolisedCallStack(const QStringList& ALines)
{
    // "module(symbol+0x1f) [0x7f...]" or "module(+0x1f2) [0x55...]".
    static const QRegularExpression frame(
        QStringLiteral(R"(^(.+)\(([^()+]*)\+0x([0-9a-fA-F]+)\)\s*\[0x([0-9a-fA-F]+)\]\s*$)"));
    TModuleFiles files;
    QStringList lines;
    bool signalFrame = false;
    for (const QString& line : ALines) {
        const QRegularExpressionMatch m = frame.match(line);
        Dwfl_Module* module = m.hasMatch() ? files.Module(m.captured(1)) : nullptr;
        // The frame that the signal interrupted sits right above the signal trampoline,
        // at the faulting instruction itself rather than at a return address.
        const bool faulting = signalFrame;
        signalFrame = m.hasMatch() && m.captured(2) == QLatin1String("__restore_rt");
        if (!module) {
            lines << line;
            continue;
        }
        const uint64_t offset = m.captured(3).toULongLong(nullptr, 16);
        Dwarf_Addr address = 0;
        if (m.captured(2).isEmpty()) {
            Dwarf_Addr bias = 0;
            if (!dwfl_module_getelf(module, &bias)) {
                lines << line;
                continue;
            }
            address = bias + offset;
        } else {
            const Dwarf_Addr symbol = SymbolAddress(module, m.captured(2).toLocal8Bit());
            if (symbol == 0) {
                lines << line;
                continue;
            }
            address = symbol + offset;
        }
        const Dwarf_Addr lookup = faulting ? address : address - 1;
        lines << FrameLine(int(lines.size()), m.captured(4).toULongLong(nullptr, 16), module, lookup,
                           QFileInfo(m.captured(1)).fileName());
    }
    return lines;
}

}   // namespace os
