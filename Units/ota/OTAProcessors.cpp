#include "Units/ota/OTAProcessors.h"

#include "Platform/rtl/SysUtils.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct TProcessorListData {
    QMutex Lock;
    QList<const TXMLProcessorClass*> Items;
};

// Made by the unit's initialization, freed and cleared by its finalization.
std::unique_ptr<TProcessorListData> ProcessorList;

TProcessorListData& Started()
{
    if (!ProcessorList)
        throw EXML(QStringLiteral("The XML processor list is not made: the unit OTA.Processors is not started."));
    return *ProcessorList;
}

} // namespace

TValueArray MakeValueArray(const QList<TValue>& AValues)
{
    TValueArray values;
    values.reserve(AValues.size());
    for (const TValue& value : AValues)
        values.append(value);
    return values;
}

// --- processor classes

const TXMLProcessorDescription* TXMLProcessorClass::FirstDescription() const
{
    const QList<TXMLProcessorDescription>& descriptions = Descriptions();
    return descriptions.isEmpty() ? nullptr : &descriptions.first();
}

bool TXMLProcessorClass::CanProcess(TXMLProcessorKind AKind, const std::shared_ptr<IXMLNode>& ANode, const QString& AChannelName,
                                    const QString&) const
{
    if (ANode && !XMLClass()->AtInstance(ANode))
        return false;
    return SupportsChannel(AChannelName) && GetProcessorKind() == AKind;
}

bool TXMLProcessorClass::CheckXML(TXMLProcessorKind AKind, TCustomXML* AXML, const QString& AChannelName,
                                  const QString& AMethod) const
{
    if (!AXML)
        return true;
    return CanProcess(AKind, AXML->DefaultNode(), AChannelName, AMethod);
}

QString TXMLProcessorClass::GetChannelName() const
{
    const TXMLProcessorDescription* description = FirstDescription();
    return description ? description->ChannelName : QString();
}

TXMLProcessorKind TXMLProcessorClass::GetProcessorKind() const
{
    const TXMLProcessorDescription* description = FirstDescription();
    return description ? description->Kind : TXMLProcessorKind::xpkListener;
}

bool TXMLProcessorClass::SupportsChannel(const QString& AChannelName) const
{
    const TXMLProcessorDescription* description = FirstDescription();
    return description && description->Channels.contains(AChannelName, Qt::CaseSensitive);
}

void TXMLProcessorClass::Register() const
{
    TProcessorList::Add(*this);
}

void TXMLProcessorClass::UnRegister() const
{
    TProcessorList::Remove(*this);
}

// --- the list

void TProcessorList::Add(const TXMLProcessorClass& AClass)
{
    TProcessorListData& list = Started();
    QMutexLocker locker(&list.Lock);
    if (!list.Items.contains(&AClass))
        list.Items.append(&AClass);
}

void TProcessorList::Remove(const TXMLProcessorClass& AClass)
{
    TProcessorListData& list = Started();
    QMutexLocker locker(&list.Lock);
    list.Items.removeOne(&AClass);
}

QList<const TXMLProcessorClass*> TProcessorList::GetItems()
{
    TProcessorListData& list = Started();
    QMutexLocker locker(&list.Lock);
    return list.Items;
}

// --- the manager

QList<const TXMLProcessorClass*> TXMLProcessorManager::GetProcessorClasses(TXMLProcessorKind AKind, TCustomXML* AXML,
                                                                           const QString& AChannelName,
                                                                           const QString& AMethod) const
{
    QList<const TXMLProcessorClass*> classes;
    for (const TXMLProcessorClass* c : TProcessorList::GetItems())
        if (c->CheckXML(AKind, AXML, AChannelName, AMethod))
            classes.append(c);
    return classes;
}

bool TXMLProcessorManager::Launch(TCustomXML* AXML, const QString& AChannelName, const QString& AMethod, TValueArray& Args) const
{
    return Launch(TXMLProcessorKind::xpkListener, AXML, AChannelName, AMethod, Args);
}

bool TXMLProcessorManager::Launch(TXMLProcessorKind AKind, TCustomXML* AXML, const QString& AChannelName, const QString& AMethod,
                                  TValueArray& Args) const
{
    const QList<const TXMLProcessorClass*> classes = GetProcessorClasses(AKind, AXML, AChannelName, AMethod);
    if (classes.isEmpty() && AXML) {
        // The hotel code of the message's channel keys; a message of no listener has none.
        const auto* listener = dynamic_cast<const TCustomListenerXML*>(AXML);
        const QString hotelCode = listener ? listener->Keys().HotelCode : QString();
        AXML->WarningFmt(QStringLiteral("No processor registred for hotel code %s channel %s."), {hotelCode, AChannelName},
                         TXMLError::eXMLNone);
    }
    bool called = false;
    for (const TXMLProcessorClass* c : classes) {
        const std::unique_ptr<TXMLAbstractProcessor> instance = c->Create(AXML);
        if (const TXMLProcessorClass::TMethod* method = c->FindMethod(AMethod)) {
            (*method)(*instance, Args);
            called = true;
        }
    }
    return called;
}

// --- the unit's controller

void OTAProcessors::TUnitController::Initialization()
{
    ProcessorList = std::make_unique<TProcessorListData>();
}

void OTAProcessors::TUnitController::Finalization()
{
    ProcessorList.reset();
}
