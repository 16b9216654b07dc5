#pragma once
// Remotable classes: the data objects that travel in SOAP messages, each described by a field
// table, and the SOAP fault as the exception ERemotableException.
//
// A remotable class derives from TRemotableOf<Class> (a fault from TRemotableFault<Class>),
// holds one slot per field and describes them in its static Class(), for example
//
//     class FormTask : public soap::TRemotableOf<FormTask> {
//     public:
//         static const soap::TRemotableClass& Class();
//         soap::TSoapValue<QString> ServiceCode;
//         soap::TSoapList<Form> Forms;
//     };
//     const soap::TRemotableClass& FormTask::Class()
//     {
//         static const auto c = soap::TRemotableClass::Of<FormTask>(QStringLiteral("FormTask"), TypesNs,
//             {soap::Field(&FormTask::ServiceCode, QStringLiteral("ServiceCode")),
//              soap::Field(&FormTask::Forms, QStringLiteral("Forms")).Items(QStringLiteral("Form"))});
//         return c;
//     }
//
// The slots: TSoapValue for text, 32-bit integers, Booleans, doubles, date-times, bytes
// (base64) and enumerations (by value name), TSoapObject for an object, TSoapList for a
// list of objects and TSoapValueList for a list of values. The table gives the fields'
// order, XML names and namespaces (a field is in its class's namespace unless it names
// another), whether a field is always written and whether it may be nil; the slot's type
// gives its kind. A slot is unset, nil or holds a value: an unset field is written only when
// the table says always (with the type's default, an empty object or an empty list), a set
// one also when its value is empty or zero. Reading fills the slots of the elements an
// answer holds, found by local name in any order; other elements are skipped, a missing one
// leaves its slot unset. Objects own the objects and lists in their slots. Where a schema
// declares a type and an element of one name, the program has two classes of that XML name:
// the type's and, derived from it, the element's (ElementOf).
//
// Namespaces are given as a root and a path (TSoapUri): the root is a key that the call's
// TSoapRoots turn into its value, so that a service's namespace roots can be installation
// settings; an empty key makes the path the whole URI.
#include "Platform/soap/SoapErrors.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace soap {

class TSoapXmlWriter;
struct TSoapElement;
class TRemotable;
class TRemotableClass;
class TRemotableField;

struct TSoapUri {
    QString Root;   // a key of TSoapRoots; empty: Path is the whole URI
    QString Path;
    bool IsEmpty() const { return Root.isEmpty() && Path.isEmpty(); }
};

// The values of the roots that TSoapUri keys name.
class TSoapRoots {
public:
    void Set(const QString& AKey, const QString& AValue) { FValues.insert(AKey, AValue); }
    QString Value(const QString& AKey) const { return FValues.value(AKey); }
    // The root's value followed by the path; raises ESoapError when the root has no value.
    QString Resolve(const TSoapUri& AUri) const;

private:
    QHash<QString, QString> FValues;
};

enum class TSoapKind { skText, skInt32, skUInt32, skBoolean, skDouble, skDateTime, skBytes, skEnum, skObject, skList };

// An enumeration that travels as the names of its values, ordinal by ordinal. Each enum
// type E of a service has a function SoapEnumType(E) beside it (found by argument lookup)
// that returns its description.
class TSoapEnumType {
public:
    TSoapEnumType(QString AName, TSoapUri ANamespace, QStringList AValues)
        : FName(std::move(AName)), FNamespace(std::move(ANamespace)), FValues(std::move(AValues))
    {
    }
    const QString& Name() const { return FName; }
    const TSoapUri& Namespace() const { return FNamespace; }
    const QStringList& Values() const { return FValues; }
    // Raises ESoapError for an ordinal the enumeration lacks.
    QString Text(int AOrdinal) const;

private:
    QString FName;
    TSoapUri FNamespace;
    QStringList FValues;
};

// Values as XML Schema writes them: integers in decimal, Booleans "true" and "false",
// doubles in their shortest exact form (INF, -INF, NaN), date-times in ISO 8601 with their
// offset (a local time with the local offset; milliseconds when there are any), bytes in
// base64. Writing an invalid date-time, or a text with a character XML cannot carry,
// raises ESoapError; so does reading a text that is no value of the type (AWhat names the
// element in the message).
QString SoapText(const QString& AValue);
QString SoapText(qint32 AValue);
QString SoapText(quint32 AValue);
QString SoapText(bool AValue);
QString SoapText(double AValue);
QString SoapText(const QDateTime& AValue);
QString SoapText(const QByteArray& AValue);
template <class E>
    requires std::is_enum_v<E>
