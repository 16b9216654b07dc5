#pragma once
// The suite exception with the raising class and routine in its message, and ForceFree,
// which frees a group of owned objects and reports every failure at once.
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"
#include "Platform/rtl/VarRec.h"

#include <QList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class EVelkadoException : public Exception {
public:
    // "%s.%s: %s" of class, routine and message; Msg alone when either name is empty.
    EVelkadoException(const QString& AClassName, const QString& ProcName, const QString& Msg);
    // Formats AClassName + "." + ProcName + ": " + Msg with Args.
    EVelkadoException(const QString& AClassName, const QString& ProcName, const QString& Msg,
                      const TVarRecs& Args);

    static EVelkadoException Create(const QString& AClassName, const QString& ProcName, const QString& Msg)
    {
        return EVelkadoException(AClassName, ProcName, Msg);
    }
    static EVelkadoException CreateFmt(const QString& AClassName, const QString& ProcName, const QString& Msg,
                                       const TVarRecs& Args)
    {
        return EVelkadoException(AClassName, ProcName, Msg, Args);
    }
};

// The night audit changed the system date; the module has to be restarted.
class EDateChangedException : public EVelkadoException {
public:
    using EVelkadoException::EVelkadoException;
    static EDateChangedException Create(const QString& AClassName, const QString& ProcName, const QString& Msg)
    {
        return EDateChangedException(AClassName, ProcName, Msg);
    }
    static EDateChangedException CreateFmt(const QString& AClassName, const QString& ProcName,
                                           const QString& Msg, const TVarRecs& Args)
    {
        return EDateChangedException(AClassName, ProcName, Msg, Args);
    }
};

// A database connection was found broken.
class EBrokenConnectionException : public EVelkadoException {
public:
    using EVelkadoException::EVelkadoException;
    static EBrokenConnectionException Create(const QString& AClassName, const QString& ProcName,
                                             const QString& Msg)
    {
        return EBrokenConnectionException(AClassName, ProcName, Msg);
    }
    static EBrokenConnectionException CreateFmt(const QString& AClassName, const QString& ProcName,
                                                const QString& Msg, const TVarRecs& Args)
    {
        return EBrokenConnectionException(AClassName, ProcName, Msg, Args);
    }
};

// The failures collected by ForceFree, in the order they happened. It keeps each caught
// exception alive (by its exception_ptr) for as long as any copy of it lives.
class EForceFree : public Exception {
public:
    EForceFree();

    void Add(std::exception_ptr e);
    // The collected exceptions; they stay owned by this object.
    QList<const Exception*> GetExceptions() const;
    // The same exceptions for rethrowing with their own type.
    const std::vector<std::exception_ptr>& ExceptionPtrs() const { return FExceptions; }

private:
    std::vector<std::exception_ptr> FExceptions;
    QList<const Exception*> FObjects;
};

// Destructors cannot report a failure (they are noexcept, and throwing while the stack
// unwinds ends the program). A class whose tear-down can fail does that work in
// BeforeFree; the object is then deleted whether BeforeFree succeeded or not, so it is
// never freed twice. Objects without this interface are simply deleted.
class IFallibleFree {
public:
    virtual void BeforeFree() = 0;

protected:
    ~IFallibleFree() = default;
};

// Frees one object: BeforeFree when it has one, then delete (also when BeforeFree raised).
void FreeObject(TObject* AObject);

// Frees every object in order; a null entry does nothing. Each owner is emptied just before
// its object is freed. A failure derived from Exception is collected and the next object
// is freed; at the end one EForceFree carries them all. Anything else propagates at once
// and leaves the later objects with their owners.
void ForceFree(const std::vector<std::function<TObject*()>>& AReleasers);

template <typename... T>
void ForceFree(std::unique_ptr<T>&... AObjects)
{
    ForceFree(std::vector<std::function<TObject*()>>{
        [&AObjects]() -> TObject* { return AObjects.release(); }...});
}

template <typename T>
void ForceFree(std::vector<std::unique_ptr<T>>& AObjects)
{
    std::vector<std::function<TObject*()>> releasers;
    releasers.reserve(AObjects.size());
    for (auto& o : AObjects)
        releasers.push_back([&o]() -> TObject* { return o.release(); });
    // The freed entries leave the vector also when ForceFree raises; entries that a
    // foreign exception left unfreed stay in it with their objects.
    struct TDropFreed {
        std::vector<std::unique_ptr<T>>& List;
        ~TDropFreed() { std::erase(List, nullptr); }
    } dropFreed{AObjects};
    ForceFree(releasers);
}
