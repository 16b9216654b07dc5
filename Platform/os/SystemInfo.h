#pragma once
// Facts about the user, the machine and the running program.
#include <QString>
#include <cstdint>

namespace os {

// Login name of the process's effective user; $USER when the user database has none.
QString UserName();
// The machine's host name; empty when it cannot be read.
QString HostName();
// The terminal name set for this workstation in VELKADO_TERMINAL (trimmed), or empty. It
// stands in for the name of a remote-desktop client.
QString TerminalOverride();

// The program's version as four numbers, fixed when the program is built.
struct TProgramVersion {
    uint16_t Major = 0, Minor = 0, Release = 0, Build = 0;
};
TProgramVersion ProgramVersion();
QString ProgramVersionText();
// How the program was built ("CMake 3.25.1, RelWithDebInfo") and the source revision it
// was built from (the commit's short hash, with "+" when the tree had changes; empty
// outside a repository).
QString ProgramBuildComments();
QString ProgramRevision();
// The four numbers of a text "major.minor.release.build"; a missing or unreadable part
// is 0.
TProgramVersion ParseProgramVersion(const QString& AText);

// Total and free physical memory in bytes; false (errno set) when the system cannot tell.
bool PhysicalMemory(uint64_t& ATotal, uint64_t& AFree);
// Size of the file system that holds APath and the bytes free to this user; false when it
// cannot be read.
bool DiskSpace(const QString& APath, uint64_t& ATotal, uint64_t& AFreeToCaller);
// The processor's model name as the system reports it; empty when unknown.
QString ProcessorName();
// The system's name and release ("Debian GNU/Linux 12 (bookworm)") and the kernel's
// release, joined by a blank.
QString OperatingSystemName();

// Milliseconds since the system started; 0 when unknown.
uint64_t UptimeMs();
// True while a debugger (any tracer) is attached to this process.
bool IsDebuggerAttached();
// Bits per pixel of the primary screen; 24 without a screen.
int ColorDepth();

// The last system error of the calling thread and its text.
int LastErrorCode();
QString SystemErrorText(int ACode);

}   // namespace os