QString SoapText(E AValue)
{
    return SoapEnumType(AValue).Text(int(AValue));
}
void SoapParse(const QString& AText, const QString& AWhat, QString& AValue);
void SoapParse(const QString& AText, const QString& AWhat, qint32& AValue);
void SoapParse(const QString& AText, const QString& AWhat, quint32& AValue);
void SoapParse(const QString& AText, const QString& AWhat, bool& AValue);
void SoapParse(const QString& AText, const QString& AWhat, double& AValue);
void SoapParse(const QString& AText, const QString& AWhat, QDateTime& AValue);
void SoapParse(const QString& AText, const QString& AWhat, QByteArray& AValue);
// The ordinal of the value named AText.
int SoapParseEnum(const TSoapEnumType& AType, const QString& AText, const QString& AWhat);
template <class E>
    requires std::is_enum_v<E>
void SoapParse(const QString& AText, const QString& AWhat, E& AValue)
{
    AValue = E(SoapParseEnum(SoapEnumType(E{}), AText, AWhat));
}

template <class T>
constexpr TSoapKind SoapKindOf()
{
    if constexpr (std::is_same_v<T, QString>)
        return TSoapKind::skText;
    else if constexpr (std::is_same_v<T, qint32>)
        return TSoapKind::skInt32;
    else if constexpr (std::is_same_v<T, quint32>)
        return TSoapKind::skUInt32;
    else if constexpr (std::is_same_v<T, bool>)
        return TSoapKind::skBoolean;
    else if constexpr (std::is_same_v<T, double>)
        return TSoapKind::skDouble;
    else if constexpr (std::is_same_v<T, QDateTime>)
        return TSoapKind::skDateTime;
    else if constexpr (std::is_same_v<T, QByteArray>)
        return TSoapKind::skBytes;
    else if constexpr (std::is_enum_v<T>)
        return TSoapKind::skEnum;
    else {
        static_assert(std::is_base_of_v<TRemotable, T>, "no SOAP kind for this type");
        return TSoapKind::skObject;
    }
}

// What the slots' templates leave to the writer and reader (SoapXml.cpp).
namespace detail {
QString ElementUri(const TSoapXmlWriter& AWriter, const TSoapUri& AOwn, const QString& AOwnerUri);
QString ClassUri(const TSoapXmlWriter& AWriter, const TRemotableClass& AClass);
void WriteText(TSoapXmlWriter& AWriter, const QString& AUri, const QString& AName, const QString& AText);
// An object's element with its fields; null writes the element empty.
void WriteObject(TSoapXmlWriter& AWriter, const QString& AUri, const QString& AName, const TRemotable* AObject);
// A list's element, declaring on it the namespaces its items use (so that they are
// declared once, not on each item).
void StartList(TSoapXmlWriter& AWriter, const QString& AUri, const QString& AName, const QStringList& AItemUris);
void EndElement(TSoapXmlWriter& AWriter);
void ReadObject(const TSoapElement& AElement, TRemotable& AObject);
// The text of an element that holds a value; raises when it holds elements.
QString ValueText(const TSoapElement& AElement);
// The item elements of a list's element: those named AItemName, or all when it is empty.
QList<const TSoapElement*> Items(const TSoapElement& AElement, const QString& AItemName);
bool IsNil(const TSoapElement& AElement);
QString ListItemName(const TRemotableField& AField);
// Raises ESoapError for an index outside a list of ACount items.
void CheckIndex(int AIndex, int ACount);
}   // namespace detail

// The state of one field of an object (or one parameter or result of a call).
class TSoapSlot {
public:
    TSoapSlot() = default;
    virtual ~TSoapSlot() = default;
    TSoapSlot(const TSoapSlot&) = default;
    TSoapSlot(TSoapSlot&&) = default;
    TSoapSlot& operator=(const TSoapSlot&) = default;
    TSoapSlot& operator=(TSoapSlot&&) = default;

    bool IsSet() const { return FState != TState::stUnset; }
    bool IsNil() const { return FState == TState::stNil; }
    // Nil is a value that is written (xsi:nil) where the table lets the field be nil.
    void SetNil()
    {
        Reset();
        FState = TState::stNil;
    }
    void Clear()
    {
        Reset();
        FState = TState::stUnset;
    }

