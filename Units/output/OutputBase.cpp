#include "Units/output/OutputBase.h"

TOutputBase::TOutputBase()
{
    Clear();
}

void TOutputBase::Clear()
{
    FOutputDevice = TOutputDevice::pdNone;
    FResultCode = TResultCodeFolio::rcfNone;
}

void TOutputBase::Assign(const TObject* AValue)
{
    const auto* source = dynamic_cast<const TOutputBase*>(AValue);
    if (!source)
        return;
    FInvoiceLayoutPk = source->InvoiceLayoutPk();
    FLanguageCountryPk = source->LanguageCountryPk();
    FOutputDevice = source->OutputDevice();
    FOutputKind = source->OutputKind();
    FTemplateNumber = source->TemplateNumber();
    FPrinterRecord = source->FPrinterRecord;
    FNoSalePrinter = source->FNoSalePrinter;
    FTemplateName = source->FTemplateName;
    FTerminalName = source->FTerminalName;
    FPrintType = source->FPrintType;
    FFileType = source->FFileType;
    FMailSrvHost = source->FMailSrvHost;
    FMailSrvUser = source->FMailSrvUser;
    FMailSrvPass = source->FMailSrvPass;
    FCopyCount = source->FCopyCount;
    FState = TDataSetState::dsBrowse;
}

TOutputDevice TOutputBase::GetOutputDeviceReal() const
{
    if (OutputDevice() == TOutputDevice::pdPrinter && PrinterName().toUpper() == QLatin1String("SCREEN"))
        return TOutputDevice::pdScreen;
    return OutputDevice();
}

int TOutputBase::InvoiceLayoutPk() const
{
    return Blocked() ? 0 : FInvoiceLayoutPk;
}

int TOutputBase::LanguageCountryPk() const
{
    return Blocked() ? 0 : FLanguageCountryPk;
}

TOutputDevice TOutputBase::OutputDevice() const
{
    return Blocked() ? TOutputDevice::pdNone : FOutputDevice;
}

TDocumentType TOutputBase::OutputKind() const
{
    return Blocked() ? TDocumentType::dtNone : FOutputKind;
}

int TOutputBase::TemplateNumber() const
{
    return Blocked() ? 0 : FTemplateNumber;
}
