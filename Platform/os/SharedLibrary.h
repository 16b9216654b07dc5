#pragma once
// A shared library loaded at run time: the platform's dynamic loader (dlopen, dlsym,
// dlclose) behind one owner, so that a loaded library is unloaded exactly once, also when
// its owner leaves by an exception.
#include <QString>

namespace os {

class TSharedLibrary {
public:
    TSharedLibrary() = default;
    ~TSharedLibrary();
    TSharedLibrary(const TSharedLibrary&) = delete;
    TSharedLibrary& operator=(const TSharedLibrary&) = delete;
    TSharedLibrary(TSharedLibrary&& AOther) noexcept;
    TSharedLibrary& operator=(TSharedLibrary&& AOther) noexcept;

    // Loads AFileName, after unloading what was loaded. A name without a folder is searched
    // by the loader's rules, so callers pass a path ("./name" for the current folder). False,
    // and ErrorText the loader's reason, when it cannot be loaded.
    bool Load(const QString& AFileName);
    bool IsLoaded() const { return FHandle != nullptr; }
    // True when nothing is loaded or the loader unloaded it; the handle is gone either way.
    bool Unload();
    // The exported symbol, or nullptr (ErrorText then says why).
    void* Symbol(const char* AName);
    // The loader's text of the last failure of this object.
    const QString& ErrorText() const { return FErrorText; }

private:
    void* FHandle = nullptr;
    QString FErrorText;
};

}   // namespace os
