#pragma once
// TComponent: an object with a name and an owner. The owner frees the components it owns
// when it is destroyed, last first; a component that is freed earlier leaves its owner's
// list. Names are found without regard to case.
#include "Platform/rtl/Object.h"

#include <QString>
#include <vector>

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // Descendants may give a name on first use.
    virtual QString Name() const { return FName; }
    virtual void SetName(const QString& Value) { FName = Value; }
    TComponent* Owner() const { return FOwner; }

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(Index); }
    // The owned component of that name; nullptr when there is none (or the name is empty).
    TComponent* FindComponent(const QString& AName) const;
    // Moves AComponent under this owner (from its previous owner, if any).
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

protected:
    // Frees the owned components now, last first. A descendant whose owned components call
    // back into it calls this at the start of its destructor, while it is still whole.
    void DestroyComponents();

private:
    QString FName;
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
};

// The owner of AObject when it is a component.
inline TComponent* ComponentOwner(TObject* AObject)
{
    auto* c = dynamic_cast<TComponent*>(AObject);
    return c ? c->Owner() : nullptr;
}
