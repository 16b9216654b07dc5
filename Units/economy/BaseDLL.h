#pragma once
// TBaseDLL: one of the suite's libraries loaded at run time by the file name of its row in the
// table of installable files, found in the program's own folder or in the folder that the
// installation names (LibraryFolder), never where the program was started: the card library
// runs inside the process that handles card data. A file, or a folder on its way, that
// someone other than this user or root could change is refused. It owns the loaded library
// and unloads it when it goes; its entries are looked up by name.
#include "Platform/os/SharedLibrary.h"
#include "Platform/rtl/Object.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstring>

class TBaseDLL : public TObject {
public:
    ~TBaseDLL() override;
    TBaseDLL(const TBaseDLL&) = delete;
    TBaseDLL& operator=(const TBaseDLL&) = delete;

    // The installation setting Folder of section [PaymentLibraries] in VelkadoDb.ini (a
    // relative folder from the program's), else the program's own folder.
    static QString LibraryFolder();
    // The row's file name in LibraryFolder.
    virtual QString GetFileName() const;
    // Why the file at AFileName must not be loaded (ChangeableByOthers of its folder, the
    // file, and a link's target folder); empty when it may.
    static QString Untrusted(const QString& AFileName);
    // Whether the resolved file exists.
    virtual bool IsEnabled() const;
    bool IsLoaded() const { return FLibrary.IsLoaded(); }
    // True when nothing was loaded; otherwise the loader's answer. Nothing is loaded after.
    bool FreeLibrary();
    // Loads the file when it exists and nothing is loaded yet; answers IsLoaded. A file that
    // exists and cannot be loaded, or is Untrusted, raises "%s cannot be loaded: %s".
    bool LoadLibrary();
    // The entry's address, loading first when needed. A missing entry raises "DllEntry %s for
    // %s doesn't exists.", a library that is still not loaded "%s isn't loaded.".
    void* GetProcAddress(const QString& AProcName);
    template <typename TEntry>
    TEntry* Entry(const QString& AProcName)
    {
        return reinterpret_cast<TEntry*>(GetProcAddress(AProcName));
    }

protected:
    TBaseDLL() = default;
    // The construction step that may load: subclasses call it from their constructors, where
    // the row's file name is known.
    void Create(bool ALoad);
    // Around every call of an entry (TCallFrame).
    virtual void AfterCall() {}
    virtual void BeforeCall() {}
    // The row's file name without folder.
    virtual QString TableFileName() const = 0;

    // Brackets one call: BeforeCall now, AfterCall when it goes, also by an exception.
    class TCallFrame {
    public:
        explicit TCallFrame(TBaseDLL& ALibrary) : FLibrary(ALibrary) { FLibrary.BeforeCall(); }
        ~TCallFrame() { FLibrary.AfterCall(); }
        TCallFrame(const TCallFrame&) = delete;
        TCallFrame& operator=(const TCallFrame&) = delete;

    private:
        TBaseDLL& FLibrary;
    };

private:
    os::TSharedLibrary FLibrary;
};

// Str[n] of the libraries: a length byte and n Latin-1 characters, cut to the capacity.
template <typename TLibText>
void AssignLibText(TLibText& AText, const QString& AValue)
{
    const QByteArray bytes = AValue.toLatin1();
    const std::size_t length = std::min(std::size_t(bytes.size()), sizeof(AText.Chars));
    std::memset(AText.Chars, 0, sizeof(AText.Chars));
    std::memcpy(AText.Chars, bytes.constData(), length);
    AText.Length = uint8_t(length);
}

template <typename TLibText>
TLibText LibText(const QString& AValue)
{
    TLibText text{};
    AssignLibText(text, AValue);
    return text;
}

// A length byte beyond the capacity reads as the capacity.
template <typename TLibText>
QString LibTextString(const TLibText& AText)
{
    return QString::fromLatin1(AText.Chars, qsizetype(std::min(std::size_t(AText.Length), sizeof(AText.Chars))));
}
