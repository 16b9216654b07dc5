#include "Units/statistics/StatisticsServiceBinding.h"

#include "Units/data/DbUser.h"

namespace statisticsservices {

TServiceBinding BindServiceCaller(bool AUseDescription, const QString& AAddr, std::shared_ptr<soap::TSoapHttpCaller> ACaller,
                                  const TStatisticsSetting& ATestAddress, const TServiceDescription& ADescription)
{
    TServiceBinding binding{ACaller ? std::move(ACaller) : std::make_shared<soap::TSoapHttpCaller>(), QString()};
    binding.Caller->SetTlsOptions(TTlsOptions{TDbCredentials::ExtraCaFile()});
    QString address = AAddr.trimmed();
    if (address.isEmpty()) {
        address = ATestAddress.Value();
        if (address.isEmpty()) {
            binding.MissingAddress = ATestAddress.Description();
            return binding;
        }
        if (AUseDescription)
            address += ADescription.Suffix.toString();
    }
    if (AUseDescription)
        binding.Caller->SetDescription(address, ADescription.ServiceName.toString(), ADescription.PortName.toString());
    else
        binding.Caller->SetUrl(address);
    return binding;
}

}   // namespace statisticsservices
