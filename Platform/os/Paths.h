#pragma once
// Where the program lives and keeps its files: the executable, the program's data folder,
// the temporary folder and the user's special folders.
#include <QString>

namespace os {

// Full file name of the running executable; empty when it cannot be read.
QString ExecutablePath();
// Folder of the executable, without a trailing separator.
QString ExecutableFolder();

// The program's data folder, the one place the program keeps files "beside itself":
// VELKADO_HOME when set, else the executable's folder when writable, else the user's
// data folder (created when missing). No trailing separator. A folder that the run settled
// on (SetProgramDataFolder) comes before all of these.
QString ProgramDataFolder();
// Settles the run's data folder, so that its database, sessions, slots, logs and crash
// files come from one folder; empty: the rule above again.
void SetProgramDataFolder(const QString& AFolder);

// The system temporary folder, with a trailing separator.
QString TempFolder();

// Folder numbers the callers use for special folders.
namespace csidl {
constexpr int Desktop = 0x0000;
constexpr int Programs = 0x0002;
constexpr int Personal = 0x0005;
constexpr int Favorites = 0x0006;
constexpr int Startup = 0x0007;
constexpr int Recent = 0x0008;
constexpr int StartMenu = 0x000B;
constexpr int MyMusic = 0x000D;
constexpr int MyVideo = 0x000E;
constexpr int DesktopDirectory = 0x0010;
constexpr int Drives = 0x0011;
constexpr int Fonts = 0x0014;
constexpr int Templates = 0x0015;
constexpr int CommonAppData = 0x0023;
constexpr int AppData = 0x001A;
constexpr int LocalAppData = 0x001C;
constexpr int InternetCache = 0x0020;
constexpr int Windows = 0x0024;
constexpr int System = 0x0025;
constexpr int ProgramFiles = 0x0026;
constexpr int MyPictures = 0x0027;
constexpr int Profile = 0x0028;
constexpr int CommonDocuments = 0x002E;
}   // namespace csidl

// The folder a special-folder number stands for on this system, without creating it;
// empty for numbers that have no counterpart here.
QString SpecialFolder(int ACsidl);

}   // namespace os
