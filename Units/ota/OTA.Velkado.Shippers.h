#pragma once
// Shippers of outgoing exchanges over SOAP services: TAbstractHTNGShipper opens every
// exchange in the channel interface's exchange log (its logger is TVelkadoXMLLogger), and
// TDKStatistikServiceXMLShipper sends through the statistics office's reporting-service
// dispatcher. A concrete shipper adds its criteria and producer.
#include "Units/ota/OTA.Velkado.Dispatchers.h"
#include "Units/ota/OTAVelkadoLoggers.h"
#include "Units/ota/XMLClassesXE.h"

class TAbstractHTNGShipper : public TCustomXMLShipper {
protected:
    const TCustomXMLLoggerClass& LoggerClass() const override { return ClassReference<TCustomXMLLogger, TVelkadoXMLLogger>(); }
};

class TDKStatistikServiceXMLShipper : public TAbstractHTNGShipper {
public:
    // The dispatcher, typed.
    TDKStatistikServiceDispatcher* Dispatcher() const
    {
        return static_cast<TDKStatistikServiceDispatcher*>(TCustomXMLShipper::Dispatcher());
    }

protected:
    const TCustomXMLDispatcherClass& DispatcherClass() const override
    {
        return ClassReference<TCustomXMLDispatcher, TDKStatistikServiceDispatcher>();
    }
    void Initialize() override { TAbstractHTNGShipper::Initialize(); }
};
