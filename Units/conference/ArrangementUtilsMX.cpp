#include "Units/conference/ArrangementUtilsMX.h"

#include "Platform/rtl/Exception.h"

namespace {

TArrangementUtilsMX::TGenerateArrangement& Generation()
{
    static TArrangementUtilsMX::TGenerateArrangement generate;
    return generate;
}

}   // namespace

void TArrangementUtilsMX::GenerateArrangement(TGenerateArrangementParams& AParams)
{
    const TGenerateArrangement& generate = Generation();
    if (!generate)
        throw Exception(QStringLiteral("TArrangementUtilsMX.GenerateArrangement is not available yet."));
    generate(AParams);
}

void TArrangementUtilsMX::SetGenerateArrangement(TGenerateArrangement AGenerate)
{
    Generation() = std::move(AGenerate);
}