    // The field's element in the namespace AOwnerUri unless the field names its own; nothing
    // for an unset optional field. Raises ESoapError for a nil the field does not allow.
    void Write(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AOwnerUri) const;
    // From the field's element: nil, or the value it holds.
    void Read(const TSoapElement& AElement, const TRemotableField& AField);

protected:
    void MarkSet() { FState = TState::stValue; }
    virtual void Reset() = 0;
    virtual void WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const = 0;
    virtual void ReadValue(const TSoapElement& AElement, const TRemotableField& AField) = 0;

private:
    enum class TState { stUnset, stNil, stValue };
    TState FState = TState::stUnset;
};

// A field of a simple type: text, integers, Boolean, double, date-time, bytes, enumeration.
// Reading it gives the value, or the type's default while it is unset or nil.
template <class T>
class TSoapValue final : public TSoapSlot {
public:
    TSoapValue() = default;
    explicit TSoapValue(const T& AValue) { Set(AValue); }

    const T& operator()() const { return FValue; }
    const T& Value() const { return FValue; }
    void Set(const T& AValue)
    {
        FValue = AValue;
        MarkSet();
    }
    TSoapValue& operator=(const T& AValue)
    {
        Set(AValue);
        return *this;
    }
    static void Describe(TRemotableField& AField);

protected:
    void Reset() override { FValue = T{}; }
    void WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const override;
    void ReadValue(const TSoapElement& AElement, const TRemotableField& AField) override;

private:
    T FValue{};
};

// A field that holds an object of class C, owned by the slot.
template <class C>
class TSoapObject final : public TSoapSlot {
public:
    TSoapObject() = default;
    explicit TSoapObject(std::unique_ptr<C> AObject) { Set(std::move(AObject)); }

    // Null while unset or nil.
    C* operator()() const { return FObject.get(); }
    C* Get() const { return FObject.get(); }
    C* operator->() const { return FObject.get(); }
    // A new object in the slot, replacing any other.
    C& Create()
    {
        Set(std::make_unique<C>());
        return *FObject;
    }
    // A null object clears the slot.
    void Set(std::unique_ptr<C> AObject)
    {
        FObject = std::move(AObject);
        if (FObject)
            MarkSet();
        else
            Clear();
    }
    // The object, the slot left unset.
    std::unique_ptr<C> Release()
    {
        std::unique_ptr<C> object = std::move(FObject);
        Clear();
        return object;
    }
    static void Describe(TRemotableField& AField);

protected:
    void Reset() override { FObject.reset(); }
    void WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const override;
    void ReadValue(const TSoapElement& AElement, const TRemotableField& AField) override;

private:
    std::unique_ptr<C> FObject;
};

// A field that holds a list of objects of a remotable class C, owned by the list. Each item
// is an element of the list's item name (by default C's XML name), in the list's namespace
// unless the table names another. A nil item of an answer is left out. C may be incomplete
// where the list is declared: a class may hold a list of itself.
template <class C>
class TSoapList final : public TSoapSlot {
public:
    TSoapList() = default;

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    const C& operator[](int AIndex) const { return *FItems.at(Checked(AIndex)); }
    C& operator[](int AIndex) { return *FItems.at(Checked(AIndex)); }
    const std::vector<std::unique_ptr<C>>& Items() const { return FItems; }
    // A new object at the end.
    C& Add()
    {
        FItems.push_back(std::make_unique<C>());
        MarkSet();
        return *FItems.back();
    }
    void Add(std::unique_ptr<C> AItem)
    {
        if (!AItem)
            throw ESoapError(QStringLiteral("A list of objects takes no null item."));
        FItems.push_back(std::move(AItem));
        MarkSet();
    }
    // Set, without items: written as the list's empty element.
    void SetEmpty()
    {
        FItems.clear();
        MarkSet();
    }
    static void Describe(TRemotableField& AField);

protected:
    void Reset() override { FItems.clear(); }
    void WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const override;
    void ReadValue(const TSoapElement& AElement, const TRemotableField& AField) override;

private:
    std::size_t Checked(int AIndex) const
    {
        detail::CheckIndex(AIndex, Count());
        return std::size_t(AIndex);
    }
    std::vector<std::unique_ptr<C>> FItems;
};

// A field that holds a list of values of a simple type (text, numbers, enumerations …),
// its items named as the table says.
template <class T>
class TSoapValueList final : public TSoapSlot {
public:
    TSoapValueList() = default;

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    const QList<T>& Items() const { return FItems; }
    const T& operator[](int AIndex) const
    {
        detail::CheckIndex(AIndex, Count());
        return FItems.at(AIndex);
    }
    void Add(const T& AValue)
    {
        FItems.append(AValue);
        MarkSet();
    }
    void SetEmpty()
    {
        FItems.clear();
        MarkSet();
    }
    static void Describe(TRemotableField& AField);

protected:
    void Reset() override { FItems.clear(); }
    void WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const override;
    void ReadValue(const TSoapElement& AElement, const TRemotableField& AField) override;

private:
    QList<T> FItems;
};

