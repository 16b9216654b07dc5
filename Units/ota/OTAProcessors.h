#pragma once
// The XML processor registry: handling code for one kind of XML message, added per channel
// without changing the message classes. A processor class declares which side of an exchange
// (listener or producer), which documents (its binding) and which channels it serves, and a
// table of the methods that may be called on it by name; the classes register in one
// process-wide list under its own lock. The manager launches a named method on a new instance
// of every registered class that accepts the message and the channel.
//
// The design's class attributes and its call of a method by name with an array of run-time
// values become the processor class's descriptor (TXMLProcessorClass): the descriptions the
// class declares (the first counts), its binding, its constructor and its method table.
#include "Units/ota/XMLClassesXE.h"

#include "Platform/rtl/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// Which side of an exchange a processor serves.
enum class TXMLProcessorKind { xpkListener, xpkProducer };

// The description a processor class declares: the channel it is named for, its kind and the
// channels it supports.
struct TXMLProcessorDescription {
    QString ChannelName;
    TXMLProcessorKind Kind = TXMLProcessorKind::xpkListener;
    QStringList Channels;
};

// The arguments of a launched method; a method writes the results of its by-reference
// arguments back into their slots.
using TValueArray = QList<TValue>;
// A copy of the values as a new array.
TValueArray MakeValueArray(const QList<TValue>& AValues);

class TXMLAbstractProcessor;

// What the design's class of a processor answers: its constructor, its descriptions, its
// binding and its methods by name.
class TXMLProcessorClass {
public:
    // A method of the class: called on an instance with the arguments.
    using TMethod = std::function<void(TXMLAbstractProcessor& AInstance, TValueArray& Args)>;

    virtual ~TXMLProcessorClass() = default;
    virtual QString ClassName() const = 0;
    // A new instance working for AXML (not owned).
    virtual std::unique_ptr<TXMLAbstractProcessor> Create(TCustomXML* AXML) const = 0;
    // The descriptions the class declares, in order; the first counts.
    virtual const QList<TXMLProcessorDescription>& Descriptions() const = 0;
    // The binding of the documents the processor handles.
    virtual TCustomXMLBindingClass XMLClass() const = 0;
    // The method of that name (exact), or none.
    virtual const TMethod* FindMethod(const QString& AName) const = 0;

    // False when a node is given and is no instance of XMLClass; otherwise whether the channel
    // is supported and the kind is the class's. AMethod is not consulted here.
    virtual bool CanProcess(TXMLProcessorKind AKind, const std::shared_ptr<IXMLNode>& ANode, const QString& AChannelName,
                            const QString& AMethod) const;
    // True without message; otherwise CanProcess of the message's default node (the incoming
    // node of a listener, the outgoing one of a producer).
    virtual bool CheckXML(TXMLProcessorKind AKind, TCustomXML* AXML, const QString& AChannelName, const QString& AMethod) const;
    // The first description's channel name; empty without description.
    virtual QString GetChannelName() const;
    // The first description's kind; xpkListener without description.
    virtual TXMLProcessorKind GetProcessorKind() const;
    // Whether the name is in the first description's channel list (exact, case counts); false
    // without description.
    virtual bool SupportsChannel(const QString& AChannelName) const;
    // Adds the class to the process-wide list (once); removes it.
    virtual void Register() const;
    virtual void UnRegister() const;

private:
    const TXMLProcessorDescription* FirstDescription() const;
};

// The descriptor of processor class T: T(TCustomXML*) constructs it, T::XMLClass() is its
// binding; the descriptions and the methods (each a member function of T taking the argument
// array) are given once, where the class declares its descriptor.
template <class T>
class TXMLProcessorClassOf : public TXMLProcessorClass {
public:
    using TMemberMethod = void (T::*)(TValueArray& Args);

    TXMLProcessorClassOf(QList<TXMLProcessorDescription> ADescriptions,
                         std::initializer_list<std::pair<QString, TMemberMethod>> AMethods)
        : FDescriptions(std::move(ADescriptions))
    {
        for (const auto& [name, method] : AMethods)
            FMethods.append({name, [method](TXMLAbstractProcessor& AInstance, TValueArray& Args) {
                                 (static_cast<T&>(AInstance).*method)(Args);
                             }});
    }

    QString ClassName() const override { return ClassNameOf(typeid(T)); }
    std::unique_ptr<TXMLAbstractProcessor> Create(TCustomXML* AXML) const override { return std::make_unique<T>(AXML); }
    const QList<TXMLProcessorDescription>& Descriptions() const override { return FDescriptions; }
    TCustomXMLBindingClass XMLClass() const override { return T::XMLClass(); }
    const TMethod* FindMethod(const QString& AName) const override
    {
        for (const auto& entry : FMethods)
            if (entry.first == AName)
                return &entry.second;
        return nullptr;
    }

private:
    QList<TXMLProcessorDescription> FDescriptions;
    QList<std::pair<QString, TMethod>> FMethods;
};

// The base of every processor: the message it works for (not owned) and its two nodes.
class TXMLAbstractProcessor : public TObject {
public:
    explicit TXMLAbstractProcessor(TCustomXML* AXML) : FXML(AXML) {}

    TCustomXML* XML() const { return FXML; }
    std::shared_ptr<IXMLNode> IncomingNode() const { return FXML ? FXML->IncomingNode() : nullptr; }
    std::shared_ptr<IXMLNode> OutgoingNode() const { return FXML ? FXML->OutgoingNode() : nullptr; }

private:
    TCustomXML* FXML;
};

// The process-wide list of processor classes, guarded by its own lock; a class already listed
// is not added again. Raises EXML while the unit is not started.
class TProcessorList {
public:
    static void Add(const TXMLProcessorClass& AClass);
    // Removes the first occurrence.
    static void Remove(const TXMLProcessorClass& AClass);
    // A copy of the list in registration order, taken under the lock.
    static QList<const TXMLProcessorClass*> GetItems();
};

// Launches named methods on the processors of a message and channel. Holds no state; any
// thread may make its own.
class TXMLProcessorManager : public TObject {
public:
    // The registered classes, in registration order, whose CheckXML is true.
    QList<const TXMLProcessorClass*> GetProcessorClasses(TXMLProcessorKind AKind, TCustomXML* AXML, const QString& AChannelName,
                                                         const QString& AMethod) const;
    // Launch for listeners.
    bool Launch(TCustomXML* AXML, const QString& AChannelName, const QString& AMethod, TValueArray& Args) const;
    // The method called on a new instance of every class found, each freed afterwards (also
    // when the call raised; the exception then ends the launch). Without any class, the message
    // records the warning "No processor registred for hotel code %s channel %s.". True when a
    // method was called.
    bool Launch(TXMLProcessorKind AKind, TCustomXML* AXML, const QString& AChannelName, const QString& AMethod,
                TValueArray& Args) const;
};

namespace OTAProcessors {
class TUnitController {
public:
    // Makes the processor list.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
} // namespace OTAProcessors
