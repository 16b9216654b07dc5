#pragma once
// Switching the interface language.
//
// English is built in. Every other language is the text catalogue of TResourceStrings
// carried among the program's resources under its code (":/languages/DA.txt"). Switching
// writes the catalogue out to the folder "Languages" of the program's data folder (only
// when the copy there is missing or its CRC-32 differs; files are written whole), loads
// it, lets every open window read its texts again and tells the subscribers of the
// notifications (ntLanguageChanged). Choosing English goes back to the built-in texts.
//
// Languages are Windows primary language numbers: 6 "DA", 7 "DE", 9 "EN", 20 "NO",
// 29 "SV", 31 "TR", 45 "EU".

#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;
class QWidget;

constexpr int LanguageEnglish = 9;

// LanguageChange's results.
constexpr int lcSwitched = 0;
constexpr int lcLoadFailed = 1;
constexpr int lcNoResource = 2;

// The code of the language number, or "" for a number without one.
QString GetLanguageCode(int ALanguage);

// 0 when the language was switched, 1 when its catalogue could not be loaded, 2 when the
// program carries none for it (or it could not be written out). With AReinitForms the
// open windows read their texts again. On 0 the caller records the language and reloads
// its translated constant arrays (TRessourceHandlerList::ChangeLanguage).
int LanguageChange(int ALanguage, bool AReinitForms);

// The Languages folder of the program's data folder.
QString LanguagesFolder();
// The catalogue file of the language: the newest file of the language in the Languages
// folder or its subfolders, else the default name there (program name, ".", code).
QString TranslationFileName(int ALanguage);
// Deletes every file of the language in the Languages folder and its subfolders.
void DeleteTranslationFiles(int ALanguage);
// A new name for a language whose default file cannot be replaced: the program name,
// "_", a new GUID, ".", the code.
QString NewTranslationFileName(int ALanguage);

// CRC-32 as in IEEE 802.3 (reflected polynomial EDB88320, all ones to start, result
// complemented): ACrc is carried from one buffer to the next.
void Crc32Update(const void* ABuffer, int64_t ACount, uint32_t& ACrc);
// A file that cannot be opened gives 0 and an AIOResult other than 0.
void FileCrc32(const QString& AFileName, uint32_t& ACrc, int64_t& ALength, int& AIOResult);
void StreamCrc32(QIODevice& AStream, uint32_t& ACrc, int& AIOResult);
uint32_t Crc32(const QByteArray& ABytes);
// Whether the file's checksum differs from that of the catalogue.
bool TranslationFileDiffers(const QString& AFileName, const QByteArray& ACatalogue);
// Loads the catalogue file as the current language's texts; false when it holds none.
bool LoadTranslationModule(const QString& AFileName);
// Every open window reads its texts again, with drawing off meanwhile.
void RereadOpenForms();
// One window and its controls read their texts again.
bool ReadFormResources(QWidget* AInstance);
