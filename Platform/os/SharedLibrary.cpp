#include "Platform/os/SharedLibrary.h"

#include <dlfcn.h>
#include <utility>

namespace os {

namespace {

// The loader keeps one error text per thread and clears it when read.
QString TakeLoaderError()
{
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}

}   // namespace

TSharedLibrary::~TSharedLibrary()
{
    Unload();
}

TSharedLibrary::TSharedLibrary(TSharedLibrary&& AOther) noexcept
    : FHandle(std::exchange(AOther.FHandle, nullptr)), FErrorText(std::move(AOther.FErrorText))
{
}

TSharedLibrary& TSharedLibrary::operator=(TSharedLibrary&& AOther) noexcept
{
    if (this != &AOther) {
        Unload();
        FHandle = std::exchange(AOther.FHandle, nullptr);
        FErrorText = std::move(AOther.FErrorText);
    }
    return *this;
}

bool TSharedLibrary::Load(const QString& AFileName)
{
    Unload();
    TakeLoaderError();
    // Local binding: two libraries with the same entry names never see each other's.
    FHandle = dlopen(AFileName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    FErrorText = FHandle ? QString() : TakeLoaderError();
    return FHandle != nullptr;
}

bool TSharedLibrary::Unload()
{
    if (!FHandle)
        return true;
    void* handle = std::exchange(FHandle, nullptr);
    TakeLoaderError();
    const bool unloaded = dlclose(handle) == 0;
    if (!unloaded)
        FErrorText = TakeLoaderError();
    return unloaded;
}

void* TSharedLibrary::Symbol(const char* AName)
{
    if (!FHandle) {
        FErrorText = QStringLiteral("no library is loaded");
        return nullptr;
    }
    TakeLoaderError();
    void* address = dlsym(FHandle, AName);
    if (!address) {
        const QString reason = TakeLoaderError();
        FErrorText = reason.isEmpty() ? QStringLiteral("%1 is null").arg(QString::fromLatin1(AName)) : reason;
    }
    return address;
}

}   // namespace os