// One entry of a field table, or a parameter or result of a call (Slot empty).
class TRemotableField {
public:
    QString Name;                // the element's local name
    TSoapUri Namespace;          // empty: the class's (a parameter: the operation's)
    TSoapKind Kind = TSoapKind::skText;
    bool AlwaysWritten = false;  // also while unset
    bool Nillable = false;       // may be written as nil
    // Lists: the items' element name and namespace (empty: the list's) and kind.
    QString ItemName;
    TSoapUri ItemNamespace;
    TSoapKind ItemKind = TSoapKind::skText;
    // Enumerations and lists of them.
    const TSoapEnumType* Enum = nullptr;
    // Objects and lists of them: the class's description (a function, so that a class can
    // hold lists of itself).
    const TRemotableClass& (*ObjectClass)() = nullptr;
    // The field's slot in an object of its class.
    std::function<TSoapSlot&(TRemotable&)> Slot;

    TRemotableField& Always()
    {
        AlwaysWritten = true;
        return *this;
    }
    TRemotableField& Nil()
    {
        Nillable = true;
        return *this;
    }
    TRemotableField& In(TSoapUri ANamespace)
    {
        Namespace = std::move(ANamespace);
        return *this;
    }
    TRemotableField& Items(QString AName, TSoapUri ANamespace = {})
    {
        ItemName = std::move(AName);
        ItemNamespace = std::move(ANamespace);
        return *this;
    }
};

// The description of a field, parameter or result whose slot is of type S.
template <class S>
TRemotableField SlotField(const QString& AName)
{
    TRemotableField field;
    field.Name = AName;
    S::Describe(field);
    return field;
}

// A field table's entry for the slot AMember of class C.
template <class C, class S>
TRemotableField Field(S C::*AMember, const QString& AName)
{
    TRemotableField field = SlotField<S>(AName);
    field.Slot = [AMember](TRemotable& AObject) -> TSoapSlot& { return static_cast<C&>(AObject).*AMember; };
    return field;
}

class TRemotableClass {
public:
    TRemotableClass(QString AXmlName, TSoapUri ANamespace, QList<TRemotableField> AFields,
                    std::function<std::unique_ptr<TRemotable>()> ACreate);
    // The description of class C.
    template <class C>
    static TRemotableClass Of(QString AXmlName, TSoapUri ANamespace, QList<TRemotableField> AFields)
    {
        return TRemotableClass(std::move(AXmlName), std::move(ANamespace), std::move(AFields),
                               [] { return std::unique_ptr<TRemotable>(std::make_unique<C>()); });
    }
    // The element class C of a type: the type's XML name, namespace and fields.
    template <class C>
    static TRemotableClass ElementOf(const TRemotableClass& AType)
    {
        return Of<C>(AType.XmlName(), AType.Namespace(), AType.Fields());
    }

    const QString& XmlName() const { return FXmlName; }
    const TSoapUri& Namespace() const { return FNamespace; }
    const QList<TRemotableField>& Fields() const { return FFields; }
    // The first field of that XML name, or null.
    const TRemotableField* FieldNamed(QStringView AName) const;
    std::unique_ptr<TRemotable> Create() const { return FCreate(); }

private:
    QString FXmlName;
    TSoapUri FNamespace;
    QList<TRemotableField> FFields;
    std::function<std::unique_ptr<TRemotable>()> FCreate;
};

class TRemotable {
public:
    TRemotable() = default;
    virtual ~TRemotable();
    TRemotable(TRemotable&&) = default;
    TRemotable& operator=(TRemotable&&) = default;
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    virtual const TRemotableClass& RemotableClass() const = 0;
};

// The base of a remotable class TDerived (below TBase), which gives its static Class().
template <class TDerived, class TBase = TRemotable>
class TRemotableOf : public TBase {
public:
    using TBase::TBase;
    const TRemotableClass& RemotableClass() const override { return TDerived::Class(); }
};

// A SOAP fault of the service: the fault's code, text (the message), actor and the detail's
// content as the answer wrote it. A call raises a fault class of its own when the detail's
// element is that class's (XML name and namespace); its fields are then read from it.
class ERemotableException : public Exception, public TRemotable {
public:
    ERemotableException();
    explicit ERemotableException(const QString& AMessage);

    // No fields: the plain fault.
    static const TRemotableClass& Class();
    const TRemotableClass& RemotableClass() const override;

