#include "Units/foundation/SystemClassComponent.h"

EVelkadoException::EVelkadoException(const QString& AClassName, const QString& ProcName, const QString& Msg)
    : Exception(!AClassName.isEmpty() && !ProcName.isEmpty()
                    ? AClassName + QLatin1Char('.') + ProcName + QLatin1String(": ") + Msg
                    : Msg)
{
}

EVelkadoException::EVelkadoException(const QString& AClassName, const QString& ProcName, const QString& Msg,
                                     const TVarRecs& Args)
    : Exception(AClassName + QLatin1Char('.') + ProcName + QLatin1String(": ") + Msg, Args)
{
}

EForceFree::EForceFree()
    : Exception(QStringLiteral("Read GetExceptions to get details about all exceptions."))
{
}

void EForceFree::Add(std::exception_ptr e)
{
    // The object a rethrow delivers is the one the exception_ptr keeps alive (the
    // Itanium C++ ABI rethrows the original object, not a copy), so the address taken
    // here stays valid for as long as FExceptions holds the pointer.
    try {
        std::rethrow_exception(e);
    } catch (const Exception& caught) {
        FExceptions.push_back(e);
        FObjects.append(&caught);
    }
}

QList<const Exception*> EForceFree::GetExceptions() const
{
    return FObjects;
}

void FreeObject(TObject* AObject)
{
    std::unique_ptr<TObject> owned(AObject);
    if (auto* fallible = dynamic_cast<IFallibleFree*>(AObject))
        fallible->BeforeFree();
}

void ForceFree(const std::vector<std::function<TObject*()>>& AReleasers)
{
    std::unique_ptr<EForceFree> failures;
    const std::vector<std::function<TObject*()>> copy = AReleasers;
    for (const auto& release : copy) {
        try {
            FreeObject(release());
        } catch (const Exception&) {
            if (!failures)
                failures = std::make_unique<EForceFree>();
            failures->Add(std::current_exception());
        }
    }
    if (failures)
        throw EForceFree(*failures);
}
