#pragma once
// Root of the design's class hierarchy: a virtual destructor and the run-time class name.
#include <QString>
#include <typeinfo>

// The unqualified class name of a dynamic type ("TqxSubject" for an object of that class).
QString ClassNameOf(const std::type_info& type);

template <typename T>
QString ClassNameOf(const T& object)
{
    return ClassNameOf(typeid(object));
}

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    QString ClassName() const { return ClassNameOf(typeid(*this)); }
};