    const QString& FaultCode() const { return FFaultCode; }
    void SetFaultCode(const QString& AValue) { FFaultCode = AValue; }
    const QString& FaultActor() const { return FFaultActor; }
    void SetFaultActor(const QString& AValue) { FFaultActor = AValue; }
    const QString& FaultDetail() const { return FFaultDetail; }
    void SetFaultDetail(const QString& AValue) { FFaultDetail = AValue; }

    // Throws the object as its own class.
    [[noreturn]] virtual void Raise();

private:
    QString FFaultCode;
    QString FFaultActor;
    QString FFaultDetail;
};

// The base of a fault class TDerived (below TBase).
template <class TDerived, class TBase = ERemotableException>
class TRemotableFault : public TRemotableOf<TDerived, TBase> {
public:
    [[noreturn]] void Raise() override { throw std::move(static_cast<TDerived&>(*this)); }
};

// --- the slots' templates

template <class T>
void TSoapValue<T>::Describe(TRemotableField& AField)
{
    AField.Kind = SoapKindOf<T>();
    if constexpr (std::is_enum_v<T>)
        AField.Enum = &SoapEnumType(T{});
}

template <class T>
void TSoapValue<T>::WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const
{
    detail::WriteText(AWriter, AUri, AField.Name, SoapText(FValue));
}

template <class T>
void TSoapValue<T>::ReadValue(const TSoapElement& AElement, const TRemotableField& AField)
{
    T value{};
    SoapParse(detail::ValueText(AElement), AField.Name, value);
    Set(value);
}

template <class C>
void TSoapObject<C>::Describe(TRemotableField& AField)
{
    AField.Kind = TSoapKind::skObject;
    AField.ObjectClass = &C::Class;
}

template <class C>
void TSoapObject<C>::WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const
{
    detail::WriteObject(AWriter, AUri, AField.Name, FObject.get());
}

template <class C>
void TSoapObject<C>::ReadValue(const TSoapElement& AElement, const TRemotableField&)
{
    auto object = std::make_unique<C>();
    detail::ReadObject(AElement, *object);
    Set(std::move(object));
}

template <class C>
void TSoapList<C>::Describe(TRemotableField& AField)
{
    AField.Kind = TSoapKind::skList;
    AField.ItemKind = TSoapKind::skObject;
    AField.ObjectClass = &C::Class;
}

template <class C>
void TSoapList<C>::WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const
{
    const QString itemUri = detail::ElementUri(AWriter, AField.ItemNamespace, AUri);
    const QString itemName = detail::ListItemName(AField);
    detail::StartList(AWriter, AUri, AField.Name, {itemUri, detail::ClassUri(AWriter, C::Class())});
    for (const std::unique_ptr<C>& item : FItems)
        detail::WriteObject(AWriter, itemUri, itemName, item.get());
    detail::EndElement(AWriter);
}

template <class C>
void TSoapList<C>::ReadValue(const TSoapElement& AElement, const TRemotableField& AField)
{
    std::vector<std::unique_ptr<C>> items;
    for (const TSoapElement* element : detail::Items(AElement, AField.ItemName)) {
        if (detail::IsNil(*element))
            continue;
        auto object = std::make_unique<C>();
        detail::ReadObject(*element, *object);
        items.push_back(std::move(object));
    }
    FItems = std::move(items);
    MarkSet();
}

template <class T>
void TSoapValueList<T>::Describe(TRemotableField& AField)
{
    AField.Kind = TSoapKind::skList;
    AField.ItemKind = SoapKindOf<T>();
    if constexpr (std::is_enum_v<T>)
        AField.Enum = &SoapEnumType(T{});
}

template <class T>
void TSoapValueList<T>::WriteValue(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AUri) const
{
    const QString itemUri = detail::ElementUri(AWriter, AField.ItemNamespace, AUri);
    const QString itemName = detail::ListItemName(AField);
    detail::StartList(AWriter, AUri, AField.Name, {itemUri});
    for (const T& item : FItems)
        detail::WriteText(AWriter, itemUri, itemName, SoapText(item));
    detail::EndElement(AWriter);
}

template <class T>
void TSoapValueList<T>::ReadValue(const TSoapElement& AElement, const TRemotableField& AField)
{
    QList<T> items;
    for (const TSoapElement* element : detail::Items(AElement, AField.ItemName)) {
        if (detail::IsNil(*element))
            continue;
        T value{};
        SoapParse(detail::ValueText(*element), AField.ItemName, value);
        items.append(value);
    }
    FItems = std::move(items);
    MarkSet();
}

}   // namespace soap
